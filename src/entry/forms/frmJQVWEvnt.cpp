/*
 * Shows an owner's events in a grid and lets the user change, add, delete and reorder them. Editor
 * holds the rows and the current row and column; the grid is a copy that ShowRow refreshes after
 * each step on Editor. The window is browsing (EditFlag 0), editing a row (EditFlag and
 * KeyEntryArmed -1) or moving one (EditFlag -1, KeyEntryArmed 0), and the button captions change
 * with the mode. ViewEVENTS fills the grid and picks the first mode. Event filters take keys and
 * mouse from the grid and the code list, and most actions end in AfterAction, which returns the
 * focus to the grid.
 */
#include "entry/forms/frmJQVWEvnt.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/KeyCodes.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/WindowPlace.h"
#include "platform/qt/QtKeyCodes.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "store/AddressRecords.h"

namespace jqv {

namespace {

namespace ec = eventcolumn;

constexpr std::string_view kSection = "frmEVNT";
constexpr std::string_view kNotesWindow = "frmJQVWNote";
constexpr int kWidth = 12000;
constexpr int kHeight = 3660;
constexpr int kGridWidth = 11460;
constexpr int kGridTop = 480;
constexpr int kGridHeight = 2535;
constexpr int kButtonTop = 3120;
constexpr int kButtonLeft = 2430;
constexpr int kButtonStep = 1125;
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 375;
constexpr int kButtons = 6;
// The rows the grid shows: a new row this far below the first visible one scrolls it.
constexpr int kVisibleRows = 7;

const std::vector<std::string> kBrowseCaptions = {"Change", "Add",      "Delete",
                                                  "Move",   "Comments", "Return"};
// "Cancel" here and "End" in the move captions share position 3, so Escape can press button 3 in
// both modes. In browse mode that position is "Move".
const std::vector<std::string> kEditCaptions = {"", "", "Save", "Cancel", "", ""};
const std::vector<std::string> kMoveCaptions = {"", "", "Move Up", "End", "Move Down", ""};

QPointer<frmJQVWEvnt>& Instance() {
    static QPointer<frmJQVWEvnt> instance;
    return instance;
}

int ScreenHeightTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the height is 0, which makes BelowEditorPlace take the higher position for
    // an editor at the top of the screen or below.
    return screen != nullptr ? PixelsToTwips(screen->availableGeometry().height()) : 0;
}

// Below the person editor, centred across it; higher up when it would leave the screen.
TwipsRect BelowEditorPlace(const TwipsRect& editor, int screenHeight) {
    // An editor at top 1000 puts the window at 3700, ending at 7360. On a screen 7000 high that
    // does not fit, so the top becomes 1450.
    int top = editor.Top + 2700;
    if (top + kHeight > screenHeight) top = editor.Top + 450;
    int left = editor.Left - HalfRounded(kWidth - editor.Width);
    // An editor at left 500 and 9000 wide would centre the window at -1000; it is aligned with the
    // editor's left edge instead.
    if (left < 0) left = editor.Left;
    return {left, top, kWidth, kHeight};
}

// The design widths of the event and description columns; the description column takes the
// grid's width less the other columns and the scroll bar.
constexpr int kCodeWidth = 1000;
// That is 3060 twips. The other seven columns take 8100, so 300 of the grid's 11460 remain for the
// scroll bar and frame.
constexpr int kDescriptionWidth = kGridWidth - 8400;

std::vector<int> ColumnWidths() {
    return {400, kCodeWidth, 400, 400, 1100, 400, 4400, kDescriptionWidth};
}

std::vector<std::string> Headings() {
    return {"",
            "  Event",
            "IMP",
            "COM",
            "  Date  ",
            " ST",
            std::string(15, ' ') + "Place",
            "  Event Description"};
}

bool MovesColumn(int qtKey) {
    return qtKey == Qt::Key_Tab || qtKey == Qt::Key_Right || qtKey == Qt::Key_Left;
}

}  // namespace

frmJQVWEvnt* frmJQVWEvnt::Loaded() {
    return Instance().data();
}

void frmJQVWEvnt::Open(const WindowRequest& request) {
    if (!Instance()) {
        QWidget* editor = frmJQVWUPDT::Loaded();
        auto* window = new frmJQVWEvnt(editor);
        Instance() = window;
        const TwipsRect editorPlace = editor != nullptr ? TwipsGeometry(*editor) : TwipsRect{};
        window->Load(BelowEditorPlace(editorPlace, ScreenHeightTwips()));
    }
    // A window that is already loaded is reused and filled with the newly requested owner's
    // events.
    Instance()->ViewEVENTS(request.Head, request.OwnerKind, request.OwnerId);
}

void frmJQVWEvnt::UnloadWindow() {
    if (frmJQVWEvnt* window = Loaded()) window->Unload();
}

frmJQVWEvnt::frmJQVWEvnt(QWidget* opener)
    : EditingWindow(forms::Evnt, std::string(kSection), false, opener) {
    setObjectName("frmJQVWEvnt");
    setWindowTitle("JQVWEVNT - Event Information");
    BuildControls();
    ConnectButtons();
}

frmJQVWEvnt::~frmJQVWEvnt() {
    // Unload runs while the object is still a frmJQVWEvnt; from the base destructor its virtual
    // overrides would no longer be reached.
    Unload();
}

void frmJQVWEvnt::BuildControls() {
    lblEvents = new QLabel("Events", this);
    lblEvents->setGeometry(InTwips(240, 120, 660, 315));
    NumEvnts = new QLineEdit(this);
    NumEvnts->setObjectName("NumEvnts");
    NumEvnts->setReadOnly(true);
    NumEvnts->setFocusPolicy(Qt::NoFocus);
    NumEvnts->setGeometry(InTwips(960, 90, 720, 315));

    grdEventLIST = new EventGrid(this, ColumnWidths(), Headings());
    grdEventLIST->setObjectName("grdEventLIST");
    grdEventLIST->setGeometry(InTwips(240, kGridTop, kGridWidth, kGridHeight));
    for (int column = ec::Importance; column <= ec::Status; ++column)
        grdEventLIST->SetCentred(column, true);
    grdEventLIST->installEventFilter(this);
    // Both filters are needed: Qt sends key presses to the grid itself and mouse events to its
    // viewport.
    grdEventLIST->viewport()->installEventFilter(this);

    EventLIST = new QComboBox(this);
    EventLIST->setObjectName("EventLIST");
    EventLIST->setEditable(false);
    // The list lies over a cell of the grid and shows its codes in the grid's font.
    EventLIST->setFont(grdEventLIST->font());
    EventLIST->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EventLIST->installEventFilter(this);

    cmdButton = new ButtonBar(kButtons, this, 0, "cmdButton");
    // The buttons keep their places whatever is hidden.
    delete cmdButton->layout();
    cmdButton->setGeometry(InTwips(0, kButtonTop, kWidth, kButtonHeight));
    for (int i = 0; i < kButtons; ++i) {
        cmdButton->CMDButton(i)->setGeometry(
            InTwips(kButtonLeft + kButtonStep * i, 0, kButtonWidth, kButtonHeight));
    }

    grdEventLIST->hide();
    EventLIST->hide();
    for (int i = 0; i < kButtons; ++i)
        cmdButton->CMDButton(i)->hide();
    NumEvnts->setText("0");
}

// Handlers are bound to captions rather than positions, because one button means different things
// by mode: position 2 is "Delete", "Save" or "Move Up".
void frmJQVWEvnt::ConnectButtons() {
    ButtonBar& bar = *cmdButton;
    bar.OnCaption("Change", [this](int) { ChangeRow(); });
    bar.OnCaption("Add", [this](int) { AddRow(); });
    bar.OnCaption("Delete", [this](int) { DeleteRow(); });
    bar.OnCaption("Move", [this](int) {
        // The flags are set before SetMoveMode, since SelectWholeRow goes back to a single cell
        // while WholeRow is 0. KeyEntryArmed stays 0 from browse mode, so typed characters do not
        // change a row that is being moved.
        Editor.EditFlag = -1;
        Editor.WholeRow = -1;
        Editor.CurrentRow = static_cast<std::int16_t>(std::max(grdEventLIST->Row(), 1));
        SetMoveMode();
        AfterAction();
    });
    bar.OnCaption("Comments", [this](int) { ShowEventNOTES(); });
    bar.OnCaption("Return", [this](int) { close(); });
    bar.OnCaption("Save", [this](int) { SaveRow(); });
    bar.OnCaption("Cancel", [this](int) { CancelRow(); });
    bar.OnCaption("Move Up", [this](int) { Move(true); });
    bar.OnCaption("Move Down", [this](int) { Move(false); });
    bar.OnCaption("End", [this](int) {
        SetBrowseMode();
        AfterAction();
    });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so the
    // preselection in EditEventRow does not run CodeListClick.
    connect(EventLIST, &QComboBox::activated, this, [this](int index) { CodeListClick(index); });
}

// A window with no rows left closes. Otherwise the focus leaves the clicked button for the grid,
// where GridKeyDown can receive the keys.
void frmJQVWEvnt::AfterAction() {
    if (Editor.RowCount() == 0) {
        close();
        return;
    }
    if (Editor.EditFlag == 0) grdEventLIST->SetCell(Editor.CurrentRow, Editor.CurrentColumn);
    grdEventLIST->setFocus(Qt::OtherFocusReason);
}

void frmJQVWEvnt::ViewEVENTS(std::int16_t EVNTBGN, std::int16_t SRTYPE, std::int16_t SRNO) {
    const bool rowsRead = OpenEventRows(Editor, EVNTBGN, SRTYPE, SRNO);
    EventLIST->clear();
    const std::vector<std::string> codes = EventListCodes(Editor);
    for (const std::string& code : codes)
        EventLIST->addItem(ToQString(code));
    // The column is fitted after the code list is filled, because its width depends on the list's
    // size hint.
    FitCodeColumn(codes);
    ShowRows();
    // EditEventRow takes its row and column from the grid's current cell, so the cell is set
    // before it is called.
    grdEventLIST->SetCell(1, ec::Code);
    if (rowsRead) {
        SetBrowseMode();
    } else {
        // When no rows were read, the window starts in edit mode on the first row instead of
        // browsing.
        Editor.EditFlag = -1;
        EditEventRow();
    }
    grdEventLIST->SetHighlight(false);
    grdEventLIST->SetTopRow(1);
    grdEventLIST->SetCell(1, ec::Code);
    ShowCount();
    grdEventLIST->show();
    grdEventLIST->setEnabled(true);
    show();
    raise();
    activateWindow();
    grdEventLIST->setFocus(Qt::OtherFocusReason);
}

void frmJQVWEvnt::FitCodeColumn(const std::vector<std::string>& codes) {
    EventGrid& grid = *grdEventLIST;
    const int design = TwipsToPixels(kCodeWidth);
    // The cells show every code whole, and so does the code list laid over the column, which
    // leaves the importance column beside it in view.
    const int list = EventLIST->sizeHint().width();
    // The code column grows by the larger of the two needs and never shrinks below its design
    // width. The description column gives up the same amount, so the total stays put: with a
    // design of 67 pixels and a list needing 90, one gains 23 and the other loses 23.
    const int growth = std::max({grid.CellWidthFor(codes) - design, list - design, 0});
    grid.setColumnWidth(ec::Code, design + growth);
    grid.setColumnWidth(ec::Description, TwipsToPixels(kDescriptionWidth) - growth);
}

void frmJQVWEvnt::ShowRows() {
    grdEventLIST->SetDataRows(Editor.RowCount());
    for (int row = 1; row <= Editor.RowCount(); ++row)
        ShowRow(row);
}

void frmJQVWEvnt::ShowRow(int row) {
    // Event rows are counted from 1 in Editor.Rows and in the grid's row numbers; a row outside 1
    // to RowCount is ignored.
    if (row < 1 || row > Editor.RowCount()) return;
    for (int column = ec::Number; column < ec::Count; ++column)
        grdEventLIST->SetCellText(row, column, Editor.Rows[row].Cells[column]);
}

void frmJQVWEvnt::ShowCount() {
    NumEvnts->setText(ToQString(Decimal(Editor.RowCount())));
}

void frmJQVWEvnt::SetBrowseMode() {
    cmdButton->Reset();
    cmdButton->SetCaptions(kBrowseCaptions);
    // Comments go through the notes editor, once it is there.
    cmdButton->CMDButton(4)->setEnabled(WindowOpens(kNotesWindow));
    // Button 3 is "Move" in this mode, so it must not remain the cancel button that edit or move
    // mode made it.
    SetCancelButton(nullptr);
    ShowCodeList(false);
    grdEventLIST->setEnabled(true);
    // Clearing these three flags ends editing and moving: keys on the grid are ignored again, and
    // a click may choose another row.
    Editor.KeyEntryArmed = 0;
    Editor.EditFlag = 0;
    Editor.WholeRow = 0;
    grdEventLIST->SetHighlight(false);
    grdEventLIST->SelectRange(Editor.CurrentRow, Editor.CurrentRow, Editor.CurrentColumn,
                              Editor.CurrentColumn);
    grdEventLIST->SetCell(Editor.CurrentRow, Editor.CurrentColumn);
    grdEventLIST->SetHighlight(Editor.EditFlag != 0);
}

void frmJQVWEvnt::SetMoveMode() {
    cmdButton->Reset();
    cmdButton->SetCaptions(kMoveCaptions);
    SetCancelButton(cmdButton->CMDButton(3));
    SelectWholeRow();
}

void frmJQVWEvnt::SelectWholeRow() {
    EventGrid& grid = *grdEventLIST;
    grid.SetHighlight(false);
    // The selection starts at the code column and leaves out the number column. Highlighting is
    // off while the selection is set and turned on last.
    grid.SelectRange(Editor.CurrentRow, Editor.CurrentRow, ec::Code, ec::Description);
    // Outside whole-row work, the cell being typed in is made current again after the row has been
    // selected.
    if (Editor.WholeRow == 0) grid.SetCell(Editor.CurrentRow, Editor.CurrentColumn);
    grid.SetHighlight(true);
}

void frmJQVWEvnt::EditEventRow() {
    EventGrid& grid = *grdEventLIST;
    Editor.CurrentRow = static_cast<std::int16_t>(std::max(grid.Row(), 1));
    Editor.CurrentColumn = ClickedColumn(grid.Col());
    // These two steps bring the row into the visible seven. With top row 1, row 8 fails 8 < 1 + 7,
    // so the top becomes 8 - 7 + 1 = 2 and rows 2 to 8 show.
    if (Editor.CurrentRow < grid.TopRow()) grid.SetTopRow(Editor.CurrentRow);
    if (Editor.CurrentRow >= grid.TopRow() + kVisibleRows)
        grid.SetTopRow(Editor.CurrentRow - kVisibleRows + 1);
    cmdButton->Reset();
    cmdButton->SetCaptions(kEditCaptions);
    SetCancelButton(cmdButton->CMDButton(3));
    FindEventCODE(Editor, Editor.Working);

    // The code list preselects the row's code, or stays on its last item.
    const QString code = ToQString(Trim(Editor.Working.Slot(ec::Code)));
    // Both sides are trimmed before comparing, so padding does not prevent a match. An empty list
    // gives -1, which selects nothing.
    int preselected = EventLIST->count() - 1;
    for (int i = 0; i < EventLIST->count(); ++i) {
        if (EventLIST->itemText(i).trimmed() == code) {
            preselected = i;
            break;
        }
    }
    EventLIST->setCurrentIndex(preselected);
    ShowCodeList(Editor.CurrentColumn == ec::Code);
    EventLIST->setEnabled(true);

    grid.setEnabled(true);
    // KeyEntryArmed is what separates editing from moving, as EditFlag is -1 in both; typed
    // characters and choices from the code list depend on it.
    Editor.KeyEntryArmed = -1;
    Editor.EditFlag = -1;
    SelectWholeRow();
}

void frmJQVWEvnt::PlaceCodeList() {
    const EventGrid& grid = *grdEventLIST;
    // The list is at least as high as its size hint, so it may reach over the row below. It is
    // placed each time it is shown, because the current row, scrolling and column width can have
    // changed since.
    const int height = std::max(EventLIST->sizeHint().height(), grid.RowHeightOf(1));
    EventLIST->setGeometry(grid.ColumnLeft(ec::Code), grid.RowTop(Editor.CurrentRow),
                           grid.columnWidth(ec::Code), height);
}

void frmJQVWEvnt::ShowCodeList(bool inFront) {
    if (inFront) {
        PlaceCodeList();
        EventLIST->show();
        EventLIST->raise();
    } else {
        EventLIST->lower();
        EventLIST->hide();
    }
}

void frmJQVWEvnt::ChangeRow() {
    Editor.EditFlag = -1;
    Editor.CurrentRow = static_cast<std::int16_t>(std::max(grdEventLIST->Row(), 1));
    ChangeEventRow(Editor);
    EditEventRow();
    grdEventLIST->SetCell(Editor.CurrentRow, Editor.CurrentColumn);
    AfterAction();
}

void frmJQVWEvnt::AddRow() {
    EventGrid& grid = *grdEventLIST;
    Editor.EditFlag = -1;
    Editor.CurrentRow = static_cast<std::int16_t>(std::max(grid.Row(), 1));
    const int before = Editor.RowCount();
    NewEventRow(Editor);
    // An unchanged row count is the sign that nothing was added; the window then returns to
    // browsing.
    if (Editor.RowCount() == before) {  // no room for another row
        SetBrowseMode();
        AfterAction();
        return;
    }
    grid.InsertRowAt(Editor.CurrentRow);
    ShowRow(Editor.CurrentRow);
    // The grid scrolls by one when the new row falls just under the visible ones: with top row 1,
    // row 8 equals 1 + 7 and the top becomes 2.
    if (Editor.CurrentRow == grid.TopRow() + kVisibleRows) grid.SetTopRow(grid.TopRow() + 1);
    // EditEventRow reads the grid's current cell, so without this step it would edit whichever row
    // was current before.
    grid.SetCell(Editor.CurrentRow, ec::Code);
    ShowCount();
    EditEventRow();
    AfterAction();
}

void frmJQVWEvnt::CancelRow() {
    EventGrid& grid = *grdEventLIST;
    // Both values are read before CancelEventRow, which works on the same Editor and may change
    // them. They tell whether a grid row has to go, and which one.
    const bool dropped = Editor.NewRow != 0;
    const int row = Editor.CurrentRow;
    // A false result empties the grid and closes the window.
    if (!CancelEventRow(Editor)) {
        grid.SetDataRows(0);
        ShowCount();
        close();
        return;
    }
    if (dropped) {
        grid.RemoveRowAt(row);
        if (grid.TopRow() > 1) grid.SetTopRow(grid.TopRow() - 1);
        ShowCount();
    } else {
        // A row that existed before the edit stays in the grid and is shown again from Editor,
        // replacing the abandoned text.
        ShowRow(row);
    }
    SetBrowseMode();
    AfterAction();
}

void frmJQVWEvnt::SaveRow() {
    if (!SaveEventREC(Editor)) {
        // When the save does not succeed, the mode is left unchanged, so the user can correct the
        // row or cancel.
        AfterAction();
        return;
    }
    ShowRows();
    grdEventLIST->SetCell(Editor.CurrentRow, Editor.CurrentColumn);
    SetBrowseMode();
    AfterAction();
}

void frmJQVWEvnt::DeleteRow() {
    Editor.EditFlag = -1;
    Editor.WholeRow = -1;
    Editor.CurrentRow = static_cast<std::int16_t>(std::max(grdEventLIST->Row(), 1));
    // The row is highlighted before the delete call, so the user sees which event is meant.
    SelectWholeRow();
    if (DeleteEventREC(Editor) == EventDelete::Deleted) {
        ShowRows();
        ShowCount();
        // Keeps the top row within the rows that remain: with top row 4 and three rows left, the
        // grid goes back to 3.
        if (grdEventLIST->TopRow() > 1 && grdEventLIST->TopRow() > Editor.RowCount())
            grdEventLIST->SetTopRow(grdEventLIST->TopRow() - 1);
    }
    if (Editor.RowCount() == 0) {
        close();
        return;
    }
    // Reached after a delete that did not take place as well, which leaves the grid's rows as they
    // were.
    SetBrowseMode();
    AfterAction();
}

void frmJQVWEvnt::Move(bool up) {
    EventGrid& grid = *grdEventLIST;
    // The old row number is kept because the move changes CurrentRow. Both rows are then written
    // again, as the event leaves one place and takes the other.
    const int from = Editor.CurrentRow;
    grid.SetHighlight(false);
    if (up) {
        MoveEventUP(Editor);
    } else {
        MoveEventDOWN(Editor);
    }
    ShowRow(from);
    ShowRow(Editor.CurrentRow);
    if (!up && from > grid.TopRow() + kVisibleRows - 1) grid.SetTopRow(grid.TopRow() + 1);
    if (up && Editor.CurrentRow < grid.TopRow()) grid.SetTopRow(Editor.CurrentRow);
    grid.SetCell(Editor.CurrentRow, Editor.CurrentColumn);
    SelectWholeRow();
    AfterAction();
}

void frmJQVWEvnt::ShowEventNOTES() {
    Editor.EditFlag = -1;
    Editor.WholeRow = -1;
    Editor.CurrentRow = static_cast<std::int16_t>(std::max(grdEventLIST->Row(), 1));
    // Set before the notes window opens, so that Activated knows on return that this row's
    // comments need refreshing.
    Editor.CommentsPending = -1;
    SelectWholeRow();
    const EventRowInfo& info = Editor.Rows[Editor.CurrentRow].Info;
    // The focus is put on the grid before the notes window opens, not after, so that it is not
    // drawn back from the new window.
    AfterAction();
    OpenWindow(kNotesWindow,
               {.Head = info.CommentsHead, .OwnerKind = kOwnerEvent, .OwnerId = info.Record});
}

void frmJQVWEvnt::Activated() {
    if (!ReopenFamilyFile()) return;
    // Other activations stop here. Going on to SetBrowseMode would end an edit or move whenever
    // the user came back from another window.
    if (Editor.CommentsPending == 0) return;
    RefreshEventComments(Editor);
    ShowRow(Editor.CurrentRow);
    SetBrowseMode();
}

void frmJQVWEvnt::Unloaded() {
    // The window keeps its size beside its place.
    SaveWindowPlace(kSection, TwipsGeometry(*this), true);
    // With the pointer cleared, the next Open creates a new window even though this one is not
    // deleted until the event loop runs.
    if (Instance() == this) Instance().clear();
    deleteLater();
}

bool frmJQVWEvnt::GridKeyDown(const QKeyEvent& key) {
    // While browsing, keys are consumed without effect, so the grid's own arrow and Tab handling
    // does not run. Later paths return true as well, for the same reason.
    if (Editor.EditFlag == 0) return true;
    SharedState& s = state();
    s.AnswerKey = static_cast<std::int16_t>(KeyCodeOf(key));
    if (key.key() == Qt::Key_Escape) {
        cmdButton->Click(3);
        return true;
    }
    // Tab and Right go forward and Left goes back; other keys keep the column. The code list then
    // shows or hides according to where the column ended up.
    std::int16_t column = Editor.CurrentColumn;
    if (MovesColumn(key.key()))
        column = NextTypedColumn(column, key.key() == Qt::Key_Left ? keys::Left : keys::Right);
    ShowCodeList(column == ec::Code);
    Editor.CurrentColumn = column;
    grdEventLIST->SetCell(Editor.CurrentRow, column);
    SelectWholeRow();

    // The typed character, when the key types one (Backspace included).
    const std::string typed = FromQString(key.text());
    const int c = typed.empty() ? 0 : Asc(typed[0]);
    // Tab also carries text, but its code 9 is below the space character and it is not taken as
    // typing. Backspace, code 8, is let through by name.
    if ((c >= ' ' || c == keys::Backspace) && Editor.KeyEntryArmed != 0) {
        if (EventKeyPress(Editor, c)) ShowRow(Editor.CurrentRow);
        grdEventLIST->setEnabled(true);
    }
    return true;
}

void frmJQVWEvnt::GridMouseDown(const QPoint& at) {
    EventGrid& grid = *grdEventLIST;
    const QModelIndex index = grid.indexAt(at);
    // A click on empty space below the rows changes nothing.
    if (!index.isValid()) return;
    grid.SetHighlight(false);
    const int clickedColumn = index.column();
    // The index counts data rows from 0, while Editor and the grid's own methods count from 1.
    int row = index.row() + 1;
    if (Editor.EditFlag != 0) {
        // The row cannot change while editing or moving.
        row = Editor.CurrentRow;
        // While editing or moving, a drag keeps the whole row selected; while browsing, it keeps
        // the one cell clicked. MouseMove in eventFilter uses the range stored here.
        selCol1_ = ec::Code;
        selCol2_ = ec::Description;
        // The code list opens on a click in the code column while editing, but not while moving,
        // when KeyEntryArmed is 0.
        ShowCodeList(clickedColumn == ec::Code && Editor.KeyEntryArmed != 0);
    }
    Editor.CurrentRow = static_cast<std::int16_t>(row);
    selRow1_ = selRow2_ = row;
    Editor.CurrentColumn = ClickedColumn(clickedColumn);
    if (Editor.EditFlag == 0) selCol1_ = selCol2_ = Editor.CurrentColumn;
    grid.SetCell(row, Editor.CurrentColumn);
    // The typing position of the clicked column goes back to its start.
    Editor.CursorPosition[Editor.CurrentColumn] = 0;
    SelectWholeRow();
}

void frmJQVWEvnt::GridMouseUp() {
    const bool editing = Editor.EditFlag != 0;
    // The selection is set again on release, so the press and drag end on the same whole row or
    // single cell that the mode calls for.
    grdEventLIST->SelectRange(Editor.CurrentRow, Editor.CurrentRow,
                              editing ? ec::Code : Editor.CurrentColumn,
                              editing ? ec::Description : Editor.CurrentColumn);
}

void frmJQVWEvnt::CodeListClick(int index) {
    // A choice counts while a row is being edited; in other modes it is ignored.
    if (Editor.KeyEntryArmed == 0) return;
    if (ChooseEventCode(Editor, FromQString(EventLIST->itemText(index))))
        ShowRow(Editor.CurrentRow);
    ShowCodeList(true);
    Editor.CurrentColumn = ec::Code;
    grdEventLIST->SetCell(Editor.CurrentRow, ec::Code);
}

bool frmJQVWEvnt::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == grdEventLIST && type == QEvent::KeyPress)
        return GridKeyDown(static_cast<const QKeyEvent&>(*event));
    if (watched == grdEventLIST->viewport()) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                GridMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
                return true;
            case QEvent::MouseMove:
                // Selecting the stored range again prevents a drag from extending the selection.
                // selRow1_ is above 0 once a row has been pressed.
                if (selRow1_ > 0) grdEventLIST->SelectRange(selRow1_, selRow2_, selCol1_, selCol2_);
                return true;
            case QEvent::MouseButtonRelease:
                GridMouseUp();
                return true;
            default:
                break;
        }
    }
    if (watched == EventLIST) {
        // The code list is chosen from with the mouse; its keys are discarded.
        if (type == QEvent::KeyPress) return true;
        if (type == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            ShowCodeList(false);
            grdEventLIST->SetCell(Editor.CurrentRow, ec::Code);
        }
    }
    return EditingWindow::eventFilter(watched, event);
}

}  // namespace jqv
