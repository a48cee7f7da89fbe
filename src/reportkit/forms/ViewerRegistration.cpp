/*
 * Registers the report viewer as a window that can be shown and unloaded by name, and its file
 * display as a command.
 */
#include "reportkit/forms/ViewerRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/forms/frmJQVWView.h"

namespace jqv {

void RegisterReportViewerWindows() {
    RegisterWindow("frmJQVWView", {.Show =
                                       [] {
                                           // Load gives the instance to show, and raise then
                                           // brings it above the other windows.
                                           frmJQVWView& window = frmJQVWView::Load();
                                           window.show();
                                           window.raise();
                                       },
                                   .Unload =
                                       [] {
                                           frmJQVWView::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::View});
    // The command's argument is ignored, as ReportFIL takes none.
    RegisterCommand(kReportViewerCommand, [](std::int16_t) { frmJQVWView::ReportFIL(); });
}

}  // namespace jqv
