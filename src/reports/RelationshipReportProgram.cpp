/*
 * Serves two phases that meet in the shared ReportSetupCode. Outside the print phase the code is
 * turned into a list of three setups, of which the second and third are kept, and the dialog is
 * shown. The print phase reads the code again and starts the one body that belongs to it.
 */
#include "reports/RelationshipReportProgram.h"

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportRunState.h"
#include "reports/RelationshipReportData.h"
#include "reports/TextReportState.h"

namespace jqv {

namespace {

constexpr std::size_t kLineBufferLength = 512;
constexpr std::size_t kFamilyStackStart = 11;

void PrintPhase() {
    SharedState& s = state();
    ReportRun().LineBuffer.assign(kLineBufferLength, ' ');
    TextReportState& text = TextReports();
    // Assigning, unlike resizing, also clears entries left by an earlier run.
    text.FamilyStack.assign(kFamilyStackStart, 0);
    text.FamilyStackTop = 0;
    // The direction follows the setup code, whatever kind of work file the menu asked for.
    const std::string code = RTrim(s.Programs.ReportSetupCode);
    const std::int16_t direction = RelationshipDirection(code);
    // The tests exclude each other, so at most one body runs. An unknown code has direction 0 and
    // just closes the message window.
    if (code == "ARPT" || code == "DRPT" || code == "RRPT") PrintRelationshipReport(direction);
    if (code == "ASUM" || code == "DSUM" || code == "RSUM") PrintGenerationSummary(direction);
    if (code == "ADUP" || code == "DDUP") PrintDuplicateLineReport(direction);
    if (code == "RELS") PrintRelationshipTable(direction);
    CloseMessageWindow();
}

}  // namespace

// ADUP and DDUP have a direction but get an empty list, which ends the program before the dialog;
// RELS gets its full list.
std::vector<std::string> RelationshipSetupList(std::string_view setupCode) {
    switch (RelationshipDirection(setupCode)) {
        case 1:
            if (RTrim(setupCode) == "ADUP") return {};
            return {"ARPT", "ASUM", "ADUP"};
        case 2:
            if (RTrim(setupCode) == "DDUP") return {};
            return {"DRPT", "DSUM", "DDUP"};
        case 3:
            return {"RRPT", "RSUM", "RELS"};
        default:
            return {};
    }
}

void RunRelationshipReportProgram(ProgramPhase phase) {
    if (phase == ProgramPhase::Print) {
        PrintPhase();
        return;
    }
    SharedState& s = state();
    StartProgramContext("JQVRELR");
    // A chart's base-person prompt offers the id it last took; a report program started since
    // leaves it blank.
    TextReports().ReportBaseRecordId = 0;
    const std::vector<std::string> setups = RelationshipSetupList(s.Programs.ReportSetupCode);
    if (setups.empty()) return;
    // A list that is not empty has three entries, so both indexes exist.
    TextReports().SummarySetupCode = setups[1];
    TextReports().ThirdSetupCode = setups[2];
    ShowReportDialog(setups);
}

}  // namespace jqv
