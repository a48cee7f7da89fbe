// The full descendant chart of Adam ROOT on the shipped setup LINEDRAW (code page 437 line
// symbols, portrait Letter): printed by the program's print device into a PDF file, whose
// sheet holds the box characters and the names, one sheet to the chart's page; and written to
// a report file shown in the report viewer with the line-drawing font. The PDF, a picture of
// its sheet and the viewer's screenshot are kept beside the screenshots, to be looked at.

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "charts/ChartFixture.h"
#include "charts/HorizontalBoxChartProgram.h"
#include "charts/NodeWorkBuilder.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "reportkit/PdfPages.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"
#include "reportkit/forms/ViewerRegistration.h"
#include "reportkit/forms/frmJQVWView.h"
#include "reports/ReportsFixture.h"
#include "reports/forms/ReportPdf.h"
#include "store/FamilyFileBuilder.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

class HorizontalBoxPrint : public testing::ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(testing::BuildFamilyFile(testing::ChartFamilyFile()));
        FamilySetupState& setups = state().Setups;
        setups.WorkFilePath.clear();
        setups.FileNameTable[8] = Fit(testing::kNodeFileName, 12);
        NodeBuildChoices choices{
            .ChartType = NodeChartType::Descendant, .BaseId = 1, .Alignment = kAlignBetween};
        for (int i = 0; i < 3; ++i)
            Ui().AnswerEnter();
        BuildNodeWorkFile(choices);
        Ui().Clear();
        testing::InstallPdfPrintDevice();
        SelectPrinterSetup("LINEDRAW");
        LoadReportDefinitions("DHBX");
    }
    void TearDown() override {
        frmJQVWView::UnloadWindow();
        ReportsRun::TearDown();
    }
    // The full chart, the root on top, as built; later answers after the chart's own.
    void Print(std::int16_t destination, const std::string& later = "") {
        SharedState& s = state();
        s.Programs.ReportProgramCode = "HBOX";
        s.Programs.ReportSetupCode = "DHBX";
        s.Programs.NodeFileType = 2;
        s.ReportOutput.ReportFileName = "HBOX.TXT";
        s.ReportOutput.OutputDestination = destination;
        s.ReportOutput.OutputFileName =
            Fit(destination == kFileDestination ? "HBOX.TXT" : "LPT1:", 14);
        for (char answer : "211" + later)
            answer == '\r' ? Ui().AnswerEnter() : Ui().Answer(answer);
        RunHorizontalBoxChartProgram(ProgramPhase::Print);
    }
};

bool Holds(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

TEST_F(HorizontalBoxPrint, TheChartOnLineDrawPrintsJoinedBoxCharactersAndTheNames) {
    Print(kFileDestination);
    const std::vector<std::string> pages = testing::ReportFilePages(ReadFile("HBOX.TXT"));
    ASSERT_EQ(pages.size(), 1u);
    Print(kPrinterDestination);
    const std::filesystem::path pdf = HostPath(ReportPdfPath());
    const testing::PdfFacts facts = testing::ReadPdfFacts(pdf);
    EXPECT_EQ(facts.Pages, 1);
    EXPECT_NEAR(facts.Width, 612, 1);
    EXPECT_NEAR(facts.Height, 792, 1);
    const std::string sheet = testing::PdfSheetText(pdf, 1);
    for (const char* part : {"─", "│", "┌", "┐", "└", "┘", "┬", "┴", "Adam ROOT", "Eve ROOT",
                             "1. Ben ROOT", "2. Cara ROOT", "Jon ROOT", "<see 1-30:1>"})
        EXPECT_TRUE(Holds(sheet, part)) << part;
    EXPECT_EQ(testing::NonBlankLines(sheet).size(), testing::NonBlankLines(pages[0]).size());
    testing::KeepPdfToLookAt(pdf, "HorizontalBoxChart", 80);
}

// On the shipped LETTER setup, with the page headings and the column ruler (HEAD 1) and the
// end-of-marriage items (DATE 4): the spouse blocks hold each family's own places, the long ones
// cut to the boxes, under a heading and a ruler on the sheet.
TEST_F(HorizontalBoxPrint, LongMarriagePlacesUnderTheRulerOnLetter) {
    ASSERT_TRUE(testing::BuildFamilyFile(testing::ChartFamilyFileWithPlaces()));
    SelectPrinterSetup("LETTER");
    LoadReportDefinitions("DHBX");
    for (std::string& entry : Reports().OptionStrings.Texts) {
        if (entry.size() < 4) continue;
        const std::string code = OptionEntryCode(entry);
        if (code == "HEAD") SetOptionEntryValue(entry, 1);
        if (code == "DATE") SetOptionEntryValue(entry, 4);
        if (code == "DWTH") SetOptionEntryValue(entry, 22);
    }
    Print(kPrinterDestination, "\r");  // Enter at the note of the contents cut to the boxes
    const std::filesystem::path pdf = HostPath(ReportPdfPath());
    const testing::PdfFacts facts = testing::ReadPdfFacts(pdf);
    EXPECT_EQ(facts.Pages, 1);
    const std::string sheet = testing::PdfSheetText(pdf, 1);
    for (const char* part : {"Page 1", ":-----------1------", "in Ur", "in Osborne House, East",
                             "in Windsor", "in Haus Doorn, Netherl", "in Saint Petersburg, R",
                             "in Leeds", "in York", "<see 1-25:2>"})
        EXPECT_TRUE(Holds(sheet, part)) << part << "\n" << sheet;
    testing::KeepPdfToLookAt(pdf, "HorizontalBoxChart-places", 80);
}

TEST_F(HorizontalBoxPrint, TheReportViewerShowsTheChartWithTheLineDrawingFont) {
    Print(kFileDestination);
    RegisterReportViewerWindows();
    frmJQVWView::ReportFIL();
    frmJQVWView* window = frmJQVWView::Loaded();
    ASSERT_NE(window, nullptr);
    const std::string shown = window->boxTEXT->toPlainText().toStdString();
    for (const char* part : {"┌───", "───┐", "└───────┬───────┘", "┴", "Adam ROOT"})
        EXPECT_TRUE(Holds(shown, part)) << part;
    window->showNormal();
    window->resize(900, 700);
    EXPECT_FALSE(testing::SaveScreenshot(*window, "HorizontalBoxChart-viewer").isEmpty());
}

}  // namespace
}  // namespace jqv
