#include "reportkit/ReportDialog.h"

#include <utility>

namespace jqv {

namespace {

ReportDialog& Installed() {
    static ReportDialog dialog;
    return dialog;
}

}  // namespace

void InstallReportDialog(ReportDialog dialog) {
    Installed() = std::move(dialog);
}

void ShowReportDialog(const std::vector<std::string>& setupCodes) {
    if (Installed()) Installed()(setupCodes);
}

}  // namespace jqv
