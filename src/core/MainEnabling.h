#pragma once
// What the main window lets the person use at a given moment, and the texts of its status rows.
// Computed from the shared state alone, so the rules are tested without a window.

#include <cstdint>
#include <string>

namespace jqv {

// What the enabling depends on.
struct EnablingInputs {
    bool FamilyFileValid = false;  // V: the setup's family file opened cleanly
    bool Busy = false;             // B: a program (the person editor) is running
    // No window of the first OpenFormFlags word is open (relationship work file, report
    // program, path/file, viewer, select, node work file, utility program, printer windows).
    bool NoProgramWindowOpen = true;
    bool RelationCodesValid = false;
    bool IndexFileOK = false;
    bool IndexWindowOpen = false;
};

struct MainEnabling {
    bool UpdateFamilyInformation = false;
    bool FamilyFileSetup = false;
    bool PrinterSetup = false;
    bool Exit = true;
    bool Relationships = false;
    bool SelectRecords = false;
    bool ReportsCharts = false;
    bool Utilities = false;
    bool ExportImport = false;
    bool FamilyFileValidation = false;
    bool Calculator = false;
    bool IndexFile = false;
    // Customization, Conversion and Tiny Tafel follow the Utilities menu; About always.
    bool About = true;
    // "Family File", "Selections", "Names:", "Selected:".
    bool FamilyLabels = false;
    // "Relation to", "Relatives:".
    bool RelationLabels = false;
    // "Index File".
    bool IndexLabel = false;
    bool SetupCombo = false;
    bool NamesButton = false;  // "<"
    // False when the window is not free: an open name list is then hidden.
    bool Free = false;

    friend bool operator==(const MainEnabling&, const MainEnabling&) = default;
};

MainEnabling ComputeEnabling(const EnablingInputs& in);
// The inputs as the shared state holds them.
EnablingInputs CurrentEnablingInputs();

// The caption of a selection kind ("Full File", ..., the select file's name for 4); empty for
// a kind outside 0 to 7.
std::string SelectionCaption(std::int16_t kind);

// The texts of the status rows that ChangeEnable refreshes.
struct StatusTexts {
    std::string SelectionName;   // MFName(1)
    std::string SelectedCount;   // MFCount(1): empty unless the family file is valid
    bool ShowRelation = false;   // MFName(2) and MFCount(2) are refreshed only with valid codes
    std::string BasePersonName;  // MFName(2)
    std::string RelativeCount;   // MFCount(2)
    std::string IndexFileName;   // MFName(3)
};
// Also sets SelectionName from SelectionKind, as the refresh does.
StatusTexts RefreshStatusTexts();

// Runs the main window's enabling rules, or its count refresh, when it has registered them.
void RefreshMainWindow();
void RefreshMainWindowCounts();

// The command the main window registers for its ChangeEnable: windows that open or close call it
// so the menus follow.
inline constexpr const char* kChangeEnableCommand = "mnuJQVWMain.ChangeEnable";
// The main window's command that reads the family file's person count again, selects the whole
// file again when the full file is the selection, and refreshes its enabling: windows and
// programs that may have added or removed persons call it when they end.
inline constexpr const char* kRefreshCountsCommand = "mnuJQVWMain.RefreshCounts";
// The main window's command that fills its setup list again.
inline constexpr const char* kBuildSetupListCommand = "mnuJQVWMain.BuildFAMSetup";

}  // namespace jqv
