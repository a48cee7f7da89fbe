#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexGeneration.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reports/ListProgram.h"
#include "reports/ReportsFixture.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "support/Golden.h"

namespace jqv::testing {
namespace {

// Three SMITHs, two of them both John (their whole names repeat), born in the same year and
// month, one in the same year only; a BROWN and a SMYTHE, whose Soundex code is SMITH's.
TestFamilyFile IndexFamilyFile() {
    return {.Persons = {{.Surname = "SMITH",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1850,
                         .BirthMonthDay = 312,
                         .DeathYear = 1900,
                         .BirthPlace = "Boston"},
                        {.Surname = "BROWN",
                         .GivenNames = "Mary",
                         .Sex = 'F',
                         .BirthYear = 1855,
                         .BirthMonthDay = 101},
                        {.Surname = "SMITH",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1850,
                         .BirthMonthDay = 325},
                        {.Surname = "SMITH",
                         .GivenNames = "Tom",
                         .Sex = 'M',
                         .BirthYear = 1850,
                         .BirthMonthDay = 1107},
                        {.Surname = "SMYTHE", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1883}},
            .Families = {{.FirstSpouse = 1,
                          .SecondSpouse = 2,
                          .MarriageYear = 1878,
                          .MarriageMonthDay = 615,
                          .Children = {5}}}};
}

class IndexListing : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(IndexFamilyFile()));
        SelectionState& sel = state().Selection;
        sel.SelectionFlags.assign(6, 1);
        sel.SelectionFlags[0] = 0;
        sel.SelectedCount = 5;
        sel.SelectedPrimaryCount = 5;
    }
    void BuildIndex(const std::vector<KeyField>& fields, std::int16_t options = 0) {
        UseKeyDefinition(fields, options);
        state().Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
        OpenFamilyFile("READ");
        CloseFamilyFile();
        Ui().AnswerEnter();
        ASSERT_TRUE(GenerateIndexFile());
        Ui().Clear();
    }
    // A name column narrow enough for the page of the fixed-metrics device.
    std::string Print(const std::map<std::string, std::int16_t>& options = {{"MINM", 20},
                                                                            {"MNGP", 1}}) {
        state().Programs.ReportSetupCode = "INDX";
        LoadReportDefinitions("INDX");
        if (!options.empty()) ReplaceReportOptions("INDX", {options.begin(), options.end()});
        RunListProgram("PRINT");
        return std::filesystem::exists(kReportFile) ? ReadFile(kReportFile) : std::string();
    }
};

TEST_F(IndexListing, BySurnameGivenNamesAndIdTheRepeatedSurnameIsBlanked) {
    BuildIndex({{1, false, 10}, {2, false, 15}, {9, false, 0}});
    const std::string keptDigit = state().Configuration.DateFormatDigit;
    ExpectGolden("reports/INDX-surname.txt", Print());
    EXPECT_EQ(state().Configuration.DateFormatDigit, keptDigit);
    EXPECT_TRUE(state().Index.PersonList.empty());
    EXPECT_EQ(state().Store.FamilyFileOpen, 0);
}

TEST_F(IndexListing, ByBirthDateTheRepeatedYearAndMonthAreBlanked) {
    BuildIndex({{3, false, 0}});
    ExpectGolden("reports/INDX-birth.txt", Print());
}

TEST_F(IndexListing, WithASoundexNameFormTheCodesAreCompared) {
    BuildIndex({{1, false, 10}, {2, false, 15}}, 2);
    ExpectGolden("reports/INDX-soundex.txt", Print());
}

TEST_F(IndexListing, ALayoutWiderThanThePageIsPrintedWholeOrNotAtAll) {
    BuildIndex({{6, false, 20}, {7, false, 20}, {1, false, 10}});
    const std::map<std::string, std::int16_t> wide = {{"MINM", 52}, {"PNML", 30}};
    Ui().Answer('N');
    EXPECT_EQ(Print(wide), "");
    EXPECT_TRUE(Ui().WasShown("XXXXM009"));
    EXPECT_EQ(state().Configuration.DateFormatDigit, "0");
    Ui().Clear();
    Ui().Answer('Y');
    const std::string text = Print(wide);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    // The last column, the death date of a person who has one, is printed whole.
    EXPECT_NE(text.find("1900.00.00"), std::string::npos) << text;
}

}  // namespace
}  // namespace jqv::testing
