// Every GEDCOM file of the tests, through each dialect: imported with its own tag column, exported
// in the dialect, the export imported into a new family file and exported again. The second
// import lists and skips nothing and the second export is the first byte for byte; a dialect-1
// export is sound in structure as well. The files are those of the fixtures' folder as it stands,
// so a file added there is covered too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "core/SharedState.h"
#include "exchange/GedcomExportEnvironment.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomStructure.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/GedcomStamp.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using testing::ExportAnswers;
using testing::WithoutDateAndFile;

struct FixtureCase {
    std::string File;  // below tests/fixtures
    int Column = 1;
    int LineForm = 0;  // column 5 without a dialect in the header
};

// The files whose header names no dialect, written in the lines of another than GEDCOM 5.5.
struct Undeclared {
    const char* File;
    int Column;
    int LineForm;
};
constexpr Undeclared kUndeclared[] = {{"gedcom/RECORDS2.GED", 2, 0},
                                      {"gedcom/RECORDS3.GED", 3, 0},
                                      {"gedcom/RECORDS4.GED", 4, 0},
                                      {"gedcom/RECORDS5.GED", 5, 4},
                                      {"gedcom/old-desktop-quality-column2.ged", 2, 0}};

// The dialect a file's header names by its identifier; 1 (GEDCOM 5.5, as other programs write
// it) for none.
int DeclaredColumn(const std::string& bytes) {
    const std::string head = bytes.substr(0, 2000);
    const std::pair<const char*, int> identifiers[] = {
        {"LDSV55", 1}, {"PAFV21", 2}, {"PAFV20", 3}, {"JQVV1", 4}, {"JQVV2", 5}};
    for (const auto& [identifier, column] : identifiers)
        if (head.find(identifier) != std::string::npos) return column;
    return 1;
}

std::vector<FixtureCase> EveryGedcomFixture() {
    const std::filesystem::path root(JQV_FIXTURE_DIR);
    std::vector<FixtureCase> cases;
    for (const char* folder : {"gedcom", "jqvrun"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            std::string extension = entry.path().extension().string();
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (extension != ".ged") continue;
            FixtureCase c;
            c.File = std::string(folder) + "/" + entry.path().filename().string();
            c.Column = DeclaredColumn(testing::GedcomFixture("../" + c.File));
            for (const Undeclared& u : kUndeclared) {
                if (c.File != u.File) continue;
                c.Column = u.Column;
                c.LineForm = u.LineForm;
            }
            cases.push_back(c);
        }
    }
    std::sort(cases.begin(), cases.end(),
              [](const FixtureCase& a, const FixtureCase& b) { return a.File < b.File; });
    return cases;
}

void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.File << " in column " << c.Column;
}

// The faults of our dialect-1 export that stay: an address of a person or a family stands
// under the record (the 5.5.1 grammar has it only inside a residence event, where neither
// our import nor Gramps' reading of our files takes it); the time of a birth or a death under
// its date (the 5.5.1 grammar has no time of an event at all); the two majors of an education
// record as two TYPE lines (the grammar allows one, which cannot hold both).
bool RemainingFault(const std::string& fault) {
    for (const char* kept : {"ADDR is not a sub-item of INDI", "ADDR is not a sub-item of FAM",
                             "TIME is not a sub-item of DATE", "EDUC has 2 TYPEs - maximum is 1"})
        if (fault.find(kept) != std::string::npos) return true;
    return false;
}

class RoundTripTest : public testing::GedcomExportEnvironment,
                      public ::testing::WithParamInterface<FixtureCase> {
protected:
    // The faults the GEDCOM 5.5.1 grammar finds in a dialect-1 export, one a line; none when the
    // grammar checker is not installed.
    std::vector<std::string> GrammarFaults(const std::string& bytes) {
        std::vector<std::string> faults;
#ifdef JQV_GEDCOM_GRAMMAR_CHECK
        WriteFile("CHECKED.GED", bytes);
        const std::string command = std::string(JQV_GEDCOM_GRAMMAR_CHECK) + " '" +
                                    (Folder() / "CHECKED.GED").string() + "' >'" +
                                    (Folder() / "FAULTS.TXT").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::istringstream lines(ReadFile("FAULTS.TXT"));
        for (std::string line; std::getline(lines, line);)
            faults.push_back(line);
#else
        static_cast<void>(bytes);
#endif
        return faults;
    }

    // The lines the import added to the listing since it held before lines.
    std::vector<std::string> ListedSince(std::size_t before) {
        const std::vector<std::string>& listed = Report().Lines;
        return {listed.begin() + static_cast<std::ptrdiff_t>(std::min(before, listed.size())),
                listed.end()};
    }
};

TEST_P(RoundTripTest, EveryDialectGivesItsFirstExportBackThroughAnImport) {
    const FixtureCase& c = GetParam();
    const std::string fixture = testing::GedcomFixture("../" + c.File);
    ASSERT_FALSE(fixture.empty()) << c.File;
    for (int dialect = 1; dialect <= 5; ++dialect) {
        SCOPED_TRACE("dialect " + std::to_string(dialect));
        // Characters that the code page has no place for are told of once the import ends.
        Ui().AnswerEachTime("GDCMM070", 13);
        ImportIntoNewFile({}, fixture, c.Column, c.LineForm);
        ExportAnswers answers;
        answers.Column = dialect;
        answers.LineForm = 4;  // column 5 keeps its own line form
        std::filesystem::remove(Folder() / answers.File);
        const std::string first = Export(answers);
        ASSERT_FALSE(first.empty());
        if (dialect == 1) {
            EXPECT_EQ(testing::GedcomStructureFaults(first), std::vector<std::string>{})
                << testing::Visible(first);
            std::vector<std::string> faults = GrammarFaults(first);
            std::erase_if(faults, RemainingFault);
            EXPECT_EQ(faults, std::vector<std::string>{}) << testing::Visible(first);
        }
        const std::size_t listedBefore = Report().Lines.size();
        ImportIntoNewFile({}, first, dialect);
        EXPECT_EQ(ListedSince(listedBefore), std::vector<std::string>{}) << testing::Visible(first);
        EXPECT_EQ(state().RunResult.SkippedCount, 0);
        std::filesystem::remove(Folder() / answers.File);
        EXPECT_EQ(WithoutDateAndFile(Export(answers)), WithoutDateAndFile(first));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, RoundTripTest, ::testing::ValuesIn(EveryGedcomFixture()),
                         [](const ::testing::TestParamInfo<FixtureCase>& info) {
                             std::string name;
                             for (const char ch : info.param.File)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// What the family file holds of the values the dialects once changed on their way out or in.
struct HeldValues {
    std::string Surname;
    std::string GivenNames;
    std::string Note;
    std::int16_t OccupationFrom = 0;
    std::int16_t OccupationFromMonthDay = 0;
    std::int16_t OccupationUntil = 0;
    std::string MarriedStatus;     // of the family without date or place
    std::string ParentsStatus;     // of the family held for its child
    std::int16_t DivorceYear = 0;  // of the divorce of unknown date
    std::string DivorceStatus;
    bool operator==(const HeldValues&) const = default;
};

void PrintTo(const HeldValues& v, std::ostream* out) {
    *out << "[" << v.Surname << "|" << v.GivenNames << "|" << v.Note << "|" << v.OccupationFrom
         << "/" << v.OccupationFromMonthDay << "-" << v.OccupationUntil << "|" << v.MarriedStatus
         << "|" << v.ParentsStatus << "|" << v.DivorceYear << " " << v.DivorceStatus << "]";
}

// The family file of the values: Flanna and Owen married without date or place, Adam and Eve
// held as the parents of Carl, Flanna and Sean divorced at an unknown date.
testing::TestFamilyFile ValuesFamily() {
    const std::string note =
        "   INDENTED BY THREE BLANKS, THEN A RUN     OF FIVE, AND A WORD "
        "LONGER THAN A LINE: " +
        std::string(90, 'W') + " AND ITS END.";
    return {.Persons = {{.Surname = "SMITH, JR",
                         .GivenNames = "FLANNA   (FLANN)",
                         .Sex = 'F',
                         .Notes = note,
                         .LifeRecords = {{.Kind = kOccupationType,
                                          .Date1Year = 1789,
                                          .Date1MonthDay = 430,
                                          .Text1 = "Weaver"}}},
                        {.Surname = "KANE", .GivenNames = "OWEN", .Sex = 'M'},
                        {.Surname = "LORD", .GivenNames = "CARL", .Sex = 'M'},
                        {.Surname = "LORD", .GivenNames = "ADAM", .Sex = 'M'},
                        {.Surname = "LADY", .GivenNames = "EVE", .Sex = 'F'},
                        {.Surname = "BYRNE", .GivenNames = "SEAN", .Sex = 'M'}},
            .Families = {{.FirstSpouse = 2, .SecondSpouse = 1, .Status = "Married"},
                         {.FirstSpouse = 4,
                          .SecondSpouse = 5,
                          .Status = std::string(kGedcomParentRecordStatus),
                          .Children = {3}},
                         {.FirstSpouse = 6,
                          .SecondSpouse = 1,
                          .MarriageYear = 1950,
                          .Status = "Married",
                          .EndYear = 9999,
                          .EndStatus = std::string(kGedcomDivorcedStatus)}}};
}

HeldValues ReadHeldValues() {
    HeldValues v;
    v.Note = testing::StoredNote(1);
    StoreState& store = Store();
    OpenFamilyFile(FamilyFileMode::Read);
    const auto person = [&](int id) {
        EXPECT_TRUE(ReadPersonRecord(static_cast<RecordNumber>(id)));
        return store.CurrentPerson;
    };
    const auto firstFamily = [&](int id) {
        EXPECT_TRUE(ReadMiscRecord(person(id).FirstFamily));
        return store.CurrentFamily;
    };
    const PersonRecord flanna = person(1);
    v.Surname = RTrim(flanna.Surname);
    v.GivenNames = RTrim(flanna.GivenNames);
    if (ReadMiscRecord(flanna.OccupationHead)) {
        v.OccupationFrom = store.CurrentMiscItem.Date1Year;
        v.OccupationFromMonthDay = store.CurrentMiscItem.Date1MonthDay;
        v.OccupationUntil = store.CurrentMiscItem.Date2Year;
    }
    v.MarriedStatus = RTrim(firstFamily(2).Status);
    v.ParentsStatus = RTrim(firstFamily(4).Status);
    const FamilyRecord divorce = firstFamily(6);
    v.DivorceYear = divorce.EndYear;
    v.DivorceStatus = RTrim(divorce.EndStatus);
    CloseFamilyFile();
    return v;
}

using ValuesTest = testing::GedcomExportEnvironment;

TEST_F(ValuesTest, NamesNotesDatesAndMarriagesComeBackAsTheFamilyFileHoldsThem) {
    for (int dialect = 1; dialect <= 5; ++dialect) {
        SCOPED_TRACE("dialect " + std::to_string(dialect));
        testing::UseFamilyFileNames("TEST");
        Build(ValuesFamily());
        const HeldValues held = ReadHeldValues();
        ASSERT_EQ(held.GivenNames, "FLANNA   (FLANN)");
        const std::string bytes = ExportInColumn(dialect);
        ImportIntoNewFile({}, bytes, dialect);
        EXPECT_EQ(ReadHeldValues(), held) << testing::Visible(bytes);
    }
}

// The father and the mother of each child, as the family file links them.
std::vector<std::pair<RecordNumber, RecordNumber>> ParentsOf(const std::vector<int>& children) {
    std::vector<std::pair<RecordNumber, RecordNumber>> parents;
    OpenFamilyFile(FamilyFileMode::Read);
    for (const int id : children) {
        EXPECT_TRUE(ReadPersonRecord(static_cast<RecordNumber>(id)));
        parents.emplace_back(Store().CurrentPerson.Father, Store().CurrentPerson.Mother);
    }
    CloseFamilyFile();
    return parents;
}

// A spouse's sex decides the role only where it is known: a husband of no sex beside a wife, a
// wife of no sex beside a husband, two spouses of no sex and a father of no sex alone each keep
// their children's ties, in every dialect, and the export of the import is the first export.
TEST_F(ValuesTest, SpousesOfNoKnownSexKeepTheirChildrensTies) {
    const testing::TestFamilyFile layout = {
        .Persons = {{.Surname = "ROE", .GivenNames = "SAM"},
                    {.Surname = "ROE", .GivenNames = "ANN", .Sex = 'F'},
                    {.Surname = "ROE", .GivenNames = "KIM", .Sex = 'M'},
                    {.Surname = "DOE", .GivenNames = "JON", .Sex = 'M'},
                    {.Surname = "DOE", .GivenNames = "LEE"},
                    {.Surname = "DOE", .GivenNames = "BO", .Sex = 'F'},
                    {.Surname = "FOX", .GivenNames = "AL"},
                    {.Surname = "FOX", .GivenNames = "JO"},
                    {.Surname = "FOX", .GivenNames = "CY", .Sex = 'M'},
                    {.Surname = "GIL", .GivenNames = "GUS"},
                    {.Surname = "GIL", .GivenNames = "TED", .Sex = 'M'}},
        .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Status = "Married", .Children = {3}},
                     {.FirstSpouse = 4, .SecondSpouse = 5, .Status = "Married", .Children = {6}},
                     {.FirstSpouse = 7, .SecondSpouse = 8, .Status = "Married", .Children = {9}},
                     {.FirstSpouse = 10, .Status = "Married", .Children = {11}}}};
    const std::vector<int> children = {3, 6, 9, 11};
    for (int dialect = 1; dialect <= 5; ++dialect) {
        SCOPED_TRACE("dialect " + std::to_string(dialect));
        testing::UseFamilyFileNames("TEST");
        Build(layout);
        const auto parents = ParentsOf(children);
        ASSERT_EQ(parents[0], std::make_pair(RecordNumber{1}, RecordNumber{2}));
        const std::string first = ExportInColumn(dialect);
        ImportIntoNewFile({}, first, dialect);
        EXPECT_EQ(ParentsOf(children), parents) << testing::Visible(first);
        EXPECT_EQ(WithoutDateAndFile(ExportInColumn(dialect)), WithoutDateAndFile(first));
    }
}

}  // namespace
}  // namespace jqv
