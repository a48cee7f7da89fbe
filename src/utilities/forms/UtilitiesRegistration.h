#pragma once
// Registers the windows and programs of the utilities with the program registry: the system table
// viewer, the message group viewer, the configuration window, the date calculator and the file
// validation program. The program calls it once at start-up.

namespace jqv {

void RegisterUtilitiesWindows();

}  // namespace jqv
