/*
 * Two tables drive the main menu: one holds the arrays of captions with their links to sub-menus,
 * the other holds what an item does when it is chosen. An item is known by its array name and
 * index together, and that pair is the only tie between the two tables. A choice is looked up with
 * FindMenuCommand and passed to RunMenuCommand, which checks the registry, writes the item's codes
 * into the shared state and then starts the target. The codes have to be written first because the
 * started program or window gets its instructions from the shared state, not from arguments. Both
 * tables are built once on first use and stay constant, so pointers into them remain valid.
 */
#include "core/MainMenus.h"

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"

namespace jqv {

namespace {

using A = MenuAction;

// Builds the caption table. An item with a third value opens the array of that name and has no
// entry in BuildCommands; an item without one needs an entry there under the same array name and
// index.
std::vector<MenuArray> BuildArrays() {
    // Sub-menu names must match an array name to the letter, capitals included: "mnuJQVWMAINS" is
    // spelled differently from "mnuJQVWMainS10". The indexes have gaps and are identifiers, not
    // positions, so renumbering an item means changing its command too.
    return {
        {"mnuJQVWMainO",
         {{10, "File", "mnuJQVWMainF"},
          {15, "Relationships", "mnuJQVWMainRel"},
          {20, "Select Records", "mnuJQVWMAINS"},
          {30, "Reports/Charts", "mnuJQVWMainR"},
          {40, "Utilities", "mnuJQVWMainU"}}},
        {"mnuJQVWMainAbout", {{0, "About", "mnuJQVWMainA"}}},
        {"mnuJQVWMainF",
         {{10, "Update Family Information"},
          {30, "Family File Setup"},
          {40, "Printer/Page Setup"},
          {50, "Exit"}}},
        {"mnuJQVWMainRel",
         {{10, "Select Base"}, {20, "Relationship Style", "mnuJQVWMainRelS"}, {30, "Calculator"}}},
        {"mnuJQVWMainRelS", {{10, "Common"}, {20, "Civil"}, {30, "Latin"}, {40, "None"}}},
        {"mnuJQVWMAINS",
         {{5, "All Records"},
          {10, "by Relationship", "mnuJQVWMainS10"},
          {15, "by Select File"},
          {20, "by Search"}}},
        {"mnuJQVWMainS10", {{10, "Ancestors"}, {20, "Descendants"}, {30, "Relatives"}}},
        {"mnuJQVWMainR",
         {{10, "Relationship", "mnuJQVWMainR10"},
          {20, "Family Group", "mnuJQVWMainR20"},
          {25, "Register ", "mnuJQVWMainR25"},
          {30, "Lists"},
          {40, "Summary", "mnuJQVWMainR40"},
          {50, "Charts", "mnuJQVWMainR50"},
          {60, "Report Index"}}},
        {"mnuJQVWMainR10", {{10, "Ancestor"}, {20, "Descendant"}, {30, "Relative"}}},
        {"mnuJQVWMainR20", {{10, "Blank Forms"}, {20, "Fixed Format"}, {30, "Free Format"}}},
        {"mnuJQVWMainR25", {{10, "Ancestor"}, {20, "Descendant"}, {30, "Relative"}}},
        {"mnuJQVWMainR40",
         {{10, "Family File Summary"},
          {20, "Relationships"},
          {30, "Generations", "mnuJQVWMainR41"},
          {40, "Indexed"}}},
        {"mnuJQVWMainR41",
         {{10, "Ancestor Generations"},
          {20, "Descendant Generations"},
          {30, "Relative Generations"},
          {40, "Decades"}}},
        {"mnuJQVWMainR50",
         {{10, "Ancestor", "mnuJQVWMainR51"},
          {20, "Descendant", "mnuJQVWMainR52"},
          {30, "Relationship Table"},
          {40, "Family Path"}}},
        {"mnuJQVWMainR51",
         {{10, "4Gen/5Gen"}, {15, "Map"}, {20, "Vertical Box"}, {30, "Horizontal Box"}}},
        {"mnuJQVWMainR52", {{10, "Vertical Box"}, {20, "Horizontal Box"}}},
        {"mnuJQVWMainU",
         {{10, "Customization", "mnuJQVWMainU10"},
          {40, "Export/Import", "mnuJQVWMainU40"},
          {50, "Family File Validation", "mnuJQVWMainU50"},
          {55, "Conversion", "mnuJQVWMainU55"},
          {60, "Calculator", "mnuJQVWMainU60"},
          {70, "Index File"},
          {80, "Tiny Tafel"}}},
        {"mnuJQVWMainU10",
         {{10, "Parameters"}, {20, "System Tables"}, {30, "Messages"}, {40, "Reports"}}},
        {"mnuJQVWMainU40", {{10, "GEDCOM", "mnuJQVWMainU42"}, {20, "MailMerge"}}},
        {"mnuJQVWMainU42", {{10, "Import"}, {20, "Export"}}},
        {"mnuJQVWMainU50", {{10, "Pointers"}, {20, "Family Data"}, {30, "Duplicate Data"}}},
        {"mnuJQVWMainU55", {{10, "to Long Address Format"}, {20, "to Long Place Name Support"}}},
        {"mnuJQVWMainU60", {{10, "Date"}, {20, "Relationship"}}},
        {"mnuJQVWMainA", {{10, "Version"}, {15, "WWW"}, {20, "Help", "mnuJQVWMainA20"}}},
        {"mnuJQVWMainA20", {{10, "Manuals"}, {15, "GETStarted"}, {20, "FORMS"}, {25, "REPORTS"}}},
    };
}

// A report program item: the program code names the registered program too.
MenuCommand Report(std::string_view array, std::int16_t index, std::string_view program,
                   std::string_view setup, std::int16_t kind = kKept,
                   std::int16_t nodeType = kKept) {
    // The utility code stays empty here, so SetCodes leaves the shared one alone. Kind and node
    // type default to kKept, which also leaves the earlier values: Family Path passes kKept and 3,
    // so it sets the node file type to 3 and keeps the relationship kind last chosen.
    return {.Array = array,
            .Index = index,
            .Action = A::Program,
            .Target = program,
            .ReportProgramCode = program,
            .ReportSetupCode = setup,
            .RelationshipKind = kind,
            .NodeFileType = nodeType};
}

// Differs from Report in filling the utility code instead of the report code. The setup code goes
// into the same shared field for both, so each run replaces the setup of the one before.
MenuCommand Utility(std::string_view array, std::int16_t index, std::string_view program,
                    std::string_view setup) {
    return {.Array = array,
            .Index = index,
            .Action = A::Program,
            .Target = program,
            .UtilityProgramCode = program,
            .ReportSetupCode = setup};
}

// Carries no codes, so opening such a window leaves the shared program codes as the last program
// item set them.
MenuCommand Window(std::string_view array, std::int16_t index, std::string_view window) {
    return {.Array = array, .Index = index, .Action = A::Window, .Target = window};
}

// The entry has no target. It exists so that FindMenuCommand returns something for the item and
// the main window can tell it from one that opens a sub-menu.
MenuCommand Handled(std::string_view array, std::int16_t index) {
    return {.Array = array, .Index = index, .Action = A::Handled};
}

// Builds the command table. One program can serve several items, told apart by the setup code:
// "LIST" runs with LIST, FSUM, YSUM or ISUM. Each pair of array and index must occur once, because
// the lookup stops at the first match.
std::vector<MenuCommand> BuildCommands() {
    std::vector<MenuCommand> c = {
        // File.
        {.Array = "mnuJQVWMainF",
         .Index = 10,
         .Action = A::Window,
         .Target = "frmJQVWUPDT",
         .SetsProgramBusy = true},
        Window("mnuJQVWMainF", 30, "frmJQVWFFDF"),
        Window("mnuJQVWMainF", 40, "frmJQVWPrinter"),
        Handled("mnuJQVWMainF", 50),
        // Relationships.
        Handled("mnuJQVWMainRel", 10),
        Window("mnuJQVWMainRel", 30, "frmJQVWRCLC"),
        // Reports/Charts.
        Report("mnuJQVWMainR10", 10, "RELR", "ARPT", 1),
        Report("mnuJQVWMainR10", 20, "RELR", "DRPT", 2),
        Report("mnuJQVWMainR10", 30, "RELR", "RRPT", 3),
        Report("mnuJQVWMainR20", 10, "GRPR", "BLGR"),
        Report("mnuJQVWMainR20", 20, "GRPR", "FXGR"),
        Report("mnuJQVWMainR20", 30, "GRPR", "FFGR"),
        Report("mnuJQVWMainR25", 10, "REGR", "REGR", 1),
        Report("mnuJQVWMainR25", 20, "REGR", "REGR", 2),
        Report("mnuJQVWMainR25", 30, "REGR", "REGR", 3),
        Report("mnuJQVWMainR", 30, "LIST", "LIST"),
        Report("mnuJQVWMainR40", 10, "LIST", "FSUM"),
        Report("mnuJQVWMainR40", 20, "RELR", "RELS", 3),
        Report("mnuJQVWMainR41", 10, "RELR", "ASUM", 1),
        Report("mnuJQVWMainR41", 20, "RELR", "DSUM", 2),
        Report("mnuJQVWMainR41", 30, "RELR", "RSUM", 3),
        // The kind of an item with sub-items is its index divided by 10: Decades gives 4.
        Report("mnuJQVWMainR41", 40, "LIST", "YSUM", 4),
        Report("mnuJQVWMainR40", 40, "LIST", "ISUM"),
        Report("mnuJQVWMainR51", 10, "ACHT", "ACHT", 1),
        Report("mnuJQVWMainR51", 15, "ACHT", "AMAP", 1),
        Report("mnuJQVWMainR51", 20, "VBOX", "AVBX", 1),
        Report("mnuJQVWMainR51", 30, "HBOX", "AHBX", 1, 1),
        Report("mnuJQVWMainR52", 10, "VBOX", "DVBX", 2),
        Report("mnuJQVWMainR52", 20, "HBOX", "DHBX", 2, 2),
        Report("mnuJQVWMainR50", 30, "RELR", "RELS", 3),
        Report("mnuJQVWMainR50", 40, "HBOX", "FPTH", kKept, 3),
        {.Array = "mnuJQVWMainR",
         .Index = 60,
         .Action = A::Window,
         .Target = "frmJQVWRPIX",
         .ReportProgramCode = "RPIX",
         .ReportSetupCode = "NDXR"},
        // Utilities.
        {.Array = "mnuJQVWMainU10",
         .Index = 10,
         .Action = A::Window,
         .Target = "frmJQVWCUST",
         .CustomizationMode = "PARMS"},
        {.Array = "mnuJQVWMainU10",
         .Index = 20,
         .Action = A::Window,
         .Target = "frmJQVWTABL",
         .CustomizationMode = "TABLS"},
        {.Array = "mnuJQVWMainU10",
         .Index = 30,
         .Action = A::Window,
         .Target = "frmJQVWMSGS",
         .CustomizationMode = "MSGS"},
        {.Array = "mnuJQVWMainU10", .Index = 40, .Action = A::None},
        Utility("mnuJQVWMainU42", 10, "GDCM", "GDIM"),
        Utility("mnuJQVWMainU42", 20, "GDCM", "GDEX"),
        Utility("mnuJQVWMainU40", 20, "MLMG", "MMEX"),
        Utility("mnuJQVWMainU50", 10, "VLDT", "PVLD"),
        Utility("mnuJQVWMainU50", 20, "VLDT", "DVLD"),
        Utility("mnuJQVWMainU50", 30, "VLDT", "MDAT"),
        {.Array = "mnuJQVWMainU55",
         .Index = 10,
         .Action = A::Command,
         .Target = "ConvertAddressFileToLongFormat"},
        Handled("mnuJQVWMainU55", 20),
        Window("mnuJQVWMainU60", 10, "frmJQVWDCLC"),
        Window("mnuJQVWMainU60", 20, "frmJQVWRCLC"),
        Window("mnuJQVWMainU", 70, "frmJQVWINDX"),
        // Tiny Tafel sets its setup code itself.
        {.Array = "mnuJQVWMainU",
         .Index = 80,
         .Action = A::Program,
         .Target = "TTFL",
         .UtilityProgramCode = "TTFL"},
    };
    // The remaining items are all handled by the window and differ only in array and index, so
    // they are appended in loops. Their place in the table does not matter.
    for (std::int16_t i : {10, 20, 30, 40})
        c.push_back(Handled("mnuJQVWMainRelS", i));
    // Index 10 is left out because "by Relationship" opens mnuJQVWMainS10, whose items follow in
    // the next loop.
    for (std::int16_t i : {5, 15, 20})
        c.push_back(Handled("mnuJQVWMAINS", i));
    for (std::int16_t i : {10, 20, 30})
        c.push_back(Handled("mnuJQVWMainS10", i));
    // Index 20 is left out for the same reason: Help opens mnuJQVWMainA20.
    for (std::int16_t i : {10, 15})
        c.push_back(Handled("mnuJQVWMainA", i));
    for (std::int16_t i : {10, 15, 20, 25})
        c.push_back(Handled("mnuJQVWMainA20", i));
    return c;
}

// Copies only the codes the command carries; an empty text or kKept means the shared value stays.
// Decades, for example, sets report program LIST, setup YSUM and relationship kind 4, while the
// utility code, node file type and customization mode keep their old values.
void SetCodes(const MenuCommand& command) {
    SharedState& s = state();
    ProgramCodes& codes = s.Programs;
    if (!command.ReportProgramCode.empty()) codes.ReportProgramCode = command.ReportProgramCode;
    if (!command.UtilityProgramCode.empty()) codes.UtilityProgramCode = command.UtilityProgramCode;
    if (!command.ReportSetupCode.empty()) codes.ReportSetupCode = command.ReportSetupCode;
    // The test is against kKept (-1) and not 0, since 0 is a value these fields can hold.
    if (command.RelationshipKind != kKept) s.MainWindow.RelationshipKind = command.RelationshipKind;
    if (command.NodeFileType != kKept) codes.NodeFileType = command.NodeFileType;
    if (!command.CustomizationMode.empty()) codes.CustomizationMode = command.CustomizationMode;
    // Flags use -1 for true in the shared state. A command without SetsProgramBusy does not write
    // 0, so starting something else never ends a busy state.
    if (command.SetsProgramBusy) s.MainWindow.ProgramBusy = -1;
}

}  // namespace

// The static is filled on the first call and never changed, so the references and pointers handed
// out last as long as the program. The names and captions are views of string literals and need no
// owner.
const std::vector<MenuArray>& MainMenuArrays() {
    static const std::vector<MenuArray> arrays = BuildArrays();
    return arrays;
}

// Compares names exactly, case included. An empty SubMenu matches no array and gives nullptr.
const MenuArray* FindMenuArray(std::string_view name) {
    for (const MenuArray& array : MainMenuArrays()) {
        if (array.Name == name) return &array;
    }
    return nullptr;
}

const std::vector<MenuCommand>& MainMenuCommands() {
    static const std::vector<MenuCommand> commands = BuildCommands();
    return commands;
}

// Both parts are needed because indexes repeat between arrays: 10 is Update Family Information in
// mnuJQVWMainF but Select Base in mnuJQVWMainRel. An item that opens a sub-menu, such as index 10
// of mnuJQVWMainR, gives nullptr.
const MenuCommand* FindMenuCommand(std::string_view array, std::int16_t index) {
    for (const MenuCommand& command : MainMenuCommands()) {
        if (command.Array == array && command.Index == index) return &command;
    }
    return nullptr;
}

// Asks the registry on every call and keeps no result, so the answer follows what is registered at
// that moment.
bool MenuCommandAvailable(const MenuCommand& command) {
    switch (command.Action) {
        case A::Program:
            return FindProgram(command.Target) != nullptr;
        case A::Window: {
            const WindowEntry* window = FindWindow(command.Target);
            // A window entry can exist without a Show function; it then counts as unavailable, as
            // there is nothing to call.
            return window != nullptr && window->Show;
        }
        case A::Command:
            return FindCommand(command.Target) != nullptr;
        case A::Handled:
            return true;
        case A::None:
            return false;
    }
    // Reached only by a value outside the enumerators, which is treated as unavailable.
    return false;
}

void RunMenuCommand(const MenuCommand& command) {
    // This check comes before SetCodes so that an item that cannot start leaves the shared state,
    // including the busy flag, untouched. Handled needs its own test because it counts as
    // available; None is already refused as unavailable.
    if (!MenuCommandAvailable(command) || command.Action == A::Handled) return;
    SetCodes(command);
    switch (command.Action) {
        case A::Program:
            RunProgram(command.Target, ProgramPhase::Init);
            break;
        case A::Window:
            ShowWindow(command.Target);
            break;
        // The lookup can be dereferenced because the availability check above has just found this
        // command. It receives the shared relationship kind, which is the one left by an earlier
        // choice when the item sets none, as with the address conversion.
        case A::Command:
            (*FindCommand(command.Target))(state().MainWindow.RelationshipKind);
            break;
        // Both kinds have already returned above; they are listed so that the switch names every
        // action.
        case A::Handled:
        case A::None:
            break;
    }
}

}  // namespace jqv
