#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexState.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/ReportOutput.h"
#include "reports/ListProgram.h"
#include "reports/ListSummaryFixture.h"
#include "reports/ReportsFixture.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"
#include "support/Golden.h"

namespace jqv::testing {
namespace {

class IndexListing : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(IndexListingFamilyFile()));
        SelectFirstPersons(5);
    }
    void BuildIndex(const std::vector<KeyField>& fields, std::int16_t options = 0) {
        ASSERT_TRUE(BuildReportIndex(Ui(), fields, options));
    }
    // A name column narrow enough for the page of the fixed-metrics device.
    std::string Print(const std::map<std::string, std::int16_t>& options = {{"MINM", 20},
                                                                            {"MNGP", 1}}) {
        state().Programs.ReportSetupCode = "INDX";
        LoadReportDefinitions("INDX");
        if (!options.empty()) ReplaceReportOptions("INDX", {options.begin(), options.end()});
        RunListProgram(ProgramPhase::Print);
        return std::filesystem::exists(kReportFile) ? ReadFile(kReportFile) : std::string();
    }
};

TEST_F(IndexListing, BySurnameGivenNamesAndIdTheRepeatedSurnameIsBlanked) {
    BuildIndex({{1, false, 10}, {2, false, 15}, {9, false, 0}});
    const std::string keptDigit = state().Configuration.DateFormatDigit;
    ExpectGolden("reports/INDX-surname.txt", Print());
    EXPECT_EQ(state().Configuration.DateFormatDigit, keptDigit);
    EXPECT_TRUE(Index().PersonList.empty());
    EXPECT_EQ(state().FamilyFileOpen, 0);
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
    // Declined: the report file of an earlier run is left as it was.
    WriteFile(kReportFile, "kept\r\n");
    Ui().Answer('N');
    EXPECT_EQ(Print(wide), "kept\r\n");
    EXPECT_TRUE(Ui().WasShown("XXXXM009"));
    EXPECT_EQ(state().Configuration.DateFormatDigit, "0");
    Ui().Clear();
    Ui().Answer('Y');
    const std::string text = Print(wide);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    // The last column, the death date of a person who has one, is printed whole.
    EXPECT_NE(text.find("1900.00.00"), std::string::npos) << text;
}

// The listing by birth date in day-month-year order prints with the configuration's date format
// replaced; it is put back whether the run ends, or a print fails and is given up with Esc.
TEST_F(IndexListing, TheDateFormatIsPutBackAtEveryEnd) {
    const struct {
        const char* Name;
        bool FailedPrint;
    } cases[] = {{"printed", false}, {"a failed print given up", true}};
    BuildIndex({{3, false, 0}}, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        state().Configuration.DateFormatDigit = "0";
        if (c.FailedPrint) {
            state().ReportOutput.OutputDestination = kPrinterDestination;
            Device().FailNext(1);
            Ui().AnswerEsc();
            Ui().AnswerEnter();  // the listing was cancelled
        }
        const std::string text = Print();
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(state().Configuration.DateFormatDigit, "0");
        EXPECT_EQ(state().FamilyFileOpen, 0);
        if (!c.FailedPrint) {
            EXPECT_NE(text.find("12.03.1850"), std::string::npos) << text;
        }
    }
}

// Under its shipped options the listing is wider than a portrait page; the shipped landscape
// letter setup takes it as it is.
TEST_F(IndexListing, TheShippedOptionsFitTheShippedLandscapeSetup) {
    BuildIndex({{1, false, 10}, {2, false, 15}, {9, false, 0}});
    SelectPrinterSetup(Fit("LETTER-WIDE", 15));
    ASSERT_EQ(state().LastStatus, -1);
    ExpectGolden("reports/INDX-letter-wide.txt", Print({}));
    EXPECT_FALSE(Ui().WasShown("XXXXM009"));
}

// An entry of 0, past the persons or naming a person listed already is damage of the index:
// XXXXM076 says so once and nothing is listed.
TEST_F(IndexListing, AFlippedEntryIsDamageAndNothingIsListed) {
    for (const std::int16_t bad :
         {std::int16_t{0}, std::int16_t{6}, std::int16_t{-3}, std::int16_t{1}}) {
        SCOPED_TRACE(bad);
        BuildIndex({{1, false, 10}, {2, false, 15}});
        // BROWN, SMITH John, then the bad entry where the other John SMITH stood.
        ReplaceIndexIds("TEST.NDX", {2, 1, bad, 4, 5});
        std::filesystem::remove(kReportFile);
        Ui().Clear();
        Ui().AnswerEnter();
        EXPECT_EQ(Print(), "");
        EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM076"});
        EXPECT_EQ(state().FamilyFileOpen, 0);
    }
}

// Seventy John SMITHs: the name repeats on every line, yet each page's first line shows it.
TEST_F(IndexListing, TheRepeatedKeyIsNeverBlankedOnAPagesFirstLine) {
    TestFamilyFile file;
    for (int i = 0; i < 70; ++i)
        file.Persons.push_back({.Surname = "SMITH", .GivenNames = "John", .Sex = 'M'});
    ASSERT_TRUE(BuildFamilyFile(file));
    SelectFirstPersons(70);
    BuildIndex({{1, false, 10}, {2, false, 15}, {9, false, 0}});
    const std::string text = Print();
    std::istringstream lines(text);
    std::string line;
    int pages = 0, named = 0, blanked = 0;
    bool headed = false;
    while (std::getline(lines, line)) {
        if (line.find("Born") != std::string::npos) {
            headed = true;
            ++pages;
            continue;
        }
        if (line.find("  M") == std::string::npos) continue;
        if (line.find("SMITH, John") != std::string::npos) {
            EXPECT_TRUE(headed) << "named below a page's first line:\n" << line;
            ++named;
        } else {
            EXPECT_FALSE(headed) << "blanked on a page's first line:\n" << line;
            ++blanked;
        }
        headed = false;
    }
    EXPECT_GE(pages, 2) << text;
    EXPECT_EQ(named, pages) << text;
    EXPECT_EQ(named + blanked, 70);
}

}  // namespace
}  // namespace jqv::testing
