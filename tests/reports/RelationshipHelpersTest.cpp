/*
 * Exercises the helpers that the relationship reports share: walking a person's families in chain
 * or reverse order, building the column heading, and loading the labels of the duplicate lines.
 * The spouse tests read a small family file that stays open for the whole test, and pass the
 * person, the order switch and the next family through shared state. The heading test needs the
 * columns laid out first, because the labels are placed from the stored column positions.
 */
#include "reports/RelationshipHelpers.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportRunState.h"
#include "reports/ColumnModel.h"
#include "reports/RelationshipColumns.h"
#include "reports/ReportsFixture.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv::testing {
namespace {

using Ids = std::vector<std::int16_t>;

// Person 1 has three families and person 5 none, which gives the spouse order both a chain worth
// reversing and an empty one.
class RelationshipHelpers : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        // John married three times; Ann never.
        ASSERT_TRUE(BuildFamilyFile({.Persons = {{.Surname = "SMITH", .GivenNames = "John"},
                                                 {.Surname = "BROWN", .GivenNames = "Mary"},
                                                 {.Surname = "GREEN", .GivenNames = "Jane"},
                                                 {.Surname = "WHITE", .GivenNames = "Lucy"},
                                                 {.Surname = "SMITH", .GivenNames = "Ann"}},
                                     .Families = {{.FirstSpouse = 1, .SecondSpouse = 2},
                                                  {.FirstSpouse = 1, .SecondSpouse = 3},
                                                  {.FirstSpouse = 1, .SecondSpouse = 4}}}));
        OpenFamilyFile(FamilyFileMode::Read);
        ASSERT_EQ(state().LastStatus, -1);
        TextReports().FamilyStack.assign(11, 0);
    }
    // The family file opened in SetUp is closed before the base fixture takes its environment
    // down.
    void TearDown() override {
        CloseFamilyFile();
        ReportsRun::TearDown();
    }
    // The families of the person in the order their spouses print.
    static Ids SpouseOrder(std::int16_t person, bool reversed) {
        TextReportState& text = TextReports();
        EXPECT_TRUE(ReadPersonRecord(person));
        text.MainPersonId = person;
        text.SpouseOrderSwitch = reversed ? -1 : 0;
        // The person record has to be read before this, as the first family comes from the current
        // person in the store.
        text.NextFamilyId = Store().CurrentPerson.FirstFamily;
        StackSpouseFamilies();
        Ids order;
        // A NextFamilyId of 0 ends the walk. The limit of 10 keeps a chain that never ends from
        // hanging the test; each family record is read before the step to the next one.
        while (text.NextFamilyId != 0 && order.size() < 10) {
            order.push_back(text.NextFamilyId);
            EXPECT_TRUE(ReadFamilyRecord(text.NextFamilyId));
            NextSpouseFamily();
        }
        return order;
    }
};

// The forward order is taken as found and only its length is checked, so the reversed order is
// compared with the real chain and not with an assumed one.
TEST_F(RelationshipHelpers, SpousesFollowTheFamilyChainOrItsReverse) {
    const Ids chain = SpouseOrder(1, false);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(SpouseOrder(1, true), (Ids{chain[2], chain[1], chain[0]}));
    EXPECT_EQ(SpouseOrder(5, false), Ids{});
    EXPECT_EQ(SpouseOrder(5, true), Ids{});
}

// Two elements are too few for John's three families. The stack ends with 7, five more than it
// began with, and the reversed order must survive the growth.
TEST_F(RelationshipHelpers, TheStackGrowsPastItsFirstElevenElements) {
    TextReports().FamilyStack.assign(2, 0);
    const Ids chain = SpouseOrder(1, false);
    EXPECT_EQ(SpouseOrder(1, true), (Ids{chain[2], chain[1], chain[0]}));
    EXPECT_EQ(TextReports().FamilyStack.size(), 7u);
}

TEST_F(RelationshipHelpers, AFamilyIdThatIsNoFamilyEndsTheStack) {
    TextReportState& text = TextReports();
    ASSERT_TRUE(ReadPersonRecord(1));
    text.SpouseOrderSwitch = -1;
    // The file holds three families, so 30000 names none of them. The queued Enter answers the
    // message, and the 0 left behind gives a caller nothing to print.
    text.NextFamilyId = 30000;
    Ui().AnswerEnter();
    StackSpouseFamilies();
    EXPECT_EQ(text.NextFamilyId, 0);
}

TEST_F(RelationshipHelpers, TheHeadingCentresEachLabelOverItsColumn) {
    LoadReportDefinitions("ARPT");
    SharedState& s = state();
    s.ReportOptions = ReportOptionFlags{};
    s.ReportOptions.Relationships = -1;
    s.ReportOptions.Dates = -1;
    RelationshipWork().WorkHeader.HighestGeneration = 2;
    s.ReportPage.PrintWidth = 100;
    LayoutRelationshipColumns();
    // Emptied first so that the size check counts only the line built here.
    ReportRun().HeadingLines.clear();
    BuildRelationshipColumnHeading(0, 0);
    ASSERT_EQ(ReportRun().HeadingLines.size(), 1u);
    // Columns at 2 (2 wide), 10 (16), 32 (35), 72 (12) and 89 (12): each label's middle over
    // its column's middle, the lineage's label reaching to the left of its data.
    EXPECT_EQ(ReportRun().HeadingLines[0],
              "T00Line" + std::string(7, ' ') + "Relationship" + std::string(24, ' ') + "Name" +
                  std::string(24, ' ') + "Born" + std::string(13, ' ') + "Died");
}

// The in-line words are lower case where the heading has "Relationship", yet slot 3 keeps the
// width of 16 it has as a column.
TEST_F(RelationshipHelpers, TheDuplicateLineLabelsTakeTheirInLineWords) {
    LoadReportDefinitions("ADUP");
    LoadDuplicateLineLabels();
    EXPECT_EQ(state().ReportPage.ColumnSlotCount, 4);
    EXPECT_EQ(ReportRun().ReportLabelText[1], "ID");
    EXPECT_EQ(ReportRun().ReportLabelText[3], "relationship");
    EXPECT_EQ(SlotWidth(3), 16);
}

}  // namespace
}  // namespace jqv::testing
