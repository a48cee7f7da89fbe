// The symbol editor of the printer setup window: the symbol-set list, the three symbol pages
// with their boxes in decimal, hexadecimal or character mode, and the character table.

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/FontCharacters.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtPrintDevice.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "reportkit/PrinterSetupUnits.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReportState.h"
#include "reportkit/forms/CharacterTable.h"
#include "reportkit/forms/frmJQVWPrinter.h"

namespace jqv {

namespace {

// Window height in twips while the character table is open; closing the table goes back to
// kHeight.
constexpr int kHeightWithTable = 6330;
// List index just past the three names in kSetNames, so an entry below it is a valid index into
// that array and this one has no set to apply.
constexpr int kCustom = 3;
// The mode numbers index kModeCaptions and follow the order in which cmdHEX_Click steps: decimal,
// hexadecimal, characters, then decimal again.
constexpr int kCharacterMode = 2;
constexpr int kDecimalMode = 0;
constexpr int kHexMode = 1;
constexpr std::string_view kLineDrawFont = "MS LineDraw";

// The glyph of each box's role on the line and regular box pages, and on the hilited page.
constexpr int kSingleGlyphs[13] = {0, 218, 193, 191, 179, 180, 0, 195, 196, 192, 194, 217, 197};
// Index 12 is 0 because the box pages have no twelfth symbol; 0 and 6 are placeholders on both
// tables.
constexpr int kHilitedGlyphs[13] = {0, 201, 207, 187, 186, 182, 0, 199, 205, 200, 209, 188, 0};
constexpr const char* kPageCaptions[] = {"Line Drawing Symbols", "Regular Box Drawing Symbols",
                                         "Hilited Box Drawing Symbols"};
constexpr const char* kModeCaptions[] = {"ASCII", "HEX", "CHAR"};
constexpr const char* kSetNames[] = {"TYPEWRIT", "CP437", "CP850"};

QString InFont(int code, std::string_view fontName) {
    const char32_t point = FontCodePoint(static_cast<unsigned char>(code), fontName);
    return QString::fromUcs4(&point, 1);
}

// The byte a font draws as this character (the reverse of FontCodePoint); 0 for none.
int CodeOfCharacter(QChar character, std::string_view fontName) {
    // Scans upward, so the lowest code wins when the font draws several codes as the same
    // character. Code 0 is not tried, which leaves 0 free to mean "none".
    for (int code = 1; code < 256; ++code) {
        if (FontCodePoint(static_cast<unsigned char>(code), fontName) == character.unicode())
            return code;
    }
    return 0;
}

PrinterSetup& Current() {
    return Reports().CurrentPrinterSetup;
}

// Replaces only the family; size and weight stay those of the base font, so the boxes and the
// table keep their look when the printer font changes.
QFont DeviceFont(const QFont& base) {
    QFont font = base;
    font.setFamily(QtPrintDevice::DrawingFamily(printDevice().Font()));
    return font;
}

}  // namespace

void frmJQVWPrinter::BuildSymbolFrame() {
    frameSYMBOLS = new QFrame(this);
    frameSYMBOLS->setObjectName("frameSYMBOLS");
    frameSYMBOLS->setFrameShape(QFrame::StyledPanel);
    frameSYMBOLS->setGeometry(InTwips(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));
    frameSYMBOLS->hide();
    QFrame* f = frameSYMBOLS;
    LSFLbl[0] = new QLabel(f);
    LSFLbl[0]->setObjectName("LSFLbl_0");
    LSFLbl[0]->setGeometry(InTwips(120, 60, 4000, 240));
    QFont glyphFont = font();
    glyphFont.setFamily(QtPrintDevice::DrawingFamily(std::string(kLineDrawFont)));
    glyphFont.setPointSizeF(12);
    // Three rows of four places; the sixth place stays empty.
    for (int box = 1; box <= 12; ++box) {
        // LSFLbl[6] and LSFValue[6] stay null, so each loop over the boxes has to skip 6, directly
        // or through BoxShown.
        if (box == 6) continue;
        // Box 7, for example, has place 6: column 2 and row 1, so left is 3240 and top is 900
        // twips.
        const int place = box - 1;
        const int left = 240 + (place % 4) * 1500;
        const int top = 420 + (place / 4) * 480;
        LSFLbl[box] = new QLabel(f);
        LSFLbl[box]->setObjectName(IndexedName("LSFLbl", box));
        LSFLbl[box]->setFont(glyphFont);
        LSFLbl[box]->setAlignment(Qt::AlignCenter);
        LSFLbl[box]->setGeometry(InTwips(left, top, 360, 360));
        LSFValue[box] = new QLineEdit(f);
        LSFValue[box]->setObjectName(IndexedName("LSFValue", box));
        LSFValue[box]->setGeometry(InTwips(left + 420, top + 30, 600, 300));
        // The filter lets the window see a box's events before the box itself handles them.
        LSFValue[box]->installEventFilter(this);
    }
    cmdPREV = new QPushButton("<", f);
    cmdPREV->setObjectName("cmdPREV");
    cmdPREV->setGeometry(InTwips(240, 1800, 420, 315));
    cmdHEX = new QPushButton("CHAR", f);
    cmdHEX->setObjectName("cmdHEX");
    cmdHEX->setGeometry(InTwips(720, 1800, 900, 315));
    cmdNEXT = new QPushButton(">", f);
    cmdNEXT->setObjectName("cmdNEXT");
    cmdNEXT->setGeometry(InTwips(1680, 1800, 420, 315));
    // In a dialog, a focused auto-default button takes over Enter; switching this off leaves the
    // default button as it was set.
    for (QPushButton* button : {cmdPREV, cmdHEX, cmdNEXT})
        button->setAutoDefault(false);
    connect(cmdPREV, &QPushButton::clicked, this, [this] { cmdPREV_Click(); });
    connect(cmdNEXT, &QPushButton::clicked, this, [this] { cmdNEXT_Click(); });
    connect(cmdHEX, &QPushButton::clicked, this, [this] { cmdHEX_Click(); });
}

bool frmJQVWPrinter::SymbolFrameShown() const {
    // isHidden reports the frame's own state, so the answer holds even while the window itself is
    // not on screen. The null check covers calls made before BuildSymbolFrame.
    return frameSYMBOLS != nullptr && !frameSYMBOLS->isHidden();
}

// Returns a reference into the current setup, so writing through it edits the setup at once. The
// string is first brought to the page's width, 12 or 10, because callers index it by BoxPosition,
// which reaches 11 on the line page and 10 on the box pages.
std::string& frmJQVWPrinter::PageSymbols() {
    PrinterSetup& setup = Current();
    std::string& symbols = symbolPage_ == 0   ? setup.LineSymbols
                           : symbolPage_ == 1 ? setup.RegularBoxSymbols
                                              : setup.HilitedBoxSymbols;
    const std::size_t width = symbolPage_ == 0 ? 12 : 10;
    if (symbols.size() != width) symbols = Fit(symbols, width);
    return symbols;
}

int frmJQVWPrinter::BoxPosition(int box) const {
    // Gives a position counted from 1 that closes the gap at box 6: box 5 is 5, box 7 is 6, box 12
    // is 11. Callers subtract 1 for the string index. Box 6 must not be passed, as it would share
    // box 5's position.
    return box <= 5 ? box : box - 1;
}

bool frmJQVWPrinter::BoxShown(int box) const {
    return box != 6 && (box != 12 || symbolPage_ == 0);
}

int frmJQVWPrinter::NextBox(int box) const {
    // Wraps from 12 to 1 and steps over hidden boxes: 5 leads to 7, and on a box page 11 leads to
    // 1. The loop ends because box 1 is shown on every page.
    int next = box;
    do {
        next = next % 12 + 1;
    } while (!BoxShown(next));
    return next;
}

QString frmJQVWPrinter::SymbolText(int code) const {
    switch (symbolDisplayMode_) {
        case kDecimalMode:
            return QString::number(code);
        case kHexMode:
            return ToQString(CodeToHexPair(code));
        default:
            return InFont(code, printDevice().Font());
    }
}

// The code a box's text stands for in the current mode; 0 for an empty box.
int frmJQVWPrinter::BoxCode(int box) const {
    const QString text = LSFValue[box]->text();
    switch (symbolDisplayMode_) {
        case kDecimalMode:
            // Three digits allow values up to 999, and text that is no number gives 0, so the
            // caller must check the range before storing.
            return text.isEmpty() ? 0 : text.toInt();
        case kHexMode:
            return HexPairToCode(FromQString(text));
        default:
            return text.isEmpty() ? 0 : CodeOfCharacter(text[0], printDevice().Font());
    }
}

void frmJQVWPrinter::SetBoxMode(QLineEdit* box, int mode) {
    // QLineEdit cuts its text to the maximum length, so the limit has to be changed before a
    // longer text is set, and an old text that is still needed has to be read first.
    box->setMaxLength(mode == kDecimalMode ? 3 : mode == kHexMode ? 2 : 1);
    box->setFont(mode == kCharacterMode ? DeviceFont(symbolBoxFont_) : symbolBoxFont_);
}

void frmJQVWPrinter::ShowSymbolSetEntry() {
    // The set name is kept padded to 8 characters, so the blanks are removed before comparing. A
    // name that matches none of the three shows as the custom entry.
    const std::string name = RTrim(Current().SymbolSet);
    int entry = kCustom;
    for (int i = 0; i < 3; ++i) {
        if (name == kSetNames[i]) entry = i;
    }
    lastSymbolSet_ = entry;
    // Keeps the index change silent, so that showing the entry cannot be taken for a user's
    // choice, which would apply a symbol set over the strings.
    const QSignalBlocker quiet(cboLineSymbols);
    cboLineSymbols->setCurrentIndex(entry);
}

void frmJQVWPrinter::cboLineSymbols_Click() {
    const int entry = cboLineSymbols->currentIndex();
    // The custom entry cannot be applied, since it names no set; the list returns to the entry
    // last in force, which is the custom one itself after a symbol was edited.
    if (entry < 0 || entry >= kCustom) {
        const QSignalBlocker quiet(cboLineSymbols);
        cboLineSymbols->setCurrentIndex(lastSymbolSet_);
        return;
    }
    PrinterSetup& setup = Current();
    // ApplySymbolSet receives nothing but the setup, so the chosen name must be in it before the
    // call.
    setup.SymbolSet = Fit(kSetNames[entry], 8);
    ApplySymbolSet(setup);
    lastSymbolSet_ = entry;
    if (SymbolFrameShown()) ShowSymbolPage();
}

void frmJQVWPrinter::ShowSymbolPage() {
    LSFLbl[0]->setText(kPageCaptions[symbolPage_]);
    // A copy is enough here because the page is only displayed; the edits go through PageSymbols
    // in LSFValue_LostFocus.
    const std::string symbols = PageSymbols();
    for (int box = 1; box <= 12; ++box) {
        if (box == 6) continue;
        const bool shown = BoxShown(box);
        LSFLbl[box]->setVisible(shown);
        LSFValue[box]->setVisible(shown);
        if (!shown) continue;
        // The label shows the box's role in the fixed line-drawing font, whatever the printer font
        // is; the edit field beside it shows the setup's own symbol.
        const int glyph = symbolPage_ == 2 ? kHilitedGlyphs[box] : kSingleGlyphs[box];
        LSFLbl[box]->setText(InFont(glyph, kLineDrawFont));
        SetBoxMode(LSFValue[box], symbolDisplayMode_);
        const int position = BoxPosition(box);
        LSFValue[box]->setText(SymbolText(Asc(symbols[static_cast<std::size_t>(position - 1)])));
    }
    cmdHEX->setText(kModeCaptions[symbolDisplayMode_]);
    // Turning a page or applying a set while the editor is open ends here, so the focus and the
    // default button stay put. The rest runs only when the editor replaces the page parameters.
    if (SymbolFrameShown()) return;
    frameSYMBOLS->setGeometry(framePageParm->geometry());
    framePageParm->hide();
    frameSYMBOLS->show();
    cmdCHGSYMB->setText("Hide");
    cancelRole_ = false;
    MakeDefault(cmdRETURN);
    cmdHEX->setFocus(Qt::OtherFocusReason);
}

void frmJQVWPrinter::SwitchFrames() {
    if (SymbolFrameShown()) {
        ShowPageParameters();
    } else {
        ShowSymbolPage();
    }
}

void frmJQVWPrinter::cmdCHGSYMB_Click() {
    SwitchFrames();
}

void frmJQVWPrinter::cmdPREV_Click() {
    // Adding 2 modulo 3 steps back one page without going negative: 0 becomes 2.
    symbolPage_ = (symbolPage_ + 2) % 3;
    ShowSymbolPage();
}

void frmJQVWPrinter::cmdNEXT_Click() {
    symbolPage_ = (symbolPage_ + 1) % 3;
    ShowSymbolPage();
}

// Converts the text in the boxes instead of rereading the setup, so what was typed but not stored
// is carried along. A box showing 218 becomes DA, then the character the printer font draws for
// that code, then 218 again. An empty box, or a character the font lacks, becomes code 0.
void frmJQVWPrinter::cmdHEX_Click() {
    const int from = symbolDisplayMode_;
    const int to = (from + 1) % 3;
    const std::string font = printDevice().Font();
    for (int box = 1; box <= 12; ++box) {
        if (!BoxShown(box)) continue;
        QLineEdit* value = LSFValue[box];
        const QString text = value->text();
        QString converted;
        if (from == kCharacterMode) {
            converted = QString::number(text.isEmpty() ? 0 : CodeOfCharacter(text[0], font));
        } else if (from == kDecimalMode) {
            bool number = false;
            const int code = text.toInt(&number);
            converted = ToQString(CodeToHexPair(number ? code : 0));
        } else {
            converted = InFont(HexPairToCode(FromQString(text)), font);
        }
        // The limit comes first: going from characters to decimal, "218" would otherwise be cut to
        // one digit.
        SetBoxMode(value, to);
        value->setText(converted);
    }
    symbolDisplayMode_ = to;
    cmdHEX->setText(kModeCaptions[to]);
}

// Remembers the box and its text; LSFValue_LostFocus compares against them to detect a change, and
// Esc restores them.
void frmJQVWPrinter::LSFValue_GotFocus(int box) {
    LSFValue[box]->selectAll();
    editedSymbolBox_ = box;
    editedSymbolText_ = LSFValue[box]->text();
}

// Stores the edited symbol. PageSymbols follows symbolPage_, so this has to run while the box's
// own page is still current.
void frmJQVWPrinter::LSFValue_LostFocus(int box) {
    if (editedSymbolBox_ != box) return;
    const int code = BoxCode(box);
    // An empty box, 0 and values from 256 to 999 leave the stored symbol as it was.
    if (code >= 1 && code <= 255)
        PageSymbols()[static_cast<std::size_t>(BoxPosition(box) - 1)] = Chr(code);
    if (LSFValue[box]->text() != editedSymbolText_) {
        // The remembered entry moves along with the list, so that a refused choice later returns
        // to custom and not to the set the symbols came from.
        lastSymbolSet_ = kCustom;
        const QSignalBlocker quiet(cboLineSymbols);
        cboLineSymbols->setCurrentIndex(kCustom);
    }
    editedSymbolBox_ = 0;
}

// Returns the character code of the digit in upper case, so "a" gives 65; 0 can mean "no digit"
// because the digit "0" itself is 48.
int frmJQVWPrinter::HexDigitKey(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() != 1) return 0;
    const QChar c = text[0].toUpper();
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) return c.unicode();
    return 0;
}

bool frmJQVWPrinter::LSFValue_KeyPress(int box, QKeyEvent* event) {
    const QString text = event->text();
    // Keys without a character (arrows, Tab, Esc, Enter) and control characters pass.
    if (text.isEmpty() || text[0].unicode() < 32) {
        // Returning true means the key is used up, false that the box handles it. Esc and Enter go
        // straight to the window's own key handling, so the box does not get them.
        const int key = event->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            keyPressEvent(event);
            return true;
        }
        return false;
    }
    if (symbolDisplayMode_ == kCharacterMode) return false;
    if (symbolDisplayMode_ == kDecimalMode) {
        if (text[0].isDigit()) return false;
        SoundAlert(0);
        return true;
    }
    const int digit = HexDigitKey(event);
    if (digit == 0) {
        SoundAlert(0);
        return true;
    }
    // The digit replaces the character at the caret (the start of a selection); a box of fewer
    // characters takes it at its end, and a caret behind both starts the pair again.
    QLineEdit* value = LSFValue[box];
    QString current = value->text();
    int at = value->hasSelectedText() ? value->selectionStart() : value->cursorPosition();
    at = std::min(at, static_cast<int>(current.size()));
    // With "DA" selected, typing C gives "CA" with the caret at 1; typing 3 then gives "C3" and
    // the focus moves on.
    if (at >= 2) at = 0;
    if (at < current.size()) {
        current[at] = QChar(digit);
    } else {
        current.append(QChar(digit));
    }
    value->setText(current.left(2));
    // The second digit completes the pair. Moving the focus stores this symbol, and the next box
    // selects its whole text on entry, so typing goes on there at its first digit.
    if (at == 1) {
        LSFValue[NextBox(box)]->setFocus(Qt::TabFocusReason);
    } else {
        // setText leaves the caret at the end, so it is put back behind the digit just typed.
        value->setCursorPosition(at + 1);
    }
    return true;
}

// The first Esc undoes the typing in the focused box and returns true. The text then equals the
// remembered one, so a second Esc returns false and is left to the caller.
bool frmJQVWPrinter::EscInChangedSymbolBox() {
    const int box = editedSymbolBox_;
    if (box == 0 || !LSFValue[box]->hasFocus() || LSFValue[box]->text() == editedSymbolText_)
        return false;
    LSFValue[box]->setText(editedSymbolText_);
    LSFValue[box]->selectAll();
    return true;
}

// The character table.

void frmJQVWPrinter::ShowCharacterTableFont() {
    const std::string font = printDevice().Font();
    // A hidden table is skipped, since cmdSYMBOLS_Click fills it anew on each opening.
    if (!Grid1->isHidden()) {
        Grid1->setFont(DeviceFont(Grid1->font()));
        FillCharacterTable(*Grid1, font);
    }
    // Only character mode draws the boxes in the printer font; a hidden editor gets its fonts from
    // ShowSymbolPage when it opens.
    if (symbolDisplayMode_ != kCharacterMode || !SymbolFrameShown()) return;
    for (int box = 1; box <= 12; ++box) {
        if (BoxShown(box)) LSFValue[box]->setFont(DeviceFont(symbolBoxFont_));
    }
}

void frmJQVWPrinter::cmdSYMBOLS_Click() {
    if (!Grid1->isHidden()) {
        Grid1->hide();
        SetSizeTwips(kWidth, kHeight);
        return;
    }
    Grid1->setFont(DeviceFont(Grid1->font()));
    FillCharacterTable(*Grid1, printDevice().Font());
    SetSizeTwips(kWidth, kHeightWithTable);
    Grid1->show();
    Grid1->raise();
}

}  // namespace jqv
