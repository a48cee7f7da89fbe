// The forms that print flowing text (the relationship reports' free format, the three registers
// and the free group sheet) on a family of early years: years of one to three digits, which the
// date formatter pads with blanks ("17 Dec   96"), with and without months, and places holding
// runs of blanks. Every date and every place must come out whole.

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reports/GroupSheetProgram.h"
#include "reports/RegisterProgram.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/ReportsFixture.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {
namespace {

constexpr std::string_view kSaintDenis = "Saint    Denis";
constexpr std::string_view kAix = "Aix   la Chapelle";
constexpr std::string_view kRouen = "Rouen,   Normandy";
constexpr std::string_view kFecamp = "Fecamp    Abbey";

// 1 Rollo NORMAN (born 9, died 17 Dec 96 at Saint Denis) x 2 Poppa BAYEUX (born 3 Mar 9 at
// Aix la Chapelle, died 96), married 12 Jun 96 at Saint Denis: child 3 William NORMAN (born
// 28 Aug 742 at Rouen, died 933, buried 2 Apr 933 at Fecamp) x 4 Sprota BRETON (born 742, died
// 21 Nov 933 at Fecamp), married 742 at Fecamp: child 5 Richard NORMAN (born 933, died 9 Oct
// 96 at Rouen) x 6 Gunnor ARFAST (born 17 Dec 12345, a year of five digits as an old family file
// may hold), married 2 Feb 9 at Aix la Chapelle.
TestFamilyFile EarlyYearsFamilyFile() {
    return {.Persons = {{.Surname = "NORMAN",
                         .GivenNames = "Rollo",
                         .Sex = 'M',
                         .BirthYear = 9,
                         .DeathYear = 96,
                         .DeathMonthDay = 1217,
                         .DeathPlace = std::string(kSaintDenis)},
                        {.Surname = "BAYEUX",
                         .GivenNames = "Poppa",
                         .Sex = 'F',
                         .BirthYear = 9,
                         .BirthMonthDay = 303,
                         .DeathYear = 96,
                         .BirthPlace = std::string(kAix)},
                        {.Surname = "NORMAN",
                         .GivenNames = "William",
                         .Sex = 'M',
                         .BirthYear = 742,
                         .BirthMonthDay = 828,
                         .DeathYear = 933,
                         .BirthPlace = std::string(kRouen),
                         .Events = {{.Code = "BURIAL",
                                     .Year = 933,
                                     .MonthDay = 402,
                                     .Place = std::string(kFecamp)}}},
                        {.Surname = "BRETON",
                         .GivenNames = "Sprota",
                         .Sex = 'F',
                         .BirthYear = 742,
                         .DeathYear = 933,
                         .DeathMonthDay = 1121,
                         .DeathPlace = std::string(kFecamp)},
                        {.Surname = "NORMAN",
                         .GivenNames = "Richard",
                         .Sex = 'M',
                         .BirthYear = 933,
                         .DeathYear = 96,
                         .DeathMonthDay = 1009,
                         .DeathPlace = std::string(kRouen)},
                        {.Surname = "ARFAST",
                         .GivenNames = "Gunnor",
                         .Sex = 'F',
                         .BirthYear = 12345,
                         .BirthMonthDay = 1217}},
            .Families = {{.FirstSpouse = 1,
                          .SecondSpouse = 2,
                          .MarriageYear = 96,
                          .MarriageMonthDay = 612,
                          .MarriagePlace = std::string(kSaintDenis),
                          .Children = {3}},
                         {.FirstSpouse = 3,
                          .SecondSpouse = 4,
                          .MarriageYear = 742,
                          .MarriagePlace = std::string(kFecamp),
                          .Children = {5}},
                         {.FirstSpouse = 5,
                          .SecondSpouse = 6,
                          .MarriageYear = 9,
                          .MarriageMonthDay = 202,
                          .MarriagePlace = std::string(kAix)}}};
}

// The text with its line breaks, page breaks and every run of blanks read as one blank, as a
// reader follows a paragraph across its wrapped lines.
std::string Flowed(std::string_view text) {
    std::string flowed;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\f') {
            blank = true;
            continue;
        }
        if (blank && !flowed.empty()) flowed += ' ';
        blank = false;
        flowed += c;
    }
    return flowed;
}

// The text in small letters.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class FlowingForms : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(EarlyYearsFamilyFile()));
    }
    std::string PrintRelationshipReport(const char* code) {
        state().Programs.ReportSetupCode = code;
        LoadReportDefinitions(code);
        RunRelationshipReportProgram(ProgramPhase::Print);
        return ReadFile(kReportFile);
    }
    std::string PrintRegister() {
        state().Programs.ReportSetupCode = "REGR";
        LoadReportDefinitions("REGR");
        RunRegisterReportProgram(ProgramPhase::Print);
        return ReadFile(kReportFile);
    }
    std::string PrintFreeGroupSheet(std::int16_t person) {
        SelectionState& selection = state().Selection;
        selection.SelectionFlags.assign(EarlyYearsFamilyFile().Persons.size() + 1, 0);
        selection.SelectionFlags[static_cast<std::size_t>(person)] = 1;
        selection.SelectedCount = 1;
        state().Programs.ReportSetupCode = "FFGR";
        RunGroupReportProgram(ProgramPhase::Print);
        return ReadFile(kReportFile);
    }
};

// The texts of each person's dates and places as the flowing forms print them.
const std::vector<std::string> kRollo = {"Rollo NORMAN, born 9,", "died 17 Dec 96 in Saint Denis"};
const std::vector<std::string> kPoppa = {"born 3 Mar 9 in Aix la Chapelle", "died 96"};
const std::vector<std::string> kWilliam = {"born 28 Aug 742 in Rouen, Normandy", "died 933"};
const std::vector<std::string> kSprota = {"Sprota BRETON, born 742",
                                          "died 21 Nov 933 in Fecamp Abbey"};
const std::vector<std::string> kRichard = {"Richard NORMAN, born 933",
                                           "died 9 Oct 96 in Rouen, Normandy"};
const std::vector<std::string> kGunnor = {"Gunnor ARFAST", "born 17 Dec 12345"};
// The parents' lines of a group sheet show their dates without places.
const std::vector<std::string> kSheetParents = {"Rollo NORMAN, born 9,", "died 17 Dec 96,",
                                                "born 3 Mar 9,", "died 96"};
const std::vector<std::string> kFirstMarriage = {"married 12 Jun 96 in Saint Denis"};
const std::vector<std::string> kSecondMarriage = {"married 742 in Fecamp Abbey"};
const std::vector<std::string> kThirdMarriage = {"married 2 Feb 9 in Aix la Chapelle"};
// William's burial in an entry's list of events and in a relationship report's.
const std::vector<std::string> kListedBurial = {"Burial, on 2 Apr 933, at Fecamp Abbey"};
const std::vector<std::string> kBurial = {"Burial on 2 Apr 933 at Fecamp Abbey"};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> joined;
    for (const std::vector<std::string>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// A report run: the free group sheet of Base (kind 0), or on the relationship work file of the
// kind the relationship report of Setup, or the register when there is none; Keys answer its
// questions.
struct FormRun {
    std::int16_t Kind;
    std::int16_t Base;
    int Up;
    int Down;
    const char* Setup;
    std::vector<int> Keys;
};

struct FlowingCase {
    const char* Name;
    FormRun Run;
    // Texts the report holds, read across its line breaks and in either letter case.
    std::vector<std::string> Holds;
};

TEST_F(FlowingForms, EveryDateAndPlaceComesOutWhole) {
    const FlowingCase cases[] = {
        {"ancestors, free format",
         {1, 3, 1, 0, "ARPT", {'2'}},
         Joined({kWilliam, kRollo, kPoppa, kFirstMarriage})},
        {"descendants, free format",
         {2, 1, 0, 2, "DRPT", {'2', '1', '2'}},
         Joined({kRollo, kPoppa, kFirstMarriage, kWilliam, kBurial, kSprota, kSecondMarriage,
                 kRichard, kGunnor, kThirdMarriage})},
        {"relatives, free format",
         {3, 3, 1, 1, "RRPT", {'2', '1', '2'}},
         Joined({kWilliam, kSecondMarriage, kRichard, kRollo, kFirstMarriage, kPoppa})},
        {"ancestor register",
         {1, 5, 2, 0, nullptr, {}},
         Joined({kRichard, kWilliam, kListedBurial, kSprota, kSecondMarriage, kRollo, kPoppa,
                 kFirstMarriage})},
        {"descendant register",
         {2, 1, 0, 2, nullptr, {}},
         Joined({kRollo, kPoppa, kFirstMarriage, kWilliam, kListedBurial, kSprota, kSecondMarriage,
                 kRichard, kGunnor, kThirdMarriage})},
        {"relatives register",
         {3, 3, 1, 1, nullptr, {'3'}},
         Joined({kWilliam, kListedBurial, kSprota, kSecondMarriage, kRichard, kRollo, kPoppa,
                 kFirstMarriage})},
        {"free group sheet",
         {0, 3, 0, 0, nullptr, {}},
         Joined({kWilliam, kListedBurial, kSheetParents, kSprota, kSecondMarriage, kRichard,
                 kThirdMarriage})},
        {"free group sheet of a spouse born in a year of five digits",
         {0, 5, 0, 0, nullptr, {}},
         Joined({kRichard, kGunnor, kThirdMarriage})},
    };
    // A month followed by anything but its year, a word run into a number or a doubled comma is a
    // date or place that the next item fell into.
    const std::regex brokenDate("\\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [^0-9]");
    const std::regex runTogether("[A-Za-z][0-9]|[0-9][A-Za-z]");
    for (const FlowingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const FormRun& run = c.Run;
        for (const int key : run.Keys)
            Ui().Answer(key);
        std::string report;
        if (run.Kind == 0) {
            report = PrintFreeGroupSheet(run.Base);
        } else {
            ASSERT_TRUE(BuildRelationshipWorkFile(run.Kind, run.Base, run.Up, run.Down));
            state().MainWindow.RelationshipKind = run.Kind;
            report = run.Setup != nullptr ? PrintRelationshipReport(run.Setup) : PrintRegister();
        }
        EXPECT_TRUE(Ui().AllAnswersUsed());
        const std::string flowed = Flowed(report);
        const std::string lower = Lower(flowed);
        for (const std::string& text : c.Holds)
            EXPECT_NE(lower.find(Lower(text)), std::string::npos) << text << "\n" << report;
        EXPECT_FALSE(std::regex_search(flowed, brokenDate)) << report;
        EXPECT_FALSE(std::regex_search(flowed, runTogether)) << report;
        EXPECT_EQ(flowed.find(",,"), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace jqv::testing
