#pragma once
// What the relationships subsystem offers the main window: the relationship work file window,
// its BUILD command, and the work file access of the selection and the relation codes.

namespace jqv {

// Registers the window "frmJQVWRelW" (its close-order entry), the command "frmJQVWRelW.BUILD"
// and installs the work file access. The program calls it once at start-up; tests call it
// directly.
void RegisterRelationsWindows();

}  // namespace jqv
