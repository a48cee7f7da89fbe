// The headings of the GEDCOM listing and of the import's log of skipped lines, printed through
// the report output: they name the GEDCOM file, not the report's own file, and keep the page
// number when the file's path is long. And a whole listing on the shipped screen setup.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ListingPrinter.h"
#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReportKit.h"
#include "exchange/GedcomState.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reportkit/ShippedPrinterSetups.h"
#include "support/Golden.h"

namespace jqv {
namespace {

// A path of 46 characters: with the heading's words it fills a line of 85.
const std::string kFolder = "TRANSFER\\RECEIVED\\FROM-THE-COUSINS\\";

class GedcomHeadingsTest : public testing::GedcomImportFixture {
protected:
    void SetUp() override {
        GedcomImportFixture::SetUp();
        InstallReportKitGedcomReport();
        testing::UseListingFile("REPORT.TXT");
        std::filesystem::create_directories(Folder() / "TRANSFER" / "RECEIVED" /
                                            "FROM-THE-COUSINS");
    }
    // Writes the file into the long folder and chooses it there.
    std::string Place(const std::string& name, const std::string& bytes) {
        WriteFile("TRANSFER/RECEIVED/FROM-THE-COUSINS/" + name, bytes);
        Choose(kFolder + name);
        return kFolder + name;
    }
    // The report's first two lines after the top margin's blank lines, right-trimmed.
    std::vector<std::string> Headings() const {
        const std::string report = ReadFile("REPORT.TXT");
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < report.size() && lines.size() < 2;) {
            const std::size_t end = report.find("\r\n", at);
            if (end == std::string::npos) break;
            const std::string line = RTrim(report.substr(at, end - at));
            if (!line.empty()) lines.push_back(line);
            at = end + 2;
        }
        return lines;
    }
};

TEST_F(GedcomHeadingsTest, TheLogOfSkippedLinesNamesTheImportedFileAndKeepsItsPageNumber) {
    const std::string path =
        Place("IMPORT.GED", FileOf("LDSV55", {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 ZZZZ odd"}));
    for (const int key : {int{'1'}, int{'Y'}, 13})
        Ui().Answer(key);
    RunGedcomProgram(ProgramPhase::Process);
    ASSERT_GT(Gedcom().GedcomCounters[11], 0) << "a line was skipped";
    const std::vector<std::string> headings = Headings();
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_TRUE(headings[0].ends_with("Page 1")) << headings[0];
    EXPECT_NE(headings[0].find("Lines Skipped by the GEDCOM Import of"), std::string::npos);
    EXPECT_EQ(Trim(headings[1]), path);
    EXPECT_EQ(ReadFile("REPORT.TXT").find("REPORT.TXT"), std::string::npos);
}

// An entry wider than the page goes on under its text on further lines, so that its reason
// arrives whole.
TEST_F(GedcomHeadingsTest, AnEntryWiderThanThePageIsWrappedWhole) {
    Place("IMPORT.GED",
          FileOf("LDSV55", {"0 @I1@ INDI", "1 NAME Ann /Lee/", "0 @F1@ FAM", "1 CHIL @I1@"}));
    for (const int key : {int{'1'}, int{'Y'}, 13})
        Ui().Answer(key);
    RunGedcomProgram(ProgramPhase::Process);
    const std::string report = ReadFile("REPORT.TXT");
    const std::size_t start = report.find("Family not imported");
    ASSERT_NE(start, std::string::npos);
    const std::size_t column = start - report.rfind("\r\n", start) - 2;
    std::string joined;
    std::size_t widest = 0;
    for (std::size_t at = report.rfind("\r\n", start) + 2; at < report.size();) {
        const std::size_t end = report.find("\r\n", at);
        if (end == std::string::npos) break;
        const std::string line = RTrim(report.substr(at, end - at));
        if (!joined.empty() &&
            line.substr(0, std::min(column, line.size())) != std::string(column, ' '))
            break;
        widest = std::max(widest, line.size());
        joined += (joined.empty() ? "" : " ") + Trim(line.substr(std::min(column, line.size())));
        at = end + 2;
    }
    EXPECT_NE(joined.find("Family not imported: it names no husband or wife of the file, so its "
                          "children keep no parents"),
              std::string::npos)
        << joined;
    EXPECT_LE(widest, static_cast<std::size_t>(state().ReportPage.FullLineWidth));
}

TEST_F(GedcomHeadingsTest, TheListingNamesTheListedFile) {
    state().Programs.ReportSetupCode = "GDLS";
    const std::string path = Place("LISTING.GED", testing::GedcomFixture("LISTING.GED"));
    Ui().Answer('N');
    RunGedcomProgram(ProgramPhase::Print);
    const std::vector<std::string> headings = Headings();
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_TRUE(headings[0].ends_with("Page 1")) << headings[0];
    EXPECT_NE(headings[0].find("GEDCOM File"), std::string::npos);
    EXPECT_EQ(Trim(headings[1]), path);
}

// The fixture file listed with the indentation offered, on the shipped screen setup as start-up
// loads it: the indented listing's lines after the margin, under headings across the wide page.
TEST_F(GedcomHeadingsTest, TheIndentedListingOnTheShippedScreenSetup) {
    FixClock(ClockReading{2024, 3, 9, 14, 5, 30});  // the date of the headings
    ASSERT_TRUE(testing::UseShippedScreenSetup());
    state().Programs.ReportSetupCode = "GDLS";
    WriteFile("LISTING.GED", testing::GedcomFixture("LISTING.GED"));
    Choose("LISTING.GED");
    Ui().AnswerEnter();  // GDCMM040: the default indents
    RunGedcomProgram(ProgramPhase::Print);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    testing::ExpectGolden("gedcom/LISTING-SCREEN.TXT", ReadFile("REPORT.TXT"));
}

}  // namespace
}  // namespace jqv
