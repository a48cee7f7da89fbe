/*
 * Shows a report file one page at a time in a single window and prints pages of it. ReportFIL
 * opens and indexes the file; from then on the two scroll bars lead, since a page or offset typed
 * into a field moves its scroll bar, whose change handler calls ShowReportPage. That method reads
 * the page into pageText_, which ShowPageText converts for the chosen font. Printing walks through
 * the same ShowReportPage and sends pageText_ line by line. Font, size and style are set on the
 * shared print device first and then copied to the text box.
 */
#include "reportkit/forms/frmJQVWView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FontCharacters.h"
#include "platform/PrintDevice.h"
#include "platform/RunTimeError.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtPrintDevice.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportSink.h"
#include "reportkit/ReportViewerFile.h"
#include "reportkit/forms/CharacterTable.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmVIEW";
constexpr TwipsRect kDefaultPlace{500, 2000, 9945, 3060};
// The values stored under "State". Only kMaximized is acted on when the window opens, so a window
// closed while minimized comes back at its last saved normal place.
constexpr int kMaximized = 2;
constexpr int kMinimized = 1;
constexpr int kNormal = 0;
// In twips, and used twice: as the minimum size of the window and as the floor for the
// calculations in LayOut.
constexpr int kSmallestWidth = 11520;
constexpr int kSmallestHeight = 3500;
constexpr int kTop = 60;
constexpr int kRowHeight = 345;
constexpr int kTextTop = 480;
constexpr int kPageWidth = 6;  // the Page and Offset fields, right-aligned
constexpr int kSmallestPoints = 4;
constexpr int kLargestPoints = 12;

// The QPointer turns null by itself when the window is deleted, so a stale pointer is never handed
// out.
QPointer<frmJQVWView>& Instance() {
    static QPointer<frmJQVWView> instance;
    return instance;
}

// A number with the place of a minus sign in front, as numbers are written into fields.
QString SignedNumber(std::int32_t value) {
    // 5 gives " 5" and -5 gives "-5".
    return QString::fromStdString((value < 0 ? "" : " ") + std::to_string(value));
}

// The clamp keeps the cast from wrapping: 3000000000 becomes 2147483647, which the range checks of
// the callers then treat as too large.
std::int32_t FieldValue(const QLineEdit* field) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(Val(FromQString(field->text())), INT32_MIN, INT32_MAX));
}

// Selects an entry from the program; the list's click handler follows as it does for a click.
void SelectEntry(QComboBox* list, int index, void (frmJQVWView::*click)(), frmJQVWView* window) {
    {
        // The font and size lists are connected to activated, which Qt sends only for a choice by
        // the user, so the handler has to be called by hand below. The block ends first, so that
        // the handler runs with the list's signals on again.
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(index);
    }
    (window->*click)();
}

// The lines of a page text as they print: split at CR LF, the last line end not a line.
std::vector<std::string_view> PrintedLines(std::string_view text) {
    // The views point into the caller's text, which must stay unchanged while they are used.
    // "A\r\n\r\nB\r\n" gives "A", an empty line and "B"; an empty text gives no lines.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 2);
    }
    // A text that ends between CR and LF leaves a lone CR on its last line, which is not part of
    // the line.
    if (!lines.empty() && !lines.back().empty() && lines.back().back() == '\r')
        lines.back().remove_suffix(1);
    return lines;
}

}  // namespace

// Returns a reference, so another function can be put in place of the dialog. The result of exec
// is not needed, because an accepted choice is written into the printer passed in.
std::function<void(QPrinter&)>& frmJQVWView::PrinterDialog() {
    static std::function<void(QPrinter&)> dialog = [](QPrinter& printer) {
        QPrintDialog chooser(&printer, Loaded());
        chooser.exec();
    };
    return dialog;
}

frmJQVWView* frmJQVWView::Loaded() {
    return Instance().data();
}

frmJQVWView& frmJQVWView::Load() {
    if (!Instance()) {
        // The pointer is set before Open runs, so code reached from Open already finds this window
        // through Loaded and does not create a second one.
        Instance() = new frmJQVWView;
        Instance()->Open();
    }
    return *Instance();
}

void frmJQVWView::UnloadWindow() {
    frmJQVWView* window = Instance().data();
    // Cleared before the delete, so that nothing run by the destructor can reach the
    // half-destroyed window through Loaded. With no window loaded, the delete of null does
    // nothing.
    Instance().clear();
    delete window;
}

// The steps from opening the file to filling the page range share one try block. A failure in any
// of them shows the message and leaves Esc as the answer, which unloads the window at the end,
// even one that was already showing another report.
void frmJQVWView::ReportFIL() {
    SharedState& s = state();
    s.AnswerKey = 0;
    const std::string path = ReportViewerPath();
    s.MessageVars.FILENAME = path;
    bool hourglass = false;
    try {
        // Opened before Load, so a file that cannot be opened does not bring up a new window
        // first.
        OpenChannel(kViewerChannel, path, OpenMode::BinaryRead);
        frmJQVWView& window = Load();
        window.filePath_ = path;
        if (window.windowState() & Qt::WindowMinimized) window.setWindowState(Qt::WindowNoState);
        window.show();
        window.raise();
        window.activateWindow();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        hourglass = true;
        // Reset by hand before indexing: IndexReportFile sets the offset scroll bar with its
        // signals blocked, so OffsetScroll_Change does not run, and the first page would be read
        // at the offset of the previous report.
        window.columnOffset_ = 0;
        window.IndexReportFile();
        // Must follow the indexing, because toPage_Change cuts the last page to index_.PageCount.
        window.fromPage->setText(SignedNumber(1));
        window.toPage->setText(SignedNumber(window.index_.PageCount));
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        s.AnswerKey = kEscKey;
        s.AnswerText = std::string(1, static_cast<char>(kEscKey));
        s.LastStatus = 0;
    }
    CloseFamilyFile();
    // Qt stacks override cursors, so each one set needs exactly one restore; the flag skips it
    // when the failure came before the wait cursor.
    if (hourglass) QApplication::restoreOverrideCursor();
    if (AnsweredEsc()) UnloadWindow();
}

// Only builds the controls. Settings, printer and fonts are read in Open, after Load has stored
// the pointer. The character table comes last because its place is taken from the font list.
frmJQVWView::frmJQVWView()
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWView");
    setWindowTitle("JQVWVIEW- View Report File");
    setMinimumSize(TwipsToPixels(kSmallestWidth), TwipsToPixels(kSmallestHeight));
    BuildControls();
    BuildCharacterTable();
}

frmJQVWView::~frmJQVWView() {
    Unload();
}

void frmJQVWView::BuildControls() {
    const auto button = [this](QPushButton*& b, const char* name, const char* caption, int left,
                               int width) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(name);
        // Otherwise a button with the focus would become the default one and take Enter; here only
        // SetCancelActive decides about the default button.
        b->setAutoDefault(false);
        b->setGeometry(InTwips(left, kTop, width, kRowHeight));
    };
    const auto field = [this](QLineEdit*& f, const char* name) {
        f = new QLineEdit(this);
        f->setObjectName(name);
        // Routes focus and key events of the four input fields to eventFilter. PrinterName and
        // LineNumber are created without it, as nothing is typed there.
        f->installEventFilter(this);
    };
    const auto label = [this](QLabel*& l, const char* name, const char* caption) {
        l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(name);
    };

    button(cmdPRINT, "cmdPRINT", "Print", 120, 855);
    connect(cmdPRINT, &QPushButton::clicked, this, [this] { cmdPRINT_Click(); });
    cboPrintWhat = new QComboBox(this);
    cboPrintWhat->setObjectName("cboPrintWhat");
    // The order must match PrintWhat, because the list index is cast to and from that type.
    cboPrintWhat->addItems({"All Pages", "ThisPage", "Pages"});
    cboPrintWhat->setGeometry(InTwips(1035, kTop, 1260, kRowHeight));
    connect(cboPrintWhat, &QComboBox::currentIndexChanged, this, [this] { cboPrintWhat_Click(); });
    field(fromPage, "fromPage");
    fromPage->setGeometry(InTwips(2355, kTop, 690, kRowHeight));
    connect(fromPage, &QLineEdit::textChanged, this, [this] { fromPage_Change(); });
    field(toPage, "toPage");
    toPage->setGeometry(InTwips(3105, kTop, 690, kRowHeight));
    connect(toPage, &QLineEdit::textChanged, this, [this] { toPage_Change(); });

    cboFONT = new QComboBox(this);
    cboFONT->setObjectName("cboFONT");
    cboFONT->setGeometry(InTwips(3960, kTop, 2535, kRowHeight));
    connect(cboFONT, &QComboBox::activated, this, [this] { cboFONT_Click(); });
    cboFontSize = new QComboBox(this);
    cboFontSize->setObjectName("cboFontSize");
    // The entry index plus kSmallestPoints is the size, so entry 0 is 4 pt and entry 8 is 12 pt;
    // the size handlers rely on this.
    for (int points = kSmallestPoints; points <= kLargestPoints; ++points)
        cboFontSize->addItem(QString("%1 pt").arg(points, points < 10 ? 3 : 2));
    cboFontSize->setGeometry(InTwips(6555, kTop, 990, kRowHeight));
    connect(cboFontSize, &QComboBox::activated, this, [this] { cboFontSize_Click(); });
    button(cmdSYMBOLS, "cmdSYMBOLS", "@", 7605, 390);
    connect(cmdSYMBOLS, &QPushButton::clicked, this, [this] { cmdSYMBOLS_Click(); });
    button(cmdSTYLE, "cmdSTYLE", "+", 8040, 390);
    connect(cmdSTYLE, &QPushButton::clicked, this, [this] { cmdSTYLE_Click(); });
    button(cmdPRINTER, "cmdPRINTER", ">", 8475, 390);
    connect(cmdPRINTER, &QPushButton::clicked, this, [this] { cmdPRINTER_Click(); });
    PrinterName = new QLineEdit(this);
    PrinterName->setObjectName("PrinterName");
    PrinterName->setEnabled(false);
    button(cmdCANCEL, "cmdCANCEL", "Cancel", 0, 975);
    cmdCANCEL->setDefault(true);
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { cmdCANCEL_Click(); });

    boxTEXT = new QPlainTextEdit(this);
    boxTEXT->setObjectName("boxTEXT");
    boxTEXT->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The page as the file holds it: what is shown is what prints.
    boxTEXT->setReadOnly(true);
    boxTEXT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    boxTEXT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    boxTEXT->setFont(QFont(QtPrintDevice::DrawingFamily("MS LineDraw"), 8));

    label(lblOFFSET, "lblOFFSET", "Offset:");
    field(PageOffset, "PageOffset");
    OffsetScroll = new QScrollBar(Qt::Horizontal, this);
    OffsetScroll->setObjectName("OffsetScroll");
    connect(OffsetScroll, &QScrollBar::valueChanged, this, [this] { OffsetScroll_Change(); });
    label(lblPAGE, "lblPAGE", "Page:");
    field(PageNumber, "PageNumber");
    PageScroll = new QScrollBar(Qt::Horizontal, this);
    PageScroll->setObjectName("PageScroll");
    connect(PageScroll, &QScrollBar::valueChanged, this, [this] { PageScroll_Change(); });
    label(LblLINE, "LblLINE", "Line:");
    LineNumber = new QLineEdit(this);
    LineNumber->setObjectName("LineNumber");
    LineNumber->setReadOnly(true);
    LineNumber->setFocusPolicy(Qt::NoFocus);
    label(ViewFileStats, "ViewFileStats", "");
}

void frmJQVWView::BuildCharacterTable() {
    const QRect font = cboFONT->geometry();
    Grid1 = NewCharacterTable(this, font.left(), font.bottom() + 1);
}

void frmJQVWView::FillCharacterTable() {
    // The qualifier is needed: the member of the same name hides the free function.
    jqv::FillCharacterTable(*Grid1, fontName_);
}

// The window stays disabled while its controls are filled. loaded_ is set last, so Unload saves no
// place or state for a window that did not get through this method.
void frmJQVWView::Open() {
    SetFormOpen(forms::View);
    setEnabled(false);
    SetTwipsGeometry(*this, ReadWindowPlace(kSection, kDefaultPlace, true), false);
    if (GetSettingNumber(kSection, "State", kMaximized) == kMaximized)
        setWindowState(Qt::WindowMaximized);
    LayOut();
    PrinterName->setText(ToQString(printDevice().DeviceName()));
    // Comes before the fonts, because choosing a font also applies the entry of the size list to
    // the device; the device's own size has to be read into the list first.
    SelectPrinterFontSize();
    ListPrinterFonts();
    {
        const QSignalBlocker blocker(cboPrintWhat);
        cboPrintWhat->setCurrentIndex(static_cast<int>(PrintWhat::ThisPage));
    }
    // Called directly because the signal was blocked; it disables the two range fields for
    // ThisPage.
    cboPrintWhat_Click();
    setEnabled(true);
    FillCharacterTable();
    loaded_ = true;
}

void frmJQVWView::Unload() {
    // Both closeEvent and the destructor come here; the flag lets the work run once per window.
    if (!loaded_) return;
    loaded_ = false;
    CloseFamilyFile();
    ClearFormOpen(forms::View);
    const Qt::WindowStates shown = windowState();
    // Maximized is tested first, so a window minimized from the maximized state, which carries
    // both flags, is remembered as maximized.
    const int place = shown & Qt::WindowMaximized   ? kMaximized
                      : shown & Qt::WindowMinimized ? kMinimized
                                                    : kNormal;
    // Only a normal place is saved, so the size of a maximized window does not replace the one to
    // return to.
    if (place == kNormal) SaveWindowPlace(*this, kSection, true);
    SaveSetting(kSection, "State", std::to_string(place));
}

void frmJQVWView::closeEvent(QCloseEvent* event) {
    Unload();
    // Lets the next Load create a new window while this one still waits for its deletion, which is
    // deferred because Qt is still handling the close event.
    if (Instance() == this) Instance().clear();
    event->accept();
    deleteLater();
}

// QDialog calls this for the Esc key. Esc is ignored while a number field has the focus, and the
// base method is not called, as it would only hide the window.
void frmJQVWView::reject() {
    if (cancelActive_) cmdCANCEL_Click();
}

void frmJQVWView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOut();
}

// The bottom row and Cancel hang on the right and lower edges, so only the text box, PrinterName
// and the statistics grow. At the smallest size, w = 11520 and h = 3500, the text box is 11095
// wide and runs from 480 to 2780, the bottom fields start at 2860 and PrinterName is 1450 wide.
void frmJQVWView::LayOut() {
    const int w = std::max(PixelsToTwips(width()), kSmallestWidth);
    const int h = std::max(PixelsToTwips(height()), kSmallestHeight);
    const int a = h - 600;
    boxTEXT->setGeometry(InTwips(120, kTextTop, w - 425, h - 1200));
    cmdCANCEL->move(TwipsToPixels(w - 1100), TwipsToPixels(kTop));
    PrinterName->setGeometry(InTwips(8910, kTop, std::max(w - 1100 - 60 - 8910, 300), kRowHeight));
    const auto place = [](QWidget* control, int left, int top, int width) {
        control->setGeometry(InTwips(left, top, width, 285));
    };
    place(lblOFFSET, w - 6510, a, 570);
    place(PageOffset, w - 5910, a - 40, 660);
    place(OffsetScroll, w - 5210, a - 40, 1140);
    place(lblPAGE, w - 4010, a, 570);
    place(PageNumber, w - 3410, a - 40, 540);
    place(PageScroll, w - 2850, a - 40, 1380);
    place(LblLINE, w - 1425, a, 450);
    place(LineNumber, w - 960, a - 40, 840);
    place(ViewFileStats, 120, a, std::max(w - 6700, 0));
    ViewFileStats->setVisible(w - 6700 > 0);
    Grid1->raise();
}

// Expects the report file to be open already. The signals are blocked while ranges and values
// change, so no page is read halfway; the single call at the end shows page 1 even if the scroll
// bar already stood at 1.
void frmJQVWView::IndexReportFile() {
    index_ =
        IndexOpenReportFile([this](const ReportFileIndex& found) { ShowFileStatistics(found); });
    {
        const QSignalBlocker pages(PageScroll);
        const QSignalBlocker columns(OffsetScroll);
        // An empty file still gets the range 1 to 1; PageScroll_Change then finds 1 above the page
        // count and writes "0" into the page field.
        PageScroll->setRange(1, std::max<int>(index_.PageCount, 1));
        PageScroll->setSingleStep(1);
        PageScroll->setPageStep(5);
        PageScroll->setValue(1);
        OffsetScroll->setRange(0, index_.WidestLine);
        OffsetScroll->setSingleStep(10);
        OffsetScroll->setPageStep(100);
        OffsetScroll->setValue(0);
    }
    PageScroll_Change();
}

void frmJQVWView::ShowFileStatistics(const ReportFileIndex& index) {
    ViewFileStats->setText(ToQString(FileStatisticsText(index)));
}

void frmJQVWView::ShowReportPage(std::int32_t n) {
    try {
        // The column offset is part of the read, so pageText_ holds the page from that column on,
        // both for the screen and for printing.
        const ReportPageText page = ReadReportFilePage(filePath_, index_, n, columnOffset_);
        if (page.Shown) {
            pageText_ = page.Text;
            firstLineShown_ = page.FirstLine;
            ShowPageText();
        }
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
    }
    // Set even when the page could not be read; the text and first line of the page shown before
    // then stay.
    currentPage_ = n;
    // The cast passes on the low 16 bits: page 40000 goes over as -25536.
    PageNumber->setText(
        ToQString(FormatUnsignedRightAligned(static_cast<std::int16_t>(n), kPageWidth)));
    PageOffset->setText(ToQString(
        FormatUnsignedRightAligned(static_cast<std::int16_t>(columnOffset_), kPageWidth)));
    LineNumber->setText(SignedNumber(firstLineShown_));
}

// Works from pageText_ alone, so a change of font can redraw the page without reading the file
// again.
void frmJQVWView::ShowPageText() {
    QString text =
        ToQStringInFont(pageText_, fontName_, SetupLineSymbols(Reports().CurrentPrinterSetup));
    // Only the shown copy gets single line feeds; pageText_ keeps CR LF, where PrintedLines splits
    // it.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    boxTEXT->setPlainText(text);
}

void frmJQVWView::PageScroll_Change() {
    const int value = PageScroll->value();
    if (value >= 1 && value <= index_.PageCount) {
        ShowReportPage(value);
    } else {
        PageNumber->setText("0");
    }
}

void frmJQVWView::OffsetScroll_Change() {
    columnOffset_ = OffsetScroll->value();
    ShowReportPage(currentPage_);
}

// Runs when the field loses the focus and also on Enter. A page outside the file is replaced by
// the current one.
void frmJQVWView::PageNumber_LostFocus() {
    const std::int32_t value = FieldValue(PageNumber);
    if (value >= 1 && value <= index_.PageCount) {
        // setValue sends no signal when the value stays the same, so the page is then shown
        // directly, which also rewrites the field in its aligned form.
        if (PageScroll->value() == value) {
            ShowReportPage(value);
        } else {
            PageScroll->setValue(value);
        }
    } else {
        PageNumber->setText(QString::number(currentPage_));
    }
    SetCancelActive(true);
}

// An offset is applied only on Enter; leaving the field does not use it. With a widest line of
// 132, typing 500 gives 132.
void frmJQVWView::PageOffset_Enter() {
    const std::int32_t value =
        std::clamp<std::int32_t>(FieldValue(PageOffset), 0, index_.WidestLine);
    columnOffset_ = value;
    if (OffsetScroll->value() == value) {
        ShowReportPage(currentPage_);
    } else {
        OffsetScroll->setValue(value);
    }
}

// Switches Enter and Esc for Cancel together. It is off while a number field has the focus, since
// Enter there must apply the number and not close the window.
void frmJQVWView::SetCancelActive(bool active) {
    cancelActive_ = active;
    cmdCANCEL->setDefault(active);
}

bool frmJQVWView::NumberKey(QLineEdit* field, QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (field == PageNumber) {
            PageNumber_LostFocus();
            // PageNumber_LostFocus has just made Cancel active again, so this has to come after
            // it.
            SetCancelActive(false);  // the focus stays in the field
        } else {
            PageOffset_Enter();
        }
        // Consumes the key, so that the dialog does not also see Enter.
        return true;
    }
    const QString text = key->text();
    // Only sounds the alert; the key still reaches the field, and the value is checked when it is
    // applied.
    if (!text.isEmpty() && !(text.size() == 1 && text[0] >= '0' && text[0] <= '9')) SoundAlert(0);
    return false;
}

bool frmJQVWView::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr) return QDialog::eventFilter(watched, event);
    const bool number = field == PageNumber || field == PageOffset;
    switch (event->type()) {
        case QEvent::FocusIn:
            // Delayed until the current event is done, because the mouse click that gave the focus
            // would otherwise undo the selection. With the field as context, the call is dropped
            // if the field is deleted first.
            QTimer::singleShot(0, field, [field] { field->selectAll(); });
            if (number) SetCancelActive(false);
            break;
        case QEvent::FocusOut:
            if (field == PageNumber) PageNumber_LostFocus();
            if (field == PageOffset) SetCancelActive(true);
            break;
        case QEvent::KeyPress:
            if (number) return NumberKey(field, static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmJQVWView::cboPrintWhat_Click() {
    const bool range = cboPrintWhat->currentIndex() == static_cast<int>(PrintWhat::Pages);
    fromPage->setEnabled(range);
    toPage->setEnabled(range);
    if (range) fromPage->setFocus();
}

// This handler and toPage_Change keep the first page at or below the last by moving the other
// field. Their setText calls trigger each other and stop once both conditions hold. With 12 pages
// and a last page of 3, a first page of 20 sets the last to 20, toPage_Change cuts that to 12, and
// the first page then follows to 12.
void frmJQVWView::fromPage_Change() {
    if (FieldValue(fromPage) < 0) {
        SoundAlert(0);
        fromPage->setText(SignedNumber(1));
    }
    if (FieldValue(toPage) < FieldValue(fromPage)) toPage->setText(fromPage->text());
}

void frmJQVWView::toPage_Change() {
    if (FieldValue(toPage) < 0) toPage->setText(fromPage->text());
    if (FieldValue(toPage) > index_.PageCount) {
        SoundAlert(0);
        toPage->setText(SignedNumber(index_.PageCount));
    }
    if (FieldValue(fromPage) > FieldValue(toPage)) fromPage->setText(toPage->text());
}

void frmJQVWView::ListPrinterFonts() {
    PrintDevice& device = printDevice();
    std::vector<std::pair<std::string, int>> fonts;
    // The device index travels with each name, because sorting changes the order and cboFONT_Click
    // needs the index to ask the device for the font.
    for (int i = 0; i < device.FontCount(); ++i)
        fonts.emplace_back(device.FontName(i), i);
    std::stable_sort(fonts.begin(), fonts.end());
    const QSignalBlocker blocker(cboFONT);
    cboFONT->clear();
    int current = -1;
    int first = -1;
    for (const auto& [name, deviceIndex] : fonts) {
        cboFONT->addItem(ToQString(name), deviceIndex);
        // Font 0 of the device is the fallback when its current font is not in the list. A device
        // without fonts leaves the list empty and no handler is called.
        if (deviceIndex == 0) first = cboFONT->count() - 1;
        if (current < 0 && name == device.Font()) current = cboFONT->count() - 1;
    }
    if (current < 0) current = first;
    if (current >= 0) SelectEntry(cboFONT, current, &frmJQVWView::cboFONT_Click, this);
}

void frmJQVWView::SelectPrinterFontSize() {
    double size = printDevice().FontSize();
    // A size of 0 is taken as 8 pt. Fractions are cut and the rest is clamped to the list: 9.75
    // selects 9 pt, entry 5, and 24 selects 12 pt, entry 8.
    if (size == 0) size = 8;
    const int entry =
        std::clamp(static_cast<int>(size) - kSmallestPoints, 0, kLargestPoints - kSmallestPoints);
    SelectEntry(cboFontSize, entry, &frmJQVWView::cboFontSize_Click, this);
}

void frmJQVWView::cboFONT_Click() {
    if (cboFONT->currentIndex() < 0) return;
    PrintDevice& device = printDevice();
    const std::string name = device.FontName(cboFONT->currentData().toInt());
    device.SetFont(name);
    // Set before TakeFont, which converts the page text and the character table by this name. The
    // text box itself draws with the family that DrawingFamily returns for it.
    fontName_ = name;
    QFont font = boxTEXT->font();
    font.setFamily(QtPrintDevice::DrawingFamily(name));
    TakeFont(font);
    // Applies the chosen size again after the change of font.
    cboFontSize_Click();
}

void frmJQVWView::cboFontSize_Click() {
    if (cboFontSize->currentIndex() < 0) return;
    PrintDevice& device = printDevice();
    device.SetFontSize(cboFontSize->currentIndex() + kSmallestPoints);
    QFont font = boxTEXT->font();
    // Read back from the device, so the screen uses the size the device reports and not the one
    // asked for.
    font.setPointSizeF(device.FontSize());
    TakeFont(font);
}

void frmJQVWView::TakeFont(const QFont& font) {
    boxTEXT->setFont(font);
    // A hidden table is left alone, because cmdSYMBOLS_Click sets its font and fills it each time
    // it is shown.
    if (Grid1->isVisible()) {
        Grid1->setFont(font);
        FillCharacterTable();
    }
    ShowPageText();
}

void frmJQVWView::cmdSYMBOLS_Click() {
    if (Grid1->isVisible()) {
        Grid1->hide();
        return;
    }
    Grid1->setFont(boxTEXT->font());
    FillCharacterTable();
    Grid1->show();
    Grid1->raise();
}

void frmJQVWView::cmdSTYLE_Click() {
    // Bit 0 is bold and bit 1 is italic, so repeated clicks go from plain to bold, italic, both
    // and back to plain.
    styleCounter_ = (styleCounter_ + 1) % 4;
    PrintDevice& device = printDevice();
    device.SetBold((styleCounter_ & 1) != 0);
    device.SetItalic((styleCounter_ & 2) != 0);
    QFont font = boxTEXT->font();
    font.setBold(device.Bold());
    font.setItalic(device.Italic());
    TakeFont(font);
}

void frmJQVWView::cmdPRINTER_Click() {
    // The dialog needs a QPrinter, which only the Qt device has. With another device it is
    // skipped, but name, fonts and size are still refreshed.
    if (auto* device = dynamic_cast<QtPrintDevice*>(&printDevice()))
        PrinterDialog()(device->Printer());
    PrinterName->setText(ToQString(printDevice().DeviceName()));
    ListPrinterFonts();
    SelectPrinterFontSize();
}

void frmJQVWView::cmdCANCEL_Click() {
    CloseFamilyFile();
    UnloadWindow();
}

void frmJQVWView::cmdPRINT_Click() {
    SharedState& s = state();
    s.AnswerKey = 0;
    // SendReportLine and SendPageBreak are meant for the printer only during this method; the
    // destination goes back to the screen afterwards, also when ending the document fails.
    s.ReportOutput.OutputDestination = kPrinterDestination;
    ApplyPrinterSetup();
    // Printing shows each page in the window as it goes, so the page to return to is kept first.
    const std::int32_t remembered = FieldValue(PageNumber);
    PrintPages();
    try {
        // Also reached when Esc stopped PrintPages early, so the pages sent until then are still
        // closed as a document.
        printDevice().EndDocument();
        TellPrintedFile();
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
    }
    s.ReportOutput.OutputDestination = kScreenDestination;
    ShowReportPage(remembered);
}

void frmJQVWView::PrintPages() {
    // Without a selection the index is -1, which counts as the first entry, all pages.
    const auto what = static_cast<PrintWhat>(std::max(cboPrintWhat->currentIndex(), 0));
    const PageRange range = PagesToPrint(what, FieldValue(PageNumber), FieldValue(fromPage),
                                         FieldValue(toPage), index_.PageCount);
    for (std::int32_t page = range.First; page <= range.Last; ++page) {
        ShowReportPage(page);
        // The lines are views into pageText_, so it must not change until the inner loop is done;
        // the next ShowReportPage comes only after it.
        for (const std::string_view line : PrintedLines(pageText_)) {
            SendReportLine(line);
            if (AnsweredEsc()) return;
        }
        // Sent after the last page too. Esc during a page returns before its page break.
        SendPageBreak();
        if (AnsweredEsc()) return;
    }
}

}  // namespace jqv
