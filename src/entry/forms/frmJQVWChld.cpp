/*
 * Lists the children held in Children, one line each, and lets the user either show a child in the
 * person editor or move it within the order. Open loads the window, ShowCHILDREN fills an empty
 * list through BuildChildLIST, and RedrawChildLIST turns the slots into lines that carry the
 * child's number. MoveMode decides what the buttons and arrow keys mean: in move mode the arrows
 * shift slots in Children and redraw, SaveMove writes the new order, and CancelMove rebuilds the
 * list without writing it. The opener is disabled after loading, and Unloaded enables the window
 * that gets control back.
 */
#include "entry/forms/frmJQVWChld.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/FormControls.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/Twips.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmCHLD";
constexpr std::string_view kParentsWindow = "frmJQVWPare";
constexpr std::string_view kSpouseWindow = "frmJQVWSpse";
constexpr std::string_view kPersonEditor = "frmJQVWUPDT";

// The designed size, and the default size beside the person editor.
constexpr int kDesignWidth = 9450;
constexpr int kDesignHeight = 3405;
constexpr int kDefaultWidth = 8650;
constexpr int kDefaultHeight = 3400;
constexpr int kMinimumWidth = 6600;
constexpr int kMinimumHeight = 2000;
// The list's designed width, and the pixels of its frame on each side.
constexpr int kListDesignWidth = 8895;
constexpr int kListFramePixels = 4;

enum Button { kSelectOrSave = 0, kMove = 1, kReturnOrCancel = 2 };

constexpr const char* kHeading =
    "#    ID     Parents  Sex    Birth       Death    Age     Given Name";

// The QPointer turns null by itself when the window is destroyed, so Loaded cannot return a
// dangling pointer.
QPointer<frmJQVWChld>& Instance() {
    static QPointer<frmJQVWChld> instance;
    return instance;
}

// The window that opened this one, in the order of precedence: the spouse editor, the parents
// window, the person editor.
std::string_view OpenerAtLoad() {
    if (FormIsOpen(forms::Spse)) return kSpouseWindow;
    if (FormIsOpen(forms::Pare)) return kParentsWindow;
    return kPersonEditor;
}

// The window that gets control back: the parents window, the spouse editor, the person editor.
std::string_view OpenerAtUnload() {
    if (FormIsOpen(forms::Pare)) return kParentsWindow;
    if (FormIsOpen(forms::Spse)) return kSpouseWindow;
    return kPersonEditor;
}

int ScreenHeightTwips() {
    return PixelsToTwips(QGuiApplication::primaryScreen()->availableGeometry().height());
}

int ScreenWidthTwips() {
    return PixelsToTwips(QGuiApplication::primaryScreen()->availableGeometry().width());
}

// Wide enough to show a whole child line, given names included, beside the list's frame and
// scroll bar; never wider than the screen, never narrower than the designed default.
int DefaultWidth() {
    // The text width is measured in the list's own fixed-pitch font, so one character width times
    // kChildLineWidth holds for any line. The 555 twips added at the end (9450 - 8895) are what
    // the design leaves beside the list for the group box and margins.
    const QFontMetrics metrics(FixedPitchFont());
    const int line = metrics.horizontalAdvance(QString(static_cast<int>(kChildLineWidth), 'X'));
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int fit =
        PixelsToTwips(line + scrollBar + 2 * kListFramePixels) + (kDesignWidth - kListDesignWidth);
    // The upper bound is itself raised to kDefaultWidth because std::clamp needs its bounds in
    // order; on a screen narrower than 8650 twips the result is 8650.
    return std::clamp(fit, kDefaultWidth, std::max(kDefaultWidth, ScreenWidthTwips()));
}

// Below the person editor, centred across it; higher up when it would pass the screen's foot,
// and at the screen's left edge rather than past it.
TwipsRect DefaultPlace() {
    // With a saved place the person editor is not consulted, and the full design size is passed on
    // instead of the fitted one.
    if (WindowPlaceSaved(kSection)) return {1, 0, kDesignWidth, kDesignHeight};
    const frmJQVWUPDT* editor = frmJQVWUPDT::Loaded();
    // Without a loaded editor the zero rectangle gives top 2715, and the centring comes out
    // negative and is held at left 0.
    const TwipsRect e = editor != nullptr ? TwipsGeometry(*editor) : TwipsRect{};
    int top = e.Top + 2715;
    if (top + kDefaultHeight > ScreenHeightTwips()) top = e.Top + 450;
    const int width = DefaultWidth();
    // An editor at left 2000 and 10000 wide with a window of 8650 gives 2000 + 675 = 2675. The
    // inner max keeps the upper bound from going below 0 when the window is wider than the screen.
    const int left = std::clamp(e.Left - HalfRounded(width - e.Width), 0,
                                std::max(0, ScreenWidthTwips() - width));
    return {left, top, width, kDefaultHeight};
}

}  // namespace

frmJQVWChld* frmJQVWChld::Loaded() {
    return Instance().data();
}

void frmJQVWChld::Open(std::int16_t PID1, std::int16_t PID2, std::int16_t xGL) {
    if (!Instance()) {
        // The opener is determined before the new window exists and disabled after it has loaded.
        // A second call while the window is loaded skips both and goes straight to ShowCHILDREN.
        const std::string_view opener = OpenerAtLoad();
        auto* window = new frmJQVWChld;
        Instance() = window;
        window->Load(DefaultPlace());
        EnableWindow(opener, false);
    }
    Instance()->ShowCHILDREN(PID1, PID2, xGL);
}

void frmJQVWChld::UnloadWindow() {
    if (frmJQVWChld* window = Loaded()) window->Unload();
}

frmJQVWChld::frmJQVWChld() : EditingWindow(forms::Chld, std::string(kSection), true, nullptr) {
    setObjectName("frmJQVWChld");
    setWindowTitle("JQVWCHLD -  Children");
    setMinimumSize(TwipsToPixels(kMinimumWidth), TwipsToPixels(kMinimumHeight));
    BuildControls();
}

frmJQVWChld::~frmJQVWChld() {
    // Unload runs here because in the base class destructor a virtual call would no longer reach
    // this class's overrides.
    Unload();
}

void frmJQVWChld::BuildControls() {
    const QFont fixed = FixedPitchFont();
    fraInfo = new QGroupBox(this);
    fraInfo->setObjectName("fraInfo");
    INFOLbl = new QLabel(kHeading, fraInfo);
    INFOLbl->setObjectName("INFOLbl");
    INFOLbl->setFont(fixed);
    lstBOX = new QListWidget(fraInfo);
    lstBOX->setObjectName("lstBOX");
    lstBOX->setFont(fixed);
    lstBOX->installEventFilter(this);
    // A double click selects a child outside move mode. In move mode button 0 means "Save Move",
    // so the click is ignored rather than saving a half-finished move.
    connect(lstBOX, &QListWidget::itemDoubleClicked, this, [this] {
        if (MoveMode != -1) CMDButton_Click(kSelectOrSave);
    });

    fraButtons = new QFrame(this);
    fraButtons->setObjectName("fraButtons");
    for (int i = 0; i < 3; ++i) {
        CMDButton[i] = MakeButton(fraButtons, "", QString("CMDButton_%1").arg(i));
        connect(CMDButton[i], &QPushButton::clicked, this, [this, i] { CMDButton_Click(i); });
    }
    // Enter and Esc press button 2.
    CMDButton[kReturnOrCancel]->setDefault(true);
    SetCancelButton(CMDButton[kReturnOrCancel]);
    MsgLine = new QLabel("Use Up and Down Cursor Keys to Move Child", fraButtons);
    MsgLine->setObjectName("MsgLine");
    MsgLine->hide();
    SetMoveCaptions(false);
    resize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
    // done directly. It needs every control above to exist.
    LayOut();
}

void frmJQVWChld::LayOut() {
    // dw and dh are the differences from the design size, negative when the window is smaller. At
    // the minimum width of 6600, dw is -2850: the frame is 6285 wide and the buttons stand at 120,
    // 2415 and 4830, the last ending at 6165.
    const int dw = std::max(PixelsToTwips(width()), kMinimumWidth) - kDesignWidth;
    const int dh = std::max(PixelsToTwips(height()), kMinimumHeight) - kDesignHeight;
    const int frameWidth = 9135 + dw;
    fraInfo->setGeometry(InTwips(120, 0, frameWidth, 2415 + dh));
    INFOLbl->setGeometry(InTwips(180, 180, 8775 + dw, 285));
    lstBOX->setGeometry(InTwips(120, 480, kListDesignWidth + dw, 1815 + dh));
    fraButtons->setGeometry(InTwips(120, 2400 + dh, frameWidth, 600));
    const int lefts[] = {120, 3840 + dw / 2, 7680 + dw};
    for (int i = 0; i < 3; ++i)
        CMDButton[i]->setGeometry(InTwips(lefts[i], 150, 1335, 375));
    // The message fills the space between buttons 0 and 2 and so covers the place of button 1.
    // That works because SetMoveCaptions hides button 1 in move mode, when the message is shown.
    const int messageLeft = lefts[0] + 1335 + 60;
    MsgLine->setGeometry(InTwips(messageLeft, 150, lefts[2] - 50 - messageLeft, 375));
}

void frmJQVWChld::resizeEvent(QResizeEvent* event) {
    EditingWindow::resizeEvent(event);
    LayOut();
}

// A window that already lists children is brought to the front with its list as it stands; the
// level is updated, but PID1 and PID2 are not read again. The repaint before a first build puts
// the window on the screen before the reading begins.
void frmJQVWChld::ShowCHILDREN(std::int16_t PID1, std::int16_t PID2, std::int16_t xGL) {
    state().AnswerKey = kEscKey;
    ChildLevel = static_cast<std::int16_t>(xGL + 1);
    const bool listed = Children.List.Count > 0;
    show();
    raise();
    activateWindow();
    if (listed) return;
    repaint();
    BuildChildLIST(PID1, PID2);
}

void frmJQVWChld::BuildChildLIST(std::int16_t PID1, std::int16_t PID2) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FirstParent = PID1;
    SecondParent = PID2;
    // The qualifier is needed: the member of the same name hides the namespace's function.
    jqv::BuildChildLIST(Children, FirstParent, SecondParent);
    RedrawChildLIST();
    QApplication::restoreOverrideCursor();
}

// Clearing the list also drops the selection, so callers that need a line chosen call SelectLine
// afterwards. Each item keeps its child's number in UserRole, which SelectChild and StartMove read
// instead of parsing the text.
void frmJQVWChld::RedrawChildLIST() {
    lstBOX->clear();
    for (const std::string& line : ChildListLines(Children)) {
        auto* item = new QListWidgetItem(ToQString(line), lstBOX);
        item->setData(Qt::UserRole, static_cast<int>(LineChildId(line)));
    }
    lstBOX->update();
}

void frmJQVWChld::MoveCHILD() {
    jqv::MoveCHILD(Children, FirstParent, SecondParent, MoveStartPos);
}

void frmJQVWChld::SetMoveCaptions(bool moving) {
    CMDButton[kSelectOrSave]->setText(moving ? "Save Move" : "Select Child");
    CMDButton[kMove]->setText("Move Child");
    CMDButton[kMove]->setVisible(!moving);
    CMDButton[kReturnOrCancel]->setText(moving ? "Cancel" : "Return");
}

void frmJQVWChld::SelectLine(int pos) {
    // Positions outside the list, -1 included, leave the selection alone.
    if (pos >= 0 && pos < lstBOX->count()) lstBOX->setCurrentRow(pos);
}

void frmJQVWChld::CMDButton_Click(int index) {
    const bool moving = MoveMode == -1;
    switch (index) {
        case kSelectOrSave:
            moving ? SaveMove() : SelectChild();
            break;
        case kMove:
            if (!moving) StartMove();
            break;
        case kReturnOrCancel:
            if (moving) {
                CancelMove();
            } else if (SelectedRow() >= 0) {
                SelectChild();
            } else {
                close();
            }
            break;
        default:
            break;
    }
}

int frmJQVWChld::SelectedRow() const {
    // The current row alone is no choice: the list makes its first line current as soon as it
    // has the focus, before anyone chose it.
    const QListWidgetItem* item = lstBOX->currentItem();
    return item != nullptr && item->isSelected() ? lstBOX->row(item) : -1;
}

void frmJQVWChld::SelectChild() {
    QListWidgetItem* item = lstBOX->currentItem();
    if (SelectedRow() < 0) {
        ShowMessage("First Click on Child to Select...");
        return;
    }
    ChosenChild = static_cast<std::int16_t>(item->data(Qt::UserRole).toInt());
    // A line that carries no child number leaves the window open.
    if (ChosenChild == 0) return;
    // These two go before close, because Unloaded chooses the window to enable by which of them is
    // open at that moment.
    UnloadOpenWindow(kParentsWindow);
    UnloadOpenWindow(kSpouseWindow);
    if (frmJQVWUPDT* editor = frmJQVWUPDT::Loaded()) editor->NRDisplay(ChosenChild, ChildLevel);
    close();
}

void frmJQVWChld::StartMove() {
    QListWidgetItem* item = lstBOX->currentItem();
    if (SelectedRow() < 0) {
        ShowMessage("First Click on Child to be Moved...");
        return;
    }
    MoveMode = -1;
    MoveStartPos = SelectedRow();
    // The moving child is tracked by its slot, which stays the same while its position in the
    // order changes; MoveStartPos keeps the old position for saving or cancelling.
    Children.List.Current =
        SlotOfChild(Children, static_cast<std::int16_t>(item->data(Qt::UserRole).toInt()));
    SetMoveCaptions(true);
    MsgLine->show();
    // The click left the focus on the button; the arrow keys reach eventFilter when the list has
    // it.
    lstBOX->setFocus(Qt::OtherFocusReason);
}

void frmJQVWChld::SaveMove() {
    MoveCHILD();
    // The position is taken after the write and before the rebuild, which fills Children anew.
    // MoveStartPos must also last until MoveCHILD has used it.
    const int pos = PositionOf(Children, Children.List.Current);
    BuildChildLIST(FirstParent, SecondParent);
    MsgLine->hide();
    SetMoveCaptions(false);
    MoveMode = 0;
    MoveStartPos = -1;
    SelectLine(pos);
}

void frmJQVWChld::CancelMove() {
    MsgLine->hide();
    SetMoveCaptions(false);
    // Reading the children again discards the moves made so far. The original line is selected
    // before MoveStartPos goes back to -1.
    BuildChildLIST(FirstParent, SecondParent);
    SelectLine(MoveStartPos);
    MoveMode = 0;
    MoveStartPos = -1;
}

void frmJQVWChld::MoveSelected(bool up) {
    const bool moved = up ? MoveSlotUp(Children) : MoveSlotDown(Children);
    if (!moved) return;
    RedrawChildLIST();
    SelectLine(PositionOf(Children, Children.List.Current));
}

bool frmJQVWChld::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstBOX && event->type() == QEvent::KeyPress && MoveMode == -1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            MoveSelected(key == Qt::Key_Up);
            // The arrows are consumed even when the child cannot move further; otherwise the list
            // would move its highlight to another child.
            return true;
        }
    }
    return EditingWindow::eventFilter(watched, event);
}

void frmJQVWChld::Unloaded() {
    EnableWindow(OpenerAtUnload(), true);
    if (Instance() == this) Instance().clear();
    // Deletion waits for the event loop, since this can run inside one of the window's own
    // handlers, such as a button click that ends in close.
    deleteLater();
}

}  // namespace jqv
