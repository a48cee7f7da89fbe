// Data validation over small family files, each planting findings of one kind: the error lines
// by person, the counters, the gating of the checks by their options, and a whole listing.

#include <gtest/gtest.h>

#include <functional>

#include "PointerValidationFixture.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportState.h"
#include "reportkit/ShippedPrinterSetups.h"
#include "store/StoreState.h"
#include "support/Golden.h"
#include "utilities/DataValidationRun.h"
#include "utilities/DatePlausibility.h"
#include "utilities/ValidationState.h"

namespace jqv {
namespace {

using Lines = std::vector<std::string>;
using Options = std::vector<std::pair<std::string, std::int16_t>>;
using testing::PointerValidationTest;
using testing::TestFamilyFile;
using testing::TestPerson;
namespace f = testing::field;

// A person; unless a death year is given, one born before 1950 died at 60.
TestPerson P(std::string surname, char sex, std::int16_t born, std::int16_t died = -1) {
    // A death year of -1 means none was given, so an explicit 0 stays 0: the person born in 1900
    // in PersonDates has no death year and is counted as 126 in 2026. An unknown birth year also
    // gives 0 and not 60.
    if (died < 0) died = born > 0 && born < 1950 ? static_cast<std::int16_t>(born + 60) : 0;
    return {.Surname = std::move(surname),
            .GivenNames = "Test",
            .Sex = sex,
            .BirthYear = born,
            .DeathYear = died};
}

// Runs the DVLD report and cuts its error lines out of the listing. A family file has to be built
// before Validate, and Findings reads the listing that the last run left.
class DataValidationTest : public PointerValidationTest {
protected:
    // Runs DVLD over every person, Enter to the closing notice when there are errors.
    void Validate(const Options& options, bool errors) {
        SetOptions("DVLD", options);
        SelectAll();
        // The closing notice comes only when something was found. An Enter queued for a run
        // without errors would stay unused.
        if (errors) Ui().AnswerEnter();
        RunSetup("DVLD");
    }
    // The error lines: after the column titles, before the count of errors.
    Lines Findings() const {
        Lines all = ListingLines();
        Lines findings;
        bool inside = false;
        for (const std::string& line : all) {
            // The order of the three tests matters: the count line ends the loop before it can be
            // kept, and the line of dashes switches keeping on only after its own turn, so neither
            // gets into the findings.
            if (line.find("Errors Found in") != std::string::npos) break;
            if (inside) findings.push_back(line);
            if (line.rfind("  -----", 0) == 0) inside = true;
        }
        return findings;
    }
};

// A person record field overwritten after the build.
struct PersonPatch {
    int Id;
    // The value goes to record number Id * 100 + Field of the NAM dataset, so field n of person 4
    // is at 400 + n.
    std::size_t Field;
    std::int16_t Value;
};

// One planted file and the lines it must give. Layout is a function, so the file is made when the
// case runs and a layout with an argument, such as OtherParents, can be wrapped in a lambda. An
// empty Expected also tells the test to queue no Enter.
struct FindingCase {
    const char* Name;
    std::function<TestFamilyFile()> Layout;
    Options Settings;
    std::vector<PersonPatch> Damage;
    Lines Expected;
};

// Month and day are one number, so 230 is 30 February. 29 February is wrong in 1900, which was no
// leap year, and right in 2000, so person 3 must stay out of the listing.
TestFamilyFile PersonDates() {
    TestPerson thirtieth = P("FEB", 'M', 1950);
    thirtieth.BirthMonthDay = 230;
    TestPerson notLeap = P("FEB", 'F', 1900, 1980);
    notLeap.BirthMonthDay = 229;
    TestPerson leap = P("FEB", 'M', 2000);
    leap.BirthMonthDay = 229;
    // With the clock in 2026, a death in 2030 lies in the future. A death in 1940 after a birth in
    // 1950 gives person 5 two lines, one for the date and one for the age of -10.
    return {.Persons = {thirtieth, notLeap, leap, P("LATE", 'F', 1950, 2030),
                        P("EARLY", 'M', 1950, 1940), P("OLD", 'F', 1900, 0)}};
}

// Spouses born in 1900 and 1950 exceed the gap of 30 years, and a marriage in 1960 makes the wife
// 10, below the limit of 14. The year 9999 is listed as a family date although CheckDatePlausible
// by itself accepts it. Wrong family dates appear under both spouses, but the gap in years only
// under the first.
TestFamilyFile Marriages() {
    return {
        .Persons = {P("WED", 'M', 1900, 1980), P("WED", 'F', 1950, 2020), P("NINE", 'M', 0),
                    P("NINE", 'F', 0), P("END", 'M', 1920), P("END", 'F', 1922)},
        .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1960},
                     {.FirstSpouse = 3, .SecondSpouse = 4, .MarriageYear = 9999},
                     {.FirstSpouse = 5, .SecondSpouse = 6, .MarriageYear = 1950, .EndYear = 1940}}};
}

// The child of 1960 has a father of 10 and a mother of 80, outside the limits of 13 and 75. The
// mother's death year is given because the default, 1880 + 60 = 1940, would put her death before
// the birth. The parents are 70 years apart, so the case turns CKSA off to keep that finding out
// of the list.
TestFamilyFile ParentAges() {
    return {
        .Persons = {P("PARENT", 'M', 1950), P("PARENT", 'F', 1880, 1965), P("PARENT", 'M', 1960)},
        .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3}}}};
}

// 1 and 2 are married; 1 has child 4 with 3 and child 5 with no one known.
TestFamilyFile OtherParents(bool blankFamily) {
    // Child 4 is listed under both parents, since neither is a spouse of the other. Child 5 has no
    // known mother and is listed only when CKUP is 4, not when it is 1.
    TestFamilyFile layout{
        .Persons = {P("DAD", 'M', 1900), P("MOM", 'F', 1902), P("OTHER", 'F', 1905),
                    P("KID", 'M', 1930), P("KID", 'M', 1931)},
        .Families = {{.FirstSpouse = 1, .SecondSpouse = 2},
                     {.FirstSpouse = 1, .SecondSpouse = 3, .Children = {4}, .NoRecord = true},
                     {.FirstSpouse = 1, .Children = {5}, .NoRecord = true}}};
    // This family names neither a spouse nor a child. Under CKUP 4 it is reported as a blank
    // marriage, and the line about the unknown mother of child 5 no longer appears.
    if (blankFamily) layout.Families.push_back({.FirstSpouse = 1});
    return layout;
}

// SMYTHE differs from SMITH letter by letter, but both have the Soundex code S530, so child 3 is
// listed only while CKSN is not set to 1. Child 5 bears another name altogether and is still
// expected in neither list; its qualifier bits mark it as different from the other children.
TestFamilyFile Surnames() {
    TestPerson notNatural = P("BAKER", 'M', 1934);
    notNatural.QualifierBits = 1;
    return {.Persons = {P("SMITH", 'M', 1900), P("JONES", 'F', 1902), P("SMYTHE", 'M', 1930),
                        P("SMITH", 'F', 1932), notNatural},
            .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3, 4, 5}}}};
}

// Person 1 has a code outside the GENDER table. Person 2 is a father with the code F, which gives
// two findings: one under person 2 for the spouse of the same sex, and one under the child for the
// father.
TestFamilyFile Sexes() {
    return {.Persons = {P("ODD", 'X', 1900), P("PA", 'F', 1900), P("MA", 'F', 1902),
                        P("CHILD", 'M', 1930)},
            .Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .Children = {4}}}};
}

// Each kind of record gets one bad date: 1301 has month 13, 232 is 32 February, 431 is 31 April,
// and an address ends in 1980 after starting in 1990. The start of the campus address, 1231, is a
// real day, so only its end is listed.
TestFamilyFile RecordDates() {
    TestPerson home = P("HOME", 'M', 1900);
    home.Addresses = {{.Line1 = "1 Main St", .FromYear = 1990, .ToYear = 1980}};
    home.LifeRecords = {{.Kind = 7,
                         .Date1Year = 1950,
                         .Date1MonthDay = 1301,
                         .Text1 = "School",
                         .Addresses = {{.Line1 = "Campus",
                                        .FromYear = 1950,
                                        .FromMonthDay = 1231,
                                        .ToYear = 1950,
                                        .ToMonthDay = 232}}}};
    home.Events = {{.Code = "CENSUS", .Year = 1901, .MonthDay = 431}};
    // The family address starts in 2100 and belongs to the couple, so its line is expected under
    // person 1, ahead of that person's own records, and again under person 2.
    return {.Persons = {home, P("HOME", 'F', 1905)},
            .Families = {{.FirstSpouse = 1,
                          .SecondSpouse = 2,
                          .Addresses = {{.Line1 = "Farm", .FromYear = 2100}}}}};
}

// A child chain that comes back to its first child, and a father id past the last person.
TestFamilyFile Loops() {
    // As built, this file has no findings, and AFileWithoutFindingsEndsWithoutAResult uses it that
    // way. The damage comes from the patches of the Loops case: child 4 points back to 3, so the
    // chain runs 3, 4, 3, and person 5 gets father 500 in a file of five persons. The run must
    // still end, with nothing listed.
    return {.Persons = {P("LOOP", 'M', 1900), P("LOOP", 'F', 1902), P("LOOP", 'M', 1930),
                        P("LOOP", 'F', 1932), P("STRAY", 'M', 1940)},
            .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3, 4}}}};
}

// The expected lines are compared exactly, spaces included. The ID stands only on the first line
// of a person, and further findings of the same person have blanks in its place. Dates print month
// first, with 00-00 where month and day are unknown.
const FindingCase kFindingCases[] = {
    {"PersonDates",
     PersonDates,
     {},
     {},
     {"    1  Birth date 02-30-1950 cannot be a date",
      "    2  Birth date 02-29-1900 cannot be a date",
      "    4  Death date 00-00-2030 cannot be a date",
      "    5  Death date 00-00-1940 cannot be a date", "       Aged -10 years",
      "    6  Aged 126 years"}},
    {"Marriages",
     Marriages,
     {},
     {},
     {"    1  Born 50 years apart from spouse 2", "    2  Married to 1 at the age of 10",
      "    3  Family date 00-00-9999 cannot be a date",
      "    4  Family date 00-00-9999 cannot be a date",
      "    5  Family end date 00-00-1940 cannot be a date",
      "    6  Family end date 00-00-1940 cannot be a date"}},
    {"ParentAges",
     ParentAges,
     {{"CKSA", 2}},
     {},
     {"    3  Father aged 10 at the birth", "       Mother aged 80 at the birth"}},
    {"OtherParentKnown",
     [] { return OtherParents(false); },
     {{"CKUP", 1}},
     {},
     {"    1  Child 4: the Mother is not a spouse", "    3  Child 4: the Father is not a spouse"}},
    {"OtherParentUnknownToo",
     [] { return OtherParents(false); },
     {{"CKUP", 4}},
     {},
     {"    1  Child 4: the Mother is not a spouse", "       Child 5: the Mother is not a spouse",
      "    3  Child 4: the Father is not a spouse"}},
    {"OtherParentOfAFamilyWithoutSpouse",
     [] { return OtherParents(true); },
     {{"CKUP", 4}},
     {},
     {"    1  Marriage 1 of the person is blank", "       Child 4: the Mother is not a spouse",
      "    3  Child 4: the Father is not a spouse"}},
    {"SurnamesExactly",
     Surnames,
     {{"CKFS", 1}},
     {},
     {"    1  Child 3 does not bear the father's surname"}},
    {"SurnamesBySoundex", Surnames, {{"CKFS", 1}, {"CKSN", 1}}, {}, {}},
    {"Sexes",
     Sexes,
     {},
     {},
     {"    1  Sex code \"X\" is not in the GENDER table", "    2  Spouse 3 has the same sex",
      "    4  Father has sex code \"F\""}},
    {"RecordDates",
     RecordDates,
     {},
     {},
     {"    1  Family address date 00-00-2100 cannot be a date",
      "       Person address end date 00-00-1980 cannot be a date",
      "       Education date 13-01-1950 cannot be a date",
      "       Education address end date 02-32-1950 cannot be a date",
      "       Event date 04-31-1901 cannot be a date",
      "    2  Family address date 00-00-2100 cannot be a date"}},
    {"Loops", Loops, {{"CKUP", 4}}, {{4, f::kNextViaFather, 3}, {5, f::kFather, 500}}, {}},
};

class FindingTest : public DataValidationTest, public ::testing::WithParamInterface<FindingCase> {};

TEST_P(FindingTest, ListsEachFindingUnderItsPerson) {
    Build(GetParam().Layout());
    // The patches go in after Build, straight into the finished dataset, because a layout cannot
    // describe links that contradict each other.
    for (const PersonPatch& patch : GetParam().Damage)
        PatchInt16("NAM", patch.Id * 100 + patch.Field, patch.Value);
    // The copies are taken after the damage and before the run. Comparing them afterwards shows
    // that validation only reads: even the broken links have to be left as they were.
    const std::string nam = Dataset("NAM"), adr = Dataset("ADR"), oth = Dataset("OTH");
    Validate(GetParam().Settings, !GetParam().Expected.empty());
    EXPECT_EQ(Findings(), GetParam().Expected);
    EXPECT_EQ(Dataset("NAM"), nam);
    EXPECT_EQ(Dataset("ADR"), adr);
    EXPECT_EQ(Dataset("OTH"), oth);
    // Nothing may stay behind after a run: neither the JQ$VDTMP file nor an open family file.
    EXPECT_FALSE(FileExists("JQ$VDTMP"));
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

INSTANTIATE_TEST_SUITE_P(Data, FindingTest, ::testing::ValuesIn(kFindingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The whole listing: the checks made, the ID blocks, the count and the summary by kind.
TEST_F(DataValidationTest, ListsTheChecksTheErrorsAndTheirSummary) {
    Build(PersonDates());
    // The value 2 turns a check off, so the three checks named here are missing from the "Checks
    // made" lines that follow.
    Validate({{"CKUP", 2}, {"CKBM", 2}, {"CKSX", 2}}, true);
    EXPECT_EQ(
        ListingLines(),
        (Lines{
            "15 Jun 2026                  Data Validation of FAMILY                         Page 1",
            "Checks made:",
            "  Dates that cannot be, dates after this year, ends before their beginnings",
            "  Ages below 0 or above 110 years",
            "  Marriages before the age of 14 or after the age of 90",
            "  Spouses born more than 30 years apart",
            "  Parents younger than 13 or older than 75 at a child's birth",
            "   ID  Error",
            "  ----- ------------------------------------------------------------",
            "    1  Birth date 02-30-1950 cannot be a date",
            "    2  Birth date 02-29-1900 cannot be a date",
            "    4  Death date 00-00-2030 cannot be a date",
            "    5  Death date 00-00-1940 cannot be a date",
            "       Aged -10 years",
            "    6  Aged 126 years",
            "6 Errors Found in 5 Persons",
            " Count  Errors by Kind",
            "------  ------------------------------------------",
            "     4  Dates That Cannot Be",
            "     2  Ages Beyond the Limits",
            "                                   Data Validation"}));
    const ValidationState& v = Validation();
    // Element 0 is the number of persons with errors, and element n is the number of errors of
    // person n. Person 5 has two and person 3 none, so the elements after the first add up to the
    // 6 errors of the count line.
    EXPECT_EQ(v.ErrorCountById, (std::vector<std::int16_t>{5, 1, 1, 0, 1, 2, 1}));
    // These two panel fields match the summary by kind: 4 wrong dates and 2 ages beyond the
    // limits.
    EXPECT_EQ(panel_[1], "4");
    EXPECT_EQ(panel_[2], "2");
    EXPECT_EQ(panel_[10], "6");
    EXPECT_EQ(panel_[11], "6");
    EXPECT_EQ(panel_[12], "5");
    EXPECT_EQ(panelEnds_, (Lines{"-1", "99 DataErrs"}));
    EXPECT_TRUE(Ui().WasShown("VLDTM019"));
}

// The same listing on the shipped screen setup as start-up loads it, byte for byte: its
// margins, the headings and the footer on the wide page, the form feed that ends the page.
TEST_F(DataValidationTest, TheListingOnTheShippedScreenSetup) {
    Build(PersonDates());
    ASSERT_TRUE(testing::UseShippedScreenSetup());
    Validate({{"CKUP", 2}, {"CKBM", 2}, {"CKSX", 2}}, true);
    // An Enter left in the queue would mean that the closing notice never came up.
    EXPECT_TRUE(Ui().AllAnswersUsed());
    testing::ExpectGolden("utilities/DVLD_screen.txt", Listing());
}

TEST_F(DataValidationTest, AFileWithoutFindingsEndsWithoutAResult) {
    Build(Loops());
    Validate({}, false);
    const Lines listing = ListingLines();
    // The count line is printed even when it is zero, while the summary by kind is left out
    // altogether.
    EXPECT_NE(std::find(listing.begin(), listing.end(), "0 Errors Found in 0 Persons"),
              listing.end());
    EXPECT_EQ(std::find(listing.begin(), listing.end(), " Count  Errors by Kind"), listing.end());
    // The ending carries no result name here; a run with findings ends with "99 DataErrs".
    EXPECT_EQ(panelEnds_, (Lines{"-1", "99 "}));
    EXPECT_FALSE(Ui().WasShown("VLDTM019"));
}

TEST_F(DataValidationTest, EscAtAPageWaitEndsTheRunWithoutItsSummary) {
    Build(PersonDates());
    PrinterSetup& p = Reports().CurrentPrinterSetup;
    p.FormLength = 100;  // the heading and five lines to a page
    p.TopMargin = 0;
    p.BottomMargin = 0;
    p.SetupOptions = kSetupSingleSide | kSetupPageWait;
    // Validate does not fit here, since it can queue only an Enter. The answers are used in the
    // order they are queued, so the Esc has to come first.
    SetOptions("DVLD", {});
    SelectAll();
    Ui().AnswerEsc();    // the first page wait
    Ui().AnswerEnter();  // the report's cancel message
    RunSetup("DVLD");
    EXPECT_FALSE(Ui().WasShown("VLDTM019"));
    // A cancelled run has to tidy up just as a finished one does.
    EXPECT_FALSE(FileExists("JQ$VDTMP"));
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_EQ(panelEnds_.back(), "99 ");
}

// The checks that depend on another are off while it is, whatever their own options say.
struct GatingCase {
    Options Settings;
    // A pointer to a member, so that one test body can read whichever flag the case names.
    bool DataChecks::*Check;
    bool On;
};

class GatingTest : public DataValidationTest, public ::testing::WithParamInterface<GatingCase> {};

TEST_P(GatingTest, DependentChecksFollowTheirCheck) {
    SetOptions("DVLD", GetParam().Settings);
    // The options are set before the definitions are loaded and the report begun, and
    // ReadDataChecks comes last. A status other than -1 stops the test there, before the checks
    // are read.
    LoadReportDefinitions("DVLD");
    BeginReport("DVLD");
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(ReadDataChecks().*GetParam().Check, GetParam().On);
}

// In the cases expected off, the dependent option itself is 1 and only the check it hangs on is 2.
// The cases for ParentAges, SpouseSexes and SoundexSurnames with both options at 1 show that the
// flag can come on at all.
INSTANTIATE_TEST_SUITE_P(
    Options, GatingTest,
    ::testing::Values(GatingCase{{{"CKAG", 2}, {"CKMA", 1}}, &DataChecks::MarriageAges, false},
                      GatingCase{{{"CKAG", 2}, {"CKSA", 1}}, &DataChecks::SpouseAgeGaps, false},
                      GatingCase{{{"CKAG", 2}, {"CKAB", 1}}, &DataChecks::ParentAges, false},
                      GatingCase{{{"CKAG", 1}, {"CKAB", 1}}, &DataChecks::ParentAges, true},
                      GatingCase{{{"CKSX", 2}, {"CKPS", 1}}, &DataChecks::ParentSexes, false},
                      GatingCase{{{"CKSX", 2}, {"CKSS", 1}}, &DataChecks::SpouseSexes, false},
                      GatingCase{{{"CKSX", 1}, {"CKSS", 1}}, &DataChecks::SpouseSexes, true},
                      GatingCase{{{"CKFS", 2}, {"CKSN", 1}}, &DataChecks::SoundexSurnames, false},
                      GatingCase{{{"CKFS", 1}, {"CKSN", 1}}, &DataChecks::SoundexSurnames, true}));

TEST(CheckDatePlausibleTest, TakesOnlyDatesThatCanBe) {
    // The clock is fixed in mid-2026, so the table does not depend on the day the tests run. Only
    // the year is held against it: 31 December 2026 passes although it is later than the fixed
    // day, and 2027 fails.
    FixClock(ClockReading{2026, 6, 15, 9, 30, 0});
    const struct {
        std::int16_t mmdd, year;
        bool plausible;
    } cases[] = {{0, 0, true},      {0, 1950, true},     {230, 1950, false}, {229, 1900, false},
                 {229, 2000, true}, {229, 2024, true},   {228, 1900, true},  {0, 2027, false},
                 {0, 9999, true},   {1300, 1950, false}, {1100, 1950, true}, {431, 1950, false},
                 {531, 1950, true}, {132, 1950, false},  {1231, 2026, true}};
    // A zero part counts as unknown and passes: 0 with 1950 is a year alone, and 1100 is November
    // without a day. 1300 fails, because the month is checked even when the day is missing.
    for (const auto& c : cases) {
        CheckDatePlausible(c.mmdd, c.year);
        EXPECT_EQ(state().LastStatus == -1, c.plausible) << c.mmdd << " " << c.year;
    }
    CheckDatePlausible(431, 1950);
    // A refused date is left in MVAR as text, month first, ready for a message.
    EXPECT_EQ(state().MessageVars.MVAR, "04-31-1950");
    // This test has no fixture of its own, so it takes the fixed time back itself before other
    // tests run.
    FixClock(std::nullopt);
}

}  // namespace
}  // namespace jqv
