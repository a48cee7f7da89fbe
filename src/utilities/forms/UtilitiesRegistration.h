#pragma once
// Registers the windows of the utilities with the program registry: the system table viewer,
// the message group viewer, the configuration window, the date calculator and the family file
// setup window. Their programs register with the others in RegisterPrograms. The program calls
// it once at start-up.

namespace jqv {

void RegisterUtilitiesWindows();

}  // namespace jqv
