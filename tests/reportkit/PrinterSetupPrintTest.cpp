// The printer setup report printed on the shipped setup LETTER-WIDE (Letter paper, landscape)
// by the program's print device into a PDF file: landscape Letter sheets, one per page of the
// report, each ending with the page's last line. The PDF and a picture of its first sheet are
// kept beside the screenshots, to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PdfPages.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterSetupFixture.h"
#include "reportkit/PrinterSetupReport.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"
#include "reports/forms/ReportPdf.h"

namespace jqv {
namespace {

using testing::NonBlankLines;
using testing::PdfSheetText;
using testing::ReadPdfFacts;
using testing::ReportFilePages;

class PrinterSetupPrintTest : public testing::PrinterSetupTest {
protected:
    void SetUp() override {
        PrinterSetupTest::SetUp();
        // The shipped printer setups in place of the fixture's.
        std::filesystem::copy_file(testing::RuntimeFolder() / "JQVPRINT.PDF",
                                   Folder() / "JQVPRINT.PDF",
                                   std::filesystem::copy_options::overwrite_existing);
        OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
        ASSERT_EQ(state().LastStatus, -1);
        testing::InstallPdfPrintDevice();
        SharedState& s = state();
        s.Programs.ReportProgramCode = "PRTC";
        s.Programs.ReportSetupCode = "PRTC";
        s.ReportOutput.ReportFileName = "PRTC.TXT";
    }

    // Every setup, to the destination.
    void Print(std::int16_t destination, const char* outputName) {
        OutputControl& out = state().ReportOutput;
        out.OutputDestination = destination;
        out.OutputFileName = Fit(outputName, 14);
        Ui().Answer('2');
        RunPrinterSetupTableProgram(ProgramPhase::Print);
    }
};

TEST_F(PrinterSetupPrintTest, OnLetterLandscapeEachPageIsOneLandscapeSheet) {
    SelectPrinterSetup("LETTER-WIDE");
    ASSERT_EQ(state().LastStatus, -1);
    Print(kFileDestination, "PRTC.TXT");
    const std::vector<std::string> pages = ReportFilePages(ReadFile("PRTC.TXT"));
    Print(kPrinterDestination, "LPT1:");
    EXPECT_EQ(RTrim(Reports().CurrentPrinterSetup.SetupName), "LETTER-WIDE");

    const std::filesystem::path pdf = Folder() / "PRTC.PDF";
    const testing::PdfFacts facts = ReadPdfFacts(pdf);
    EXPECT_NEAR(facts.Width, 792, 1);
    EXPECT_NEAR(facts.Height, 612, 1);
    ASSERT_EQ(facts.Pages, static_cast<int>(pages.size()));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> printed =
            NonBlankLines(PdfSheetText(pdf, static_cast<int>(p) + 1));
        const std::vector<std::string> expected = NonBlankLines(pages[p]);
        ASSERT_FALSE(printed.empty()) << "sheet " << p + 1;
        EXPECT_EQ(printed.front(), expected.front()) << "sheet " << p + 1;
        EXPECT_EQ(printed.back(), expected.back()) << "sheet " << p + 1;
    }

    testing::KeepPdfToLookAt(pdf, "PRTC-LetterLandscape");
}

}  // namespace
}  // namespace jqv
