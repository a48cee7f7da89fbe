#pragma once
// Registers the name index with the program registry: the index window "frmJQVWINDX" (Utilities >
// Index File) and the command "CheckIndexFile" that checks the current setup's index file quietly
// when the main window loads a setup. Called once at start-up; tests call it directly.

namespace jqv {

void RegisterIndexWindows();

}  // namespace jqv
