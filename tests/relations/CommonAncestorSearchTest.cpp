// The relationship calculator's search: the common ancestors of two persons in search order,
// the distances and lineage numbers of each, the relationship named under the three rules, the
// lazy steps, the line types, and damaged links.

#include "relations/CommonAncestorSearch.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "relations/CalculatorFields.h"
#include "relations/CalculatorFixture.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

// Each test starts from the calculator family, newly built and opened for reading. Calculation
// gives a search that has both its persons but has not begun; CalcREL starts it with the first
// step.
class CommonAncestorSearchTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        InitDateFormats(0, 0);
        Build(testing::CalculatorFamily());
        Open(FamilyFileMode::Read);
    }

    // Takes the two persons as the id fields do, with a line type and a rule.
    RelationshipCalculation Calculation(std::int16_t person1, std::int16_t person2,
                                        std::int16_t lineType = kAllLines, std::int16_t rule = 0) {
        RelationshipCalculation calc;
        // The rule is a shared setting while the line type belongs to calc, so a later rule also
        // changes how an earlier calculation is named.
        SetRelationshipRuleSetting(rule);
        SetLineType(calc, lineType);
        EXPECT_TRUE(TakePersonId(calc, 0, person1).has_value());
        EXPECT_TRUE(TakePersonId(calc, 1, person2).has_value());
        return calc;
    }
};

// What a row must show after its last step. agl1 and agl2 count the generations up to the ancestor
// as negative numbers, and rgl is agl1 - agl2: -2 and -3 give 1. Lineage numbers start at 1 for
// the person; a father gets twice his child's number and a mother one more, so the mother is 3 and
// her parents 6 and 7.
struct Expected {
    std::int16_t ancestor;  // 0: no common ancestor shown
    std::int16_t agl1;
    std::int16_t rgl;
    std::int16_t agl2;
    double lineage1;
    double lineage2;
    std::string text;
    std::size_t found;  // common ancestors found so far
    bool finished;
};

struct Case {
    const char* what;
    std::int16_t person1;
    std::int16_t person2;
    std::vector<std::string_view> steps;
    Expected expected;
    std::int16_t lineType = kAllLines;
    std::int16_t rule = 0;  // 0 Common, 1 Civil, 2 Latin
};

// Person 2's ancestors are met generation by generation, father before mother, and looked for
// among person 1's. For 27 and 28, Lee's grandparents come as 4, 5, 6 and 7, so Bob (21) is first,
// Abe (19) third and Amy (20) last. Two lines count twice only on person 2's side: 5 and 10 find
// Adam at 8 and again at 14, four finds with Eve, while 10 and 5 find two.
TEST_F(CommonAncestorSearchTest, PedigreesWithKnownAnswers) {
    const std::vector<std::string_view> first = {kFirstStep};
    const std::vector<std::string_view> last = {kLastStep};
    // The end of a search is noticed only by looking further: when > has found Eve for two full
    // siblings it is still unfinished, though nobody else is shared. If person 2 is an ancestor of
    // person 1, as the grandfather is, the search finishes at once and his own ancestors are not
    // added. In the cousin rows, two and three generations give 1 Cousin 1 Removed under Common,
    // but 3 - 1 = 2 under Civil and Latin.
    const Case cases[] = {
        {"the same person", 5, 5, first, {5, 0, 0, 0, 1, 1, "Self ", 1, true}},
        {"person 2 is person 1's grandfather",
         10,
         3,
         first,
         {3, -2, -2, 0, 4, 1, "Grand Father ", 1, true}},
        {"person 2 is person 1's child", 3, 8, first, {3, 0, 1, -1, 1, 2, "Son ", 1, false}},
        {"full siblings: the father first, the search paused",
         3,
         4,
         first,
         {1, -1, 0, -1, 2, 2, "Sister ", 1, false}},
        {"full siblings: the mother by >",
         3,
         4,
         {kFirstStep, kNextStep},
         {2, -1, 0, -1, 3, 3, "Sister ", 2, false}},
        {"half-siblings by their mother",
         14,
         15,
         first,
         {12, -1, 0, -1, 3, 3, "Sister ", 1, false}},
        {"half-siblings under Patrilineal",
         14,
         15,
         first,
         {0, 0, 0, 0, 0, 0, "Not Related ", 0, true},
         kPatrilineal},
        {"a first cousin once removed",
         8,
         18,
         first,
         {1, -2, 1, -3, 4, 14, "1 Cousin 1 Removed ", 1, false}},
        {"double cousins: the first", 27, 28, first, {21, -2, 0, -2, 6, 4, "1 Cousin ", 1, false}},
        {"double cousins: the third",
         27,
         28,
         {kFirstStep, kNextStep, kNextStep},
         {19, -2, 0, -2, 4, 6, "1 Cousin ", 3, false}},
        {"double cousins: the last", 27, 28, last, {20, -2, 0, -2, 5, 7, "1 Cousin ", 4, true}},
        {"on two lines: the first line",
         5,
         10,
         first,
         {1, -1, 2, -3, 2, 8, "Grand Nephew ", 1, false}},
        {"on two lines: the ancestor again by the second",
         5,
         10,
         {kFirstStep, kNextStep, kNextStep},
         {1, -1, 2, -3, 2, 14, "Grand Nephew ", 3, false}},
        {"on two lines: the last", 5, 10, last, {2, -1, 2, -3, 3, 15, "Grand Nephew ", 4, true}},
        {"person 1 on two lines keeps the first place",
         10,
         5,
         first,
         {1, -3, -2, -1, 8, 2, "Grand Uncle ", 1, false}},
        {"person 1 on two lines: the ancestor once",
         10,
         5,
         last,
         {2, -3, -2, -1, 9, 3, "Grand Uncle ", 2, true}},
        {"two unrelated persons", 1, 11, first, {0, 0, 0, 0, 0, 0, "Not Related ", 0, true}},
        // One pair under each rule.
        {"the grandfather, Civil",
         10,
         3,
         first,
         {3, -2, -2, 0, 4, 1, "Grand Father ", 1, true},
         kAllLines,
         1},
        {"the grandfather, Latin",
         10,
         3,
         first,
         {3, -2, -2, 0, 4, 1, " Grandfather ", 1, true},
         kAllLines,
         2},
        {"the cousin once removed, Civil",
         8,
         18,
         first,
         {1, -2, 1, -3, 4, 14, "2 Cousin ", 1, false},
         kAllLines,
         1},
        {"the cousin once removed, Latin",
         8,
         18,
         first,
         {1, -2, 1, -3, 4, 14, "2 Cousin ", 1, false},
         kAllLines,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelationshipCalculation calc = Calculation(c.person1, c.person2, c.lineType, c.rule);
        for (std::string_view step : c.steps)
            CalcREL(calc, step);
        const Expected& e = c.expected;
        const CalculatorResults fields = CalculatorResultFields(calc);
        EXPECT_EQ(fields[3], e.text);
        EXPECT_EQ(calc.CommonAncestorList.size(), e.found);
        EXPECT_EQ(calc.SearchFinished, e.finished);
        const CommonAncestor* shown = ShownCommonAncestor(calc);
        // Without an ancestor the number and id fields are empty, but the relationship field still
        // says Not Related.
        if (e.ancestor == 0) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_EQ(fields[2], "");
            EXPECT_EQ(fields[5], "");
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->PersonId, e.ancestor);
        EXPECT_EQ(fields[5], std::to_string(e.ancestor));
        EXPECT_EQ(fields[9], SignedNumberText(e.agl1));
        EXPECT_EQ(fields[4], SignedNumberText(e.rgl));
        EXPECT_EQ(fields[11], SignedNumberText(e.agl2));
        EXPECT_EQ(fields[10], SignedNumberText(e.lineage1));
        EXPECT_EQ(fields[12], SignedNumberText(e.lineage2));
    }
}

// Ed's line to Adam runs through Dan (2) and Carl (4), so Adam is 8 and Eve 9. The fields from 2
// on are the number shown, relationship, rgl, id, name, birth, death, then each distance with its
// lineage number. A date ends in its mark, a blank or "?".
TEST_F(CommonAncestorSearchTest, TheFieldsOfTheAncestorShown) {
    RelationshipCalculation calc = Calculation(5, 10);
    CalcREL(calc, kFirstStep);
    const CalculatorResults adam = CalculatorResultFields(calc);
    EXPECT_EQ(std::vector<std::string>(adam.begin() + 2, adam.end()),
              (std::vector<std::string>{"1", "Grand Nephew ", " 2", "1", "Adam SMITH",
                                        "12 Mar 1850 ", "1921?", "-1", " 2", "-3", " 8"}));
    // A date not recorded is 11 blanks, and the blank mark follows it.
    CalcREL(calc, kNextStep);
    const CalculatorResults eve = CalculatorResultFields(calc);
    EXPECT_EQ(std::vector<std::string>(eve.begin() + 2, eve.end()),
              (std::vector<std::string>{"2", "Grand Nephew ", " 2", "2", "Eve JONES", "1852?",
                                        std::string(12, ' '), "-1", " 3", "-3", " 9"}));
}

// The search goes only as far as the steps need: ">" searches only when the last one found is
// shown, and "<" never searches.
TEST_F(CommonAncestorSearchTest, TheSearchGoesOnlyAsFarAsTheSteps) {
    RelationshipCalculation calc = Calculation(27, 28);
    struct Step {
        std::string_view step;
        std::int16_t shown;
        std::size_t found;
    } steps[] = {
        {kFirstStep, 1, 1},    {kNextStep, 2, 2}, {kPreviousStep, 1, 2},
        {kPreviousStep, 1, 2}, {kNextStep, 2, 2}, {kNextStep, 3, 3},
        {kFirstStep, 1, 3},    {kLastStep, 4, 4}, {kNextStep, 4, 4},
    };
    // Steps stop at both ends: a second < stays on 1, and > on the fourth stays there. Going back
    // keeps what was found, so the count never falls.
    for (const Step& s : steps) {
        CalcREL(calc, s.step);
        EXPECT_EQ(calc.ShownNumber, s.shown) << s.step;
        EXPECT_EQ(calc.CommonAncestorList.size(), s.found) << s.step;
    }
    EXPECT_TRUE(calc.SearchFinished);
}

// Person 2 changing keeps the first list; person 1 or the line type changing builds it again.
TEST_F(CommonAncestorSearchTest, TheListsLiveUntilTheirPersonsOrTheLineTypeChange) {
    RelationshipCalculation calc = Calculation(14, 15);
    CalcREL(calc, kLastStep);
    ASSERT_EQ(calc.CommonAncestorList.size(), 1u);
    const std::size_t firstList = calc.AncestorList.size();

    // The first list depends on person 1 and the line type, so it survives; the common ancestors
    // and the number shown belong to the old pair and are cleared.
    ASSERT_TRUE(TakePersonId(calc, 1, 11).has_value());
    EXPECT_TRUE(calc.FirstListBuilt);
    EXPECT_TRUE(calc.CommonAncestorList.empty());
    EXPECT_EQ(calc.ShownNumber, 0);
    CalcREL(calc, kFirstStep);
    EXPECT_EQ(ShownCommonAncestor(calc)->PersonId, 11) << "Hal is Hugo's father";
    EXPECT_EQ(CalculatorRelationshipText(calc), "Father ");

    // Hugo's new list follows mothers only, so it lacks his father Hal and is shorter than before.
    SetLineType(calc, kMatrilineal);
    EXPECT_FALSE(calc.FirstListBuilt);
    CalcREL(calc, kFirstStep);
    EXPECT_EQ(ShownCommonAncestor(calc), nullptr) << "fathers are skipped";
    EXPECT_LT(calc.AncestorList.size(), firstList);

    ASSERT_TRUE(TakePersonId(calc, 0, 15).has_value());
    EXPECT_FALSE(calc.FirstListBuilt);
    // The line type is still Matrilineal here, and Mia is reached from both sides through the
    // mother's link.
    ASSERT_TRUE(TakePersonId(calc, 1, 14).has_value());
    CalcREL(calc, kFirstStep);
    EXPECT_EQ(ShownCommonAncestor(calc)->PersonId, 12) << "Mia is the mother of both";
}

// The name is worked out when it is asked for, from the rule set at that moment, so no new step is
// needed and the list stays as it was.
TEST_F(CommonAncestorSearchTest, ARuleChangeRenamesTheAncestorShown) {
    RelationshipCalculation calc = Calculation(8, 18);
    CalcREL(calc, kFirstStep);
    const std::vector<std::string> names = {"1 Cousin 1 Removed ", "2 Cousin ", "2 Cousin "};
    for (std::int16_t rule = 0; rule < 3; ++rule) {
        SetRelationshipRuleSetting(rule);
        EXPECT_EQ(CalculatorRelationshipText(calc), names[rule]);
    }
    EXPECT_EQ(calc.CommonAncestorList.size(), 1u);
}

TEST_F(CommonAncestorSearchTest, AFamilyFileClosedByOtherWorkIsOpenedForReading) {
    RelationshipCalculation calc = Calculation(3, 4);
    // Closed after both persons are taken, so that CalcREL itself has to open the file; -1 marks
    // it as open.
    CloseFamilyFile();
    CalcREL(calc, kFirstStep);
    ASSERT_NE(ShownCommonAncestor(calc), nullptr);
    EXPECT_EQ(ShownCommonAncestor(calc)->PersonId, 1);
    EXPECT_EQ(state().FamilyFileOpen, -1);
}

// With person 2 not set, even the last step returns before the first list is built.
TEST_F(CommonAncestorSearchTest, NothingHappensWhileAPersonIsMissing) {
    RelationshipCalculation calc;
    ASSERT_TRUE(TakePersonId(calc, 0, 3).has_value());
    CalcREL(calc, kLastStep);
    EXPECT_FALSE(calc.FirstListBuilt);
    EXPECT_EQ(calc.ShownNumber, 0);
}

// With 28 persons, 29 is the first id too high; 40000 and 70000 do not even fit 16 bits. A refused
// id leaves the earlier person in place and shows no message, while an accepted one returns the
// name.
TEST_F(CommonAncestorSearchTest, IdsOutsideTheFileAreNotTaken) {
    RelationshipCalculation calc = Calculation(3, 4);
    for (std::int64_t id : {0, -1, 29, 40000, 70000}) {
        EXPECT_FALSE(TakePersonId(calc, 0, id).has_value()) << id;
        EXPECT_FALSE(TakePersonId(calc, 1, id).has_value()) << id;
    }
    EXPECT_EQ(calc.Person1, 3);
    EXPECT_EQ(calc.Person2, 4);
    EXPECT_EQ(TakePersonId(calc, 1, 28), "Lee LANE");
    EXPECT_EQ(calc.Person2Sex, 'F');
    EXPECT_TRUE(Ui().Shown().empty());
}

// One number holds both settings beside other bits: the 0x70 set beforehand must survive, and the
// two values together add 6.
TEST_F(CommonAncestorSearchTest, TheSettingKeepsTheRuleAndTheLineTypeApart) {
    state().ProgramContext.RelationshipSetting = 0x70;
    SetRelationshipRuleSetting(2);
    SetLineTypeSetting(1);
    EXPECT_EQ(state().ProgramContext.RelationshipSetting, 0x76);
    EXPECT_EQ(RelationshipRuleSetting(), 2);
    EXPECT_EQ(LineTypeSetting(), 1);
}

// Up to 15 digits are written in full; 1e15 has 16 and takes the exponent form. Lineage numbers
// can grow that far because they double with each generation: 2 to the power of 60 is the father
// line after 60 generations. The last product exceeds a double and becomes infinity.
TEST_F(CommonAncestorSearchTest, NumbersCarryABlankUnlessNegative) {
    EXPECT_EQ(SignedNumberText(0), " 0");
    EXPECT_EQ(SignedNumberText(-3), "-3");
    EXPECT_EQ(SignedNumberText(32768), " 32768");
    EXPECT_EQ(SignedNumberText(999999999999999.0), " 999999999999999");
    EXPECT_EQ(SignedNumberText(1e15), " 1E+15");
    EXPECT_EQ(SignedNumberText(1152921504606846976.0), " 1.15292150460685E+18");
    EXPECT_EQ(SignedNumberText(1e300 * 1e300), " Overflow");
}

// A damaged file: a pedigree loop and parent links outside the person count. Both searches end,
// no list outgrows the persons, and the links outside are not read.
TEST_F(CommonAncestorSearchTest, ALoopOrALinkOutsideTheFileCannotKeepTheSearchGoing) {
    CloseFamilyFile();
    // Person n's record is addressed at n * 100, so Adam's father link is at 100 + 3 and Eve's
    // mother link at 200 + 5.
    constexpr std::size_t kRecordSize = 100;
    constexpr std::size_t kFather = 3;
    constexpr std::size_t kMother = 5;
    PatchInt16("NAM", 1 * kRecordSize + kFather, 10);   // Adam's father is Ed, his descendant
    PatchInt16("NAM", 2 * kRecordSize + kMother, 999);  // beyond the persons
    PatchInt16("NAM", 19 * kRecordSize + kFather, -5);  // a record number above 32767
    Open(FamilyFileMode::Read);
    // The first two pairs put Ed, who is part of the loop, on either side; the last pair meets the
    // links outside the file, Eve's mother and Abe's father.
    for (auto [p1, p2] : {std::pair<std::int16_t, std::int16_t>{10, 5}, {5, 10}, {2, 19}}) {
        SCOPED_TRACE(std::to_string(p1) + " and " + std::to_string(p2));
        RelationshipCalculation calc = Calculation(p1, p2);
        CalcREL(calc, kLastStep);
        EXPECT_TRUE(calc.SearchFinished);
        // Both lists together are held to the 28 persons, so going round the loop may not keep
        // adding the same ones.
        EXPECT_LE(calc.AncestorList.size() + calc.SearchList.size(), 28u);
    }
    // Through the loop Ed is Cyril's great-grandfather.
    RelationshipCalculation loop = Calculation(5, 10);
    // Adam is Cyril's father at 2, so the patched link puts Ed at 2 * 2 = 4. Ed is also person 2,
    // which ends the search with him as the only common ancestor.
    CalcREL(loop, kLastStep);
    ASSERT_EQ(loop.CommonAncestorList.size(), 1u);
    EXPECT_EQ(loop.CommonAncestorList[0].PersonId, 10);
    EXPECT_EQ(FirstListEntry(loop, 10)->Lineage, 4);
    EXPECT_TRUE(Ui().Shown().empty()) << "no link outside the file was read";
}

}  // namespace
}  // namespace jqv
