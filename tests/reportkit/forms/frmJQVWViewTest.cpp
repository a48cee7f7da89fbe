// The report file viewer on the offscreen platform: opened by Screen output of the sample report,
// moved by page and column, fonts and the character table on the print device, printing on the
// test device and into a PDF file, its settings and its failure path.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/PrintDevice.h"
#include "platform/Settings.h"
#include "platform/qt/QtPrintDevice.h"
#include "platform/qt/QtText.h"
#include "reportkit/PdfPages.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportViewerPage.h"
#include "reportkit/ReportViewerScan.h"
#include "reportkit/SampleReport.h"
#include "reportkit/forms/ViewerRegistration.h"
#include "reportkit/forms/frmJQVWView.h"
#include "store/StoreState.h"
#include "support/FixedPitch.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

std::string GoldenReport() {
    const std::filesystem::path path =
        std::filesystem::path(JQV_FIXTURE_DIR) / "reportkit" / "SampleReport.RPT";
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::string bytes;
    if (in == nullptr) return bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
    std::fclose(in);
    return bytes;
}

ReportFileReader MemoryReader(const std::string& bytes) {
    return [&bytes](std::int64_t position, std::size_t count) {
        return std::string_view(bytes).substr(static_cast<std::size_t>(position - 1), count);
    };
}

// Page n of a report file as the viewer assembles it.
std::string PageOf(const std::string& bytes, int page, int offset = 0) {
    const ReportFileIndex index =
        IndexReportFile(static_cast<std::int64_t>(bytes.size()), MemoryReader(bytes));
    return AssembleReportPage(index, page, offset, MemoryReader(bytes)).Text;
}

std::string Text(const QLineEdit* field) {
    return FromQString(field->text());
}

class frmJQVWViewTest : public testing::SampleReportRun {
protected:
    void SetUp() override {
        SampleReportRun::SetUp();
        RegisterReportViewerWindows();
    }
    void TearDown() override {
        frmJQVWView::UnloadWindow();
        SampleReportRun::TearDown();
    }

    // The golden sample report as a file of the report folder, opened in the viewer.
    frmJQVWView& ViewGolden(const std::string& name = "GOLDEN.RPT") {
        WriteFile(name, GoldenReport());
        state().ReportOutput.OutputFileName = name;
        frmJQVWView::ReportFIL();
        frmJQVWView* window = frmJQVWView::Loaded();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // Types into a number field and leaves it.
    static void TypeAndLeave(QLineEdit* field, const char* text) {
        Focus(field, QEvent::FocusIn);
        field->selectAll();
        QTest::keyClicks(field, text);
        Focus(field, QEvent::FocusOut);
    }
    // The focus events a field gets (the offscreen window is not the active one).
    static void Focus(QLineEdit* field, QEvent::Type type) {
        QFocusEvent event(type, Qt::TabFocusReason);
        QApplication::sendEvent(field, &event);
    }
};

TEST_F(frmJQVWViewTest, ScreenOutputOpensTheViewerOnPageOneOfTheReport) {
    Ui().Answer('3');  // all pages
    Print(kScreenDestination);
    frmJQVWView* window = frmJQVWView::Loaded();
    ASSERT_NE(window, nullptr);
    frmJQVWView& w = *window;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "JQVWVIEW- View Report File");
    EXPECT_TRUE(w.cmdCANCEL->isDefault());
    EXPECT_TRUE(FormIsOpen(forms::View));
    EXPECT_EQ(w.FilePath(), state().Setups.ReportFilePath + "$PRTSCRN.RPT");

    // The screen's report file is the sample's file, and page 1 of it is shown.
    const std::string golden = GoldenReport();
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ReadFile("$PRTSCRN.RPT"), golden);
    EXPECT_EQ(w.CurrentPage(), 1);
    EXPECT_EQ(w.PageText(), PageOf(golden, 1));
    EXPECT_NE(w.PageText().find("Sample Family Report, page 1"), std::string::npos);
    EXPECT_EQ(w.boxTEXT->toPlainText().toStdString().substr(0, 12), "        \n   ");
    EXPECT_TRUE(testing::AdvancesAlike(w.boxTEXT->font()));
    EXPECT_EQ(Text(w.PageNumber), "     1");
    EXPECT_EQ(Text(w.PageOffset), "     0");
    EXPECT_EQ(Text(w.LineNumber), " 1");
    EXPECT_EQ(Text(w.fromPage), " 1");
    // Six pages: the form feed that ends the file opens none.
    EXPECT_EQ(Text(w.toPage), " 6");
    EXPECT_EQ(w.PageScroll->maximum(), 6);
    EXPECT_NE(FromQString(w.ViewFileStats->text()).find(" 6 Pages;"), std::string::npos);
    EXPECT_EQ(FromQString(w.ViewFileStats->text()),
              FileStatisticsText(
                  IndexReportFile(static_cast<std::int64_t>(golden.size()), MemoryReader(golden))));
    // Nothing stays open between events.
    EXPECT_FALSE(ChannelOpen(4));
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_EQ(state().AnswerKey, 0);
}

TEST_F(frmJQVWViewTest, PagesAndColumnsMoveByScrollBarAndTypedNumbers) {
    frmJQVWView& w = ViewGolden();
    const std::string golden = GoldenReport();
    w.PageScroll->setValue(2);
    EXPECT_EQ(w.PageText(), PageOf(golden, 2));
    EXPECT_EQ(w.PageText().substr(0, 7), "     \r\n");  // the rest of the form-feed line
    EXPECT_EQ(Text(w.PageNumber), "     2");

    // The last page typed into the Page field; 0 and numbers past the end restore the page.
    TypeAndLeave(w.PageNumber, "6");
    EXPECT_EQ(w.CurrentPage(), 6);
    EXPECT_EQ(w.PageScroll->value(), 6);
    EXPECT_EQ(w.PageText(), PageOf(golden, 6));
    for (const char* refused : {"0", "7", "99999999999", "x"}) {
        TypeAndLeave(w.PageNumber, refused);
        EXPECT_EQ(Text(w.PageNumber), "6") << refused;
        EXPECT_EQ(w.CurrentPage(), 6);
    }
    // Enter in the Page field shows the page and keeps Cancel from taking the key.
    Focus(w.PageNumber, QEvent::FocusIn);
    EXPECT_FALSE(w.cmdCANCEL->isDefault());
    w.PageNumber->selectAll();
    QTest::keyClicks(w.PageNumber, "3");
    QTest::keyClick(w.PageNumber, Qt::Key_Return);
    QTest::keyClick(w.PageNumber, Qt::Key_Escape);
    EXPECT_EQ(w.CurrentPage(), 3);
    EXPECT_NE(frmJQVWView::Loaded(), nullptr);
    Focus(w.PageNumber, QEvent::FocusOut);
    EXPECT_TRUE(w.cmdCANCEL->isDefault());

    // The column offset: typed with Enter, or by the scroll bar; a line shorter than the
    // offset shows empty.
    Focus(w.PageOffset, QEvent::FocusIn);
    w.PageOffset->selectAll();
    QTest::keyClicks(w.PageOffset, "8");
    QTest::keyClick(w.PageOffset, Qt::Key_Return);
    EXPECT_EQ(w.ColumnOffset(), 8);
    EXPECT_EQ(w.OffsetScroll->value(), 8);
    EXPECT_EQ(w.PageText(), PageOf(golden, 3, 8));
    EXPECT_EQ(w.PageText().substr(0, 2), "\r\n");
    // An offset past the widest line stops at it.
    w.PageOffset->selectAll();
    QTest::keyClicks(w.PageOffset, "5000");
    QTest::keyClick(w.PageOffset, Qt::Key_Return);
    EXPECT_EQ(w.ColumnOffset(), w.Index().WidestLine);
    w.OffsetScroll->setValue(0);
    EXPECT_EQ(w.PageText(), PageOf(golden, 3));
}

TEST_F(frmJQVWViewTest, TheRangeFieldsStayInsideThePages) {
    frmJQVWView& w = ViewGolden();
    EXPECT_FALSE(w.fromPage->isEnabled());
    EXPECT_EQ(w.cboPrintWhat->currentText(), "ThisPage");
    w.cboPrintWhat->setCurrentIndex(2);  // Pages
    EXPECT_TRUE(w.fromPage->isEnabled());
    EXPECT_TRUE(w.toPage->isEnabled());

    // A from-page above the page count pulls the to-page down to it, and the from-page to that.
    w.fromPage->setText("9");
    EXPECT_EQ(Text(w.toPage), " 6");
    EXPECT_EQ(Text(w.fromPage), " 6");
    w.fromPage->setText("-2");
    EXPECT_EQ(Text(w.fromPage), " 1");
    w.toPage->setText("4");
    w.fromPage->setText("3");
    EXPECT_EQ(Text(w.toPage), "4");
    w.toPage->setText("2");
    EXPECT_EQ(Text(w.fromPage), "2");
    w.toPage->setText("-5");
    EXPECT_EQ(Text(w.toPage), "2");
}

TEST_F(frmJQVWViewTest, PrintingPrintsTheShownTextOfEachPageOnTheDevice) {
    frmJQVWView& w = ViewGolden();
    const std::string golden = GoldenReport();
    // This page, from column 8.
    w.PageScroll->setValue(3);
    w.OffsetScroll->setValue(8);
    w.cmdPRINT->click();
    ASSERT_EQ(Device().Documents().size(), 1u);
    const auto& page = Device().Documents()[0][0];
    ASSERT_GE(page.size(), 4u);
    EXPECT_EQ(page[3],
              std::string(37, ' ') + "Families of John SMITH" + std::string(31, ' ') + "Page 3");
    EXPECT_EQ(state().ReportOutput.OutputDestination, kScreenDestination);
    EXPECT_EQ(w.CurrentPage(), 3);

    // A range from page 0 starts at page 1.
    w.OffsetScroll->setValue(0);
    w.cboPrintWhat->setCurrentIndex(2);
    w.fromPage->setText("0");
    w.toPage->setText("2");
    w.cmdPRINT->click();
    ASSERT_EQ(Device().Documents().size(), 2u);
    const auto& range = Device().Documents()[1];
    ASSERT_GE(range.size(), 2u);
    EXPECT_EQ(range[0][3].find("Families of John SMITH"), 45u);
    EXPECT_NE(range[0].back().find("Sample Family Report, page 1"), std::string::npos);
    EXPECT_NE(range[1].back().find("Page 2 of the Sample Family Report"), std::string::npos);
    EXPECT_EQ(w.CurrentPage(), 3);  // the page shown before
}

TEST_F(frmJQVWViewTest, PrintEscAtAFailedLineStopsThePrint) {
    frmJQVWView& w = ViewGolden();
    w.cboPrintWhat->setCurrentIndex(0);  // All Pages
    Device().FailNext(1);
    Ui().AnswerEsc();
    w.cmdPRINT->click();
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM080"});
    ASSERT_LE(Device().Documents().size(), 1u);
    if (!Device().Documents().empty()) {
        EXPECT_LE(Device().Documents()[0].size(), 1u);
    }
    EXPECT_EQ(state().ReportOutput.OutputDestination, kScreenDestination);
}

TEST_F(frmJQVWViewTest, FontSizeAndStyleGoToThePrintDeviceAndTheCharacterTableShowsTheFont) {
    frmJQVWView& w = ViewGolden();
    EXPECT_EQ(FromQString(w.PrinterName->text()), "Fixed test printer");
    ASSERT_EQ(w.cboFONT->count(), 2);
    EXPECT_EQ(w.cboFONT->itemText(0), "Courier New");
    // The device's font is selected and the text box follows it.
    EXPECT_EQ(w.cboFONT->currentText().toStdString(), Device().Font());
    EXPECT_EQ(w.cboFontSize->currentText(), "10 pt");
    EXPECT_EQ(w.boxTEXT->font().pointSizeF(), 10);

    w.cboFONT->setCurrentIndex(1);
    emit w.cboFONT->activated(1);
    EXPECT_EQ(Device().Font(), "MS LineDraw");
    w.cboFontSize->setCurrentIndex(4);
    emit w.cboFontSize->activated(4);
    EXPECT_EQ(Device().FontSize(), 8);
    EXPECT_EQ(w.boxTEXT->font().pointSizeF(), 8);
    for (const auto& [bold, italic] : {std::pair{true, false}, std::pair{false, true},
                                       std::pair{true, true}, std::pair{false, false}}) {
        w.cmdSTYLE->click();
        EXPECT_EQ(Device().Bold(), bold);
        EXPECT_EQ(Device().Italic(), italic);
        EXPECT_EQ(w.boxTEXT->font().bold(), bold);
        EXPECT_EQ(w.boxTEXT->font().italic(), italic);
    }

    // The character table: hexadecimal digits around it, the code (c - 1) * 16 + (r - 1) in row r
    // and column c, the line-drawing font's box characters at 179 to 218.
    EXPECT_FALSE(w.Grid1->isVisible());
    w.cmdSYMBOLS->click();
    ASSERT_TRUE(w.Grid1->isVisible());
    EXPECT_EQ(w.Grid1->item(0, 16)->text(), "F");
    EXPECT_EQ(w.Grid1->item(11, 0)->text(), "A");
    EXPECT_EQ(w.Grid1->item(2, 5)->text(), "A");             // 0x41
    EXPECT_EQ(w.Grid1->item(5, 13)->text(), QChar(0x2500));  // 196, a line across
    EXPECT_EQ(w.Grid1->item(10, 15)->text(), QChar(0xE9));   // 233, e acute
    EXPECT_EQ(w.Grid1->geometry().left(), w.cboFONT->geometry().left());
    EXPECT_EQ(w.Grid1->geometry().top(), w.cboFONT->geometry().bottom() + 1);
    w.PageScroll->setValue(1);
    w.showNormal();
    w.resize(900, 560);
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWView-characters").isEmpty());
    w.cmdSYMBOLS->click();
    EXPECT_FALSE(w.Grid1->isVisible());
    w.cmdSYMBOLS->click();
    QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(w.Grid1->isVisible());
}

TEST_F(frmJQVWViewTest, ThePrinterDialogChangesTheDeviceAndThePagesPrintIntoItsPdf) {
    auto device = std::make_unique<QtPrintDevice>([] { return std::string(); });
    QtPrintDevice* qt = device.get();
    InstallPrintDevice(std::move(device));
    qt->Printer().setPageSize(QPageSize(QPageSize::Letter));
    const std::filesystem::path pdf = Folder() / "VIEW.PDF";
    frmJQVWView& w = ViewGolden();
    // The dialog chooses a PDF file; the name, fonts and size follow the device again.
    frmJQVWView::PrinterDialog() = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
    };
    w.cmdPRINTER->click();
    // The device is named, not the file it prints into.
    EXPECT_EQ(FromQString(w.PrinterName->text()), "PDF");
    EXPECT_EQ(w.cboFONT->count(), qt->FontCount());
    EXPECT_EQ(w.cboFONT->currentText().toStdString(), qt->Font());

    w.cboPrintWhat->setCurrentIndex(2);
    w.fromPage->setText("2");
    w.toPage->setText("3");
    Ui().AnswerEnter();  // the PDF file's name
    w.cmdPRINT->click();
    EXPECT_TRUE(Ui().WasShown("XXXXM005"));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::filesystem::path text = Folder() / "VIEW-PDF.TXT";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string printed = ReadFile("VIEW-PDF.TXT");
    EXPECT_NE(printed.find("Page 2 of the Sample Family Report"), std::string::npos);
    EXPECT_NE(printed.find("This page is left blank"), std::string::npos);
    EXPECT_NE(printed.find("Robert JONES"), std::string::npos);  // page 3
    EXPECT_EQ(printed.find("Sample Family Report, page 1"), std::string::npos);
    EXPECT_EQ(printed.find("Mary BROWN                      b."), std::string::npos);
    EXPECT_EQ(printed.find("Page 4"), std::string::npos);
    // pdftotext ends each of the two pages with a form feed.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);
}

TEST_F(frmJQVWViewTest, AllPagesPrintsEachPageOnASheetAndNoBlankSheetAfterThem) {
    auto device = std::make_unique<QtPrintDevice>([] { return std::string(); });
    const std::filesystem::path pdf = Folder() / "ALL.PDF";
    device->Printer().setOutputFormat(QPrinter::PdfFormat);
    device->Printer().setOutputFileName(QString::fromStdString(pdf.string()));
    InstallPrintDevice(std::move(device));
    frmJQVWView& w = ViewGolden();
    w.cboPrintWhat->setCurrentIndex(0);  // All Pages
    Ui().AnswerEnter();                  // the PDF file's name
    w.cmdPRINT->click();
    // The golden report's six pages, the last ended by the form feed that ends the file.
    const testing::PdfFacts facts = testing::ReadPdfFacts(pdf);
    EXPECT_EQ(facts.Pages, 6);
    const std::vector<std::string> last = testing::NonBlankLines(testing::PdfSheetText(pdf, 6));
    EXPECT_FALSE(last.empty());
    // The sheets are the current setup's form: SAMPLE's 8.5 by 5.5 inches.
    EXPECT_NEAR(facts.Width, 612, 1);
    EXPECT_NEAR(facts.Height, 396, 1);
}

// With the line-drawing font and a setup that draws with code page 437's box characters, the
// symbols draw the chart's lines and the accented capitals of the names stay letters, on the
// screen and in the PDF.
TEST_F(frmJQVWViewTest, TheLineDrawingFontDrawsTheLinesAndKeepsTheNamesLetters) {
    PrinterSetup& setup = Reports().CurrentPrinterSetup;
    setup.SymbolSet = "CP437";
    ApplySymbolSet(setup);
    std::vector<std::string>& fonts = Reports().PrinterFontNames;
    const std::int16_t slot = state().ProgramContext.CurrentPrinterIndex;
    ASSERT_GE(slot, 0);
    ASSERT_LT(static_cast<std::size_t>(slot), fonts.size());
    fonts[static_cast<std::size_t>(slot)] = "MS LineDraw";
    auto device = std::make_unique<QtPrintDevice>([] { return std::string(); });
    const std::filesystem::path pdf = Folder() / "LINES.PDF";
    device->Printer().setOutputFormat(QPrinter::PdfFormat);
    device->Printer().setOutputFileName(QString::fromStdString(pdf.string()));
    InstallPrintDevice(std::move(device));
    WriteFile("LINES.RPT",
              "\xDA\xC4\xC4\xC1\xC4\xC4\xBF\r\n"
              "\xB3"
              "HL\xD6\xD0VIR\xB3\r\n"
              "\xC0\xC4\xC4\xC4\xC4\xC4\xD9 \xC1sd\xEDs \xC1SD\xCDS\r\n");
    state().ReportOutput.OutputFileName = "LINES.RPT";
    frmJQVWView::ReportFIL();
    frmJQVWView* window = frmJQVWView::Loaded();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->cboFONT->currentText(), "MS LineDraw");
    const QString drawn = QString::fromUtf8(
        "\u250C\u2500\u2500\u2534\u2500\u2500\u2510\n"
        "\u2502HL\u00D6\u00D0VIR\u2502\n"
        "\u2514\u2500\u2500\u2500\u2500\u2500\u2518 \u00C1sd\u00EDs \u00C1SD\u00CDS");
    EXPECT_TRUE(window->boxTEXT->toPlainText().startsWith(drawn))
        << FromQString(window->boxTEXT->toPlainText());
    testing::SaveScreenshot(*window, "frmJQVWView-lines-and-letters");

    window->cboPrintWhat->setCurrentIndex(0);  // All Pages
    Ui().AnswerEnter();                        // the PDF file's name
    window->cmdPRINT->click();
    const std::string printed = testing::PdfSheetText(pdf, 1);
    for (const char* line : {"\u250C\u2500\u2500\u2534\u2500\u2500\u2510",
                             "\u2502HL\u00D6\u00D0VIR\u2502", "\u00C1sd\u00EDs \u00C1SD\u00CDS"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
}

TEST_F(frmJQVWViewTest, AFileThatCannotBeOpenedIsReportedAndTheViewerUnloads) {
    state().ReportOutput.OutputFileName = "MISSING.RPT";
    Ui().Answer(13);
    frmJQVWView::ReportFIL();
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM030"});
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(state().AnswerText, std::string(1, '\x1b'));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(frmJQVWView::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::View));
}

TEST_F(frmJQVWViewTest, AnEmptyFileShowsPageZeroAndAReusedViewerShowsTheNewFilesFirstPage) {
    frmJQVWView& w = ViewGolden();
    w.PageScroll->setValue(4);
    WriteFile("EMPTY.RPT", "");
    state().ReportOutput.OutputFileName = "EMPTY.RPT";
    frmJQVWView::ReportFIL();
    ASSERT_EQ(frmJQVWView::Loaded(), &w);
    EXPECT_EQ(Text(w.PageNumber), "0");
    EXPECT_EQ(w.Index().PageCount, 0);
    EXPECT_EQ(Text(w.toPage), " 0");
    EXPECT_EQ(FromQString(w.ViewFileStats->text()),
              "Total of:0 Lines, 0 Pages; Page Width=0, Page Length=0;  File Size=0; #Buffers=0");

    state().ReportOutput.OutputFileName = "GOLDEN.RPT";
    frmJQVWView::ReportFIL();
    EXPECT_EQ(w.CurrentPage(), 1);
    EXPECT_EQ(w.PageText(), PageOf(GoldenReport(), 1));
}

TEST_F(frmJQVWViewTest, SettingsKeepThePlaceAndTheStateAndTheRegistryUnloadsIt) {
    frmJQVWView& w = ViewGolden();
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);  // State 2 by default
    w.showNormal();
    w.setGeometry(100, 150, 800, 300);
    ASSERT_TRUE(UnloadOpenWindow("frmJQVWView"));
    EXPECT_EQ(frmJQVWView::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::View));
    EXPECT_EQ(GetSetting("frmVIEW", "State"), "0");
    EXPECT_EQ(GetSetting("frmVIEW", "Width"), "12000");

    frmJQVWView& again = ViewGolden();
    EXPECT_FALSE(again.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(again.width(), 800);
    again.showMaximized();
    again.cmdCANCEL->click();
    EXPECT_EQ(frmJQVWView::Loaded(), nullptr);
    EXPECT_EQ(GetSetting("frmVIEW", "State"), "2");
    EXPECT_EQ(GetSetting("frmVIEW", "Width"), "12000");
}

}  // namespace
}  // namespace jqv
