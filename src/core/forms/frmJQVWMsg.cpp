#include "core/forms/frmJQVWMsg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "platform/KeyCodes.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtKeyCodes.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmMSG";

// Geometry in twips: a character cell is 120 twips wide; the text box stands 600 twips in from
// the left, 120 from the top and is 375 high; the window is 1200 twips wider than the text box.
constexpr int kCellTwips = 120;
constexpr int kTextLeftTwips = 600;
constexpr int kTextTopTwips = 120;
constexpr int kTextHeightTwips = 375;
constexpr int kWindowMarginTwips = 1200;
constexpr int kWindowHeightTwips = 615;
// The narrowest cell a text is squeezed into to fit the screen, and the font's size at full
// width.
constexpr int kNarrowestCellTwips = 75;
constexpr int kFontPixels = 12;

const QColor kBackground(192, 255, 255);

QFont MessageFont(int cellTwips) {
    // A fixed-pitch bold font, so the text lines up with the character cells.
    QFont font = FixedPitchFont();
    font.setBold(true);
    font.setPixelSize(std::max(1, kFontPixels * cellTwips / kCellTwips));
    return font;
}

// The twips of the screen's width that a text box may take; 0 when there is no screen.
int TextRoomTwips(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return 0;
    return PixelsToTwips(screen->availableGeometry().width()) - kWindowMarginTwips;
}

// The cell width that lets a text of n characters fit the screen's width.
int CellTwipsToFit(int room, int n) {
    if (room <= 0 || n <= 0) return kCellTwips;
    // Whole pixels, so the cells the mouse finds are the cells drawn.
    const int cell = room / n - (room / n) % kTwipsPerPixel;
    return std::clamp(cell, kNarrowestCellTwips, kCellTwips);
}

// Where each line starts when no line may hold more than width characters: after the last blank
// that fits, or at the width inside a word longer than a line.
std::vector<int> LineStarts(const QString& text, int width) {
    std::vector<int> starts{0};
    const int n = static_cast<int>(text.size());
    if (width <= 0) return starts;
    for (int start = 0; n - start > width;) {
        int next = start + width;
        for (int k = start + width; k > start; --k) {
            if (text[k] == ' ') {
                next = k + 1;
                break;
            }
        }
        starts.push_back(next);
        start = next;
    }
    return starts;
}

}  // namespace

JQVWMsgText::JQVWMsgText(QWidget* parent) : QWidget(parent), cellTwips_(kCellTwips) {
    setObjectName("JQVWMsg");
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(MessageFont(cellTwips_));
}

void JQVWMsgText::SetCellTwips(int twips) {
    cellTwips_ = twips;
    setFont(MessageFont(twips));
    update();
}

void JQVWMsgText::SetText(const QString& text, int lineWidth) {
    text_ = text;
    lineStarts_ = LineStarts(text, lineWidth);
    selStart_ = 0;
    selLength_ = 0;
    update();
}

void JQVWMsgText::SetSelection(int start, int length) {
    selStart_ = std::clamp(start, 0, static_cast<int>(text_.size()));
    selLength_ = std::clamp(length, 0, static_cast<int>(text_.size()) - selStart_);
    update();
}

int JQVWMsgText::CellWidth() const {
    return TwipsToPixels(cellTwips_);
}

int JQVWMsgText::CharacterAt(QPoint windowPoint) const {
    const int x = windowPoint.x() - geometry().left();
    const int y = windowPoint.y() - geometry().top();
    if (x < 0 || (LineCount() > 1 && y < 0)) return -1;
    const int n = static_cast<int>(text_.size());
    // A one-line text answers wherever the pointer is above or below it, as it always did.
    const int line = LineCount() > 1 ? y / TwipsToPixels(kTextHeightTwips) : 0;
    if (line >= LineCount()) return n;
    const int start = lineStarts_[static_cast<std::size_t>(line)];
    const int end = line + 1 < LineCount() ? lineStarts_[static_cast<std::size_t>(line) + 1] : n;
    const int column = x / CellWidth();
    if (LineCount() == 1) return column;
    return start + column < end ? start + column : n;
}

QPoint JQVWMsgText::CellOf(int k) const {
    int line = 0;
    while (line + 1 < LineCount() && lineStarts_[static_cast<std::size_t>(line) + 1] <= k)
        ++line;
    return {k - lineStarts_[static_cast<std::size_t>(line)], line};
}

void JQVWMsgText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int cell = CellWidth();
    const QFontMetrics metrics(font());
    const int lineHeight = TwipsToPixels(kTextHeightTwips);
    const int baseline = (lineHeight + metrics.ascent() - metrics.descent()) / 2;
    for (int i = 0; i < text_.size(); ++i) {
        const QPoint at = CellOf(i);
        const QRect box(at.x() * cell, at.y() * lineHeight, cell, lineHeight);
        const bool selected = i >= selStart_ && i < selStart_ + selLength_;
        if (selected) painter.fillRect(box, palette().color(QPalette::Highlight));
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : Qt::black);
        const QString ch = text_.mid(i, 1);
        painter.drawText(box.left() + (cell - metrics.horizontalAdvance(ch)) / 2,
                         box.top() + baseline, ch);
    }
}

frmJQVWMsg::frmJQVWMsg()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWMsg");
    setWindowTitle("JQVWMSG -  Message");
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    text_ = new JQVWMsgText(this);

    // Load: the saved place, or 3/4 down and centred on the screen when nothing was saved.
    SetFormOpen(forms::Msg);
    place_ = LoadCentredPlace(kSection);
    state().AnswerText.clear();
    SetMessageText("");
}

frmJQVWMsg::~frmJQVWMsg() {
    Unload();
}

void frmJQVWMsg::SetMessageText(const std::string& text) {
    answer_ = MessageAnswer{};  // a window closed any other way answers Esc
    const std::string shown = RTrim(text);
    const int n = static_cast<int>(shown.size());
    // A long text narrows its cells rather than run past the screen's edge; one too long even
    // for the narrowest cells goes on as many lines of full cells as it needs.
    const int room = TextRoomTwips(*this);
    int cell = CellTwipsToFit(room, n);
    int lineWidth = 0;
    if (room > 0 && n * cell > room) {
        cell = kCellTwips;
        lineWidth = std::max(1, room / cell);
    }
    text_->SetText(ToQString(shown), lineWidth);
    text_->SetCellTwips(cell);
    const int lines = text_->LineCount();
    const int columns = lines > 1 ? lineWidth : n;
    const int textWidth = columns * cell;
    const int width = textWidth + kWindowMarginTwips;
    const int textHeight = lines * kTextHeightTwips;
    text_->setGeometry(TwipsToPixels(kTextLeftTwips), TwipsToPixels(kTextTopTwips),
                       TwipsToPixels(textWidth), TwipsToPixels(textHeight));
    SetCentredGeometry(*this, place_, width, kWindowHeightTwips + textHeight - kTextHeightTwips);
}

void frmJQVWMsg::keyPressEvent(QKeyEvent* event) {
    // A lock key, a modifier pressed alone (Shift before a capital letter) or a key without a
    // code answers nothing: the question stays open.
    const int code = KeyCodeOf(*event);
    if (code == 0 || keys::IsLockKey(code) || keys::IsModifierKey(code)) return;
    // The answer is a typed character: the keypad answers with what it prints.
    const int typed = keys::PrintedCharacter(code);
    answer_.key = static_cast<std::int16_t>(typed);
    answer_.text = std::string(1, Chr(typed & 0xff));
    Close();
}

void frmJQVWMsg::mousePressEvent(QMouseEvent* event) {
    const int p = text_->CharacterAt(event->position().toPoint());
    if (p < 0) return;
    // The caret goes on the character under the pointer, which counts as selected.
    text_->SetSelection(p, p < text_->Text().size() ? 1 : 0);
}

void frmJQVWMsg::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const int p = text_->CharacterAt(event->position().toPoint());
    const int s = text_->SelStart();
    const int l = text_->SelLength();
    if (p >= 0 && p < s) {
        text_->SetSelection(p, s + l - p);
    } else if (p > s) {
        text_->SetSelection(s, p - s + 1);
    }
}

void frmJQVWMsg::mouseReleaseEvent(QMouseEvent*) {
    const int selected = text_->SelLength();
    if (selected == 1) {
        const std::string ch = FromQString(text_->SelectedText());
        answer_.text = ch;
        answer_.key = static_cast<std::int16_t>(Asc(ch.empty() ? '\0' : ch[0]));
    } else if (selected == 0) {
        answer_.key = 13;
        answer_.text = "\r";
    }
    // With two or more characters selected the question stays open.
    if (selected < 2) Close();
}

void frmJQVWMsg::closeEvent(QCloseEvent* event) {
    if (isModal()) {
        Unload();
        QDialog::closeEvent(event);
    } else {
        Close();  // a notice closed by its close box answers Esc
    }
}

void frmJQVWMsg::Close() {
    if (isModal()) {
        // A question: ShowMessage takes the answer and unloads the window.
        done(QDialog::Accepted);
        return;
    }
    // A notice leaves its answer and is unloaded as CloseMessageWindow unloads it.
    state().AnswerKey = answer_.key;
    state().AnswerText = answer_.text;
    Unload();
    RefreshOpenForms();
}

void frmJQVWMsg::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    hide();
    place_ = SaveCentredPlace(*this, kSection);
    ClearFormOpen(forms::Msg);
}

}  // namespace jqv
