// Reports printed on the program's print device without a printer, into a PDF file: the sheets
// are the setup's form (pdfinfo), one sheet per report page with the page's last line on it
// (pdftotext), and the file is named after the report file, never over a printer definition
// file.

#include <gtest/gtest.h>

#include <QPrinter>

#include <filesystem>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/qt/QtPrintDevice.h"
#include "reportkit/PageEngine.h"
#include "reportkit/PdfPages.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunFixtures.h"
#include "reports/forms/ReportPdf.h"

namespace jqv {
namespace {

using testing::NonBlankLines;
using testing::PdfSheetText;
using testing::ReadPdfFacts;
using testing::ReportFilePages;

class FormPrintTest : public testing::ReportRunTest {
protected:
    void SetUp() override {
        ReportRunTest::SetUp();
        // The program's device, as main installs it, on a machine without a printer.
        testing::InstallPdfPrintDevice();
        state().ReportOutput.ReportFileName = "FORM.TXT";
    }

    // The report of count lines, to a file and then to the printer; the file's bytes.
    std::string PrintBoth(int count) {
        Begin();
        OpenOutput(kFileDestination);
        Lines(1, count);
        const std::string file = Finish();
        Begin();
        OutputControl& out = state().ReportOutput;
        out.OutputDestination = kPrinterDestination;
        out.OutputFileName = Fit("LPT1:", 14);
        OpenReportOutput();
        EXPECT_EQ(state().LastStatus, -1);
        Lines(1, count);
        EndReportSection("EOF");
        CloseReportOutput();
        return file;
    }

    // Every report page of the file is one sheet of the PDF, whose last line is the page's.
    void ExpectSheetPerPage(const std::string& file, const std::filesystem::path& pdf) {
        const std::vector<std::string> pages = ReportFilePages(file);
        ASSERT_GE(pages.size(), 2u);
        ASSERT_EQ(ReadPdfFacts(pdf).Pages, static_cast<int>(pages.size()));
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::vector<std::string> expected = NonBlankLines(pages[p]);
            const std::vector<std::string> printed =
                NonBlankLines(PdfSheetText(pdf, static_cast<int>(p) + 1));
            ASSERT_FALSE(printed.empty()) << "sheet " << p + 1;
            EXPECT_EQ(printed.back(), expected.back()) << "sheet " << p + 1;
            EXPECT_EQ(printed.size(), expected.size()) << "sheet " << p + 1;
        }
    }
};

struct FormCase {
    const char* name;
    std::int16_t width;  // hundredths of an inch
    std::int16_t length;
    std::int16_t orientation;
    double points[2];  // the sheet in points
};

TEST_F(FormPrintTest, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    const FormCase cases[] = {
        {"Letter portrait", 850, 1100, kSetupPortrait, {612, 792}},
        {"Letter landscape", 1100, 850, kSetupLandscape, {792, 612}},
        {"a 14-inch form", 850, 1400, kSetupPortrait, {612, 1008}},
        {"a size of its own", 800, 400, 0, {576, 288}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        Printer().FormWidth = c.width;
        Printer().FormLength = c.length;
        Printer().SetupOptions =
            static_cast<std::int16_t>(kSetupSingleSide | kSetupFormFeed | c.orientation);
        const std::string file = PrintBoth(120);
        const std::filesystem::path pdf = Folder() / "FORM.PDF";
        ASSERT_TRUE(std::filesystem::exists(pdf));
        const testing::PdfFacts facts = ReadPdfFacts(pdf);
        EXPECT_NEAR(facts.Width, c.points[0], 1);
        EXPECT_NEAR(facts.Height, c.points[1], 1);
        ExpectSheetPerPage(file, pdf);
        std::filesystem::remove(pdf);
    }
}

TEST_F(FormPrintTest, ThePdfIsNamedAfterTheReportFileAndNeverOverAPrinterDefinitionFile) {
    Printer().SetupOptions = kSetupSingleSide | kSetupFormFeed | kSetupPortrait;
    // A printer definition file of the report's name stays as it was.
    state().ReportOutput.ReportFileName = "JQVPRINT.TXT";
    const std::string definitions = std::string("PDF\x01\x00\x00\x01\x00\x0a\x00", 10);
    WriteFile("JQVPRINT.PDF", definitions);
    PrintBoth(10);
    EXPECT_EQ(ReadFile("JQVPRINT.PDF"), definitions);
    EXPECT_EQ(ReadPdfFacts(Folder() / "JQVPRINT1.PDF").Pages, 1);
    // The device names no file.
    EXPECT_EQ(printDevice().DeviceName(), "PDF");

    // Without a report file name the PDF is REPORT.PDF; an earlier print of it is replaced.
    state().ReportOutput.ReportFileName.clear();
    PrintBoth(10);
    PrintBoth(10);
    EXPECT_EQ(ReadPdfFacts(Folder() / "REPORT.PDF").Pages, 1);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "ARPT.PDF"));
}

TEST_F(FormPrintTest, AFileChosenForThePdfThatIsNoPdfIsRefused) {
    WriteFile("SETUPS.PDF", std::string("PDF\x01", 4));
    auto& qt = static_cast<QtPrintDevice&>(printDevice());
    qt.Printer().setOutputFileName(QString::fromStdString((Folder() / "SETUPS.PDF").string()));
    Ui().AnswerEnter();  // the file error
    Begin();
    OutputControl& out = state().ReportOutput;
    out.OutputDestination = kPrinterDestination;
    out.OutputFileName = Fit("LPT1:", 14);
    OpenReportOutput();
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM030"});
    EXPECT_EQ(ReadFile("SETUPS.PDF"), std::string("PDF\x01", 4));
}

}  // namespace
}  // namespace jqv
