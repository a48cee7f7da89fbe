#include "reports/forms/ReportPdf.h"

#include <QPrinter>
#include <cstdlib>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/DosPath.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "platform/qt/QtPrintDevice.h"
#include "reportkit/PdfPages.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "support/ScriptedUserInterface.h"

namespace jqv::testing {

PrinterSetupEntry LetterSheetsAcross(std::int16_t formLength) {
    PrinterSetupEntry sheet = SamplePrinterSetup();
    sheet.Setup.FormWidth = 1100;
    sheet.Setup.FormLength = formLength;
    sheet.Setup.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    return sheet;
}

void InstallPdfPrintDevice() {
    auto device =
        std::make_unique<QtPrintDevice>([] { return HostPath(ReportPdfPath()).string(); });
    device->Printer().setOutputFormat(QPrinter::PdfFormat);
    device->Printer().setOutputFileName(QString());
    InstallPrintDevice(std::move(device));
    // Each document printed names its PDF file and waits for a key.
    if (auto* scripted = dynamic_cast<ScriptedUserInterface*>(&ui()))
        scripted->AnswerEachTime("XXXXM005", 13);
}

void KeepPdfToLookAt(const std::filesystem::path& pdf, const std::string& name, int dpi) {
    const std::filesystem::path kept = std::filesystem::path(JQV_SCREENSHOT_DIR) / name;
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(pdf, kept.string() + ".pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string picture = "pdftoppm -png -r " + std::to_string(dpi) +
                                " -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + kept.string() +
                                "'";
    EXPECT_EQ(std::system(picture.c_str()), 0);
}

void ExpectEachSheetHoldsOneReportPage(const std::filesystem::path& pdf,
                                       const std::string& reportFile, double width, double height) {
    ASSERT_TRUE(std::filesystem::exists(pdf)) << ReportPdfPath();
    const PdfFacts facts = ReadPdfFacts(pdf);
    EXPECT_NEAR(facts.Width, width, 1);
    EXPECT_NEAR(facts.Height, height, 1);
    const std::vector<std::string> pages = ReportFilePages(reportFile);
    ASSERT_GE(pages.size(), 2u);
    ASSERT_EQ(facts.Pages, static_cast<int>(pages.size()));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> printed =
            NonBlankLines(PdfSheetText(pdf, static_cast<int>(p) + 1));
        ASSERT_FALSE(printed.empty()) << "sheet " << p + 1;
        EXPECT_EQ(printed.back(), NonBlankLines(pages[p]).back()) << "sheet " << p + 1;
    }
}

void ExpectPrintedSheetsHoldTheFilePages(const std::string& name,
                                         const std::function<void()>& print, double width,
                                         double height) {
    OutputControl& out = state().ReportOutput;
    out.OutputDestination = kFileDestination;
    out.OutputFileName = Fit(name + ".TXT", 14);
    print();
    FlushHeldWrites();
    std::ifstream in(std::filesystem::current_path() / (name + ".TXT"), std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    out.OutputDestination = kPrinterDestination;
    out.OutputFileName = Fit("LPT1:", 14);
    print();
    ExpectEachSheetHoldsOneReportPage(std::filesystem::current_path() / (name + ".PDF"), file,
                                      width, height);
}

}  // namespace jqv::testing
