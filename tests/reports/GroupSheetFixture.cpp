/*
 * Supplies the family file that the group sheet tests print from, and the steps they share around
 * a print run. SetUp builds that file before each test. SetOptions then changes a setup in the
 * report definition file and Select marks persons in the shared state, so both belong before
 * Print, which runs the setup named by its code and hands back the report's text. The person ids
 * passed to Select are positions in the family file built here.
 */
#include "reports/GroupSheetFixture.h"

#include <algorithm>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportIndexFixture.h"
#include "reports/GroupSheetProgram.h"

namespace jqv::testing {

// A person's id is the position in Persons counted from 1, so Tom, the third entry, is the 3 in
// FirstSpouse and in Children. Spouse 0 means that no person is recorded on that side. Inserting
// or moving a person shifts the later ids, and with them the numbers in Families, the ids that
// tests select and the expected report texts; append new persons at the end. Each call returns a
// fresh value, so a test may alter its copy and build that instead.
TestFamilyFile GroupSheetFamilyFile() {
    // Designated initialisers must follow the order in which the members are declared, and a
    // member left out keeps its default, as Carl's missing death year does.
    return {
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
                     .DeathYear = 9999},
                    {.Surname = "SMITH",
                     .GivenNames = "Tom",
                     .Sex = 'M',
                     .BirthYear = 1880,
                     .BirthMonthDay = 412,
                     .DeathYear = 1950,
                     .BirthPlace = "Salem",
                     .DeathPlace = "Lowell",
                     .Notes = "Ran the mill for forty years.",
                     .Events = {{.Code = "VOYAGE", .Year = 1901, .Place = "Atlantic"}},
                     .Addresses = {{.Line1 = "12 Mill Road",
                                    .City = "Lowell",
                                    .FromYear = 1950,
                                    .State = "MA",
                                    .Postal = "01850"},
                                   {.Line1 = "3 Elm Street",
                                    .City = "Salem",
                                    .FromYear = 1980,
                                    .State = "MA",
                                    .PhoneArea = 978,
                                    .PhoneExchange = 555,
                                    .PhoneLine = 1234},
                                   {.Line1 = "Harbour Lane", .City = "Salem"}},
                     .LifeRecords = {{.Kind = 7,
                                      .Date1Year = 1896,
                                      .Date2Year = 1900,
                                      .Text1 = "College",
                                      .Text2 = "Law",
                                      .Text4 = "BA",
                                      .Addresses = {{.Line1 = "1 College Way",
                                                     .City = "Boston",
                                                     .FromYear = 1896}}}}},
                    {.Surname = "GREEN",
                     .GivenNames = "Ann",
                     .Sex = 'F',
                     .BirthYear = 1885,
                     .DeathYear = 1960},
                    {.Surname = "SMITH", .GivenNames = "Carl", .Sex = 'M', .BirthYear = 1906},
                    {.Surname = "SMITH",
                     .GivenNames = "Eve",
                     .Sex = 'F',
                     .BirthYear = 1908,
                     .QualifierBits = 0x01},
                    {.Surname = "SMITH",
                     .GivenNames = "Joan",
                     .Sex = 'F',
                     .BirthYear = 1910,
                     .DeathYear = 1990},
                    {.Surname = "BLACK", .GivenNames = "Paul", .Sex = 'M', .BirthYear = 1905},
                    {.Surname = "BLACK", .GivenNames = "Rose", .Sex = 'F', .BirthYear = 1935},
                    {.Surname = "SMITH", .GivenNames = "Lucy", .Sex = 'F', .BirthYear = 1940},
                    {.Surname = "SMITH", .GivenNames = "Ivan", .Sex = 'M', .BirthYear = 1931}},
        .Families = {
            {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1878, .Children = {3}},
            {.FirstSpouse = 3,
             .SecondSpouse = 4,
             .MarriageYear = 1905,
             .MarriagePlace = "Salem",
             .Notes = "Married in the old church.",
             .Children = {5, 6, 7},
             .Addresses =
                 {{.Line1 = "7 Harbour Street", .City = "Salem", .FromYear = 1965, .State = "MA"}}},
            {.FirstSpouse = 3, .SecondSpouse = 0, .MarriageYear = 1961},
            {.FirstSpouse = 8,
             .SecondSpouse = 7,
             .MarriageYear = 1932,
             .MarriagePlace = "Boston",
             .Children = {9}},
            {.FirstSpouse = 0, .SecondSpouse = 7, .Children = {10}, .NoRecord = true},
            {.FirstSpouse = 5, .SecondSpouse = 0, .MarriageYear = 1930, .Children = {11}}}};
}

// The base fixture goes first, then the family file is built. If building fails, the fatal
// assertion keeps the test body from running on a file that is not there.
void GroupSheetRun::SetUp() {
    ReportsRun::SetUp();
    ASSERT_TRUE(BuildFamilyFile(GroupSheetFamilyFile()));
}

// Options that are not listed keep their entries. A listed one loses its old entry and goes to the
// end of the list, so when a key comes twice in one call, say NMCH 12 and then NMCH 4, only the 4
// remains.
void GroupSheetRun::SetOptions(const std::string& code,
                               const std::vector<std::pair<std::string, std::int16_t>>& options) {
    EditReportDefinition(code, [&](RdfReport& report) {
        for (const auto& [option, value] : options) {
            const std::string key = Fit(option, 4);
            // Old entries go before the new one is added; in the other order the erase would take
            // the new entry too. An entry is matched by its first four characters alone, whatever
            // value follows them.
            std::erase_if(report.Options,
                          [&](const std::string& entry) { return entry.substr(0, 4) == key; });
            report.Options.push_back(MakeRdfOption(option, value));
        }
    });
}

void GroupSheetRun::Select(const std::vector<std::int16_t>& persons) {
    SelectionState& selection = state().Selection;
    // One flag more than there are persons, because ids start at 1 and slot 0 stays unused: 11
    // persons give 12 flags, for ids 1 to 11. The size comes from the standard family file, so a
    // test that builds a larger one has to fill the flags itself. Assigning also clears an earlier
    // selection.
    selection.SelectionFlags.assign(GroupSheetFamilyFile().Persons.size() + 1, 0);
    for (const std::int16_t id : persons)
        selection.SelectionFlags[static_cast<std::size_t>(id)] = 1;
    // This counts the ids passed in, not the flags set, so pass each id once; an empty list
    // selects nobody.
    selection.SelectedCount = static_cast<std::int32_t>(persons.size());
}

// The answers to the run's questions must be queued before this call, in the order they are asked.
// The text comes back as a string of its own, so a test can hold one run's output while it prints
// another.
std::string GroupSheetRun::Print(const char* code) {
    state().Programs.ReportSetupCode = code;
    RunGroupReportProgram(ProgramPhase::Print);
    return ReadFile(kReportFile);
}

}  // namespace jqv::testing
