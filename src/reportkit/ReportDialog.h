#pragma once
// What the report and chart programs ask of the report program dialog frmJQVWRPgm in their INIT
// phase: to show itself with the program's setup codes. The dialog installs itself here; until
// it does, nothing is shown.

#include <functional>
#include <string>
#include <vector>

namespace jqv {

// Loads the dialog, adds the setup codes to its setup list, chooses the setup of
// ReportSetupCode and shows the dialog without waiting.
using ReportDialog = std::function<void(const std::vector<std::string>& setupCodes)>;

// Installs the dialog; an empty one forgets it.
void InstallReportDialog(ReportDialog dialog);

void ShowReportDialog(const std::vector<std::string>& setupCodes);

// Loads the dialog, adds the one setup code to its setup list and puts it into the setup box as
// the box's text without choosing it, so that no selection event loads the setup, and shows the
// dialog without waiting.
using ReportDialogWithSetupText = std::function<void(const std::string& setupCode)>;

// Installs that form of the dialog; an empty one forgets it.
void InstallReportDialogWithSetupText(ReportDialogWithSetupText dialog);

void ShowReportDialogWithSetupText(const std::string& setupCode);

}  // namespace jqv
