/*
 * Asks the user for a value or a set of header lines in one dialog that holds a hidden frame for
 * each kind of question. A Get method shows its frame, fills the boxes, waits in exec() and,
 * unless the answer is Esc, copies the boxes into the caller's variables before unloading the
 * window. Keys, buttons and clicks all report through answer_, a key and a status, and then end
 * the wait by hiding the dialog. Since the boxes are read after the wait, whatever ends it must
 * leave in them what the caller is to receive. Unload saves the window's place and clears its open
 * flag once, whichever path reaches it first.
 */
#include "core/forms/frmJQVWMsgD.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <limits>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtKeyCodes.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

// The same section name is used to load the place and to save it, so the two must stay together.
constexpr std::string_view kSection = "frmMSGD";
const QColor kBackground(192, 255, 255);
// The base person frame's own prompt, for the charts.
constexpr const char* kChartPrompt = "Enter Base Record Id for the Chart:";

// The window's size around its frame, in twips: a question frame gets 450 more in height and 100
// more in width, the GEDCOM header 400 and 100, the Tiny Tafel header 370 and its own width.
constexpr int kQuestionExtraHeight = 450;
constexpr int kGedcomExtraHeight = 400;
constexpr int kTinyTafelExtraHeight = 370;
constexpr int kExtraWidth = 100;
// The left edge of a question frame inside the window.
constexpr int kFrameLeft = 50;

// The rows of the header frames, in twips.
constexpr int kHeaderRowTop = 300;
constexpr int kHeaderRowStep = 375;
constexpr int kHeaderWidth = 6600;

QFont LineDrawFont() {
    // The boxes that show line-drawing characters use a fixed-pitch font.
    QFont font = FixedPitchFont();
    // A size in pixels keeps the characters the same height whatever the screen's resolution in
    // dots per inch.
    font.setPixelSize(12);
    return font;
}

std::string TextOf(const QLineEdit* box) {
    return FromQString(box->text());
}

// The integer value of a box: 0 when it holds no number or one a 16-bit field cannot hold.
std::int16_t IntegerOf(const QLineEdit* box) {
    // The value is checked in 64 bits before it is narrowed: "40000" gives 0 instead of wrapping
    // round to -25536.
    const std::int64_t value = Val(TextOf(box));
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<std::int16_t>(value);
}

QLabel* MakeLabel(QWidget* parent, const char* text, QRect place) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(place);
    return label;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, int maxLength, QRect place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A maxLength of 0 leaves the line edit's own default limit in place; the header boxes are
    // made that way.
    if (maxLength > 0) box->setMaxLength(maxLength);
    box->setGeometry(place);
    return box;
}

QFrame* MakeFrame(QWidget* parent, const char* name, int width, int height) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(InTwips(kFrameLeft, 0, width, height));
    // Clicks on a frame belong to the frame, not to the window's background.
    frame->setAttribute(Qt::WA_NoMousePropagation);
    // Frames start hidden because they all lie at the same spot in the window; ShowFrame reveals
    // one at a time.
    frame->hide();
    return frame;
}

}  // namespace

frmJQVWMsgD::frmJQVWMsgD()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWMsgD");
    setWindowTitle("JQVWMSGD - Get Data");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    BuildQuestionFrames();
    BuildHeaderFrames();
    // This must follow both Build methods, because it finds only the controls that exist when it
    // runs. A control added later would get no event filter, and its keys and clicks would bypass
    // the dialog.
    WatchControls();

    // Load: the saved place, or 3/4 down and centred on the screen when nothing was saved.
    SetFormOpen(forms::MsgD);
    place_ = LoadCentredPlace(kSection);
    // Esc with status 0 is the preset answer, so a wait that ends without setting a key counts as
    // cancelled.
    answer_ = GetDataAnswer{27, 0};
}

frmJQVWMsgD::~frmJQVWMsgD() {
    Unload();
}

// The Label indexes are not in order of creation, but LabelClick chooses its action by them, so a
// prompt must keep its number when frames are rearranged.
void frmJQVWMsgD::BuildQuestionFrames() {
    frameGetSETUP = MakeFrame(this, "frameGetSETUP", 4400, 600);
    Label[3] = MakeLabel(frameGetSETUP, "Enter Setup Name:", InTwips(120, 180, 2000, 285));
    txtSETUP = MakeBox(frameGetSETUP, "txtSETUP", 15, InTwips(2160, 120, 2040, 345));
    txtSETUP->setFont(LineDrawFont());

    frameGetBRID = MakeFrame(this, "frameGetBRID", 5700, 600);
    Label[0] = MakeLabel(frameGetBRID, kChartPrompt, InTwips(120, 180, 3900, 285));
    // Five characters admit numbers up to 99999, more than the 16-bit id can hold; IntegerOf turns
    // those above 32767 into 0. The four-character boxes cannot exceed that limit.
    txtBRID = MakeBox(frameGetBRID, "txtBRID", 5, InTwips(4080, 120, 840, 345));
    cmdLIST = new QPushButton("<", frameGetBRID);
    cmdLIST->setObjectName("cmdLIST");
    cmdLIST->setGeometry(InTwips(5040, 120, 480, 345));
    // Without this, a push button in a dialog can become the one that Enter presses.
    cmdLIST->setAutoDefault(false);
    connect(cmdLIST, &QPushButton::clicked, this, [this] { cmdLIST_Click(); });

    FrameGetRANGE = MakeFrame(this, "FrameGetRANGE", 5700, 600);
    Label[5] = MakeLabel(FrameGetRANGE, "Enter Range of ID's:", InTwips(120, 180, 2100, 285));
    Label[6] = MakeLabel(FrameGetRANGE, "First =", InTwips(2280, 180, 780, 285));
    txtID1 = MakeBox(FrameGetRANGE, "txtID1", 4, InTwips(3060, 120, 720, 345));
    Label[7] = MakeLabel(FrameGetRANGE, "Last =", InTwips(3960, 180, 720, 285));
    txtID2 = MakeBox(FrameGetRANGE, "txtID2", 4, InTwips(4740, 120, 720, 345));

    frameGetDECADE = MakeFrame(this, "frameGetDECADE", 6000, 600);
    Label[4] = MakeLabel(frameGetDECADE,
                         "Enter first Year and # of Decades:", InTwips(120, 180, 3960, 285));
    txtDECADE[0] = MakeBox(frameGetDECADE, "txtDECADE_0", 5, InTwips(4140, 120, 780, 345));
    txtDECADE[1] = MakeBox(frameGetDECADE, "txtDECADE_1", 5, InTwips(5040, 120, 780, 345));

    frameGetYEARS = MakeFrame(this, "frameGetYEARS", 7000, 600);
    Label[1] =
        MakeLabel(frameGetYEARS,
                  "Enter Beginning and Ending Years for Time Line:", InTwips(120, 180, 4920, 285));
    txtYEAR1 = MakeBox(frameGetYEARS, "txtYEAR1", 4, InTwips(5100, 120, 720, 345));
    Label[2] = MakeLabel(frameGetYEARS, "-", InTwips(5880, 180, 180, 285));
    Label[2]->setAlignment(Qt::AlignCenter);
    txtYEAR2 = MakeBox(frameGetYEARS, "txtYEAR2", 4, InTwips(6120, 120, 720, 345));
    SetDesignTexts();
}

void frmJQVWMsgD::BuildHeaderFrames() {
    struct HeaderFrame {
        // A reference to the member pointer, so the loop below stores the new group box directly
        // in GEDCOMHeader or TTHdrFrame.
        QGroupBox*& frame;
        const char* name;
        const char* caption;
        std::vector<const char*> prompts;
    };
    HeaderFrame frames[] = {
        {GEDCOMHeader,
         "GEDCOMHeader",
         "GEDCOM Header",
         {"Submitted by:", "Address:", "", "Phone:", "Source:", "Destination:", "Comments:", ""}},
        {TTHdrFrame,
         "TTHdrFrame",
         "TTAFEL Header",
         {"Name:", "Address:", "", "", "Phone:", "Service:", "BBS:", "Remarks:", "", ""}},
    };
    for (int f = 0; f < 2; ++f) {
        HeaderFrame& h = frames[f];
        // The number of prompts decides the number of boxes: 8 for GEDCOM and 10 for Tiny Tafel.
        // These must match the counts that GetGCHdrInfo and GetTTHdrInfo pass on and the room in
        // the box arrays.
        const int rows = static_cast<int>(h.prompts.size());
        // The 525 twips below the rows hold the OK button. Eight rows give 300 + 3000 + 525 =
        // 3825, ten give 4575.
        const int height = kHeaderRowTop + rows * kHeaderRowStep + 525;
        h.frame = new QGroupBox(QString::fromLatin1(h.caption), this);
        h.frame->setObjectName(QString::fromLatin1(h.name));
        h.frame->setGeometry(InTwips(0, 0, kHeaderWidth, height));
        h.frame->setAttribute(Qt::WA_NoMousePropagation);
        h.frame->hide();
        for (int i = 0; i < rows; ++i) {
            const int top = kHeaderRowTop + i * kHeaderRowStep;
            MakeLabel(h.frame, h.prompts[i], InTwips(120, top + 30, 1320, 285));
            const std::string name = std::string(f == 0 ? "GCHText_" : "TTHdrTxt_") + Decimal(i);
            QLineEdit* box = MakeBox(h.frame, name.c_str(), 0, InTwips(1500, top, 4950, 315));
            if (f == 0) {
                box->setFont(LineDrawFont());
                GCHText[i] = box;
            } else {
                TTHdrTxt[i] = box;
            }
        }
        cmdOK[f] = new QPushButton("OK", h.frame);
        cmdOK[f]->setObjectName(QString("cmdOK_%1").arg(f));
        // Centred at (6600 - 1200) / 2 = 2700. In the GEDCOM frame the button's top is at 3330, 90
        // twips below the last box, which ends at 3240.
        cmdOK[f]->setGeometry(InTwips((kHeaderWidth - 1200) / 2, height - 495, 1200, 375));
        cmdOK[f]->setAutoDefault(false);
        // The index is captured by value, because the loop variable is gone by the time the button
        // is clicked.
        connect(cmdOK[f], &QPushButton::clicked, this, [this, f] { cmdOK_Click(f); });
    }
    cmdOK[1]->setDefault(true);
    SetDesignTexts();
}

// Puts the boxes back to their starting texts, both while the window is built and after it is
// closed. The first call comes from BuildQuestionFrames, before the header boxes are created, so
// each pointer is tested before use.
void frmJQVWMsgD::SetDesignTexts() {
    for (QLineEdit* box : {txtSETUP, txtBRID, txtID1, txtID2, txtYEAR1, txtYEAR2}) {
        if (box) box->clear();
    }
    if (txtDECADE[0]) txtDECADE[0]->setText("1900");
    if (txtDECADE[1]) txtDECADE[1]->setText("100");
    for (QLineEdit* box : GCHText) {
        if (box) box->clear();
    }
    for (QLineEdit* box : TTHdrTxt) {
        if (box) box->clear();
    }
    if (GCHText[4]) GCHText[4]->setText("JQVWIN");
    if (TTHdrTxt[4]) TTHdrTxt[4]->setText("000 000-0000");
}

void frmJQVWMsgD::WatchControls() {
    // The window sees every key first, and the clicks on its prompts and frames.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Makes one frame visible and fits the window round it, keeping the saved centre. Apart from pixel
// rounding, the 5700 by 600 base person frame gives a window of 5800 by 1050 whose left edge is
// 2900 left of the centre.
void frmJQVWMsgD::ShowFrame(QWidget* frame, FrameKind kind) {
    for (QWidget* other :
         std::initializer_list<QWidget*>{frameGetSETUP, frameGetBRID, FrameGetRANGE, frameGetDECADE,
                                         frameGetYEARS, GEDCOMHeader, TTHdrFrame})
        other->setVisible(other == frame);
    const int frameWidth = PixelsToTwips(frame->width());
    const int frameHeight = PixelsToTwips(frame->height());
    int width = frameWidth + kExtraWidth;
    int height = frameHeight + kQuestionExtraHeight;
    int left = place_.Center - width / 2;
    if (kind == FrameKind::Question) {
        frame->move(frame->x(), 0);
    } else {
        frame->move(0, 0);
        // A header is centred by its frame alone, without the extra width: a 6600 wide frame
        // starts 3300 left of the centre, even where the window is 6700 wide.
        left = place_.Center - frameWidth / 2;
        if (kind == FrameKind::GedcomHeader) {
            height = frameHeight + kGedcomExtraHeight;
        } else {
            height = frameHeight + kTinyTafelExtraHeight;
            width = frameWidth;
        }
    }
    SetTwipsGeometry(*this, {left, place_.Top, width, height}, true);
}

bool frmJQVWMsgD::WaitForAnswer() {
    // A window left up by a header shown without waiting is shown again, modally.
    if (isVisible()) hide();
    // The result of exec() is not used; answer_ alone tells an accepted answer from a cancelled
    // one.
    exec();
    return answer_.key != kEscKey;
}

void frmJQVWMsgD::Answer(std::int16_t key, std::int16_t status) {
    answer_.key = key;
    answer_.status = status;
    HideAnswered();
}

// Leaves answer_ untouched, so callers that set only the key, or nothing, pass on the rest as it
// stood.
void frmJQVWMsgD::HideAnswered() {
    // Hiding ends the modal show; the method then reads the boxes.
    done(QDialog::Accepted);
}

GetDataAnswer frmJQVWMsgD::GetGCHdrInfo(std::vector<std::string>& HLIT, bool showOnly) {
    GetHeaderLines(GEDCOMHeader, FrameKind::GedcomHeader, GCHText.data(), 8, HLIT, showOnly);
    return answer_;
}

GetDataAnswer frmJQVWMsgD::GetTTHdrInfo(std::vector<std::string>& HLIT, bool showOnly) {
    GetHeaderLines(TTHdrFrame, FrameKind::TinyTafelHeader, TTHdrTxt.data(), 10, HLIT, showOnly);
    return answer_;
}

void frmJQVWMsgD::GetHeaderLines(QWidget* frame, FrameKind kind, QLineEdit* const* boxes, int count,
                                 std::vector<std::string>& HLIT, bool showOnly) {
    // The lines are counted from 1: box i belongs to HLIT[i + 1] and element 0 is left alone.
    // Eight boxes therefore need nine elements, and a shorter vector is extended with empty lines.
    if (HLIT.size() < static_cast<std::size_t>(count) + 1) HLIT.resize(count + 1);
    ShowFrame(frame, kind);
    for (int i = 0; i < count; ++i)
        boxes[i]->setText(ToQString(HLIT[i + 1]));
    if (showOnly) {
        show();
        raise();
        // The window stays up and loaded here, and answer_ keeps its earlier value, since nothing
        // has been asked.
        return;
    }
    answer_ = GetDataAnswer{27, 0};
    const bool accepted = WaitForAnswer();
    // A cancelled or closed window leaves the caller's lines as they were before the question.
    if (loaded_ && accepted) {
        for (int i = 0; i < count; ++i)
            HLIT[i + 1] = TextOf(boxes[i]);
    }
    Unload();
}

GetDataAnswer frmJQVWMsgD::GetBRID(std::int16_t& X, const std::string& prompt) {
    Label[0]->setText(prompt.empty() ? QString(kChartPrompt) : ToQString(prompt));
    ShowFrame(frameGetBRID, FrameKind::Question);
    txtBRID->setText(ToQString(FormatUnsignedRightAligned(X, 5)));
    // X changes only on an answer other than Esc; a box without a usable number then gives 0.
    if (WaitForAnswer()) X = IntegerOf(txtBRID);
    Unload();
    return answer_;
}

GetDataAnswer frmJQVWMsgD::GetIDRange(std::int16_t& ID1, std::int16_t& ID2) {
    ShowFrame(FrameGetRANGE, FrameKind::Question);
    txtID1->clear();
    txtID2->clear();
    answer_ = GetDataAnswer{27, 0};
    if (WaitForAnswer()) {
        ID1 = IntegerOf(txtID1);
        ID2 = IntegerOf(txtID2);
    }
    Unload();
    return answer_;
}

GetDataAnswer frmJQVWMsgD::GetSETUP(std::string& xname) {
    ShowFrame(frameGetSETUP, FrameKind::Question);
    txtSETUP->clear();
    // The name goes back exactly as it stands in the box, with any blanks round it.
    if (WaitForAnswer()) xname = TextOf(txtSETUP);
    Unload();
    return answer_;
}

GetDataAnswer frmJQVWMsgD::GetDECADES(std::string& bgndecd, std::string& numdecd) {
    ShowFrame(frameGetDECADE, FrameKind::Question);
    txtDECADE[0]->setText(ToQString(bgndecd));
    txtDECADE[1]->setText(ToQString(numdecd));
    if (WaitForAnswer()) {
        bgndecd = TextOf(txtDECADE[0]);
        numdecd = TextOf(txtDECADE[1]);
    }
    Unload();
    return answer_;
}

GetDataAnswer frmJQVWMsgD::GetTLYears(std::int16_t& byr, std::int16_t& eyr) {
    ShowFrame(frameGetYEARS, FrameKind::Question);
    // The defaults are worked out in copies, so a cancelled question leaves byr and eyr at the
    // caller's values, zeros included.
    std::int16_t first = byr;
    std::int16_t last = eyr;
    if (last == 0) last = static_cast<std::int16_t>(Now().year);
    // A missing first year becomes 200 years before the last: 0 and 1950 offer 1750 to 1950. With
    // a last year of 200 or less it stays 0, so it never turns negative.
    if (first == 0 && last > 200) first = static_cast<std::int16_t>(last - 200);
    txtYEAR1->setText(ToQString(FormatUnsignedZeroPadded(first, 4)));
    txtYEAR2->setText(ToQString(FormatUnsignedZeroPadded(last, 4)));
    answer_ = GetDataAnswer{27, 0};
    if (WaitForAnswer()) {
        byr = IntegerOf(txtYEAR1);
        eyr = IntegerOf(txtYEAR2);
    }
    Unload();
    return answer_;
}

// Both OK buttons give the same answer as Enter. The index is not needed, because GetHeaderLines
// already knows which boxes to read.
void frmJQVWMsgD::cmdOK_Click(int) {
    Answer(13, -1);
}

void frmJQVWMsgD::cmdLIST_Click() {
    // The person picker fills in the chosen id and answers for the dialog.
    std::int16_t id = 0;
    // When the picker reports no choice, the dialog stays open with its box and answer unchanged.
    if (!ui().SelectPersonName(id)) return;
    txtBRID->setText(ToQString(FormatUnsignedRightAligned(id, 5)));
    // The key comes from the picker's shared answer. If that is Esc, GetBRID leaves X alone
    // although the box already shows the id.
    answer_.key = state().AnswerKey;
    HideAnswered();
}

// Shared by the event filter, for keys aimed at a control, and by keyPressEvent, for keys that
// reach the dialog itself. True means the key has been used up and must not be handled further.
bool frmJQVWMsgD::KeyAnswers(int keyCode) {
    if (keyCode == keys::Enter) {
        Answer(13, -1);
        return true;
    }
    if (keyCode == keys::Escape) {
        Answer(27, 0);
        return true;
    }
    return false;
}

void frmJQVWMsgD::LabelClick(int index) {
    switch (index) {
        case 0:
            // An id above 0 makes the click count as Enter. Otherwise the key keeps its earlier
            // value, but the wait still ends.
            if (IntegerOf(txtBRID) > 0) answer_.key = 13;
            break;
        case 1:
            answer_.key = 13;
            break;
        case 3:
            if (!Trim(TextOf(txtSETUP)).empty()) answer_.key = 13;
            break;
        default:
            return;  // the other prompts do nothing
    }
    HideAnswered();
}

bool frmJQVWMsgD::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Tested before the control sees the key, so Enter and Esc set answer_ here instead of
            // taking Qt's own route through the default button or reject().
            if (KeyAnswers(KeyCodeOf(*key))) return true;
            // Setup names are typed in upper case.
            if (watched == txtSETUP && key->text().size() == 1 &&
                key->text() != key->text().toUpper()) {
                // Inserting at the cursor replaces a selection and respects the 15-character
                // limit, as typing does. Returning true then stops the box from adding the
                // lower-case letter as well. Digits and control characters equal their upper case
                // and go on to the box.
                txtSETUP->insert(key->text().toUpper());
                return true;
            }
            break;
        }
        case QEvent::FocusIn: {
            if (watched == txtSETUP || watched == txtBRID || watched == txtYEAR1 ||
                watched == txtYEAR2) {
                auto* box = static_cast<QLineEdit*>(watched);
                // Selection waits for the next turn of the event loop, because the click that
                // brings the focus would otherwise place the cursor and undo it. Passing the box
                // as context drops the call if the box is destroyed first.
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            } else if (watched == txtDECADE[0] || watched == txtDECADE[1]) {
                auto* box = static_cast<QLineEdit*>(watched);
                QTimer::singleShot(0, box, [box] {
                    // Trailing blanks stay outside the selection: "1900 " selects four characters.
                    box->setSelection(0, static_cast<int>(RTrim(TextOf(box)).size()));
                });
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            for (int i = 0; i < static_cast<int>(Label.size()); ++i) {
                // The release must fall inside the label, so dragging off it before letting go
                // cancels the click.
                if (watched == Label[i] && Label[i]->rect().contains(mouse->position().toPoint())) {
                    LabelClick(i);
                    return true;
                }
            }
            break;
        }
        case QEvent::MouseButtonPress:
            if (watched == frameGetBRID && IntegerOf(txtBRID) > 0) {
                HideAnswered();
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (watched == frameGetDECADE) {
                // Esc makes GetDECADES keep the caller's texts, while the status of -1 sets this
                // apart from the Esc key, which gives 0.
                Answer(27, -1);
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmJQVWMsgD::keyPressEvent(QKeyEvent* event) {
    if (!KeyAnswers(KeyCodeOf(*event))) QDialog::keyPressEvent(event);
}

// Reached from the window's bare background; the frames stop mouse events from passing through to
// it.
void frmJQVWMsgD::mouseDoubleClickEvent(QMouseEvent*) {
    Answer(13, -1);
}

void frmJQVWMsgD::closeEvent(QCloseEvent* event) {
    // Closed by its close box: cancelled, and unloaded, so what a method reads back afterwards
    // is a fresh, unfilled window.
    answer_ = GetDataAnswer{27, 0};
    // Hiding the dialog inside Unload also ends a running exec(). WaitForAnswer then finds Esc and
    // the waiting method copies nothing back.
    Unload();
    SetDesignTexts();
    QDialog::closeEvent(event);
}

void frmJQVWMsgD::Unload() {
    // The Get methods, closeEvent and the destructor may each call this in turn; the flag lets the
    // first call do the work and makes the others harmless.
    if (!loaded_) return;
    loaded_ = false;
    hide();
    place_ = SaveCentredPlace(*this, kSection);
    ClearFormOpen(forms::MsgD);
}

}  // namespace jqv
