#include "reports/RegisterFixture.h"

#include <algorithm>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportIndexFixture.h"
#include "reports/RegisterProgram.h"

namespace jqv::testing {

TestFamilyFile RegisterFamilyFile() {
    return {
        .Persons = {{.Surname = "KNOX",
                     .GivenNames = "Adam",
                     .Sex = 'M',
                     .BirthYear = 1800,
                     .BirthMonthDay = 315,
                     .DeathYear = 1870,
                     .BirthPlace = "Dover",
                     .Notes = "Kept the mill at Dover.",
                     .Addresses = {{.Line1 = "1 Mill Lane",
                                    .City = "Dover",
                                    .FromYear = 1830,
                                    .State = "NH",
                                    .Postal = "03820"}}},
                    {.Surname = "LANE",
                     .GivenNames = "Eva",
                     .Sex = 'F',
                     .BirthYear = 1805,
                     .DeathYear = 1880},
                    {.Surname = "KNOX",
                     .GivenNames = "Ben",
                     .Sex = 'M',
                     .BirthYear = 1826,
                     .DeathYear = 1890,
                     .Events = {{.Code = "BAPTISM", .Year = 1826, .MonthDay = 601}}},
                    {.Surname = "KNOX",
                     .GivenNames = "Cora",
                     .Sex = 'F',
                     .BirthYear = 1828,
                     .DeathYear = 1900},
                    {.Surname = "KNOX",
                     .GivenNames = "Dan",
                     .Sex = 'M',
                     .BirthYear = 1830,
                     .DeathYear = 1850},
                    {.Surname = "MOSS",
                     .GivenNames = "Fay",
                     .Sex = 'F',
                     .BirthYear = 1830,
                     .DeathYear = 1895},
                    {.Surname = "KNOX",
                     .GivenNames = "Gus",
                     .Sex = 'M',
                     .BirthYear = 1851,
                     .DeathYear = 1920,
                     .Addresses = {{.Line1 = "4 Bank Street",
                                    .City = "Concord",
                                    .FromYear = 1885,
                                    .State = "NH",
                                    .PhoneArea = 603,
                                    .PhoneExchange = 555,
                                    .PhoneLine = 12}},
                     .LifeRecords = {{.Kind = 7,
                                      .Date1Year = 1868,
                                      .Date2Year = 1872,
                                      .Text1 = "12",
                                      .Text2 = "Law",
                                      .Text4 = "BA",
                                      .Addresses = {{.Line1 = "1 College Way",
                                                     .City = "Hanover",
                                                     .FromYear = 1868}}}}},
                    {.Surname = "PIKE",
                     .GivenNames = "Hal",
                     .Sex = 'M',
                     .BirthYear = 1825,
                     .DeathYear = 1880},
                    {.Surname = "PIKE",
                     .GivenNames = "Ida",
                     .Sex = 'F',
                     .BirthYear = 1849,
                     .DeathYear = 1930},
                    {.Surname = "ROSS", .GivenNames = "Jed", .Sex = 'M', .BirthYear = 1828},
                    {.Surname = "MOSS", .GivenNames = "Kit", .Sex = 'F', .BirthYear = 1855},
                    {.Surname = "ROSS",
                     .GivenNames = "Lea",
                     .Sex = 'F',
                     .BirthYear = 1855,
                     .DeathYear = 1878},
                    {.Surname = "DUNN",
                     .GivenNames = "May",
                     .Sex = 'F',
                     .BirthYear = 1860,
                     .DeathYear = 1930},
                    {.Surname = "KNOX", .GivenNames = "Ned", .Sex = 'M', .BirthYear = 1882}},
        .Families = {{.FirstSpouse = 1,
                      .SecondSpouse = 2,
                      .MarriageYear = 1825,
                      .MarriagePlace = "Dover",
                      .Children = {3, 4, 5},
                      .Addresses = {{.Line1 = "Mill House", .City = "Dover", .FromYear = 1825}}},
                     {.FirstSpouse = 3, .SecondSpouse = 6, .MarriageYear = 1850, .Children = {7}},
                     {.FirstSpouse = 8,
                      .SecondSpouse = 4,
                      .MarriageYear = 1848,
                      .MarriagePlace = "Salem",
                      .Children = {9}},
                     {.FirstSpouse = 10, .SecondSpouse = 6, .Children = {11}, .NoRecord = true},
                     {.FirstSpouse = 7, .SecondSpouse = 12, .MarriageYear = 1875},
                     {.FirstSpouse = 7, .SecondSpouse = 13, .MarriageYear = 1880, .Children = {14}},
                     {.FirstSpouse = 7, .SecondSpouse = 0, .MarriageYear = 1890}}};
}

void RegisterRun::SetUp() {
    ReportsRun::SetUp();
    ASSERT_TRUE(BuildFamilyFile(RegisterFamilyFile()));
}

void RegisterRun::Build(std::int16_t kind, std::int16_t base, int up, int down, bool adoptions) {
    ASSERT_TRUE(BuildRelationshipWorkFile(kind, base, up, down, adoptions));
    state().MainWindow.RelationshipKind = kind;
}

void RegisterRun::SetOptions(const std::vector<std::pair<std::string, std::int16_t>>& options) {
    EditReportDefinition("REGR", [&](RdfReport& report) {
        for (const auto& [option, value] : options) {
            const std::string key = Fit(option, 4);
            std::erase_if(report.Options,
                          [&](const std::string& entry) { return entry.substr(0, 4) == key; });
            report.Options.push_back(MakeRdfOption(option, value));
        }
    });
}

std::string RegisterRun::Print() {
    SharedState& s = state();
    s.Programs.ReportSetupCode = "REGR";
    LoadReportDefinitions("REGR");
    RunRegisterReportProgram(ProgramPhase::Print);
    return ReadFile(kReportFile);
}

}  // namespace jqv::testing
