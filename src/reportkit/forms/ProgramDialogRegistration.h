#pragma once
// Registers the report program dialog and the utility program dialog with the program
// registry (so that the main window's close unloads them), and installs them for the report and
// utility programs.

namespace jqv {

void RegisterProgramDialogs();

}  // namespace jqv
