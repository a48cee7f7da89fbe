/*
 * These functions prepare the state, family files and checks that the report tests share. SetUp
 * brings the environment, the clock, the definition files and the printer setups to a fixed start
 * and sends output to a file, so that report texts can be compared as a whole. The family makers
 * return plain layouts in which persons are named by their position counted from 1; a test stores
 * such a layout before BuildRelationshipWorkFile derives a work file from a base person. The
 * Ahnentafel helpers give the expected numbers for one of these layouts and look for long numbers
 * in a text that were not expected.
 */
#include "reports/ReportsFixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

// The order matters: the definition files are copied and the printer setups loaded before the page
// is changed, and the output destination is set last. A derived fixture that overrides this has to
// call it before it builds a family file or changes options.
void ReportsRun::SetUp() {
    TestEnvironment::SetUp();
    // Anything a report takes from the clock has to be the same in every run, or the comparison
    // with a checked text would fail.
    FixClock(ClockReading{2024, 3, 9, 14, 5, 30});
    LoadStoreDefinitions(RuntimeFolder());
    // Each test works on copies in the current folder. Overwriting is needed because copy_file
    // reports an error when the target exists, and it also drops changes made to a copy left by an
    // earlier test.
    for (const char* name : {"JQVRPTS.RDF", "JQVPRINT.PDF"}) {
        std::filesystem::copy_file(RuntimeFolder() / name, std::filesystem::current_path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ReadReportsSection();
    LoadStartupPrinterSetups();
    // This changes the current setup and the list in place, so it has to come after they are
    // loaded; a later load could bring other measures back.
    UseCheckedLetterPage();
    LoadReportDefinitions("INITIAL");
    SetMeasuringSamples();
    InitDateFormats(0, 0);
    SharedState& s = state();
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit(kReportFile, 14);
}

// Page breaks and column widths in the checked texts depend on these six measures. The other
// fields of the setup stay as they were loaded.
void UseCheckedLetterPage() {
    ReportState& r = Reports();
    const auto letter = [](PrinterSetup& page) {
        page.FormWidth = 850;
        page.FormLength = 1100;
        page.TopMargin = 75;
        page.BottomMargin = 50;
        page.InsideMargin = 70;
        page.OutsideMargin = 50;
    };
    letter(r.CurrentPrinterSetup);
    // The list's entry too, so that a dialog that chooses the setup again finds the same page.
    const std::int16_t slot = FindPrinterSetupSlot(r.CurrentPrinterSetup.SetupName);
    // The slot is used directly as an index, so zero, negative and too large results are passed
    // over. In that case only the current setup gets the page.
    if (slot > 0 && static_cast<std::size_t>(slot) < r.PrinterSetups.size())
        letter(r.PrinterSetups[static_cast<std::size_t>(slot)]);
}

// Flags are indexed by person number, so the vector has one entry more than there are persons and
// entry 0 stays off: a count of 3 gives 0, 1, 1, 1. The count must not be negative, since -1 would
// leave no entry 0 to clear.
void SelectFirstPersons(int count) {
    SelectionState& sel = state().Selection;
    sel.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    sel.SelectionFlags[0] = 0;
    sel.SelectedCount = count;
    sel.SelectedPrimaryCount = count;
}

// The text must stand within a single line; a phrase that wraps to the next one is not found.
bool PageHolds(const FixedPrintDevice::Page& page, const std::string& text) {
    for (const std::string& line : page) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// William and Elizabeth (11, 12) are the parents of Mary (2), Jane (10) and Robert (18). Bob (5)
// therefore reaches them through both his father Tom and his mother Ann. Robert's wife Edith (17)
// is Mary's daughter, so Grace and Harry descend from William both through Robert and through Mary
// and Edith.
TestFamilyFile RelationshipFamilyFile() {
    // Families name persons by position, and tests change entries by index: Persons[2] is Tom,
    // number 3, and Families[3] is Bob's second marriage, which has no second spouse. Add new
    // persons and families at the end, since an insertion would shift these numbers and the IDs in
    // the checked texts.
    return {
        .Persons =
            {// 1 to 8: the base's father's line and the base's own family
             {.Surname = "SMITH",
              .GivenNames = "John",
              .Sex = 'M',
              .BirthYear = 1850,
              .BirthMonthDay = 412,
              .DeathYear = 1900,
              .DeathMonthDay = 1103,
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
              .DeathYear = 1950,
              .Events = {{.Code = "BAPTISM", .Year = 1880, .MonthDay = 502}}},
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
              .Events =
                  {{.Code = "VOYAGE", .Year = 1930, .Place = "Atlantic", .Notes = "By steamer."}}},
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
              .QualifierBits = 0x01},
             // 9 to 16: the base's mother's parents and the great-grandparents
             {.Surname = "GREEN",
              .GivenNames = "George",
              .Sex = 'M',
              .BirthYear = 1855,
              .DeathYear = 1925},
             {.Surname = "BROWN",
              .GivenNames = "Jane",
              .Sex = 'F',
              .BirthYear = 1860,
              .DeathYear = 1930,
              .BirthPlace = "Concord"},
             {.Surname = "BROWN",
              .GivenNames = "William",
              .Sex = 'M',
              .BirthYear = 1825,
              .DeathYear = 1890},
             {.Surname = "KING",
              .GivenNames = "Elizabeth",
              .Sex = 'F',
              .BirthYear = 1830,
              .DeathYear = 1895},
             {.Surname = "SMITH",
              .GivenNames = "Henry",
              .Sex = 'M',
              .BirthYear = 1820,
              .DeathYear = 1880},
             {.Surname = "HALL",
              .GivenNames = "Martha",
              .Sex = 'F',
              .BirthYear = 1825,
              .DeathYear = 1885},
             {.Surname = "GREEN",
              .GivenNames = "Peter",
              .Sex = 'M',
              .BirthYear = 1825,
              .DeathYear = 1870},
             {.Surname = "ROSE",
              .GivenNames = "Lucy",
              .Sex = 'F',
              .BirthYear = 1828,
              .DeathYear = 1890},
             // 17 to 20: the father's sister, her husband (her mother's brother)
             // and their children, the base's first cousins
             {.Surname = "SMITH",
              .GivenNames = "Edith",
              .Sex = 'F',
              .BirthYear = 1883,
              .DeathYear = 1940},
             {.Surname = "BROWN",
              .GivenNames = "Robert",
              .Sex = 'M',
              .BirthYear = 1862,
              .DeathYear = 1930},
             {.Surname = "BROWN",
              .GivenNames = "Grace",
              .Sex = 'F',
              .BirthYear = 1908,
              .DeathYear = 1990},
             {.Surname = "BROWN",
              .GivenNames = "Harry",
              .Sex = 'M',
              .BirthYear = 1912,
              .DeathYear = 1970}},
        .Families = {
            {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1878, .Children = {3, 17}},
            {.FirstSpouse = 3,
             .SecondSpouse = 4,
             .MarriageYear = 1905,
             .MarriagePlace = "Salem",
             .Children = {5},
             .EndYear = 1945},
            {.FirstSpouse = 5, .SecondSpouse = 6, .MarriageYear = 1935, .Children = {7, 8}},
            {.FirstSpouse = 5, .SecondSpouse = 0, .MarriageYear = 1970},
            {.FirstSpouse = 9, .SecondSpouse = 10, .MarriageYear = 1882, .Children = {4}},
            {.FirstSpouse = 11, .SecondSpouse = 12, .MarriageYear = 1852, .Children = {2, 10, 18}},
            {.FirstSpouse = 13, .SecondSpouse = 14, .MarriageYear = 1848, .Children = {1}},
            {.FirstSpouse = 15, .SecondSpouse = 16, .MarriageYear = 1850, .Children = {9}},
            {.FirstSpouse = 18,
             .SecondSpouse = 17,
             .MarriageYear = 1905,
             .Notes = "Uncle and niece.",
             .Children = {19, 20}}}};
}

// The pedigree climbs through the fathers only. Generation g adds the father as person 2g and the
// mother as 2g + 1, so the file has 2 * generations + 1 persons; with 0 generations it holds the
// base alone and no family.
TestFamilyFile DeepPedigreeFamilyFile(int generations) {
    TestFamilyFile layout;
    layout.Persons.push_back(
        {.Surname = "LINE", .GivenNames = "Base", .Sex = 'M', .BirthYear = 1990});
    for (int g = 1; g <= generations; ++g) {
        // Generations lie 25 years apart: the first is born in 1965, the 79th in 15. From the 80th
        // on the year is negative.
        const auto born = static_cast<std::int16_t>(1990 - 25 * g);
        const std::string n = std::to_string(g);
        layout.Persons.push_back(
            {.Surname = "LINE", .GivenNames = "Father" + n, .Sex = 'M', .BirthYear = born});
        layout.Persons.push_back(
            {.Surname = "WIFE", .GivenNames = "Mother" + n, .Sex = 'F', .BirthYear = born});
        // The child is the father of the generation before, person 2g - 2, except that the first
        // couple has the base, person 1. For g = 3, persons 6 and 7 are the parents of person 4.
        layout.Families.push_back({.FirstSpouse = 2 * g,
                                   .SecondSpouse = 2 * g + 1,
                                   .Children = {g == 1 ? 1 : 2 * g - 2}});
    }
    return layout;
}

// Here the line climbs through a father in odd generations and a mother in even ones. The person
// who carries it on is 2g in either case and the spouse 2g + 1, a numbering
// AlternatingPedigreeNumbers relies on.
TestFamilyFile AlternatingPedigreeFamilyFile(int generations) {
    TestFamilyFile layout;
    layout.Persons.push_back(
        {.Surname = "LINE", .GivenNames = "Base", .Sex = 'M', .BirthYear = 1990});
    for (int g = 1; g <= generations; ++g) {
        const auto born = static_cast<std::int16_t>(1990 - 25 * g);
        const std::string n = std::to_string(g);
        const bool father = g % 2 == 1;
        layout.Persons.push_back({.Surname = "LINE",
                                  .GivenNames = "Line" + n,
                                  .Sex = father ? 'M' : 'F',
                                  .BirthYear = born});
        layout.Persons.push_back({.Surname = "WED",
                                  .GivenNames = "Spouse" + n,
                                  .Sex = father ? 'F' : 'M',
                                  .BirthYear = born});
        const int child = g == 1 ? 1 : 2 * g - 2;
        // The man is the first spouse whichever number he has. For g = 2 the line goes through the
        // mother, person 4, so the family has 5 as first spouse, 4 as second and 2 as child.
        layout.Families.push_back({.FirstSpouse = father ? 2 * g : 2 * g + 1,
                                   .SecondSpouse = father ? 2 * g + 1 : 2 * g,
                                   .Children = {child}});
    }
    return layout;
}

// The result is indexed by person number in the layout of AlternatingPedigreeFamilyFile; entry 0
// belongs to nobody and stays 0. The numbers gain one binary digit with each generation, so the
// type needs at least generations + 1 bits.
std::vector<AhnentafelBits> AlternatingPedigreeNumbers(int generations) {
    std::vector<AhnentafelBits> numbers(2 * static_cast<std::size_t>(generations) + 2, 0);
    numbers[1] = 1;
    AhnentafelBits line = 1;
    for (int g = 1; g <= generations; ++g) {
        // A father has twice his child's number and a mother one more. The line thus runs 1, 2, 5,
        // 10, 21.
        line = 2 * line + (g % 2 == 0 ? 1 : 0);
        numbers[2 * static_cast<std::size_t>(g)] = line;
        // Flipping the last bit gives the other parent of the same child: 3 beside 2, and 4 beside
        // 5.
        numbers[2 * static_cast<std::size_t>(g) + 1] = line ^ 1;
    }
    return numbers;
}

std::string ExactDigits(AhnentafelBits n) {
    std::string digits;
    // The remainders come lowest digit first, so each goes in front: 305 grows as 5, 05, 305.
    // Testing after the first pass makes 0 come out as one digit instead of an empty string.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

// Returns each offending number once, in the order of first appearance. Runs are compared whole,
// so with 1048576 allowed, 1048577 is reported, and so is 104857, a number that lost its last
// digit.
std::vector<std::string> UnexpectedNumbers(const std::string& text,
                                           const std::vector<std::string>& allowed) {
    std::vector<std::string> unexpected;
    for (std::size_t at = 0; at < text.size();) {
        // The cast is needed because isdigit is undefined for a negative char, which a byte above
        // 127 can be.
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string run = text.substr(at, end - at);
        // Runs of fewer than six digits, such as years, IDs and page numbers, are passed over. A
        // number printed with separators falls apart into short runs and is not noticed either.
        if (run.size() >= 6 && std::find(allowed.begin(), allowed.end(), run) == allowed.end() &&
            std::find(unexpected.begin(), unexpected.end(), run) == unexpected.end())
            unexpected.push_back(run);
        // Going on behind the run keeps its tail from being taken for a number of its own, as
        // 048577 out of 1048577.
        at = end;
    }
    return unexpected;
}

// The kind must be 1 to 3, since only those get a file name here, in table entries 5 to 7. The
// family file has to be built beforehand, and the names stay set for the report that is run next.
bool BuildRelationshipWorkFile(std::int16_t kind, std::int16_t base, int up, int down,
                               bool adoptions) {
    SharedState& s = state();
    for (int k = 1; k <= 3; ++k)
        s.Setups.FileNameTable[static_cast<std::size_t>(4 + k)] =
            Fit("TEST.RW" + std::to_string(k), kFileNameWidth);
    // A work file left by an earlier build would be replaced only after a question.
    std::filesystem::remove(std::filesystem::current_path() / ("TEST.RW" + std::to_string(kind)));
    // The generation limits and options reach the builder through this shared header, not as
    // arguments, so they must be set before the call. Each build sets all three, so none carries
    // over from the one before.
    RelWorkHeader& h = RelationshipWork().WorkHeader;
    h.AncestorMaxGL = static_cast<std::int16_t>(up);
    h.DescendantMaxGL = static_cast<std::int16_t>(down);
    h.Options = adoptions ? 0x40 : 0;  // not-natural children too
    RWRKBuild(kind, base);
    return s.LastStatus == -1;
}

}  // namespace jqv::testing
