#pragma once
// Registers the windows of the utilities with the program registry: the system table viewer, the
// message group viewer and the date calculator. The program calls it once at start-up.

namespace jqv {

void RegisterUtilitiesWindows();

}  // namespace jqv
