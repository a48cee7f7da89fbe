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

// Births in the 1900s (two), the 1910s and the 1920s, one in 1930 and one without a year; two
// surnames that differ only in letter case (Smith, SMITH); a sex that is neither code; John
// born 1900 and dead 1950 (age 50), married twice.
TestFamilyFile SummaryPersons() {
    return {.Persons = {{.Surname = "SMITH",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1900,
                         .DeathYear = 1950,
                         .BirthPlace = "Boston"},
                        {.Surname = "BROWN", .GivenNames = "Mary", .Sex = 'F', .BirthYear = 1905},
                        {.Surname = "Smith",
                         .GivenNames = "Tom",
                         .Sex = 'M',
                         .BirthYear = 1912,
                         .DeathYear = 1990},
                        {.Surname = "GREEN", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1925},
                        {.Surname = "SMITH", .GivenNames = "Lee", .Sex = 'X', .BirthYear = 1930},
                        {.Surname = "WHITE", .GivenNames = "Sue", .Sex = 'F'}},
            .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925},
                         {.FirstSpouse = 1, .SecondSpouse = 6, .MarriageYear = 1940}}};
}

class IndexedSummary : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(SummaryPersons()));
        SelectionState& sel = state().Selection;
        sel.SelectionFlags.assign(7, 1);
        sel.SelectionFlags[0] = 0;
        sel.SelectedCount = 6;
        sel.SelectedPrimaryCount = 6;
    }
    void BuildIndex(const std::vector<KeyField>& fields, std::int16_t options = 0) {
        UseKeyDefinition(fields, options);
        state().Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
        std::filesystem::remove("TEST.NDX");
        OpenFamilyFile("READ");
        CloseFamilyFile();
        Ui().AnswerEnter();
        ASSERT_TRUE(GenerateIndexFile());
        Ui().Clear();
    }
    // Narrow enough for the page of the fixed-metrics device: one blank between columns, no
    // first and last years, no places and no marriages.
    std::string Print(const char* code) {
        std::filesystem::remove(kReportFile);
        state().Programs.ReportSetupCode = code;
        LoadReportDefinitions(code);
        const std::map<std::string, std::int16_t> options = {{"MNGP", 1}, {"DTRG", 2}, {"DTCT", 1},
                                                             {"PLCT", 2}, {"MCNT", 2}, {"AGES", 1}};
        ReplaceReportOptions(code, {options.begin(), options.end()});
        RunListProgram("PRINT");
        return std::filesystem::exists(kReportFile) ? ReadFile(kReportFile) : std::string();
    }
};

TEST_F(IndexedSummary, BySurnameTheNameFormDecidesWhetherLetterCaseParts) {
    const struct {
        std::int16_t Form;
        const char* Golden;
    } cases[] = {{0, "reports/ISUM-surname.txt"}, {1, "reports/ISUM-surname-capitals.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        BuildIndex({{1, false, 10}, {2, false, 15}}, c.Form);
        const std::string keptDigit = state().Configuration.DateFormatDigit;
        ExpectGolden(c.Golden, Print("ISUM"));
        EXPECT_EQ(state().Configuration.DateFormatDigit, keptDigit);
    }
}

TEST_F(IndexedSummary, AnIndexInIdOrderIsNoGroupKey) {
    BuildIndex({{9, false, 0}});
    Ui().AnswerEnter();
    EXPECT_EQ(Print("ISUM"), "");
    EXPECT_TRUE(Ui().WasShown("LISTM025"));
}

TEST_F(IndexedSummary, DecadesFromARoundedDownFirstYearInLinesAndAsATable) {
    const struct {
        char Form;
        const char* Golden;
    } cases[] = {{'1', "reports/YSUM-lines.txt"}, {'2', "reports/YSUM-table.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        Ui().AnswerGetData({"1905", "3"});
        Ui().Answer(c.Form);
        ExpectGolden(c.Golden, Print("YSUM"));
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(state().ListProgram.FirstDecade, 1900);
    }
}

TEST_F(IndexedSummary, ANumberOfDecadesOutsideOneTo99GivesTen) {
    for (const char* number : {"0", "150"}) {
        SCOPED_TRACE(number);
        Ui().AnswerGetData({"1800", number});
        Ui().Answer('2');
        Ui().Answer('Y');
        const std::string text = Print("YSUM");
        EXPECT_EQ(state().ListProgram.DecadeCount, 10);
        EXPECT_NE(text.find("1890"), std::string::npos) << text;
        EXPECT_EQ(text.find("1900 "), std::string::npos) << text;
    }
}

TEST_F(IndexedSummary, EscAtTheDecadesEndsTheRunWithoutAReport) {
    Ui().CancelGetData();
    EXPECT_EQ(Print("YSUM"), "");
    EXPECT_EQ(state().Store.FamilyFileOpen, 0);
}

}  // namespace
}  // namespace jqv::testing
