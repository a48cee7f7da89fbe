/*
 * Checks how the options of a group sheet setup turn into the section flags, line counts, page
 * width and labels that the sheets print with. A test first writes options with SetOptions and
 * queues an answer where the width question is expected, then calls Load and reads the result from
 * the shared state and the sheet state. The last test needs no setup and works on the underscore
 * filling directly.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "reportkit/ReportStart.h"
#include "reports/GroupSheetFixture.h"
#include "reports/GroupSheetOptions.h"
#include "reports/GroupSheetState.h"

namespace jqv::testing {
namespace {

// Load can end early with LastStatus other than -1, and its assertion leaves only Load itself, so
// the tests look at LastStatus again afterwards.
class SheetOptions : public GroupSheetRun {
protected:
    // Begins the setup's report and loads its sections as a PRINT run does.
    static void Load(const char* code) {
        SharedState& s = state();
        BeginReport(code);
        ASSERT_EQ(s.LastStatus, -1);
        // Both form flags are set on each call, with -1 for yes, so a form loaded earlier in the
        // same test leaves nothing behind. They have to be in place before the section options are
        // loaded.
        GroupSheets().BlankFormRun = std::string(code) == "BLGR" ? -1 : 0;
        s.ReportOptions.FreeForm = std::string(code) == "FFGR" ? -1 : 0;
        LoadSheetSectionOptions();
    }
};

// One option and what it should leave in its section, numbered from 1. A flag of 0 is the null
// character, not the digit '0', and sends the case to the count check.
struct SectionCase {
    const char* option;
    std::int16_t value;
    int section;
    char flag;          // 0: the count is checked
    const char* count;  // the two count characters
};

TEST_F(SheetOptions, FlagsAreTheFirstDigitAndCountsKeepTheirPlusMark) {
    // A negative value expects a plus mark and a single digit, so -2 and -12 both become "+2",
    // while 3 is filled up with a blank in front.
    const std::vector<SectionCase> cases = {
        {"PRCM", 4, 4, '4', nullptr}, {"PRME", 1, 5, '1', nullptr}, {"CHCM", 2, 12, '2', nullptr},
        {"NMCH", 12, 2, 0, "12"},     {"NMEV", -2, 11, 0, "+2"},    {"NMXA", -12, 9, 0, "+2"},
        {"NMAD", 3, 3, 0, " 3"},
    };
    std::vector<std::pair<std::string, std::int16_t>> options;
    for (const SectionCase& c : cases)
        options.emplace_back(c.option, c.value);
    SetOptions("FXGR", options);
    Ui().Answer('Y');  // wider than the page
    Load("FXGR");
    ASSERT_EQ(state().LastStatus, -1);
    const GroupSheetState& g = GroupSheets();
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.option);
        if (c.flag != 0) {
            EXPECT_EQ(g.SectionPrintFlags[static_cast<std::size_t>(c.section - 1)], c.flag);
        } else {
            // Each section owns two characters of the string: section 11 starts at offset 2 * 11 -
            // 2 = 20.
            EXPECT_EQ(g.SectionLineCounts.substr(static_cast<std::size_t>(2 * c.section - 2), 2),
                      c.count);
        }
    }
    // The number comes without its mark: "+2" reads as 2, and SectionCountAdds reports the plus.
    EXPECT_EQ(SectionCount(11), 2);
    EXPECT_TRUE(SectionCountAdds(11));
    EXPECT_FALSE(SectionCountAdds(2));
    EXPECT_EQ(g.SectionLineCounts.substr(22, 2), " 0");  // children's comments have no count
}

TEST_F(SheetOptions, TheFreeFormCountsNothingAndNeverAsksForWidth) {
    SetOptions("FFGR", {{"NMCH", 4}, {"NMEV", -2}});
    Load("FFGR");
    EXPECT_EQ(state().LastStatus, -1);
    // Twelve sections of two characters each; neither the 4 nor the -2 set above shows up.
    EXPECT_EQ(GroupSheets().SectionLineCounts, " 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_FALSE(Ui().WasShown("XXXXM009"));
}

TEST_F(SheetOptions, AFormWiderThanThePageStopsUnlessThePrintMayRunWider) {
    for (const char* code : {"FXGR", "BLGR"}) {
        SCOPED_TRACE(code);
        // The same setup is loaded twice, so only the answer differs between status 0 and -1.
        Ui().Answer('N');
        Load(code);
        EXPECT_EQ(state().LastStatus, 0);
        Ui().Answer('Y');
        Load(code);
        EXPECT_EQ(state().LastStatus, -1);
        EXPECT_EQ(state().ReportPage.PrintWidth, 125);
    }
}

TEST_F(SheetOptions, BlankFormsTakeTheFixedFormsLabelsAndTheirOwnSections) {
    SetOptions("BLGR", {{"NMCH", 5}});
    Ui().Answer('Y');
    Load("BLGR");
    ASSERT_EQ(state().LastStatus, -1);
    // The current report becomes the fixed form, yet the 5 set under BLGR still arrives as the
    // count of section 2.
    EXPECT_EQ(state().CurrentReport.Code, "FXGR");
    EXPECT_EQ(SectionCount(2), 5);
    EXPECT_EQ(SheetLabel(5), "Person:");
    EXPECT_EQ(SheetLabelWidth(5), 7);
    // Slots 18 and 19 are two variants of one key, as are 50 and 66, and 23 and 67.
    EXPECT_EQ(SheetLabel(26), "Birth date");
    EXPECT_EQ(SheetLabel(23), "Chn");
    EXPECT_EQ(SheetLabel(67), "child");
}

TEST_F(SheetOptions, UnderscoresFillEveryBlankOfABlock) {
    std::string text = " a b ";
    FillBlanksWithUnderscores(text);
    EXPECT_EQ(text, "_a_b_");
    GroupSheetState& g = GroupSheets();
    g.Event = {"VOYAGE  ", "Long voyage", "1901   ", " ", "At sea  ", "  2"};
    UnderscoreSheetBlock(5);
    EXPECT_EQ(g.Event.Code, "VOYAGE__");
    EXPECT_EQ(g.Event.Description, "Long voyage");  // the description keeps its blanks
    EXPECT_EQ(g.Event.Place, "At_sea__");
    // Leading blanks are filled as well as trailing ones.
    EXPECT_EQ(g.Event.Importance, "__2");
    UnderscoreSheetBlock(6);  // no such block
    EXPECT_EQ(g.Event.Importance, "__2");
}

}  // namespace
}  // namespace jqv::testing
