// A vertical box chart under the LINEDRAW setup printed on the program's print device without a
// printer, into a PDF file: the sheets are the setup's form, and each report page of the same
// chart written to a file is one sheet with the page's last line on it. With JQV_KEEP_PDF set to
// a folder, the PDF is copied there to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "charts/ChartFixture.h"
#include "charts/VerticalBoxChartProgram.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PdfPages.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"
#include "reports/ReportsFixture.h"
#include "reports/forms/ReportPdf.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {
namespace {

class VerticalBoxPrint : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(ChartFamilyFile()));
        InstallPdfPrintDevice();
        SelectPrinterSetup("LINEDRAW");
        LoadReportDefinitions("DVBX");
        ReportState& r = Reports();
        for (std::string& entry : r.OptionStrings.Texts) {
            if (entry.size() < 4) continue;
            const std::string code = OptionEntryCode(entry);
            if (code == "DWTH") SetOptionEntryValue(entry, 12);
            if (code == "MARY") SetOptionEntryValue(entry, 4);
            if (code == "SPLT") SetOptionEntryValue(entry, 1);
            if (code == "MXDL") SetOptionEntryValue(entry, 3);
        }
        // Two and a half columns to the strip: the chart takes two strips, each its own page.
        for (const ReportDirectoryEntry& entry : r.ReportDirectory)
            if (RTrim(entry.Code) == "DVBX" && entry.RecordSlot > 0)
                r.ReportRecords[static_cast<std::size_t>(entry.RecordSlot)].PrintWidth = 43;
    }
    void Print(std::int16_t destination) {
        SharedState& s = state();
        s.Programs.ReportSetupCode = "DVBX";
        s.MainWindow.RelationshipKind = 2;
        s.ReportOutput.ReportFileName = "VBOX.TXT";
        s.ReportOutput.OutputDestination = destination;
        s.ReportOutput.OutputFileName =
            Fit(destination == kFileDestination ? "VBOX.TXT" : "LPT1:", 14);
        Ui().AnswerGetData({"1"});
        Ui().Answer('2');
        if (destination == kFileDestination) Ui().Answer('1');
        Ui().Answer('Y');
        RunVerticalBoxChartProgram(ProgramPhase::Print);
    }
};

TEST_F(VerticalBoxPrint, EachReportPageIsOneSheetOfTheForm) {
    Print(kFileDestination);
    const std::vector<std::string> pages = ReportFilePages(ReadFile("VBOX.TXT"));
    ASSERT_GE(pages.size(), 2u);
    Print(kPrinterDestination);
    const std::filesystem::path pdf = std::filesystem::current_path() / "VBOX.PDF";
    const PdfFacts facts = ReadPdfFacts(pdf);
    // Letter paper, portrait: 8.5 by 11 inches.
    EXPECT_NEAR(facts.Width, 612, 1);
    EXPECT_NEAR(facts.Height, 792, 1);
    ASSERT_EQ(facts.Pages, static_cast<int>(pages.size()));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> printed =
            NonBlankLines(PdfSheetText(pdf, static_cast<int>(p) + 1));
        const std::vector<std::string> expected = NonBlankLines(pages[p]);
        ASSERT_FALSE(printed.empty()) << "sheet " << p + 1;
        EXPECT_EQ(printed.size(), expected.size()) << "sheet " << p + 1;
    }
    if (const char* keep = std::getenv("JQV_KEEP_PDF"))
        std::filesystem::copy_file(pdf, std::filesystem::path(keep) / "VBOX.PDF",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace jqv::testing
