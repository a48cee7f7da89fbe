#pragma once
// What the charts subsystem offers the report-program dialog and the main window: the node work
// file window.

namespace jqv {

// Registers the window "frmJQVWNdWk" (shown by the dialog's "NodeFile" button, closed by the
// main window's close). The program calls it once at start-up; tests call it directly.
void RegisterChartsWindows();

}  // namespace jqv
