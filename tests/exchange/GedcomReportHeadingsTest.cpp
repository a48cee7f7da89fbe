// The headings of the GEDCOM listing and of the import's log of skipped lines, printed through
// the report output: they name the GEDCOM file as the desktop writes its path, not the report's own
// file, and keep the page number when the path is long. And a whole listing on the shipped screen
// setup.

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

// A folder of 35 characters below the test's folder.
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
    void Place(const std::string& name, const std::string& bytes) {
        WriteFile("TRANSFER/RECEIVED/FROM-THE-COUSINS/" + name, bytes);
        Choose(kFolder + name);
    }
    // How the heading shows the chosen file: its host path, or, wider than the page, with the
    // folder cut in its middle; never with a backslash.
    void ExpectHostPath(const std::string& shown, const std::string& relative) const {
        const std::string host = (Folder() / relative).string();
        const auto width = static_cast<std::size_t>(state().ReportPage.PrintWidth);
        if (host.size() <= width) {
            EXPECT_EQ(shown, host);
        }
        EXPECT_EQ(shown.find('\\'), std::string::npos) << shown;
        EXPECT_LE(shown.size(), width) << shown;
        EXPECT_TRUE(shown.ends_with(relative.substr(relative.rfind('/')))) << shown;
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
    Place("IMPORT.GED", FileOf("LDSV55", {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 ZZZZ odd"}));
    for (const int key : {int{'1'}, int{'Y'}, 13})
        Ui().Answer(key);
    RunGedcomProgram(ProgramPhase::Process);
    ASSERT_GT(Gedcom().GedcomCounters[11], 0) << "a line was skipped";
    const std::vector<std::string> headings = Headings();
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_TRUE(headings[0].ends_with("Page 1")) << headings[0];
    EXPECT_NE(headings[0].find("Lines Skipped by the GEDCOM Import of"), std::string::npos);
    ExpectHostPath(Trim(headings[1]), "TRANSFER/RECEIVED/FROM-THE-COUSINS/IMPORT.GED");
    EXPECT_EQ(ReadFile("REPORT.TXT").find("REPORT.TXT"), std::string::npos);
}

// A folder far wider than the page: the heading keeps the file's name and the folder's start,
// and cuts the folder in its middle.
TEST_F(GedcomHeadingsTest, AFolderWiderThanThePageIsCutInItsMiddle) {
    const std::string deep(60, 'd');
    std::filesystem::create_directories(Folder() / deep / deep);
    WriteFile(deep + "/" + deep + "/IMPORT.GED",
              FileOf("LDSV55", {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 ZZZZ odd"}));
    Choose(deep + "\\" + deep + "\\IMPORT.GED");
    for (const int key : {int{'1'}, int{'Y'}, 13})
        Ui().Answer(key);
    RunGedcomProgram(ProgramPhase::Process);
    const std::vector<std::string> headings = Headings();
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_TRUE(headings[0].ends_with("Page 1")) << headings[0];
    const std::string shown = Trim(headings[1]);
    ExpectHostPath(shown, deep + "/" + deep + "/IMPORT.GED");
    EXPECT_TRUE(shown.starts_with(Folder().string().substr(0, 4))) << shown;
    EXPECT_NE(shown.find("...d"), std::string::npos) << shown;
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
    Place("LISTING.GED", testing::GedcomFixture("LISTING.GED"));
    Ui().Answer('N');
    RunGedcomProgram(ProgramPhase::Print);
    const std::vector<std::string> headings = Headings();
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_TRUE(headings[0].ends_with("Page 1")) << headings[0];
    EXPECT_NE(headings[0].find("GEDCOM File"), std::string::npos);
    ExpectHostPath(Trim(headings[1]), "TRANSFER/RECEIVED/FROM-THE-COUSINS/LISTING.GED");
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
