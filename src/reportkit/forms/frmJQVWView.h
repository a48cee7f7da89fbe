#pragma once
// The report file viewer: shows a report file one page at a time, moves by page and by column,
// shows the text in the print device's font, size and style with a table of the font's 256
// characters, and prints all pages, the shown page or a range of pages on the print device.
// ReportFIL opens the file of the current report output; the window is modeless and stays
// loaded until Cancel or its close box.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

#include "reportkit/ReportViewerScan.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace jqv {

class frmJQVWView : public QDialog {
    Q_OBJECT
public:
    // Opens and shows the report file of the current report output (the report folder and
    // OutputFileName), on page 1. A file that cannot be opened or scanned shows XXXXM030 and
    // unloads the viewer (AnswerKey 27).
    static void ReportFIL();
    // The loaded window, or nullptr.
    static frmJQVWView* Loaded();
    // The window, loaded on first use.
    static frmJQVWView& Load();
    // Unloads the window when it is loaded.
    static void UnloadWindow();
    // Shows the platform's printer-selection dialog on the print device's printer; tests put
    // their own in its place.
    static std::function<void(QPrinter&)>& PrinterDialog();

    // The controls as the person uses them.
    void cmdPRINT_Click();
    void cboPrintWhat_Click();
    void fromPage_Change();
    void toPage_Change();
    void cboFONT_Click();
    void cboFontSize_Click();
    void cmdSYMBOLS_Click();
    void cmdSTYLE_Click();
    void cmdPRINTER_Click();
    void cmdCANCEL_Click();
    void PageScroll_Change();
    void OffsetScroll_Change();
    void PageNumber_LostFocus();
    void PageOffset_Enter();

    // Shows page n (1 to the page count); another number keeps the text shown.
    void ShowReportPage(std::int32_t n);

    QPushButton* cmdPRINT = nullptr;
    QComboBox* cboPrintWhat = nullptr;
    QLineEdit* fromPage = nullptr;
    QLineEdit* toPage = nullptr;
    QComboBox* cboFONT = nullptr;
    QComboBox* cboFontSize = nullptr;
    QPushButton* cmdSYMBOLS = nullptr;
    QPushButton* cmdSTYLE = nullptr;
    QPushButton* cmdPRINTER = nullptr;
    QLineEdit* PrinterName = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QPlainTextEdit* boxTEXT = nullptr;
    QLabel* lblOFFSET = nullptr;
    QLineEdit* PageOffset = nullptr;
    QScrollBar* OffsetScroll = nullptr;
    QLabel* lblPAGE = nullptr;
    QLineEdit* PageNumber = nullptr;
    QScrollBar* PageScroll = nullptr;
    QLabel* LblLINE = nullptr;
    QLineEdit* LineNumber = nullptr;
    QLabel* ViewFileStats = nullptr;
    QTableWidget* Grid1 = nullptr;

    // The file shown and its tables.
    const std::string& FilePath() const { return filePath_; }
    const ReportFileIndex& Index() const { return index_; }
    std::int32_t CurrentPage() const { return currentPage_; }
    std::int32_t ColumnOffset() const { return columnOffset_; }
    // The bytes of the page text shown.
    const std::string& PageText() const { return pageText_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    frmJQVWView();
    ~frmJQVWView() override;

    void BuildControls();
    void BuildCharacterTable();
    void FillCharacterTable();
    void Open();
    void Unload();
    void LayOut();

    void IndexReportFile();
    // The status line, written as the scan finds pages and once at its end.
    void ShowFileStatistics(const ReportFileIndex& index);
    void ListPrinterFonts();
    void SelectPrinterFontSize();
    void PrintPages();
    // The page text in the text box, through the font's byte mapping.
    void ShowPageText();
    // The text box's font (and the character table's) from the font name, size and style.
    void TakeFont(const QFont& font);
    // Cancel is the default and cancel button, or stops being it while a number is typed.
    void SetCancelActive(bool active);
    bool NumberKey(QLineEdit* field, QKeyEvent* key);

    std::string filePath_;
    ReportFileIndex index_;
    std::string pageText_;
    std::string fontName_;
    std::int32_t currentPage_ = 0;
    std::int32_t columnOffset_ = 0;
    std::int32_t firstLineShown_ = 0;
    int styleCounter_ = 0;
    bool cancelActive_ = true;
    bool loaded_ = false;
};

}  // namespace jqv
