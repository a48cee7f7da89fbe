// The fixed-form family group sheets on the program's print device without a printer, into a
// PDF file: the sheets are the setup's form and each holds one whole report page.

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
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "reports/GroupSheetFixture.h"
#include "reports/GroupSheetProgram.h"

namespace jqv::testing {
namespace {

class GroupSheetPdf : public GroupSheetRun {
protected:
    void SetUp() override {
        GroupSheetRun::SetUp();
        // Letter sheets across, single-sided.
        PrinterSetupEntry sheet = SamplePrinterSetup();
        sheet.Setup.FormWidth = 1100;
        sheet.Setup.FormLength = 850;
        sheet.Setup.FontSize = 8;
        sheet.Setup.SetupOptions = kSetupSingleSide | kSetupFormFeed;
        ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), sheet));
        ASSERT_TRUE(BuildFamilyFile(GroupSheetFamilyFile()));
        auto device =
            std::make_unique<QtPrintDevice>([] { return HostPath(ReportPdfPath()).string(); });
        device->Printer().setOutputFormat(QPrinter::PdfFormat);
        device->Printer().setOutputFileName(QString());
        InstallPrintDevice(std::move(device));
        state().ReportOutput.ReportFileName = "FXGR.TXT";
        state().Programs.ReportSetupCode = "FXGR";
        LoadReportDefinitions("FXGR");
    }
    void Print(std::int16_t destination, const char* name) {
        OutputControl& out = state().ReportOutput;
        out.OutputDestination = destination;
        out.OutputFileName = Fit(name, 14);
        Select({3, 7});
        Ui().Answer('1');  // id order
        Ui().Answer('1');  // a page for each sheet
        Ui().Answer('Y');  // from the first person
        Ui().Answer('A');  // every sheet
        RunGroupReportProgram("PRINT");
    }
};

TEST_F(GroupSheetPdf, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    Print(kFileDestination, "FXGR.TXT");
    const std::string file = ReadFile("FXGR.TXT");
    Print(kPrinterDestination, "LPT1:");
    EXPECT_FALSE(Ui().WasShown("XXXXM009"));
    const std::filesystem::path pdf = Folder() / "FXGR.PDF";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << ReportPdfPath();
    const PdfFacts facts = ReadPdfFacts(pdf);
    EXPECT_NEAR(facts.Width, 792, 1);
    EXPECT_NEAR(facts.Height, 612, 1);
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
