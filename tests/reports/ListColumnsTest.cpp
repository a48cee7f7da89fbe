/*
 * Lays out a person list's columns from a set of switches and checks which slots come out, in
 * which order, with what gaps and at what line width. Each layout test describes its case in a
 * Layout, has Lay write it into the shared state and run LayoutListColumns, then reads the results
 * back from that same state. Results therefore belong to the latest Lay call and must be read
 * before the next one. The final test leaves the layout out and draws LifeLine bars directly.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "relations/IndexState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportRunState.h"
#include "reports/ColumnModel.h"
#include "reports/ListProgram.h"
#include "reports/ListProgramState.h"
#include "reports/ReportsFixture.h"
#include "reports/TextReportState.h"
#include "reports/TimeLineBar.h"

namespace jqv::testing {
namespace {

using namespace listslot;
using Slots = std::vector<std::int16_t>;

// By default the page is 200 wide and the optional columns are off, so a case names only what it
// turns on. Designated initializers must follow the order of these fields.
struct Layout {
    int PrintWidth = 200;
    char Form = 'D';  // D detail, F free form, L LifeLine
    bool IndexOrder = false;
    int FirstKey = 1;
    int NameForm = 0;  // the index's text option: 2 and 3 Soundex
    bool Relationships = false;
    bool Ids = false;
    bool Sex = false;
    bool Age = false;
    bool Dates = false;
    bool Places = false;
    int Marriages = 0;
};

class ListColumns : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        LoadReportDefinitions("LIST");
    }
    // Lays out the columns with only the switches of the layout on.
    static void Lay(const Layout& l) {
        SharedState& s = state();
        // Starting from fresh flags keeps a case from inheriting what an earlier layout changed:
        // the layout writes back here too, for instance turning PersonIds from -1 into 1 or 2.
        s.ReportOptions = ReportOptionFlags{};
        ReportOptionFlags& f = s.ReportOptions;
        f.FreeForm = l.Form == 'F' ? -1 : 0;
        f.Timeline = l.Form == 'L' ? -1 : 0;
        f.Relationships = l.Relationships ? -1 : 0;
        f.PersonIds = l.Ids ? -1 : 0;
        f.Sex = l.Sex ? -1 : 0;
        f.Age = l.Age ? 1 : 0;
        f.Dates = l.Dates ? -1 : 0;
        f.Places = l.Places ? -1 : 0;
        f.Marriages = static_cast<std::int16_t>(l.Marriages);
        // This is input and result at once: the layout clears it when the first key turns out to
        // be the ID.
        ListProgram().ListInIndexOrder = l.IndexOrder;
        Index().IndexKeyWords = {};
        // The key number sits in the high byte: birth date, key 3, gives 768. Without index order
        // the word is 2304, which is 9 * 256, the ID key.
        Index().IndexKeyWords[1] =
            static_cast<std::int16_t>(l.IndexOrder ? l.FirstKey * 256 : 2304);
        Index().IndexOptionsWord = static_cast<std::int16_t>(l.NameForm);
        // The layout may widen this value, so tests read it again after Lay to learn the width
        // really used.
        s.ReportPage.PrintWidth = static_cast<std::int16_t>(l.PrintWidth);
        ReportRun().LineBuffer.assign(512, ' ');
        LayoutListColumns();
    }
    // The slots by position, from position 1.
    static Slots Positions() {
        // Entry 0 is not a position and is skipped. The vector must hold at least that entry, so
        // call this after Lay.
        const Slots& all = TextReports().ColumnSlots;
        return Slots(all.begin() + 1, all.end());
    }
    static Slots Gaps(const Slots& slots) {
        Slots gaps;
        for (const std::int16_t slot : slots)
            gaps.push_back(static_cast<std::int16_t>(SlotGap(static_cast<std::size_t>(slot))));
        return gaps;
    }
};

TEST_F(ListColumns, TheIndexsFirstKeyGivesTheFirstColumnsAndIsNotRepeated) {
    // A column moved to the front by the key is missing from its usual place, while its partner
    // stays: with birth date first, only the death date follows the name. A Soundex name form puts
    // its code ahead even of a birth place key.
    const struct {
        const char* Name;
        Layout Columns;
        Slots Expected;
        bool IndexOrderAfter;
    } cases[] = {
        {"birth date, dates on",
         {.IndexOrder = true, .FirstKey = 3, .Dates = true},
         {kBirthDate, kName, kDeathDate},
         true},
        {"birth place with a Soundex name form",
         {.IndexOrder = true, .FirstKey = 6, .NameForm = 2, .Places = true},
         {kSoundex, kBirthPlace, kName, kDeathPlace},
         true},
        {"sex with relationships",
         {.IndexOrder = true, .FirstKey = 8, .Relationships = true, .Sex = true},
         {kRelationship, kSex, kName},
         true},
        {"surname with a Soundex name form",
         {.IndexOrder = true, .FirstKey = 1, .NameForm = 3},
         {kSoundex, kName},
         true},
        {"marriage date, marriages on",
         {.IndexOrder = true, .FirstKey = 4, .Dates = true, .Marriages = 1},
         {kMarriageDate, kName, kBirthDate, kDeathDate},
         true},
        {"ID: the list is in ID order after all",
         {.IndexOrder = true, .FirstKey = 9, .Ids = true},
         {kPersonId, kName},
         false},
        {"ID order, IDs before the name with the spouse's",
         {.Ids = true, .Marriages = 1},
         {kPersonId, kSpouseId, kName},
         false},
        {"index order, IDs after the name",
         {.IndexOrder = true, .Ids = true, .Marriages = 1},
         {kName, kPersonId, kSpouseId},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(c.Columns);
        EXPECT_EQ(state().LastStatus, -1);
        EXPECT_EQ(Positions(), c.Expected);
        EXPECT_EQ(ListProgram().ListInIndexOrder, c.IndexOrderAfter);
    }
}

TEST_F(ListColumns, SpareSpaceWidensTheGapsUpToTheMaximumGap) {
    // Name, sex and age: the name is column 1 and so has a gap of 1.
    const Layout tight{.PrintWidth = 1, .Sex = true, .Age = true};
    // A page 1 wide is too narrow for any column, so the layout raises PrintWidth to exactly what
    // the columns need. That gives the base for the spare widths below.
    Lay(tight);
    const int total = state().ReportPage.PrintWidth;
    ASSERT_EQ(Positions(), (Slots{kName, kSex, kAge}));
    const struct {
        int Spare;
        // Spare characters go out one per gap from the left, round after round: 2 turn 1, 2, 2
        // into 2, 3, 2, and 7 add 3, 2 and 2. Each gap grows by at most 3 here, so of 30 only 9
        // are used.
        Slots Gaps;
    } cases[] = {{0, {1, 2, 2}}, {7, {4, 4, 4}}, {30, {4, 5, 5}}, {2, {2, 3, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Spare);
        Layout l = tight;
        l.PrintWidth = total + c.Spare;
        Lay(l);
        EXPECT_EQ(Gaps(Positions()), c.Gaps);
        EXPECT_EQ(state().ReportPage.PrintWidth, total + c.Spare);
    }
}

TEST_F(ListColumns, TheLifeLineBarTakesAllSpareSpace) {
    Lay({.PrintWidth = 1, .Form = 'L'});
    ASSERT_EQ(Positions(), (Slots{kName, kLifeYears, kLifeBar}));
    const int total = state().ReportPage.PrintWidth;
    const int bar = SlotWidth(kLifeBar);
    Lay({.PrintWidth = total + 25, .Form = 'L'});
    // All 25 extra characters go to the bar, and the gaps keep their smallest sizes.
    EXPECT_EQ(SlotWidth(kLifeBar), bar + 25);
    EXPECT_EQ(Gaps(Positions()), (Slots{1, 2, 2}));
}

TEST_F(ListColumns, ALayoutTooWideCombinesDatesThenMovesTheIdsAndOnlyThenAsks) {
    // Name 35 (column 1, gap 1), ID 5, two dates of 12 and two places of 22, the others with a
    // gap of 2: 118 characters. Combined, the dates take the places' width: 90. Without the ID
    // column: 83.
    const Layout wide{
        .PrintWidth = 118, .IndexOrder = true, .Ids = true, .Dates = true, .Places = true};
    Lay(wide);
    ASSERT_EQ(Positions(),
              (Slots{kName, kPersonId, kBirthDate, kDeathDate, kBirthPlace, kDeathPlace}));
    // Combining saves the two date columns with their gaps, 2 * (12 + 2) = 28, which leaves 90.
    // Dropping the ID column saves another 5 + 2 = 7, which leaves 83.
    EXPECT_EQ(ColumnLineTotal(), 118);
    EXPECT_FALSE(ListProgram().CombinedDatePlace);

    // 20 too wide: the dates take the places under them, and the line fits.
    Layout l = wide;
    l.PrintWidth = 98;
    Lay(l);
    // Positions given up stay in the vector as 0, so its length does not shrink.
    EXPECT_EQ(Positions(), (Slots{kName, kPersonId, kBirthTwoLine, kDeathTwoLine, 0, 0}));
    EXPECT_TRUE(ListProgram().CombinedDatePlace);
    EXPECT_FALSE(ListProgram().IdsInNameField);
    EXPECT_EQ(state().ReportOptions.PersonIds, 1);

    // Narrower than the combined line: the IDs go under the name (PRID 2).
    l.PrintWidth = 85;
    Lay(l);
    // 85 lies between 83 and 90, so moving the IDs is enough and the page keeps its width. The
    // ID's position becomes 0 where it stood; later columns do not move up.
    EXPECT_EQ(Positions(), (Slots{kName, 0, kBirthTwoLine, kDeathTwoLine, 0, 0}));
    EXPECT_TRUE(ListProgram().IdsInNameField);
    EXPECT_EQ(state().ReportOptions.PersonIds, 2);
    EXPECT_EQ(state().ReportPage.PrintWidth, 85);

    // Far too narrow for a File: the IDs go under the name too (PRID 2), and the line is
    // widened without a question.
    l.PrintWidth = 40;
    Lay(l);
    EXPECT_TRUE(ListProgram().IdsInNameField);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ReportPage.PrintWidth, 83);
    EXPECT_FALSE(Ui().WasShown("XXXXM009"));

    // On the Printer the same layout asks XXXXM009 after both steps, and No ends it.
    state().ReportOutput.OutputDestination = kPrinterDestination;
    // The answer has to be queued before Lay, because the question is asked during the layout.
    Ui().Answer('N');
    Lay(l);
    EXPECT_TRUE(Ui().WasShown("XXXXM009"));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(ListProgram().CombinedDatePlace);
    EXPECT_TRUE(ListProgram().IdsInNameField);
}

TEST_F(ListColumns, TheLifeLineMarksOfTheExamples) {
    // 200 years on 50 cells make 4 years a cell, so 1900 falls on cell 25, after 24 dots.
    const TimeLineScale scale{.BeginYear = 1800, .EndYear = 2000, .Width = 50};
    const struct {
        std::int32_t Birth;
        std::int32_t Death;
        const char* Bar;
    } cases[] = {
        {1790, 0, "<-------------------------------------------------"},
        {1900, 2010, "........................*------------------------>"},
        {1900, 9999, "........................*........................."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Birth);
        std::string bar = EmptyTimeLineBar(scale);
        MarkTimeLine(scale, bar, c.Birth, timemark::kBirth, c.Death);
        // 0 and 9999 are not years to plot, so only the birth is marked for them.
        if (c.Death >= 1 && c.Death <= 9998)
            MarkTimeLine(scale, bar, c.Death, timemark::kDeath, c.Death);
        EXPECT_EQ(bar, c.Bar);
    }
    EXPECT_EQ(EmptyTimeLineBar({.BeginYear = 1800, .EndYear = 2000, .Width = 0}), "");
}

}  // namespace
}  // namespace jqv::testing
