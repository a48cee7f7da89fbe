#include "exchange/TinyTafelProgram.h"

#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "exchange/TinyTafelFile.h"
#include "exchange/TinyTafelGroups.h"
#include "exchange/TinyTafelState.h"
#include "exchange/TinyTafelTable.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/UtilityDialog.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::string_view kSetup = "TTFL";
// The dialog's button that builds and shows the table.
constexpr std::int16_t kTableButton = 2;

}  // namespace

void RunTinyTafelProgram(ProgramPhase phase) {
    SharedState& s = state();
    if (phase == ProgramPhase::Init) {
        StartProgramContext("JQVTTFL");
        s.Programs.ReportSetupCode = std::string(kSetup);
        LoadReportDefinitions(kSetup);
        ShowUtilityDialog({std::string(kSetup)});
        return;
    }
    if (phase == ProgramPhase::Build) {
        BuildSurnameGroups();
        if (TinyTafel().SurnameGroupCount > 0) {
            ShowSurnameTable();
            SetUtilityButtonAction(kTableButton, UtilityAction::ShowTable);
        }
    } else if (phase == ProgramPhase::Show) {
        ShowSurnameTableAgain();
    } else if (phase == ProgramPhase::Print) {
        WriteTinyTafelFile();
    }
    CloseFamilyFile();
}

}  // namespace jqv
