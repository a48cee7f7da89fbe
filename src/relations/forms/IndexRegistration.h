#pragma once
// Registers the name index window "frmJQVWINDX" (Utilities > Index File) with the program
// registry. Called once at start-up; tests call it directly.

namespace jqv {

void RegisterIndexWindows();

}  // namespace jqv
