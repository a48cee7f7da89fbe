#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexGeneration.h"
#include "relations/RelationshipWorkFileAccess.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reports/ListProgram.h"
#include "reports/ListProgramState.h"
#include "reports/ReportsFixture.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/Golden.h"
#include "support/TextCount.h"

namespace jqv::testing {
namespace {

using Options = std::map<std::string, std::int16_t>;

// Grandparents John and Mary, parents Tom and Ann, Bob (id 5) with an event of a code the EVENTS
// table lacks (its date fills the date field) and an address with a telephone; Bob's wife Sue and
// their children Carl and Dora (her father link not natural, her death year unknown); Bob's second
// marriage has no partner. Mary's notes hold braces and a line break; John's death ends his
// marriage; Tom and Ann's family had an address that ended.
TestFamilyFile ListFamilyFile() {
    TestFamilyFile file{
        .Persons = {{.Surname = "SMITH",
                     .GivenNames = "John",
                     .Sex = 'M',
                     .BirthYear = 1850,
                     .DeathYear = 1900,
                     .BirthPlace = "Boston"},
                    {.Surname = "BROWN",
                     .GivenNames = "Mary",
                     .Sex = 'F',
                     .BirthYear = 1855,
                     .DeathYear = 1920,
                     .Notes = "Kept a {private} diary.\\Moved west."},
                    {.Surname = "SMITH",
                     .GivenNames = "Tom",
                     .Sex = 'M',
                     .BirthYear = 1880,
                     .DeathYear = 1950},
                    {.Surname = "GREEN",
                     .GivenNames = "Ann",
                     .Sex = 'F',
                     .BirthYear = 1885,
                     .DeathYear = 1960},
                    {.Surname = "SMITH",
                     .GivenNames = "Bob",
                     .Sex = 'M',
                     .BirthYear = 1910,
                     .DeathYear = 1980,
                     .Events = {{.Code = "VOYAGE",
                                 .Year = 1930,
                                 .MonthDay = 210,
                                 .Place = "Atlantic",
                                 .Notes = "By steamer."}}},
                    {.Surname = "WHITE",
                     .GivenNames = "Sue",
                     .Sex = 'F',
                     .BirthYear = 1912,
                     .DeathYear = 1990},
                    {.Surname = "SMITH",
                     .GivenNames = "Carl",
                     .Sex = 'M',
                     .BirthYear = 1936,
                     .DeathYear = 2000},
                    {.Surname = "SMITH",
                     .GivenNames = "Dora",
                     .Sex = 'F',
                     .BirthYear = 1938,
                     .DeathYear = 9999,
                     .QualifierBits = 0x01}},
        .Families = {
            {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1878, .Children = {3}},
            {.FirstSpouse = 3,
             .SecondSpouse = 4,
             .MarriageYear = 1905,
             .MarriagePlace = "Salem",
             .Children = {5},
             .EndYear = 1945},
            {.FirstSpouse = 5, .SecondSpouse = 6, .MarriageYear = 1935, .Children = {7, 8}},
            {.FirstSpouse = 5, .SecondSpouse = 0, .MarriageYear = 1970}}};
    file.Persons[4].Addresses = {{.Line1 = "12 Elm Street",
                                  .City = "Salem",
                                  .FromYear = 1960,
                                  .State = "MA",
                                  .Postal = "01970",
                                  .PhoneArea = 508,
                                  .PhoneExchange = 555,
                                  .PhoneLine = 1212,
                                  .Notes = "Rented."}};
    file.Families[1].Addresses = {
        {.Line1 = "Old Mill", .City = "Salem", .FromYear = 1906, .ToYear = 1940}};
    file.Families[2].Notes = "Married at home.";
    return file;
}

class ListReport : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(ListFamilyFile()));
        InstallRelationshipWorkFileAccess();
        SelectAll(1);
    }
    static void SelectAll(std::int16_t kind) {
        SelectionState& sel = state().Selection;
        sel.SelectionFlags.assign(9, kind);
        sel.SelectionFlags[0] = 0;
        sel.SelectedCount = 8;
        sel.SelectedPrimaryCount = kind == 1 ? 8 : 0;
        sel.SelectedSecondaryCount = kind == 2 ? 8 : 0;
    }
    // An index by surname and given names.
    void BuildIndex(std::vector<KeyField> fields = {{1, false, 10}, {2, false, 15}},
                    std::int16_t options = 0) {
        UseKeyDefinition(fields, options);
        state().Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
        OpenFamilyFile(FamilyFileMode::Read);
        CloseFamilyFile();
        Ui().AnswerEnter();
        ASSERT_TRUE(GenerateIndexFile());
        Ui().Clear();
    }
    // The list's options: everything printed, then the changes.
    static void UseOptions(const Options& changes) {
        Options options = {{"RELA", 2}, {"PRID", 1}, {"MARY", 1}, {"COMM", 1}, {"EVNT", 1},
                           {"PRXC", 1}, {"#CH", 1},  {"LRES", 1}, {"PPID", 2}, {"AGE", 1},
                           {"SEX", 1},  {"DATE", 1}, {"PLAC", 1}};
        for (const auto& [code, value] : changes)
            options[code] = value;
        ReplaceReportOptions("LIST", {options.begin(), options.end()});
    }
    std::string Print(const char* code = "LIST") {
        state().Programs.ReportSetupCode = code;
        LoadReportDefinitions(code);
        RunListProgram(ProgramPhase::Print);
        return std::filesystem::exists(kReportFile) ? ReadFile(kReportFile) : std::string();
    }
};

TEST_F(ListReport, DetailInIndexOrderWithRelationshipsEventsNotesAndResidence) {
    BuildIndex();
    ASSERT_TRUE(BuildRelationshipWorkFile(3, 5, 2, 2));
    UseOptions({{"RELA", 1}});
    Ui().Answer('1');
    Ui().Answer('1');
    const std::string text = Print();
    EXPECT_TRUE(Ui().AllAnswersUsed());
    ExpectGolden("reports/LIST-detail-index.txt", text);
}

TEST_F(ListReport, DetailInIdOrderWithEveryFamilyOldestFirst) {
    UseOptions({{"MARY", 4}, {"SP12", 1}, {"EVNT", 2}, {"PPID", 1}});
    Ui().Answer('1');
    Ui().Answer('2');
    ExpectGolden("reports/LIST-detail-families.txt", Print());
}

// A family whose place record holds only a long end place shows no marriage place: Carl's
// second marriage prints none, and no "Salem" is left from the family read before it.
TEST_F(ListReport, AFamilyWithALongEndPlaceAloneShowsNoMarriagePlace) {
    const auto salems = [this] {
        UseOptions({{"MARY", 4}, {"LRES", 0}});
        Ui().Answer('1');
        Ui().Answer('2');
        const std::string text = Print();
        EXPECT_TRUE(Ui().AllAnswersUsed());
        return Occurrences(text, "Salem");
    };
    const std::size_t before = salems();
    ASSERT_GT(before, 0u);
    TestFamilyFile file = ListFamilyFile();
    file.Families[3].EndPlace = "Haus Doorn, Utrecht, Netherlands";
    file.Families[3].EndYear = 1980;
    ASSERT_TRUE(BuildFamilyFile(file));
    EXPECT_EQ(salems(), before);
}

TEST_F(ListReport, FreeFormInIdOrder) {
    UseOptions({});
    Ui().Answer('2');
    Ui().Answer('2');
    ExpectGolden("reports/LIST-free.txt", Print());
}

TEST_F(ListReport, LifeLineInIndexOrderAfterAYearRangeThatIsAskedAgain) {
    BuildIndex();
    UseOptions({{"MARY", 4}});
    Ui().Answer('3');
    Ui().AnswerGetData({"1900", "1900"});
    Ui().AnswerGetData({"1800", "2000"});
    Ui().Answer('1');
    ExpectGolden("reports/LIST-lifeline.txt", Print());
    EXPECT_EQ(ListProgram().LifeLineBeginYear, 1800);
    EXPECT_EQ(ListProgram().LifeLineEndYear, 2000);
}

TEST_F(ListReport, WithoutASelectionOnlyTheFamilyFileSummaryRuns) {
    state().Selection = SelectionState{};
    for (const char* code : {"LIST", "INDX", "ISUM", "YSUM"}) {
        SCOPED_TRACE(code);
        Ui().Clear();
        Ui().AnswerEnter();
        EXPECT_EQ(Print(code), "");
        EXPECT_TRUE(Ui().WasShown("LISTM005"));
    }
    Ui().Clear();
    Print("FSUM");
    EXPECT_FALSE(Ui().WasShown("LISTM005"));
}

TEST_F(ListReport, EscAtTheFormOrTheOrderEndsTheRunWithoutAReport) {
    UseOptions({});
    const struct {
        const char* Name;
        std::vector<int> Keys;
    } cases[] = {{"form", {27}}, {"order", {'1', 27}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const int key : c.Keys)
            Ui().Answer(key);
        EXPECT_EQ(Print(), "");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(state().FamilyFileOpen, 0);
    }
}

TEST_F(ListReport, EscAtTheLifeLineYearsGoesBackToTheForm) {
    UseOptions({});
    Ui().Answer('3');
    Ui().CancelGetData();
    Ui().Answer('1');
    Ui().Answer('2');
    const std::string text = Print();
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_NE(text.find("Detail List"), std::string::npos) << text;
}

TEST_F(ListReport, BothKindsOfSelectionAskWhichTheListCovers) {
    UseOptions({{"LRES", 2}, {"COMM", 2}, {"EVNT", 2}});
    SelectAll(1);
    std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
    flags[6] = 2;
    state().Selection.SelectedPrimaryCount = 7;
    state().Selection.SelectedSecondaryCount = 1;
    Ui().Answer('2');
    Ui().Answer('1');
    Ui().Answer('2');
    const std::string text = Print();
    EXPECT_TRUE(Ui().WasShown("LISTM006"));
    EXPECT_NE(text.find("Sue WHITE"), std::string::npos) << text;
    EXPECT_EQ(text.find("Bob SMITH"), std::string::npos) << text;
}

TEST_F(ListReport, TwelveFamiliesOldestFirstAreAllWalkedInTheOrderTheyWereMade) {
    TestFamilyFile file{.Persons = {{.Surname = "MANY", .GivenNames = "Wed", .Sex = 'M'}}};
    for (int n = 0; n < 12; ++n) {
        file.Persons.push_back({.Surname = "WIFE", .GivenNames = std::to_string(n), .Sex = 'F'});
        file.Families.push_back({.FirstSpouse = 1,
                                 .SecondSpouse = n + 2,
                                 .MarriageYear = static_cast<std::int16_t>(1900 + n)});
    }
    ASSERT_TRUE(BuildFamilyFile(file));
    for (const bool oldestFirst : {true, false}) {
        SCOPED_TRACE(oldestFirst);
        OpenFamilyFile(FamilyFileMode::Read);
        ASSERT_TRUE(ReadPersonRecord(1));
        ListProgramState& list = ListProgram();
        list.ListedPersonId = 1;
        list.FamiliesOldestFirst = oldestFirst;
        list.ListNextFamilyId = Store().CurrentPerson.FirstFamily;
        TextReports().FamilyStack.assign(11, 0);
        StackListSpouseFamilies();
        std::vector<RecordNumber> walked;
        for (int n = 0; list.ListNextFamilyId != 0 && n < 20; ++n) {
            walked.push_back(list.ListNextFamilyId);
            ASSERT_TRUE(ReadMiscRecord(list.ListNextFamilyId));
            NextListSpouseFamily();
        }
        CloseFamilyFile();
        std::vector<RecordNumber> made = FamilyNumbers();
        if (!oldestFirst) std::reverse(made.begin(), made.end());
        EXPECT_EQ(walked, made);
    }
}

}  // namespace
}  // namespace jqv::testing
