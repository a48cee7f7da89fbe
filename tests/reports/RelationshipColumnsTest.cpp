/*
 * Checks which columns the relationship report prints, where they start and how wide they are, for
 * different switches, generation counts and page widths. Each test describes a layout, runs it
 * through one helper that rewrites the shared option flags, work header and page width, and then
 * reads the results back from shared state. The cases go from spare width, which is spread out, to
 * a lack of it, which folds columns, moves the ids or widens the line. Margins and output
 * destination are not reset by the helper, so they carry over between layouts of one test.
 */
#include "reports/RelationshipColumns.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportRunState.h"
#include "reports/ColumnModel.h"
#include "reports/ReportsFixture.h"
#include "reports/TextReportState.h"

namespace jqv::testing {
namespace {

using Slots = std::vector<std::int16_t>;

// The defaults are two ancestor generations on a 100 character page with only the relationship
// column on, so a test names just the fields in which it differs.
struct Layout {
    int Up = 2;
    int Down = 0;
    int PrintWidth = 100;
    bool Relationships = true;
    bool Dates = false;
    bool Places = false;
    bool Ids = false;
    bool Comments = false;
    bool FreeFormat = false;
    bool Timeline = false;
    bool Indentation = false;
};

class RelationshipColumns : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        LoadReportDefinitions("ARPT");
    }
    // Lays out the columns with only the switches of the layout on.
    void Lay(const Layout& l) {
        SharedState& s = state();
        s.ReportOptions = ReportOptionFlags{};
        ReportOptionFlags& f = s.ReportOptions;
        f.Relationships = l.Relationships ? -1 : 0;
        f.Dates = l.Dates ? -1 : 0;
        f.Places = l.Places ? -1 : 0;
        f.PersonIds = l.Ids ? -1 : 0;
        f.Comments = l.Comments ? 1 : 0;
        f.FreeForm = l.FreeFormat ? -1 : 0;
        f.Timeline = l.Timeline ? -1 : 0;
        f.Indentation = l.Indentation ? -1 : 0;
        // Both counts are narrowed to one byte here, so a layout must keep Up and Down within 0 to
        // 255.
        RelationshipWork().WorkHeader.HighestGeneration = static_cast<std::uint8_t>(l.Up);
        RelationshipWork().WorkHeader.HighestDepth = static_cast<std::uint8_t>(l.Down);
        s.ReportPage.PrintWidth = static_cast<std::int16_t>(l.PrintWidth);
        ReportRun().LineBuffer.assign(512, ' ');
        LayoutRelationshipColumns();
    }
    // Entry 0 is a filler in both lists. Entry n of Positions holds a slot id and entry n of
    // Starts the character column where that slot begins, counted from 1.
    static const Slots& Positions() { return TextReports().ColumnSlots; }
    static const Slots& Starts() { return TextReports().ColumnStarts; }
};

// The width is one sign character plus the digits of the highest number in the top generation,
// 2^(Up+1) - 1. Up 3 gives 15, so 3 characters; Up 9 gives 1023, so 5; Up 52 gives
// 9007199254740991, 16 digits and so 17. For Up 53 the text is like 1.80143985094820E+16, 20
// characters and the sign.
TEST_F(RelationshipColumns, TheLineageColumnHoldsTheSignedTextOfTheWidestNumber) {
    const struct {
        int Up;
        int Width;
    } cases[] = {{1, 2},
                 {2, 2},
                 {3, 3},
                 {9, 5},
                 {48, 16},
                 {49, 17},
                 {52, 17},
                 // From 2^53 on, 15 significant digits and the exponent.
                 {53, 21},
                 {60, 21}};
    for (const auto& c : cases) {
        Lay({.Up = c.Up});
        EXPECT_EQ(SlotWidth(relslot::kLineage), c.Width) << c.Up;
    }
}

TEST_F(RelationshipColumns, SpareWidthWidensTheGapsFromTheNameOnAndCentresNarrowColumns) {
    Lay({.Up = 2, .PrintWidth = 100, .Dates = true});
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Positions(), (Slots{0, 2, 3, 5, 12, 19}));
    EXPECT_EQ(state().ReportPage.ColumnSlotMark, 2);
    // Line (4) over a lineage of 2; 12 spare characters, 3 more blanks before each column from
    // the relationship on; the last date ends at the print width.
    EXPECT_EQ(Starts(), (Slots{0, 2, 10, 32, 72, 89}));
    EXPECT_EQ(state().ReportPage.PrintWidth, 100);
    EXPECT_EQ(state().ReportOptions.ColumnLayout, 0);
}

// The same switches are laid out at three widths. At 135 each pair of date and place slots (12 and
// 13, 19 and 20) becomes one combined slot, 14 or 21, followed by a 0. At 110 entries 4 to 6 are
// emptied too. Dropped slots stay as zeros, so the list keeps its 11 entries.
TEST_F(RelationshipColumns, ANarrowPageFoldsDatesAndPlacesThenMovesTheIdsUnderTheName) {
    const Layout wide{
        .PrintWidth = 200, .Dates = true, .Places = true, .Ids = true, .Comments = true};
    Lay(wide);
    EXPECT_EQ(Positions(), (Slots{0, 2, 3, 5, 6, 7, 8, 12, 13, 19, 20}));
    // The switch goes in as -1; the layout replaces it with 1 while the ids have their own column
    // and with 2 once they are moved.
    EXPECT_EQ(state().ReportOptions.PersonIds, 1);

    Layout folded = wide;
    folded.PrintWidth = 135;
    Lay(folded);
    EXPECT_EQ(Positions(), (Slots{0, 2, 3, 5, 6, 7, 8, 14, 0, 21, 0}));
    EXPECT_EQ(state().ReportOptions.ColumnLayout, -1);
    EXPECT_EQ(state().ReportOptions.PersonIds, 1);

    Layout idsMoved = wide;
    idsMoved.PrintWidth = 110;
    Lay(idsMoved);
    EXPECT_EQ(Positions(), (Slots{0, 2, 3, 5, 0, 0, 0, 14, 0, 21, 0}));
    EXPECT_EQ(state().ReportOptions.ColumnLayout, -1);
    EXPECT_EQ(state().ReportOptions.PersonIds, 2);
    EXPECT_EQ(state().LastStatus, -1);
}

TEST_F(RelationshipColumns, ALayoutThatCannotFoldIsWidenedOrRefusedOnThePrinter) {
    SharedState& s = state();
    s.ReportPage.InsideMarginChars = 3;
    s.ReportPage.OutsideMarginChars = 2;
    // Every call starts again from a width of 40, which matters because a successful layout
    // overwrites PrintWidth with the widened total.
    const Layout tooWide{.PrintWidth = 40, .FreeFormat = true};
    Lay(tooWide);
    const std::int32_t total = ColumnLineTotal();
    EXPECT_EQ(s.LastStatus, -1);
    EXPECT_EQ(s.ReportPage.PrintWidth, total);
    EXPECT_EQ(s.ReportPage.FullLineWidth, total + 5);
    EXPECT_FALSE(Ui().WasShown("XXXXM009"));

    s.ReportOutput.OutputDestination = kPrinterDestination;
    Ui().Answer('N');
    Lay(tooWide);
    EXPECT_TRUE(Ui().WasShown("XXXXM009"));
    // The message gets the available and the needed line width, both with margins: 40 + 3 + 2 = 45
    // against the column total plus 5.
    EXPECT_EQ(s.MessageVars.NVAR[1], 45);
    EXPECT_EQ(s.MessageVars.NVAR[2], total + 5);
    EXPECT_EQ(s.LastStatus, 0);

    Ui().Answer('Y');
    Lay(tooWide);
    EXPECT_EQ(s.LastStatus, -1);
    EXPECT_EQ(s.ReportPage.PrintWidth, total);
}

TEST_F(RelationshipColumns, TheTimeLineBarTakesTheSpareWidth) {
    Lay({.Up = 2, .PrintWidth = 100, .Timeline = true});
    EXPECT_EQ(Positions(), (Slots{0, 2, 3, 5, 22, 23}));
    EXPECT_EQ(ColumnLineTotal(), 100);
    const std::size_t bar = 5;
    // Starts is indexed by position in the list, while SlotWidth takes the slot id, hence the
    // separate index for the bar.
    EXPECT_EQ(Starts()[bar] + SlotWidth(relslot::kTimeBar) - 1, 100);
}

// Without ancestor generations the lineage slot 2 is absent. Indentation also drops the path slot
// 4 and gives the name 9 more characters for three generations of descendants.
TEST_F(RelationshipColumns, IndentedDescendantsWidenTheNameInsteadOfAPathColumn) {
    Lay({.Up = 0, .Down = 3, .PrintWidth = 120, .Indentation = true});
    EXPECT_EQ(Positions(), (Slots{0, 3, 5}));
    EXPECT_EQ(SlotWidth(relslot::kName), 35 + 9);
    Lay({.Up = 0, .Down = 3, .PrintWidth = 120});
    EXPECT_EQ(Positions(), (Slots{0, 3, 4, 5}));
    EXPECT_EQ(SlotWidth(relslot::kPath), 8);
    EXPECT_EQ(SlotWidth(relslot::kName), 35);
}

}  // namespace
}  // namespace jqv::testing
