// The duplicate person search over a small family file indexed in different ways: the groups
// listed with their counts and key values, the marks of the matched persons, the selections, the
// group size and the width question.

#include <gtest/gtest.h>

#include "PointerValidationFixture.h"
#include "core/SharedState.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexKeys.h"
#include "store/StoreState.h"
#include "utilities/ValidationState.h"

namespace jqv {
namespace {

using Lines = std::vector<std::string>;
using Marks = std::vector<std::int16_t>;
using testing::KeyField;

// Runs the MDAT search for persons whose keys in an index agree. A test builds the index with
// Index, queues the answers to the two selection questions with Choose, and then starts the run
// and reads the listing, the marks and the panel. The answers wait in one queue, so they have to
// be given in the order in which the run asks for them. Which persons form a group depends on the
// key fields and options of the index, not on the records alone.
constexpr auto P = testing::BornPerson;

// 1, 3 and 7 are one person entered three times; 4 differs from them in the spelling of the
// surname, 5 in the birth date; 8 and 9 have no birth date.
testing::TestFamilyFile Persons() {
    return {.Persons = {P("SMITH", "John", 'M', 1900, 305), P("BROWN", "Mary", 'F', 1902, 101),
                        P("SMITH", "John", 'M', 1900, 305), P("SMYTHE", "John", 'M', 1900, 305),
                        P("SMITH", "John", 'M', 1900, 701), P("ADAMS", "Ann", 'F', 1910, 101),
                        P("SMITH", "John", 'M', 1900, 305), P("WHITE", "Eve", 'F', 0, 0),
                        P("WHITE", "Eve", 'F', 0, 0)}};
}

class DuplicateSearchTest : public testing::PointerValidationTest {
protected:
    void SetUp() override {
        PointerValidationTest::SetUp();
        Build(Persons());
        // The search names this index file in the second line of its listing.
        state().Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
    }
    // Builds the index on surname, given names and birth date under the options.
    void Index(std::int16_t options,
               const std::vector<KeyField>& fields = {
                   {kSurnameField, false, 20}, {kGivenNameField, false, 15}, {kBirthDateField}}) {
        testing::UseKeyDefinition(fields, options);
        // The Enter has to wait in the queue before the index is generated. Clearing afterwards
        // keeps the messages of that step out of what a test later looks up.
        Ui().AnswerEnter();
        GenerateIndexFile();
        Ui().Clear();
    }
    // Answers the two selection questions with the choices; a range choice takes its ids.
    void Choose(char choice, std::vector<std::string> range = {}) {
        Ui().Answer(choice);
        // Only choice 4 asks for a range, given as its first and last id. Choice 1 takes the whole
        // file and needs no more input.
        if (choice == '4') Ui().AnswerGetData(std::move(range));
    }
    void Search(const std::vector<std::pair<std::string, std::int16_t>>& options = {}) {
        SetOptions("MDAT", options);
        // Queued after the selection answers because the notice comes at the end. Tests whose run
        // stops earlier call RunSetup themselves.
        Ui().AnswerEnter();  // VLDTM026
        RunSetup("MDAT");
    }
    // The group lines: after the column headings, before the totals.
    Lines Groups() const {
        Lines all = ListingLines();
        Lines groups;
        bool inside = false;
        for (const std::string& line : all) {
            // The totals line is tested before a line is kept and the heading after, so neither
            // ends up among the groups.
            if (line.find("Persons Matched in") != std::string::npos) break;
            if (inside) groups.push_back(line);
            if (line.find("Given Names") != std::string::npos) inside = true;
        }
        return groups;
    }
    // Element n is the mark of person n: 1 for a match from the first selection, 2 for one found
    // only through the second. Element 0 counts the persons marked 1.
    const Marks& Matched() const { return Validation().ErrorCountById; }
};

// Counts at 5 (6 characters for the size, "a,b" from 3), surname at 17, given names at 46,
// birth date at 71.
std::string Group(const std::string& count, const std::string& surname, const std::string& given,
                  const std::string& born) {
    // Each replacement overwrites as many blanks as it has characters, so the later columns keep
    // their places. The trailing blanks are cut at the end, since the listing lines have none.
    std::string line(85, ' ');
    line.replace(4, count.size(), count);
    line.replace(16, surname.size(), surname);
    line.replace(45, given.size(), given);
    line.replace(70, born.size(), born);
    return RTrim(line);
}

TEST_F(DuplicateSearchTest, ListsEqualNamesAndDatesOfTheWholeFile) {
    Index(0);
    Choose('1');
    Choose('1');
    Search();
    EXPECT_EQ(
        ListingLines(),
        (Lines{
            "15 Jun 2026                  Duplicate Persons of FAMILY                       Page 1",
            "Groups of persons whose keys in the index TEST.NDX agree",
            "     Count              Surname                  Given Names             Birth",
            Group("     3", "SMITH", "John", "1900.03.05"),
            Group("     2", "WHITE", "Eve", "0000.00.00"), "5 Persons Matched in 2 Groups",
            "                               Duplicate Person Search"}));
    // Persons 1, 3 and 7 agree in full. Person 4 is left out by the spelling of the surname and
    // person 5 by the birth date. Persons 8 and 9 match each other although neither has a date.
    EXPECT_EQ(Matched(), (Marks{5, 1, 0, 1, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(panel_[13], "5");
    EXPECT_EQ(panel_[14], "2");
    EXPECT_EQ(panel_[10], "9");
    EXPECT_EQ(panel_[11], "9");
    EXPECT_EQ(panel_[12], "2");
    EXPECT_EQ(panel_[1], "X");
    EXPECT_EQ(panel_[2], "X");
    EXPECT_EQ(panel_[4], "X");
    EXPECT_EQ(panelEnds_, (Lines{"-1", "99 Matches"}));
    // The listing prints its dates year first, yet the configured date format must read as before
    // once the run is over.
    EXPECT_EQ(state().Configuration.DateFormatDigit, "0");
}

TEST_F(DuplicateSearchTest, SoundexNamesMatchSpellingVariants) {
    // SMITH and SMYTHE share the code S530, so person 4 joins the group. Person 5 still stays out,
    // because the full birth date remains part of the key.
    Index(kTextSoundex);
    Choose('1');
    Choose('1');
    Search();
    EXPECT_EQ(Groups(), (Lines{Group("     4", "S530SMITH", "J500John", "1900.03.05"),
                               Group("     2", "W300WHITE", "E100Eve", "0000.00.00")}));
    EXPECT_EQ(Matched(), (Marks{6, 1, 0, 1, 1, 0, 0, 1, 1, 1}));
}

TEST_F(DuplicateSearchTest, AYearOnlyIndexComparesTheYears) {
    // With only the year compared, person 5, born in July 1900, joins persons 1, 3 and 7. Person 4
    // stays out, as the surname is still compared as written.
    Index(4 * kDateY);
    Choose('1');
    Choose('1');
    Search();
    EXPECT_EQ(Groups(), (Lines{Group("     4", "SMITH", "John", "1900.03.05"),
                               Group("     2", "WHITE", "Eve", "0000.00.00")}));
    EXPECT_EQ(Matched(), (Marks{6, 1, 0, 1, 0, 1, 0, 1, 1, 1}));
}

TEST_F(DuplicateSearchTest, AnUnselectedPersonDoesNotBreakAGroup) {
    Index(0);
    // Person 3 has the same key as 1 and 7 but is in neither selection. The group has to go on
    // past such a person instead of ending there, and the count 1,1 gives one match from each
    // selection.
    Choose('4', {"1", "1"});
    Choose('4', {"7", "7"});
    Search();
    EXPECT_EQ(Groups(), (Lines{Group("  1,1", "SMITH", "John", "1900.03.05")}));
    EXPECT_EQ(Matched(), (Marks{1, 1, 0, 0, 0, 0, 0, 2, 0, 0}));
    EXPECT_EQ(panel_[13], "1,1");
    const Lines listing = ListingLines();
    EXPECT_NE(std::find(listing.begin(), listing.end(), "(1,1)=2 Persons Matched in 1 Groups"),
              listing.end());
}

TEST_F(DuplicateSearchTest, ARangeAgainstTheWholeFileMarksTheOthersTwo) {
    Index(0);
    // Of the range, only person 3 has a match, so 3 is marked 1, and persons 1 and 7 are marked 2
    // because they come from the whole file alone. Person 4 is selected but matches no one.
    Choose('4', {"3", "4"});
    Choose('1');
    Search();
    EXPECT_EQ(Groups(), (Lines{Group("     3", "SMITH", "John", "1900.03.05")}));
    EXPECT_EQ(Matched(), (Marks{1, 2, 0, 1, 0, 0, 0, 2, 0, 0}));
}

TEST_F(DuplicateSearchTest, WithGroupsOfOneAPersonInBothSelectionsIsAGroup) {
    Index(0);
    Choose('4', {"2", "2"});
    Choose('4', {"2", "2"});
    // With a least size of 1, a single person is a group if both selections contain that person.
    // The count is 1,0 and the mark 1, so the person is counted for the first selection only.
    Search({{"MNMC", 1}});
    EXPECT_EQ(Groups(), (Lines{Group("  1,0", "BROWN", "Mary", "1902.01.01")}));
    EXPECT_EQ(Matched(), (Marks{1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(panel_[12], "1");
}

TEST_F(DuplicateSearchTest, ALargerGroupSizeLeavesPairsOut) {
    Index(0);
    Choose('1');
    Choose('1');
    // The pair of persons 8 and 9 is below the size of 3. It is missing from the listing, and its
    // marks stay 0 as well.
    Search({{"MNMC", 3}});
    EXPECT_EQ(Groups(), (Lines{Group("     3", "SMITH", "John", "1900.03.05")}));
    EXPECT_EQ(Matched(), (Marks{3, 1, 0, 1, 0, 0, 0, 1, 0, 0}));
}

// Five key columns need 107 characters where the page holds 85.
class WidthQuestionTest : public DuplicateSearchTest, public ::testing::WithParamInterface<char> {};

TEST_P(WidthQuestionTest, AsksBeforeAListingWiderThanThePage) {
    Index(0, {{kSurnameField, false, 20},
              {kGivenNameField, false, 15},
              {kBirthDateField},
              {kDeathDateField},
              {kBirthPlaceField}});
    Choose('1');
    Choose('1');
    // The width question comes after the selections and before the search. After N there is no
    // closing notice, so no Enter is queued for it, which is why Search is not used here.
    Ui().Answer(GetParam());
    if (GetParam() == 'Y') Ui().AnswerEnter();  // VLDTM026
    SetOptions("MDAT", {});
    RunSetup("MDAT");
    const std::vector<testing::RecordedMessage>& shown = Ui().Shown();
    const auto question = std::find_if(shown.begin(), shown.end(),
                                       [](const auto& m) { return m.code == "XXXXM009"; });
    // Stops the test if the question never came, because the next check reads through the
    // iterator.
    ASSERT_NE(question, shown.end());
    EXPECT_EQ(question->text,
              "The Listing Needs 107 Characters but the Page Holds 85...Print It Wider? (Y/N)");
    if (GetParam() == 'Y') {
        EXPECT_EQ(state().ReportPage.PrintWidth, 107);
        ASSERT_EQ(Groups().size(), 2u);
        // On the wider page the surname begins at the 11th character and not at the 17th, so the
        // Group helper does not fit and only the start of the line is compared.
        EXPECT_EQ(Groups()[0].substr(0, 15), "      3   SMITH");
    } else {
        EXPECT_FALSE(Ui().WasShown("VLDTM026"));
        EXPECT_EQ(panelEnds_, (Lines{"-1", "99 "}));
    }
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, WidthQuestionTest, ::testing::Values('Y', 'N'));

TEST_F(DuplicateSearchTest, EscAtASelectionEndsTheSearch) {
    Index(0);
    Choose('1');
    // The Esc answers the second selection question. The run then stops before any listing file is
    // made and, unlike after a refused width, without the closing "99" entry on the panel.
    Ui().AnswerEsc();
    SetOptions("MDAT", {});
    RunSetup("MDAT");
    EXPECT_EQ(panelEnds_, (Lines{"-1"}));
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_FALSE(FileExists("LISTING.TXT"));
}

}  // namespace
}  // namespace jqv
