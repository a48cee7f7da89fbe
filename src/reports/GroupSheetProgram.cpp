#include "reports/GroupSheetProgram.h"

#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"
#include "reports/GroupSheetState.h"
#include "reports/TextReportState.h"

namespace jqv {

namespace {

constexpr std::size_t kFamilyStackStart = 11;

}  // namespace

void RunGroupReportProgram(ProgramPhase phase) {
    SharedState& s = state();
    if (phase == ProgramPhase::Print) {
        GroupSheetState& g = GroupSheets();
        g = GroupSheetState{};
        TextReports().FamilyStack.assign(kFamilyStackStart, 0);
        TextReports().FamilyStackTop = 0;
        PrintGroupSheets(RTrim(s.Programs.ReportSetupCode));
        return;
    }
    StartProgramContext("JQVGRPR");
    // A chart's base-person prompt offers the id it last took; a report program started since
    // leaves it blank.
    TextReports().ReportBaseRecordId = 0;
    for (const char* code : {"FXGR", "FFGR", "BLGR"})
        LoadReportDefinitions(code);
    ShowReportDialog({"BLGR", "FFGR", "FXGR"});
}

}  // namespace jqv
