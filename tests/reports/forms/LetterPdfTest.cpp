// Bob's relatives in free format on the shipped setup LETTER (Courier New, portrait Letter,
// form feed) printed by the program's print device into a PDF file: the sheets are Letter, the
// lines wider than the paper print in two strips, and each sheet holds one whole report page. The
// PDF and a picture of its first sheet are kept beside the screenshots, to be looked at.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "reportkit/PdfPages.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOutput.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/ReportsFixture.h"
#include "reports/forms/ReportPdf.h"

namespace jqv::testing {
namespace {

// Each line of a report page cut after the first columns, as the first strip prints it.
std::string FirstColumns(const std::string& page, std::size_t columns) {
    std::string out;
    std::size_t at = 0;
    while (at < page.size()) {
        std::size_t end = page.find('\n', at);
        if (end == std::string::npos) end = page.size();
        std::string line = page.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += line.substr(0, std::min(line.size(), columns)) + "\n";
        at = end + 1;
    }
    return out;
}

class LetterPdf : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
        ASSERT_TRUE(BuildRelationshipWorkFile(3, 5, 3, 3));
        InstallPdfPrintDevice();
        SelectPrinterSetup("LETTER");
        state().ReportOutput.ReportFileName = "RRPT.TXT";
        state().Programs.ReportSetupCode = "RRPT";
        LoadReportDefinitions("RRPT");
    }
    void Print(std::int16_t destination, const char* name) {
        OutputControl& out = state().ReportOutput;
        out.OutputDestination = destination;
        out.OutputFileName = Fit(name, 14);
        Ui().Answer('2');  // by families
        Ui().Answer('1');  // indented
        Ui().Answer('2');  // free format
        // Only the printer's page is narrower than the report's lines.
        if (destination == kPrinterDestination) {
            Ui().Answer('Y');  // print it wider
            Ui().Answer('A');  // all further strips
        }
        RunRelationshipReportProgram(ProgramPhase::Print);
    }
};

TEST_F(LetterPdf, TheRelativesReportPrintsOnePageOnEachLetterSheet) {
    Print(kFileDestination, "RRPT.TXT");
    const std::string file = ReadFile("RRPT.TXT");
    Print(kPrinterDestination, "LPT1:");
    const std::filesystem::path pdf = HostPath(ReportPdfPath());
    const PdfFacts facts = ReadPdfFacts(pdf);
    EXPECT_NEAR(facts.Width, 612, 1);
    EXPECT_NEAR(facts.Height, 792, 1);
    // Two strips of the page width, each page of the report on a sheet of its own in each.
    const auto paper = static_cast<std::size_t>(state().ReportOutput.PageWidth);
    const std::vector<std::string> pages = ReportFilePages(file);
    ASSERT_GE(pages.size(), 2u);
    ASSERT_EQ(facts.Pages, 2 * static_cast<int>(pages.size()));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> printed =
            NonBlankLines(PdfSheetText(pdf, static_cast<int>(p) + 1));
        ASSERT_FALSE(printed.empty()) << "sheet " << p + 1;
        EXPECT_EQ(printed.back(), NonBlankLines(FirstColumns(pages[p], paper)).back())
            << "sheet " << p + 1;
    }
    KeepPdfToLookAt(pdf, "LetterReport");
}

}  // namespace
}  // namespace jqv::testing
