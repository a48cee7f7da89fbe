// The main window's enabling: which menus, labels and controls may be used for each state of the
// family file, the person editor, the program windows and the index window; how the inputs are
// read from the shared state; and the texts of the status rows.

#include "core/MainEnabling.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/OpenFormFlags.h"
#include "core/SharedState.h"

namespace jqv {
namespace {

// The names of what a MainEnabling lets the person use, in the order of the struct.
std::vector<std::string> Usable(const MainEnabling& e) {
    // The expected lists are compared as whole vectors, so the order here is part of the test: a
    // new field needs its row at its place in the struct, and its name at the same place in the
    // expected lists. A field without a row here goes unchecked.
    const std::pair<const char*, bool> fields[] = {
        {"Update", e.UpdateFamilyInformation},
        {"FamilySetup", e.FamilyFileSetup},
        {"Printer", e.PrinterSetup},
        {"Exit", e.Exit},
        {"Relationships", e.Relationships},
        {"SelectRecords", e.SelectRecords},
        {"ReportsCharts", e.ReportsCharts},
        {"Utilities", e.Utilities},
        {"ExportImport", e.ExportImport},
        {"Validation", e.FamilyFileValidation},
        {"Calculator", e.Calculator},
        {"IndexFile", e.IndexFile},
        {"About", e.About},
        {"FamilyLabels", e.FamilyLabels},
        {"RelationLabels", e.RelationLabels},
        {"IndexLabel", e.IndexLabel},
        {"Combo", e.SetupCombo},
        {"Names", e.NamesButton},
        {"Free", e.Free},
    };
    std::vector<std::string> names;
    for (const auto& [name, on] : fields) {
        if (on) names.emplace_back(name);
    }
    return names;
}

using Names = std::vector<std::string>;

// One row: the inputs and the complete list of what they leave usable. Whatever is absent from the
// list is expected to be off.
struct EnablingCase {
    const char* what;
    EnablingInputs in;
    Names usable;
};

constexpr bool kValid = true, kInvalid = false;
constexpr bool kBusy = true, kIdle = false;
// NoProgramWindowOpen: a report program window (or any other of word 1) is open or not.
constexpr bool kNoWindow = true, kProgramWindow = false;
constexpr bool kIndexOpen = true, kIndexClosed = false;

// Six bools in a row compile in any order, so the compiler does not notice a swap. indexOpen
// stands before codes and indexOk here, while IndexWindowOpen comes after both in the struct; the
// named initializers put each value in its field.
EnablingInputs In(bool valid, bool busy, bool noWindow, bool indexOpen, bool codes, bool indexOk) {
    return {.FamilyFileValid = valid,
            .Busy = busy,
            .NoProgramWindowOpen = noWindow,
            .RelationCodesValid = codes,
            .IndexFileOK = indexOk,
            .IndexWindowOpen = indexOpen};
}

// Every family file state x busy x program window x index window. The relation codes and the
// index file check only drive their labels; they alternate so both values show in each group.
const EnablingCase kEnablingCases[] = {
    {"valid, idle, nothing open",
     In(kValid, kIdle, kNoWindow, kIndexClosed, true, true),
     {"Update", "FamilySetup", "Printer", "Exit", "Relationships", "SelectRecords", "ReportsCharts",
      "Utilities", "ExportImport", "Validation", "Calculator", "IndexFile", "About", "FamilyLabels",
      "RelationLabels", "IndexLabel", "Combo", "Names", "Free"}},
    {"valid, idle, index window open",
     In(kValid, kIdle, kNoWindow, kIndexOpen, false, false),
     {"Update", "FamilySetup", "Printer", "Exit", "Relationships", "SelectRecords", "ReportsCharts",
      "Utilities", "ExportImport", "Validation", "Calculator", "About", "FamilyLabels", "Combo",
      "Names", "Free"}},
    {"valid, idle, report program open",
     In(kValid, kIdle, kProgramWindow, kIndexClosed, true, false),
     {"Printer", "Exit", "IndexFile", "About", "FamilyLabels", "RelationLabels"}},
    {"valid, idle, report program and index window open",
     In(kValid, kIdle, kProgramWindow, kIndexOpen, false, true),
     {"Printer", "Exit", "About", "FamilyLabels", "IndexLabel"}},
    // The busy rows follow the table: Printer/Page Setup needs "not B", so it is off while the
    // person editor runs; the index window item depends on that window alone.
    {"valid, person editor open",
     In(kValid, kBusy, kNoWindow, kIndexClosed, true, true),
     {"Exit", "IndexFile", "About", "FamilyLabels", "RelationLabels", "IndexLabel"}},
    {"valid, person editor and index window open",
     In(kValid, kBusy, kNoWindow, kIndexOpen, false, false),
     {"Exit", "About", "FamilyLabels"}},
    {"valid, person editor and report program open",
     In(kValid, kBusy, kProgramWindow, kIndexClosed, false, true),
     {"Exit", "IndexFile", "About", "FamilyLabels", "IndexLabel"}},
    {"valid, person editor, report program and index window open",
     In(kValid, kBusy, kProgramWindow, kIndexOpen, true, false),
     {"Exit", "About", "FamilyLabels", "RelationLabels"}},
    // An invalid family file keeps the setup, printer, Utilities (Customization, Conversion,
    // Index File, Tiny Tafel), Exit and About.
    {"invalid, idle, nothing open",
     In(kInvalid, kIdle, kNoWindow, kIndexClosed, false, true),
     {"FamilySetup", "Printer", "Exit", "Utilities", "IndexFile", "About", "IndexLabel", "Combo",
      "Free"}},
    {"invalid, idle, index window open",
     In(kInvalid, kIdle, kNoWindow, kIndexOpen, true, false),
     {"FamilySetup", "Printer", "Exit", "Utilities", "About", "RelationLabels", "Combo", "Free"}},
    {"invalid, idle, report program open",
     In(kInvalid, kIdle, kProgramWindow, kIndexClosed, false, false),
     {"Printer", "Exit", "IndexFile", "About"}},
    {"invalid, idle, report program and index window open",
     In(kInvalid, kIdle, kProgramWindow, kIndexOpen, true, true),
     {"Printer", "Exit", "About", "RelationLabels", "IndexLabel"}},
    {"invalid, person editor open",
     In(kInvalid, kBusy, kNoWindow, kIndexClosed, false, false),
     {"Exit", "IndexFile", "About"}},
    {"invalid, person editor and index window open",
     In(kInvalid, kBusy, kNoWindow, kIndexOpen, true, true),
     {"Exit", "About", "RelationLabels", "IndexLabel"}},
    {"invalid, person editor and report program open",
     In(kInvalid, kBusy, kProgramWindow, kIndexClosed, true, false),
     {"Exit", "IndexFile", "About", "RelationLabels"}},
    {"invalid, person editor, report program and index window open",
     In(kInvalid, kBusy, kProgramWindow, kIndexOpen, false, true),
     {"Exit", "About", "IndexLabel"}},
};

// Each result has to match its list exactly, so an item wrongly on fails just as one wrongly off.
// Across the 16 rows Exit and About stay on, Printer follows idle, IndexFile follows a closed
// index window, and FamilyLabels follows a valid file. Combo and Free need both idle and no
// program window; Names needs a valid file as well. The third row shows the mix: valid and idle
// with a report program open keeps Printer and FamilyLabels but loses Combo and Names.
TEST(MainEnablingTest, EachStateEnablesWhatTheRulesAllow) {
    for (const EnablingCase& c : kEnablingCases) {
        EXPECT_EQ(Usable(ComputeEnabling(c.in)), c.usable) << c.what;
    }
}

// These tests change the one state that state() hands out. It is reset before each test and again
// after it, so a leftover flag cannot reach a test that runs later without this fixture.
class CurrentEnablingInputsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetState(); }
    void TearDown() override { ResetState(); }
};

TEST_F(CurrentEnablingInputsTest, ReadsTheSharedState) {
    // After a reset the inputs are all false but NoProgramWindowOpen, whose sense is reversed: it
    // is true while no window of the first word is open.
    EnablingInputs in = CurrentEnablingInputs();
    EXPECT_FALSE(in.FamilyFileValid);
    EXPECT_FALSE(in.Busy);
    EXPECT_TRUE(in.NoProgramWindowOpen);
    EXPECT_FALSE(in.RelationCodesValid);
    EXPECT_FALSE(in.IndexFileOK);
    EXPECT_FALSE(in.IndexWindowOpen);

    SharedState& s = state();
    // The state holds its flags as numbers, with -1 for true. The inputs are a copy taken at the
    // time of the call, so they have to be read again after these changes.
    s.ProgramContext.FamilyFileValid = -1;
    s.MainWindow.ProgramBusy = -1;
    s.MainWindow.RelationCodesValid = -1;
    s.MainWindow.IndexFileOK = -1;
    in = CurrentEnablingInputs();
    EXPECT_TRUE(in.FamilyFileValid);
    EXPECT_TRUE(in.Busy);
    EXPECT_TRUE(in.RelationCodesValid);
    EXPECT_TRUE(in.IndexFileOK);
}

TEST_F(CurrentEnablingInputsTest, AnyWindowOfTheFirstWordMakesTheWindowNotFree) {
    for (const FormFlag flag : {forms::RelW, forms::RPgm, forms::File, forms::View, forms::Slct,
                                forms::NdWk, forms::UPgm, forms::Printer}) {
        // One flag at a time: without the reset, a flag from an earlier pass would still be set
        // and hide a window that does not count.
        ResetState();
        SetFormOpen(flag);
        EXPECT_FALSE(CurrentEnablingInputs().NoProgramWindowOpen) << "bit " << flag.Bit;
    }
    // Windows of the other words do not count: the name list, the person editor, the index
    // window, the message window.
    ResetState();
    // These five are set together and stay set, so a single one wrongly counted would make the
    // check below fail.
    for (const FormFlag flag : {forms::List, forms::UPDT, forms::INDX, forms::RPIX, forms::Msg})
        SetFormOpen(flag);
    EXPECT_TRUE(CurrentEnablingInputs().NoProgramWindowOpen);
}

TEST_F(CurrentEnablingInputsTest, TheIndexWindowIsBit0x20OfTheThirdWord) {
    // 0xFF & ~0x20 is 0xDF: every bit of the low byte but the one wanted. With 0x20 set in word 2
    // as well, reading a wrong bit of the low byte or the neighbouring word would give true. The
    // subscript is the word's own number, so 3 is the third word.
    state().OpenFormFlags[3] = static_cast<std::int16_t>(0xFF & ~0x20);
    state().OpenFormFlags[2] = 0x20;
    EXPECT_FALSE(CurrentEnablingInputs().IndexWindowOpen);
    state().OpenFormFlags[3] = 0x20;
    EXPECT_TRUE(CurrentEnablingInputs().IndexWindowOpen);
}

TEST_F(CurrentEnablingInputsTest, AnOpenReportProgramDisablesTheProgramMenus) {
    // With an invalid family file Relationships, SelectRecords, ReportsCharts and NamesButton
    // would be off anyway. A valid one makes the open report program the sole reason.
    state().ProgramContext.FamilyFileValid = -1;
    SetFormOpen(forms::RPgm);
    const MainEnabling e = ComputeEnabling(CurrentEnablingInputs());
    EXPECT_FALSE(e.SetupCombo);
    EXPECT_FALSE(e.NamesButton);
    EXPECT_FALSE(e.Relationships);
    EXPECT_FALSE(e.SelectRecords);
    EXPECT_FALSE(e.ReportsCharts);
    EXPECT_FALSE(e.Utilities);
    EXPECT_FALSE(e.Free);
    EXPECT_TRUE(e.PrinterSetup);
    EXPECT_TRUE(e.FamilyLabels);
}

// Runs without the fixture, so it resets the state itself at both ends.
TEST(SelectionCaptionTest, EachKindHasItsCaption) {
    ResetState();
    // Kind 4 takes its caption from this slot, blanks included: 10 characters and 2 blanks come
    // back as 12. The other kinds from 0 to 7 have fixed texts, and a kind outside that range,
    // such as 8 or -1, gives an empty caption.
    state().Setups.FileNameTable[10] = "FAMILY.SEL  ";
    const std::pair<std::int16_t, std::string> cases[] = {
        {0, "Full File"}, {1, "Ancestors"},    {2, "Descendants"},
        {3, "Relatives"}, {4, "FAMILY.SEL  "}, {5, "Search"},
        {6, "PtrErrs"},   {7, "DataErrs"},     {8, ""},
        {-1, ""},
    };
    for (const auto& [kind, caption] : cases)
        EXPECT_EQ(SelectionCaption(kind), caption) << "kind " << kind;
    ResetState();
}

// Holds just the inputs that vary from row to row; the loop sets the others to the same values in
// each pass. The expected texts stand in the field order of StatusTexts.
struct StatusCase {
    const char* what;
    std::int16_t familyFileValid;
    std::int16_t selectionKind;
    std::string selectFileName;  // FileNameTable slot 10
    std::int16_t relationCodesValid;
    StatusTexts expected;
};

class RefreshStatusTextsTest : public CurrentEnablingInputsTest {};

// The count of selected records shows only when the family file is valid and the caption is not
// blank. The relation row looks at the relation codes alone, so it still shows for an invalid
// file. The index file name shows in each case, with its padding.
TEST_F(RefreshStatusTextsTest, TheRowsShowWhatIsValid) {
    const StatusCase cases[] = {
        {"valid file, full file, no codes",
         -1,
         0,
         "            ",
         0,
         {"Full File", "42", false, "", "", "TEST.NDX    "}},
        {"valid file, relatives, codes",
         -1,
         3,
         "            ",
         -1,
         {"Relatives", "42", true, "Ann Smith", "17", "TEST.NDX    "}},
        {"valid file, select file",
         -1,
         4,
         "CHOSEN.SEL  ",
         0,
         {"CHOSEN.SEL  ", "42", false, "", "", "TEST.NDX    "}},
        // A select file without a name gives an empty caption, and so no count.
        {"valid file, select file without a name",
         -1,
         4,
         "            ",
         0,
         {"            ", "", false, "", "", "TEST.NDX    "}},
        {"kind outside the table",
         -1,
         9,
         "            ",
         0,
         {"", "", false, "", "", "TEST.NDX    "}},
        {"invalid file", 0, 0, "            ", 0, {"Full File", "", false, "", "", "TEST.NDX    "}},
        {"invalid file, codes still valid",
         0,
         1,
         "            ",
         -1,
         {"Ancestors", "", true, "Ann Smith", "17", "TEST.NDX    "}},
    };
    for (const StatusCase& c : cases) {
        ResetState();
        SharedState& s = state();
        s.ProgramContext.FamilyFileValid = c.familyFileValid;
        s.MainWindow.SelectionKind = c.selectionKind;
        // No case expects this value: the refresh has to overwrite it even when the new caption is
        // empty, as for kind 9.
        s.MainWindow.SelectionName = "stale";
        s.MainWindow.RelationCodesValid = c.relationCodesValid;
        s.MainWindow.BasePersonName = "Ann Smith";
        s.Setups.FileNameTable[4] = "TEST.NDX    ";
        s.Setups.FileNameTable[10] = c.selectFileName;
        // 17 and 42 are set in each pass, as is the base person's name, so an empty text in the
        // result comes from the flags or the caption and not from missing data. With kind 3, a
        // valid file and valid codes the result is "Relatives", "42", true, "Ann Smith", "17".
        s.Setups.CurrentSetup.RelativeCount = 17;
        s.Selection.SelectedCount = 42;

        const StatusTexts t = RefreshStatusTexts();
        EXPECT_EQ(t.SelectionName, c.expected.SelectionName) << c.what;
        EXPECT_EQ(t.SelectedCount, c.expected.SelectedCount) << c.what;
        EXPECT_EQ(t.ShowRelation, c.expected.ShowRelation) << c.what;
        EXPECT_EQ(t.BasePersonName, c.expected.BasePersonName) << c.what;
        EXPECT_EQ(t.RelativeCount, c.expected.RelativeCount) << c.what;
        EXPECT_EQ(t.IndexFileName, c.expected.IndexFileName) << c.what;
        // The refresh also keeps the caption as the selection's name.
        EXPECT_EQ(s.MainWindow.SelectionName, c.expected.SelectionName) << c.what;
    }
}

}  // namespace
}  // namespace jqv
