// The Tiny Tafel program on a small family file and its index: the surname groups of each
// grouping mode, the married-name rule, the keep rules, the table rows, the program's phases and
// the Tiny Tafel file.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/TinyTafelFile.h"
#include "exchange/TinyTafelFixture.h"
#include "exchange/TinyTafelGroups.h"
#include "exchange/TinyTafelProgram.h"
#include "exchange/TinyTafelState.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexKeys.h"
#include "store/StoreState.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using Rows = std::vector<std::string>;
using GroupList = std::vector<std::vector<int>>;

class TinyTafelBuildTest : public testing::TinyTafelTest {};

// Index order by surname then given names, mode 0: BROWN (Ann 6, Eve 5), HILL, JONES, KING,
// SMITH (Anna 3, John 1), SMYTHE, Smith, WHITE, ÖBERG; "1234" codes as 0000 and makes no group.
TEST_F(TinyTafelBuildTest, SurnamesAsStoredKeepLetterCaseApart) {
    Index(kTextUnchanged);
    Build();
    EXPECT_EQ(Groups(), (GroupList{{6, 5, 2},
                                   {12, 12, 1},
                                   {9, 9, 1},
                                   {11, 11, 1},
                                   {3, 1, 2},
                                   {4, 4, 1},
                                   {2, 2, 1},
                                   {10, 10, 1},
                                   {7, 7, 1}}));
    EXPECT_EQ(ShownRows(),
              (Rows{"    20000 0000 BROWN", "    11908 1908 HILL", "    11905 1905 JONES",
                    "    11910 1910 KING", "    21820:1850 SMITH", "    11900 1900 SMYTHE",
                    "    11880 1880 Smith", "    11900 1900.WHITE",
                    "    19999 9999 \xD6"
                    "BERG"}));
    EXPECT_EQ(actions_, (decltype(actions_){{2, UtilityAction::ShowTable}}));
}

TEST_F(TinyTafelBuildTest, SurnamesInCapitalsGroupLetterCaseTogether) {
    Index(kTextCaps);
    Build();
    // SMITH: Anna 1820, John 1850, Mary 1880 (stored "Smith").
    const GroupList groups = Groups();
    ASSERT_EQ(groups.size(), 8u);
    EXPECT_EQ(groups[4], (std::vector<int>{3, 2, 3}));
    EXPECT_EQ(ShownRows()[4], "    31820:1880 SMITH");
}

TEST_F(TinyTafelBuildTest, SoundexModesGroupByCodeAndTheSurnameByMode) {
    Index(kTextSoundex);
    Build();
    Rows rows = ShownRows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[4], "    41820:1900 S530  SMITH");

    // Soundex and surname: SMITH and SMYTHE share S530 but not their first characters.
    Index(kTextSoundexText);
    Build();
    rows = ShownRows();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[4], "    21820:1850 S530  SMITH");
    EXPECT_EQ(rows[5], "    11900 1900 S530  SMYTHE");
}

TEST_F(TinyTafelBuildTest, BirthYearRulesPickTheEarliestAndLatestPersons) {
    Index(kTextUnchanged);
    Build();
    const GroupList groups = Groups();
    // Without birth years the first person is the earliest, the last the latest.
    EXPECT_EQ(groups[0], (std::vector<int>{6, 5, 2}));
    // Born 9999 and alone: both ends of the group.
    EXPECT_EQ(groups[8], (std::vector<int>{7, 7, 1}));
    // The letter beyond Z keeps its code in the 32-bit key.
    EXPECT_EQ(TinyTafel().SurnameGroups[9].SoundexKey, (0xD6 - 64) * 1000 + 162);
    EXPECT_EQ(SoundexCodeOfKey(TinyTafel().SurnameGroups[9].SoundexKey),
              "\xD6"
              "162");
}

TEST_F(TinyTafelBuildTest, AMarriedWomanTakesTheHusbandsSurnameUnlessSheKeepsHerOwn) {
    Index(kTextUnchanged | kHusbandSurnameBit);
    Build();
    // Ruth (9) counts under WHITE; Alice (11) keeps KING.
    EXPECT_EQ(Groups(), (GroupList{{6, 5, 2},
                                   {12, 12, 1},
                                   {11, 11, 1},
                                   {3, 1, 2},
                                   {4, 4, 1},
                                   {2, 2, 1},
                                   {10, 9, 2},
                                   {7, 7, 1}}));
    EXPECT_EQ(ShownRows()[6], "    21900 1905 WHITE");
    EXPECT_EQ(Store().CurrentPerson.OwnId, 7);
}

TEST_F(TinyTafelBuildTest, KeepRulesOfLevelAndSize) {
    Index(kTextUnchanged);
    SetOptions({{"MNLV", 2}});
    Build();
    // Only SMITH has a level of 2 (Anna's, as its earliest person).
    EXPECT_EQ(Groups(), (GroupList{{3, 1, 2}}));

    SetOptions({{"MNLV", 0}, {"MNSG", 2}});
    Build();
    EXPECT_EQ(Groups(), (GroupList{{6, 5, 2}, {3, 1, 2}}));
}

TEST_F(TinyTafelBuildTest, OnlySelectedPersonsAreGrouped) {
    Index(kTextUnchanged);
    SharedState& s = state();
    s.Selection.SelectionFlags.assign(13, 0);
    s.Selection.SelectionFlags[1] = 1;
    s.Selection.SelectionFlags[10] = 1;
    s.Selection.SelectedCount = 2;
    Build();
    EXPECT_EQ(Groups(), (GroupList{{1, 1, 1}, {10, 10, 1}}));
    EXPECT_EQ(s.Selection.SelectedCount, 2);
}

TEST_F(TinyTafelBuildTest, StopsWithItsMessages) {
    SharedState& s = state();
    s.Selection.SelectedCount = 0;
    Index(kTextUnchanged);
    Ui().AnswerEnter();
    Build();
    EXPECT_TRUE(Ui().WasShown("TTFLM004"));
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(actions_.empty());

    // An index whose first key is the given name.
    s.Selection.SelectedCount = 12;
    IndexOn({{kGivenNameField, false, 15}, {kSurnameField, false, 20}}, kTextUnchanged);
    Ui().AnswerEnter();
    Build();
    EXPECT_TRUE(Ui().WasShown("TTFLM005"));
    EXPECT_EQ(TinyTafel().SurnameGroupCount, 0);
    EXPECT_TRUE(shown_.empty());

    // A family file without persons.
    Store().NameHeader.PersonCount = 0;
    Ui().AnswerEnter();
    RunTinyTafelProgram(ProgramPhase::Build);
    EXPECT_TRUE(Ui().WasShown("TTFLM002"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv
