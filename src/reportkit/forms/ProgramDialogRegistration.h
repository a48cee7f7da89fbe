#pragma once
// Registers the report program dialog and the utility program dialog with the program
// registry (so that the main window's close unloads them), and installs the utility dialog for
// the utility programs.

namespace jqv {

void RegisterProgramDialogs();

}  // namespace jqv
