#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkBuilder.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/ReportsFixture.h"
#include "store/FamilyFileBuilder.h"
#include "support/Golden.h"

namespace jqv::testing {
namespace {

class RelationshipReport : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        // Grandparents John and Mary, parents Tom and Ann, the base Bob; Bob's wife Sue and
        // their children Carl and Dora (her father link not natural, her death year unknown);
        // Bob's second marriage has no partner. John's death ends his marriage.
        ASSERT_TRUE(BuildFamilyFile(
            {.Persons = {{.Surname = "SMITH",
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
                 {.FirstSpouse = 5, .SecondSpouse = 0, .MarriageYear = 1970}}}));
        for (int kind = 1; kind <= 3; ++kind)
            state().Setups.FileNameTable[4 + kind] =
                Fit("TEST.RW" + std::to_string(kind), kFileNameWidth);
    }
    void Build(std::int16_t kind, std::int16_t base, int up, int down) {
        RelWorkHeader& h = state().RelationshipWork.WorkHeader;
        h.AncestorMaxGL = static_cast<std::int16_t>(up);
        h.DescendantMaxGL = static_cast<std::int16_t>(down);
        h.Options = 0x40;  // not-natural children too
        RWRKBuild(kind, base);
        ASSERT_EQ(state().LastStatus, -1);
    }
    std::string Print(const char* code) {
        state().Programs.ReportSetupCode = code;
        LoadReportDefinitions(code);
        RunRelationshipReportProgram("PRINT");
        return ReadFile(kReportFile);
    }
};

TEST_F(RelationshipReport, AncestorsInFixedColumns) {
    Build(1, 5, 2, 0);
    Ui().Answer('1');
    ExpectGolden("reports/ARPT-fixed.txt", Print("ARPT"));
}

TEST_F(RelationshipReport, DescendantsIndentedInFreeFormat) {
    Build(2, 1, 0, 3);
    Ui().Answer('2');
    Ui().Answer('1');
    Ui().Answer('2');
    ExpectGolden("reports/DRPT-free.txt", Print("DRPT"));
}

TEST_F(RelationshipReport, RelativesOnATimeLine) {
    Build(3, 5, 2, 2);
    Ui().Answer('1');
    Ui().Answer('3');
    Ui().AnswerGetData({"1900", "1900"});
    Ui().AnswerGetData({"1800", "2000"});
    ExpectGolden("reports/RRPT-timeline.txt", Print("RRPT"));
}

}  // namespace
}  // namespace jqv::testing
