/*
 * Connects the report dialog, the utility dialog and the printer setup window to the rest of the
 * program through callbacks. RegisterWindow gives the program registry a way to unload, flag and
 * enable each window by name, and the Install calls give the report and utility programs functions
 * that open the dialogs with setup codes. The callbacks call static functions of the window
 * classes or look up the loaded instance when they run, so registering creates no window.
 */
#include "reportkit/forms/ProgramDialogRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "entry/forms/WindowEnabling.h"
#include "reportkit/ProgramDialogSetup.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/UtilityDialog.h"
#include "reportkit/forms/frmJQVWPrinter.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "reportkit/forms/frmJQVWUPgm.h"

namespace jqv {

void RegisterProgramDialogs() {
    // Show is null for the report and utility dialogs because they are opened with setup codes,
    // which the hooks installed further down pass on.
    RegisterWindow("frmJQVWRPgm", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWRPgm::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::RPgm,
                                   .SetEnabled = SetWindowEnabled<frmJQVWRPgm>});
    RegisterWindow("frmJQVWUPgm", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWUPgm::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::UPgm,
                                   .SetEnabled = SetWindowEnabled<frmJQVWUPgm>});
    RegisterWindow(kPrinterWindow, {.Show = [] { frmJQVWPrinter::ShowWindow(); },
                                    .Unload =
                                        [] {
                                            frmJQVWPrinter::UnloadWindow();
                                            return true;
                                        },
                                    .Flag = forms::Printer,
                                    .SetEnabled = SetWindowEnabled<frmJQVWPrinter>});
    // The modal form is a command rather than a window entry because it takes an argument:
    // kPrinterWindowWithoutReport opens the window with its Report button disabled.
    RegisterCommand(kPrinterWindowModal, [](std::int16_t argument) {
        frmJQVWPrinter::ShowModal(argument == kPrinterWindowWithoutReport);
    });
    InstallReportDialog([](const std::vector<std::string>& setupCodes) {
        frmJQVWRPgm::ShowWithSetups(setupCodes);
    });
    InstallReportDialogWithSetupText(
        [](const std::string& setupCode) { frmJQVWRPgm::ShowWithSetupText(setupCode); });
    InstallUtilityDialog({.Show =
                              [](const std::vector<std::string>& setupCodes) {
                                  frmJQVWUPgm::ShowWithSetups(setupCodes);
                              },
                          .ShowStats =
                              [](std::string_view kind, std::int16_t row, std::string_view text) {
                                  // The dialog is looked up at each call, since it may have been
                                  // unloaded between two updates of a running utility. With no
                                  // dialog loaded the update is dropped, and none is loaded for
                                  // it.
                                  if (frmJQVWUPgm* dialog = frmJQVWUPgm::Loaded())
                                      dialog->ShowStats(kind, row, text);
                              },
                          .HideCounters =
                              [] {
                                  if (frmJQVWUPgm* dialog = frmJQVWUPgm::Loaded())
                                      dialog->HidePanel();
                              },
                          .SetButtonAction =
                              [](std::int16_t button, UtilityAction action) {
                                  if (frmJQVWUPgm* dialog = frmJQVWUPgm::Loaded())
                                      dialog->SetAction(button, action);
                              }});
}

}  // namespace jqv
