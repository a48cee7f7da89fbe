#pragma once
// What the relationships subsystem offers the main window and the editors: the relationship
// work file window, its BUILD command, and the work file access of the selection and the
// relation codes; the relationship calculator and the command that opens it with a person.

namespace jqv {

// Registers the window "frmJQVWRelW" (its close-order entry), the command "frmJQVWRelW.BUILD"
// and installs the work file access; registers the window "frmJQVWRCLC" and the command
// "frmJQVWRCLC.RelCALC". The program calls it once at start-up; tests call it directly.
void RegisterRelationsWindows();

}  // namespace jqv
