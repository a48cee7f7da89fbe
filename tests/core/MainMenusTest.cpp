// The main window's menus: the arrays and their captions, and what each program and window item
// sets and starts through the registry.

#include "core/MainMenus.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "support/ProgramPhaseWord.h"

namespace jqv {
namespace {

using Items = std::vector<std::pair<std::int16_t, std::string>>;

// Gives the index and caption of each item in menu order. An unknown array yields an empty list,
// so the comparison with the expected captions fails instead of reading through null.
Items CaptionsOf(std::string_view array) {
    Items items;
    const MenuArray* a = FindMenuArray(array);
    if (a == nullptr) return items;
    for (const MenuItem& item : a->Items)
        items.emplace_back(item.Index, std::string(item.Caption));
    return items;
}

// A sub-menu is linked by its name, so a misspelled link still compiles and shows only when it is
// looked up. An empty name marks an item that opens no sub-menu.
TEST(MainMenuArraysTest, EverySubMenuIsAnArray) {
    for (const MenuArray& array : MainMenuArrays()) {
        for (const MenuItem& item : array.Items) {
            if (item.SubMenu.empty()) continue;
            EXPECT_NE(FindMenuArray(item.SubMenu), nullptr)
                << array.Name << " " << item.Index << " names " << item.SubMenu;
        }
    }
}

// Walks the menus from two roots, the menu bar and the About menu, and collects each name it
// meets; then it checks the other way round that no array was left out. With the test above, this
// keeps links and arrays in step.
TEST(MainMenuArraysTest, EveryArrayIsReachedFromTheMenuBar) {
    std::set<std::string_view> reached;
    std::vector<std::string_view> pending = {kMenuBar, kAboutMenu};
    while (!pending.empty()) {
        const std::string_view name = pending.back();
        pending.pop_back();
        // insert reports false for a name already seen. Skipping it lets two items share a
        // sub-menu and keeps the walk from running forever if menus ever name each other in a
        // circle.
        if (!reached.insert(name).second) continue;
        const MenuArray* array = FindMenuArray(name);
        ASSERT_NE(array, nullptr) << name;
        for (const MenuItem& item : array->Items) {
            if (!item.SubMenu.empty()) pending.push_back(item.SubMenu);
        }
    }
    for (const MenuArray& array : MainMenuArrays())
        EXPECT_TRUE(reached.count(array.Name)) << array.Name << " is not reached";
    // The subscripts below need two arrays, so a shorter list stops the test here. The position
    // matters too: menu bar first, About menu second.
    ASSERT_GE(MainMenuArrays().size(), 2u);
    EXPECT_EQ(MainMenuArrays()[0].Name, kMenuBar);
    EXPECT_EQ(MainMenuArrays()[1].Name, kAboutMenu);
}

// An item that acts has a command; an item that opens a sub-menu has none.
TEST(MainMenuArraysTest, EveryItemThatActsHasACommand) {
    for (const MenuArray& array : MainMenuArrays()) {
        for (const MenuItem& item : array.Items) {
            // Null is kept for items that open a sub-menu. An item without any action still needs
            // a command, whose Action is then None.
            const MenuCommand* command = FindMenuCommand(array.Name, item.Index);
            if (item.SubMenu.empty())
                EXPECT_NE(command, nullptr) << array.Name << " " << item.Index;
            else
                EXPECT_EQ(command, nullptr) << array.Name << " " << item.Index;
        }
    }
    // An unknown item and an unknown array both give null. The items of mnuJQVWMainF are 10, 30,
    // 40 and 50, so 20 falls in a gap.
    EXPECT_EQ(FindMenuCommand("mnuJQVWMainF", 20), nullptr);
    EXPECT_EQ(FindMenuCommand("mnuJQVWMainX", 10), nullptr);
}

// The index is an identifier and not a position: the numbers have gaps, and commands are looked up
// by them. Order, index and caption must all match.
TEST(MainMenuArraysTest, CaptionsStandAsTheProgramShowsThem) {
    EXPECT_EQ(CaptionsOf("mnuJQVWMainO"), (Items{{10, "File"},
                                                 {15, "Relationships"},
                                                 {20, "Select Records"},
                                                 {30, "Reports/Charts"},
                                                 {40, "Utilities"}}));
    EXPECT_EQ(CaptionsOf("mnuJQVWMainF"), (Items{{10, "Update Family Information"},
                                                 {30, "Family File Setup"},
                                                 {40, "Printer/Page Setup"},
                                                 {50, "Exit"}}));
    // "Register " keeps its trailing blank.
    EXPECT_EQ(CaptionsOf("mnuJQVWMainR"), (Items{{10, "Relationship"},
                                                 {20, "Family Group"},
                                                 {25, "Register "},
                                                 {30, "Lists"},
                                                 {40, "Summary"},
                                                 {50, "Charts"},
                                                 {60, "Report Index"}}));
    EXPECT_EQ(
        CaptionsOf("mnuJQVWMainR51"),
        (Items{{10, "4Gen/5Gen"}, {15, "Map"}, {20, "Vertical Box"}, {30, "Horizontal Box"}}));
    EXPECT_EQ(CaptionsOf("mnuJQVWMainU"), (Items{{10, "Customization"},
                                                 {40, "Export/Import"},
                                                 {50, "Family File Validation"},
                                                 {55, "Conversion"},
                                                 {60, "Calculator"},
                                                 {70, "Index File"},
                                                 {80, "Tiny Tafel"}}));
    EXPECT_EQ(CaptionsOf("mnuJQVWMainA20"),
              (Items{{10, "Manuals"}, {15, "GETStarted"}, {20, "FORMS"}, {25, "REPORTS"}}));
}

// The values an item leaves; the sentinels stand for "kept".
constexpr const char* kReportKept = "PPPP";
constexpr const char* kUtilityKept = "UUUU";
constexpr const char* kSetupKept = "XXXX";
constexpr const char* kModeKept = "CCCC";
// The items in the table set kinds 1 to 4 and node types 1 to 3, so a 9 found afterwards can only
// be the preset. An item that really set 9 would need another sentinel here.
constexpr std::int16_t kKindKept = 9;
constexpr std::int16_t kNodeKept = 9;

// One menu item and what it has to leave behind. Fields left out of a row default to the
// sentinels, so they are checked as kept. Rows that skip ahead to mode or busy use named
// initializers; the others run in field order.
struct DispatchCase {
    const char* array;
    std::int16_t index;
    // The program code called with "INIT", or the window shown.
    const char* started;
    const char* report = kReportKept;
    const char* utility = kUtilityKept;
    const char* setup = kSetupKept;
    std::int16_t kind = kKindKept;
    std::int16_t node = kNodeKept;
    const char* mode = kModeKept;
    bool busy = false;
};

// Whatever a row starts must be in this list or the next one, or RegisterEverything does not
// register it and its command is not available.
const char* const kProgramCodes[] = {"RELR", "GRPR", "REGR", "LIST", "ACHT", "VBOX",
                                     "HBOX", "GDCM", "MLMG", "VLDT", "TTFL"};
const char* const kWindowNames[] = {"frmJQVWUPDT", "frmJQVWFFDF", "frmJQVWPrinter", "frmJQVWRCLC",
                                    "frmJQVWRPIX", "frmJQVWCUST", "frmJQVWTABL",    "frmJQVWMSGS",
                                    "frmJQVWDCLC", "frmJQVWINDX"};

// Items that start a report program set the report code and keep the utility code; those that
// start a utility program do the reverse. Item 30 of mnuJQVWMainR51 starts HBOX with setup AHBX,
// kind 1 and node type 1, while item 40 of mnuJQVWMainR50 starts the same program with FPTH and
// node type 3 and leaves the kind alone. Item 60 of mnuJQVWMainR sets a report code too, though it
// opens a window.
const DispatchCase kDispatchCases[] = {
    // Reports/Charts.
    {"mnuJQVWMainR10", 10, "RELR", "RELR", kUtilityKept, "ARPT", 1},
    {"mnuJQVWMainR10", 20, "RELR", "RELR", kUtilityKept, "DRPT", 2},
    {"mnuJQVWMainR10", 30, "RELR", "RELR", kUtilityKept, "RRPT", 3},
    {"mnuJQVWMainR20", 10, "GRPR", "GRPR", kUtilityKept, "BLGR"},
    {"mnuJQVWMainR20", 20, "GRPR", "GRPR", kUtilityKept, "FXGR"},
    {"mnuJQVWMainR20", 30, "GRPR", "GRPR", kUtilityKept, "FFGR"},
    {"mnuJQVWMainR25", 10, "REGR", "REGR", kUtilityKept, "REGR", 1},
    {"mnuJQVWMainR25", 20, "REGR", "REGR", kUtilityKept, "REGR", 2},
    {"mnuJQVWMainR25", 30, "REGR", "REGR", kUtilityKept, "REGR", 3},
    {"mnuJQVWMainR", 30, "LIST", "LIST", kUtilityKept, "LIST"},
    {"mnuJQVWMainR40", 10, "LIST", "LIST", kUtilityKept, "FSUM"},
    {"mnuJQVWMainR40", 20, "RELR", "RELR", kUtilityKept, "RELS", 3},
    {"mnuJQVWMainR41", 10, "RELR", "RELR", kUtilityKept, "ASUM", 1},
    {"mnuJQVWMainR41", 20, "RELR", "RELR", kUtilityKept, "DSUM", 2},
    {"mnuJQVWMainR41", 30, "RELR", "RELR", kUtilityKept, "RSUM", 3},
    {"mnuJQVWMainR41", 40, "LIST", "LIST", kUtilityKept, "YSUM", 4},
    {"mnuJQVWMainR40", 40, "LIST", "LIST", kUtilityKept, "ISUM"},
    {"mnuJQVWMainR51", 10, "ACHT", "ACHT", kUtilityKept, "ACHT", 1},
    {"mnuJQVWMainR51", 15, "ACHT", "ACHT", kUtilityKept, "AMAP", 1},
    {"mnuJQVWMainR51", 20, "VBOX", "VBOX", kUtilityKept, "AVBX", 1},
    {"mnuJQVWMainR51", 30, "HBOX", "HBOX", kUtilityKept, "AHBX", 1, 1},
    {"mnuJQVWMainR52", 10, "VBOX", "VBOX", kUtilityKept, "DVBX", 2},
    {"mnuJQVWMainR52", 20, "HBOX", "HBOX", kUtilityKept, "DHBX", 2, 2},
    {"mnuJQVWMainR50", 30, "RELR", "RELR", kUtilityKept, "RELS", 3},
    {"mnuJQVWMainR50", 40, "HBOX", "HBOX", kUtilityKept, "FPTH", kKindKept, 3},
    {"mnuJQVWMainR", 60, "frmJQVWRPIX", "RPIX", kUtilityKept, "NDXR"},
    // Utilities.
    {"mnuJQVWMainU42", 10, "GDCM", kReportKept, "GDCM", "GDIM"},
    {"mnuJQVWMainU42", 20, "GDCM", kReportKept, "GDCM", "GDEX"},
    {"mnuJQVWMainU40", 20, "MLMG", kReportKept, "MLMG", "MMEX"},
    {"mnuJQVWMainU50", 10, "VLDT", kReportKept, "VLDT", "PVLD"},
    {"mnuJQVWMainU50", 20, "VLDT", kReportKept, "VLDT", "DVLD"},
    {"mnuJQVWMainU50", 30, "VLDT", kReportKept, "VLDT", "MDAT"},
    // Tiny Tafel sets its setup code itself.
    {"mnuJQVWMainU", 80, "TTFL", kReportKept, "TTFL"},
    {.array = "mnuJQVWMainU10", .index = 10, .started = "frmJQVWCUST", .mode = "PARMS"},
    {.array = "mnuJQVWMainU10", .index = 20, .started = "frmJQVWTABL", .mode = "TABLS"},
    {.array = "mnuJQVWMainU10", .index = 30, .started = "frmJQVWMSGS", .mode = "MSGS"},
    {"mnuJQVWMainU60", 10, "frmJQVWDCLC"},
    {"mnuJQVWMainU60", 20, "frmJQVWRCLC"},
    {"mnuJQVWMainU", 70, "frmJQVWINDX"},
    // File and Relationships.
    {.array = "mnuJQVWMainF", .index = 10, .started = "frmJQVWUPDT", .busy = true},
    {"mnuJQVWMainF", 30, "frmJQVWFFDF"},
    {"mnuJQVWMainF", 40, "frmJQVWPrinter"},
    {"mnuJQVWMainRel", 30, "frmJQVWRCLC"},
};

// What a started program or window saw of the codes when it was called.
struct Started {
    std::string what;
    std::string phase;  // "INIT" for a program, empty for a window
    // A copy taken inside the call. The state read afterwards could not tell codes set before the
    // start from codes set too late.
    ProgramCodes codes;
    std::int16_t kind = 0;
    std::int16_t busy = 0;
};

// Puts recorders in the place of the programs and windows, so running a command shows what it
// starts and which codes are set at that moment.
class MenuDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        ClearRegistry();
    }
    void TearDown() override {
        // The registered callbacks hold a pointer to this fixture, so they must be gone before it
        // is destroyed.
        ClearRegistry();
        ResetState();
    }

    void RegisterEverything() {
        for (const char* code : kProgramCodes) {
            RegisterProgram(
                code, [this, code](ProgramPhase phase) { Record(code, ProgramPhaseWord(phase)); });
        }
        for (const char* name : kWindowNames) {
            RegisterWindow(name, {.Show = [this, name] { Record(name, ""); },
                                  .Unload = [] { return true; },
                                  .Flag = std::nullopt});
        }
    }

    // Fills each code with its sentinel and clears the busy flag. It has to run before each
    // command, since the codes set by the item before stay in the state.
    static void PresetCodes() {
        SharedState& s = state();
        s.Programs.ReportProgramCode = kReportKept;
        s.Programs.UtilityProgramCode = kUtilityKept;
        s.Programs.ReportSetupCode = kSetupKept;
        s.Programs.NodeFileType = kNodeKept;
        s.Programs.CustomizationMode = kModeKept;
        s.MainWindow.RelationshipKind = kKindKept;
        s.MainWindow.ProgramBusy = 0;
    }

    // Called from within the started program or window. The entry keeps the values of that moment,
    // so whatever RunMenuCommand changes later does not reach it.
    void Record(std::string what, std::string phase) {
        started_.push_back({std::move(what), std::move(phase), state().Programs,
                            state().MainWindow.RelationshipKind, state().MainWindow.ProgramBusy});
    }

    std::vector<Started> started_;
};

// Runs each item from the same presets and checks the codes twice, as seen by the started program
// or window and as left in the state. For item 10 of mnuJQVWMainR10 the report code goes from PPPP
// to RELR, the setup code from XXXX to ARPT and the kind from 9 to 1; the utility code UUUU, the
// mode CCCC and node type 9 are kept.
TEST_F(MenuDispatchTest, EachItemSetsItsCodesAndStartsItsProgramOrWindow) {
    RegisterEverything();
    for (const DispatchCase& c : kDispatchCases) {
        const std::string where = std::string(c.array) + " " + std::to_string(c.index);
        const MenuCommand* command = FindMenuCommand(c.array, c.index);
        ASSERT_NE(command, nullptr) << where;
        EXPECT_TRUE(MenuCommandAvailable(*command)) << where;
        PresetCodes();
        // Drops the entry of the item before, so a size of one below means that this item started
        // exactly one thing.
        started_.clear();

        RunMenuCommand(*command);

        // Window names in the table begin with "frm" and program codes do not. A program is called
        // with a phase, which has to be "INIT"; a window is shown without one.
        const bool isWindow = std::string_view(c.started).starts_with("frm");
        ASSERT_EQ(started_.size(), 1u) << where;
        EXPECT_EQ(started_[0].what, c.started) << where;
        EXPECT_EQ(started_[0].phase, isWindow ? "" : "INIT") << where;
        // The codes are set before the program or window starts.
        const ProgramCodes& seen = started_[0].codes;
        EXPECT_EQ(seen.ReportProgramCode, c.report) << where;
        EXPECT_EQ(seen.UtilityProgramCode, c.utility) << where;
        EXPECT_EQ(seen.ReportSetupCode, c.setup) << where;
        EXPECT_EQ(seen.NodeFileType, c.node) << where;
        EXPECT_EQ(seen.CustomizationMode, c.mode) << where;
        EXPECT_EQ(started_[0].kind, c.kind) << where;
        // In the table only item 10 of mnuJQVWMainF sets the busy flag, to -1, and it has to be
        // set before the window shows.
        EXPECT_EQ(started_[0].busy, c.busy ? -1 : 0) << where;
        // And they stay for the program dialogs to read.
        const SharedState& s = state();
        EXPECT_EQ(s.Programs.ReportProgramCode, c.report) << where;
        EXPECT_EQ(s.Programs.UtilityProgramCode, c.utility) << where;
        EXPECT_EQ(s.Programs.ReportSetupCode, c.setup) << where;
        EXPECT_EQ(s.Programs.NodeFileType, c.node) << where;
        EXPECT_EQ(s.Programs.CustomizationMode, c.mode) << where;
        EXPECT_EQ(s.MainWindow.RelationshipKind, c.kind) << where;
        EXPECT_EQ(s.MainWindow.ProgramBusy, c.busy ? -1 : 0) << where;
    }
}

// Every program and window item of the menus is in the table above.
TEST_F(MenuDispatchTest, TheTableCoversEveryProgramAndWindowItem) {
    // The loop below goes from the menus to this set, so a new Program or Window item fails until
    // it has a row in the table. Sub-menu items, which have no command, and items with another
    // action are passed over.
    std::set<std::pair<std::string, std::int16_t>> covered;
    for (const DispatchCase& c : kDispatchCases)
        covered.insert({c.array, c.index});
    for (const MenuArray& array : MainMenuArrays()) {
        for (const MenuItem& item : array.Items) {
            const MenuCommand* command = FindMenuCommand(array.Name, item.Index);
            if (command == nullptr) continue;
            if (command->Action != MenuAction::Program && command->Action != MenuAction::Window)
                continue;
            EXPECT_TRUE(covered.count({std::string(array.Name), item.Index}))
                << array.Name << " " << item.Index << " is not tested";
        }
    }
}

// RELR and the report index window are never registered, and the person editor is registered
// without a Show. All the others record as usual, so something else started by mistake would be
// seen at the end.
TEST_F(MenuDispatchTest, AnUnregisteredProgramOrWindowChangesNothing) {
    // Everything but the relationship report program, the report index window and the person
    // editor.
    for (const char* code : kProgramCodes) {
        if (std::string_view(code) != "RELR")
            RegisterProgram(code,
                            [this, code](ProgramPhase p) { Record(code, ProgramPhaseWord(p)); });
    }
    for (const char* name : kWindowNames) {
        if (std::string_view(name) != "frmJQVWRPIX" && std::string_view(name) != "frmJQVWUPDT")
            RegisterWindow(name, {.Show = [this, name] { Record(name, ""); },
                                  .Unload = nullptr,
                                  .Flag = std::nullopt});
    }
    // A window registered without a Show cannot be started either.
    RegisterWindow("frmJQVWUPDT",
                   {.Show = nullptr, .Unload = [] { return true; }, .Flag = std::nullopt});

    for (const auto& [array, index] : std::vector<std::pair<const char*, std::int16_t>>{
             {"mnuJQVWMainR10", 10}, {"mnuJQVWMainR", 60}, {"mnuJQVWMainF", 10}}) {
        const MenuCommand* command = FindMenuCommand(array, index);
        ASSERT_NE(command, nullptr);
        PresetCodes();
        EXPECT_FALSE(MenuCommandAvailable(*command)) << array << " " << index;
        // Runs the command although it is not available: RunMenuCommand has to check this for
        // itself, and before it sets the codes rather than after.
        RunMenuCommand(*command);
        const SharedState& s = state();
        EXPECT_EQ(s.Programs.ReportProgramCode, kReportKept);
        EXPECT_EQ(s.Programs.ReportSetupCode, kSetupKept);
        EXPECT_EQ(s.MainWindow.RelationshipKind, kKindKept);
        // A busy flag set with no window open would switch off the printer setup, the Utilities
        // menu and others for no reason.
        EXPECT_EQ(s.MainWindow.ProgramBusy, 0);
    }
    EXPECT_TRUE(started_.empty());
}

// This item has a command but no action, unlike a sub-menu item, which has no command at all. It
// counts as unavailable even with everything registered, and running it leaves the mode as it was.
TEST_F(MenuDispatchTest, CustomizationReportsHasNoAction) {
    RegisterEverything();
    const MenuCommand* command = FindMenuCommand("mnuJQVWMainU10", 40);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Action, MenuAction::None);
    EXPECT_FALSE(MenuCommandAvailable(*command));
    PresetCodes();
    RunMenuCommand(*command);
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(state().Programs.CustomizationMode, kModeKept);
}

// Items the main window does itself are always offered and start nothing through the registry.
TEST_F(MenuDispatchTest, HandledItemsStartNothing) {
    // With everything registered, a start by mistake is recorded instead of passing unseen.
    RegisterEverything();
    for (const auto& [array, index] :
         std::vector<std::pair<const char*, std::int16_t>>{{"mnuJQVWMainF", 50},
                                                           {"mnuJQVWMainRel", 10},
                                                           {"mnuJQVWMainRelS", 20},
                                                           {"mnuJQVWMAINS", 5},
                                                           {"mnuJQVWMainS10", 30},
                                                           {"mnuJQVWMainU55", 20},
                                                           {"mnuJQVWMainA", 10},
                                                           {"mnuJQVWMainA20", 25}}) {
        const MenuCommand* command = FindMenuCommand(array, index);
        ASSERT_NE(command, nullptr) << array << " " << index;
        EXPECT_EQ(command->Action, MenuAction::Handled) << array << " " << index;
        EXPECT_TRUE(MenuCommandAvailable(*command)) << array << " " << index;
        PresetCodes();
        RunMenuCommand(*command);
        EXPECT_EQ(state().MainWindow.RelationshipKind, kKindKept) << array << " " << index;
    }
    // The list is not cleared inside the loop, so this one check covers all eight items.
    EXPECT_TRUE(started_.empty());
}

}  // namespace
}  // namespace jqv
