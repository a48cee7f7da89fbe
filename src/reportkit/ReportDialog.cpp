/*
 * Keeps one installed callback for each form of the report dialog and hands setup codes on to it,
 * doing nothing while it is empty.
 */
#include "reportkit/ReportDialog.h"

#include <utility>

namespace jqv {

namespace {

// A local static is built on first use, so installing works even during static initialisation.
ReportDialog& Installed() {
    static ReportDialog dialog;
    return dialog;
}

ReportDialogWithSetupText& InstalledWithSetupText() {
    static ReportDialogWithSetupText dialog;
    return dialog;
}

}  // namespace

void InstallReportDialog(ReportDialog dialog) {
    Installed() = std::move(dialog);
}

void ShowReportDialog(const std::vector<std::string>& setupCodes) {
    if (Installed()) Installed()(setupCodes);
}

void InstallReportDialogWithSetupText(ReportDialogWithSetupText dialog) {
    InstalledWithSetupText() = std::move(dialog);
}

void ShowReportDialogWithSetupText(const std::string& setupCode) {
    if (InstalledWithSetupText()) InstalledWithSetupText()(setupCode);
}

}  // namespace jqv
