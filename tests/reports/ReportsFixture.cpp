#include "reports/ReportsFixture.h"

#include <filesystem>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkBuilder.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

void ReportsRun::SetUp() {
    TestEnvironment::SetUp();
    FixClock(ClockReading{2024, 3, 9, 14, 5, 30});
    LoadStoreDefinitions(RuntimeFolder());
    for (const char* name : {"JQVRPTS.RDF", "JQVPRINT.PDF"}) {
        std::filesystem::copy_file(RuntimeFolder() / name, std::filesystem::current_path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ReadReportsSection();
    LoadStartupPrinterSetups();
    LoadReportDefinitions("INITIAL");
    SetMeasuringSamples();
    InitDateFormats(0, 0);
    SharedState& s = state();
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit(kReportFile, 14);
}

TestFamilyFile RelationshipFamilyFile() {
    return {.Persons = {{.Surname = "SMITH",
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
                 .EndYear = 1945,
                 .Children = {5}},
                {.FirstSpouse = 5, .SecondSpouse = 6, .MarriageYear = 1935, .Children = {7, 8}},
                {.FirstSpouse = 5, .SecondSpouse = 0, .MarriageYear = 1970}}};
}

bool BuildRelationshipWorkFile(std::int16_t kind, std::int16_t base, int up, int down) {
    SharedState& s = state();
    for (int k = 1; k <= 3; ++k)
        s.Setups.FileNameTable[static_cast<std::size_t>(4 + k)] =
            Fit("TEST.RW" + std::to_string(k), kFileNameWidth);
    RelWorkHeader& h = s.RelationshipWork.WorkHeader;
    h.AncestorMaxGL = static_cast<std::int16_t>(up);
    h.DescendantMaxGL = static_cast<std::int16_t>(down);
    h.Options = 0x40;  // not-natural children too
    RWRKBuild(kind, base);
    return s.LastStatus == -1;
}

}  // namespace jqv::testing
