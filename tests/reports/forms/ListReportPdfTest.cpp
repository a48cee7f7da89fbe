// The list on the program's print device without a printer, into a PDF file: the sheets are the
// setup's form and each holds one whole report page.

#include <QPrinter>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/qt/QtPrintDevice.h"
#include "reportkit/PdfPages.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "reports/ListProgram.h"
#include "reports/ReportsFixture.h"

namespace jqv::testing {
namespace {

class ListReportPdf : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        // Letter sheets across, single-sided, a third as long as they are wide, so the report takes
        // a few pages.
        PrinterSetupEntry sheet = SamplePrinterSetup();
        sheet.Setup.FormWidth = 1100;
        sheet.Setup.FormLength = 350;
        sheet.Setup.SetupOptions = kSetupSingleSide | kSetupFormFeed;
        ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), sheet));
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
        SelectionState& selection = state().Selection;
        selection.SelectionFlags.assign(9, 1);
        selection.SelectionFlags[0] = 0;
        selection.SelectedCount = 8;
        selection.SelectedPrimaryCount = 8;
        auto device =
            std::make_unique<QtPrintDevice>([] { return HostPath(ReportPdfPath()).string(); });
        device->Printer().setOutputFormat(QPrinter::PdfFormat);
        device->Printer().setOutputFileName(QString());
        InstallPrintDevice(std::move(device));
        state().ReportOutput.ReportFileName = "LIST.TXT";
        // Without places the columns fit the sheet.
        ReplaceReportOptions(
            "LIST", {{"PLAC", 2}, {"COMM", 1}, {"MARY", 4}, {"EVNT", 1}, {"PRXC", 1}, {"BLKL", 1}});
        state().Programs.ReportSetupCode = "LIST";
        LoadReportDefinitions("LIST");
    }
    void Print(std::int16_t destination, const char* name) {
        OutputControl& out = state().ReportOutput;
        out.OutputDestination = destination;
        out.OutputFileName = Fit(name, 14);
        Ui().Answer('1');  // detail
        Ui().Answer('2');  // ID order
        RunListProgram("PRINT");
    }
};

TEST_F(ListReportPdf, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    Print(kFileDestination, "LIST.TXT");
    const std::string file = ReadFile("LIST.TXT");
    Print(kPrinterDestination, "LPT1:");
    const std::filesystem::path pdf = Folder() / "LIST.PDF";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << ReportPdfPath();
    const PdfFacts facts = ReadPdfFacts(pdf);
    EXPECT_NEAR(facts.Width, 792, 1);
    EXPECT_NEAR(facts.Height, 252, 1);
    const std::vector<std::string> pages = ReportFilePages(file);
    ASSERT_GE(pages.size(), 2u);
    ASSERT_EQ(facts.Pages, static_cast<int>(pages.size()));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> printed =
            NonBlankLines(PdfSheetText(pdf, static_cast<int>(p) + 1));
        ASSERT_FALSE(printed.empty()) << "sheet " << p + 1;
        EXPECT_EQ(printed.back(), NonBlankLines(pages[p]).back()) << "sheet " << p + 1;
    }
}

}  // namespace
}  // namespace jqv::testing
