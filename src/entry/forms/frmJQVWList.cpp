/*
 * Shows the persons of the family file as a list that can stay up beside other work or run as a
 * modal picker giving back one ID. The single instance outlasts hiding, so its lines can be used
 * again. ShowNames and SelectName set BrowseMode, decide whether the present lines will do and
 * otherwise have FillList run, directly or through the sequence box. FillList builds the lines,
 * hands them to the model and then restores the preselected person. The answer travels in
 * AnswerKey, and the chosen ID is read from the selection after exec returns.
 */
#include "entry/forms/frmJQVWList.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/WindowPlacement.h"
#include "platform/Twips.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The key of the saved window place, the same for loading and saving.
constexpr std::string_view kSection = "frmLIST";
// The smallest size of the window, and the list's margins, in twips.
constexpr int kMinWidth = 5000;
constexpr int kMinHeight = 2500;
constexpr int kListLeft = 120;
constexpr int kListTop = 540;
constexpr int kListWidthMargin = 375;
constexpr int kListHeightMargin = 900;
constexpr int kRowTop = 90;
constexpr int kRowHeight = 345;
constexpr int kSequenceWiden = 520;

// The QPointer turns null by itself when the window is destroyed, so a stale pointer is not handed
// out.
QPointer<frmJQVWList>& Instance() {
    static QPointer<frmJQVWList> instance;
    return instance;
}

QFont ListFont() {
    // A fixed-pitch font of about 8 points, as the lines are laid out in columns.
    QFont font = FixedPitchFont();
    // 8 points at 96 dots an inch are 10.7 pixels, hence 11.
    font.setPixelSize(11);
    return font;
}

// Relationship texts are on while the relative work file's codes are in memory and the style
// names relationships.
bool RelationshipTextsOn() {
    const MainWindowState& d = state().MainWindow;
    // The upper and lower limits matter to FillList, which stores the style less 1 in two bits.
    return d.RelationCodesValid != 0 && d.RelationshipStyle >= 1 && d.RelationshipStyle <= 3;
}

// Resizes a per-person table to the person count (entry 0 kept apart), keeping its entries.
void SizeToPersons(std::vector<std::int16_t>& table) {
    // With 250 persons the table has 251 entries, 0 to 250. Added entries start at 0, and a
    // smaller count drops the entries at the end.
    table.resize(static_cast<std::size_t>(PersonCount()) + 1, 0);
}

}  // namespace

int NameListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a question about the children of a line, and a flat list has none.
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(lines_.size())) return {};
    const Line& line = lines_[index.row()];
    if (role == Qt::DisplayRole) return ToQString(line.Text);
    // The ID goes with the line under UserRole; roles other than these two get an empty value.
    if (role == Qt::UserRole) return static_cast<int>(line.Id);
    return {};
}

void NameListModel::SetLines(std::vector<Line> lines) {
    // Testing first costs one pass and spares the sort when the lines already come in order. The
    // stable sort keeps lines that compare equal in the order they were built.
    if (!std::is_sorted(lines.begin(), lines.end(), ListOrder))
        std::stable_sort(lines.begin(), lines.end(), ListOrder);
    // The reset makes the view drop its current line and selection, so a line has to be selected
    // after this call, not before.
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

frmJQVWList* frmJQVWList::Loaded() {
    return Instance().data();
}

frmJQVWList& frmJQVWList::Load() {
    // The window has no parent to delete it; UnloadWindow or closeEvent ends its life.
    if (!Instance()) Instance() = new frmJQVWList;
    return *Instance();
}

void frmJQVWList::UnloadWindow() {
    // Deleting runs the destructor, which saves the place. With no window loaded this deletes
    // null, which does nothing.
    delete Instance().data();
    Instance().clear();
}

frmJQVWList::frmJQVWList()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWList");
    setFont(ListFont());

    lblNames = new QLabel("Names", this);
    NameCNT = new QLineEdit(this);
    NameCNT->setObjectName("NameCNT");
    NameCNT->setEnabled(false);
    lblSequence = new QLabel("Sequence", this);
    SortSEQ = new QComboBox(this);
    SortSEQ->setObjectName("SortSEQ");
    SortSEQ->addItems({"ID Number", "Last, First", "First Last"});
    // addItems selects the first entry by itself. Going back to -1 marks that no order has been
    // chosen yet, which ShowNames and SelectName test for. It is done before the signal is
    // connected, so nothing is filled here.
    SortSEQ->setCurrentIndex(-1);
    cmdSWITCH = new QPushButton("><", this);
    cmdSWITCH->setObjectName("cmdSWITCH");
    cmdSWITCH->setAutoDefault(false);
    cmdCANCEL = new QPushButton("CANCEL", this);
    cmdCANCEL->setObjectName("cmdCANCEL");
    cmdCANCEL->setAutoDefault(false);
    lstBOX = new QListView(this);
    lstBOX->setObjectName("lstBOX");
    lstBOX->setUniformItemSizes(true);
    lstBOX->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new NameListModel(this);
    lstBOX->setModel(model_);

    lblNames->setGeometry(InTwips(kListLeft, kRowTop + 45, 600, 285));
    NameCNT->setGeometry(InTwips(kListLeft + 660, kRowTop, 780, kRowHeight));

    connect(lstBOX, &QListView::clicked, this, [this] { lstBOX_Click(); });
    // activated brings in the Enter key, so a line can be picked without the mouse.
    connect(lstBOX, &QListView::activated, this, [this] { lstBOX_Click(); });
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { cmdCANCEL_Click(); });
    connect(cmdSWITCH, &QPushButton::clicked, this, [this] { cmdSWITCH_Click(); });
    connect(SortSEQ, &QComboBox::currentIndexChanged, this, [this] { SortSEQ_Click(); });

    // Load: the window's bit and its place.
    SetFormOpen(forms::List);
    loaded_ = true;
    SetCaption();
    setMinimumSize(TwipsToPixels(kMinWidth), TwipsToPixels(kMinHeight));
    PlaceWindow(*this, kSection, PersonPickerPlace(MainWindowPlace()), true);
}

frmJQVWList::~frmJQVWList() {
    Unload();
}

// A line counts only when it is both current and selected, as the view can hold a current line
// that is not selected. The result is -1 when there is none.
int frmJQVWList::ListIndex() const {
    const QModelIndex current = lstBOX->currentIndex();
    return current.isValid() && lstBOX->selectionModel()->isSelected(current) ? current.row() : -1;
}

void frmJQVWList::SetListIndex(int index) {
    if (index < 0) {
        lstBOX->clearSelection();
        lstBOX->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex row = model_->index(index);
    // Making the line current also selects it, which ListIndex relies on.
    lstBOX->setCurrentIndex(row);
    lstBOX->scrollTo(row);
}

// Searches from the top and stops at the first match. The result is also left in FoundFlag, -1 or
// 0, and a miss leaves the selection as it was.
bool frmJQVWList::SelectId(std::int16_t id) {
    state().FoundFlag = 0;
    const std::vector<NameListModel::Line>& lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Id == id) {
            state().FoundFlag = -1;
            SetListIndex(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void frmJQVWList::SetCaption() {
    setWindowTitle(SelectListMode == -1 ? "JQVWLIST - Select List" : "JQVWLIST - Name List");
}

void frmJQVWList::SetNameCount(int count) {
    NameCNT->setText(ToQString(FormatUnsignedRightAligned(static_cast<std::int16_t>(count), 5)));
    NameCNT->setCursorPosition(0);
    NameCNT->deselect();
}

void frmJQVWList::FillList() {
    SharedState& s = state();
    // The sequence box is locked while the list is built, so that a new order cannot be chosen in
    // the middle of a fill.
    SortSEQ->setEnabled(false);
    SetCaption();
    model_->Clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // This wipes the answer a caller has set, so SelectName sets Esc again before it shows the
    // picker.
    s.AnswerKey = 0;

    const bool relationships = RelationshipTextsOn();
    if (relationships) {
        // Replaces the two low bits with the style less 1 and keeps the others: a setting of 5
        // with style 3 becomes 4 | 2 = 6.
        s.ProgramContext.RelationshipSetting = static_cast<std::int16_t>(
            (s.ProgramContext.RelationshipSetting & ~0x03) | (s.MainWindow.RelationshipStyle - 1));
        SizeToPersons(s.MainWindow.RelationshipWorkCodes);
    }
    // The file is opened here only if it is not open already, and closed below only in that case,
    // so a file in use elsewhere stays open.
    const bool opened = state().FamilyFileOpen != -1;
    if (opened) OpenFamilyFile(FamilyFileMode::Read);
    SizeToPersons(s.Selection.SelectionFlags);

    std::vector<NameListModel::Line> lines = BuildPersonListLines(
        ListSequence, SelectListMode == -1, relationships, [this](std::int16_t, std::size_t made) {
            // Progress: the lines added so far.
            SetNameCount(static_cast<int>(made));
            // repaint draws at once; a queued update would wait for the event loop, which is held
            // up until the fill ends.
            NameCNT->repaint();
        });
    model_->SetLines(std::move(lines));

    QApplication::restoreOverrideCursor();
    if (opened) CloseFamilyFile();
    SetNameCount(static_cast<int>(Lines().size()));
    SortSEQ->setEnabled(true);
    // Has to follow SetLines, whose reset dropped the selection.
    if (PreselectRID > 0) SelectId(PreselectRID);
    ListRebuilt = -1;
}

// Shows the window without waiting. BrowseMode -1 makes a click select a line instead of picking
// it.
void frmJQVWList::ShowNames(std::int16_t OPT) {
    state().AnswerKey = kEscKey;
    BrowseMode = -1;
    // Clearing the lines makes the count differ from the person count, which forces a refill in
    // the new mode when there are persons.
    if (OPT < 0) {
        SelectListMode = -1;
        model_->Clear();
    }
    // Shown before the fill, so the running count can be seen.
    show();
    raise();
    // 250 lines for 250 persons, not marked stale, are used as they stand.
    if (static_cast<int>(Lines().size()) == PersonCount() && state().MainWindow.NameListStale == 0)
        return;
    state().ProgramContext.HusbandSurname = 0;
    // With an order already in the box the list is filled directly. With none, choosing entry 0
    // changes the index, and the signal does the filling.
    if (SortSEQ->currentIndex() >= 0) {
        FillList();
    } else {
        ListSequence = 0;
        ChooseSequence(0);
    }
    state().MainWindow.NameListStale = 0;
    update();
}

// IDNUM is the person to start on and, after a pick, the person chosen; a cancelled picker leaves
// it unchanged.
void frmJQVWList::SelectName(std::int16_t& IDNUM) {
    state().AnswerKey = kEscKey;
    BrowseMode = 0;
    if (static_cast<int>(Lines().size()) != PersonCount()) {
        state().ProgramContext.HusbandSurname = 0;
        if (SortSEQ->currentIndex() < 0) {
            // With the signal blocked, setting the first order does not fill the list, which the
            // FillList call below would otherwise do a second time.
            const QSignalBlocker quiet(SortSEQ);
            SortSEQ->setCurrentIndex(0);
        }
        ListSequence = static_cast<std::int16_t>(SortSEQ->currentIndex());
        FillList();
    }
    // Runs after any refill, as the ID is looked up in the lines now in the model.
    if (IDNUM > 0 && SelectId(IDNUM)) PreselectRID = IDNUM;

    // A picker left up by ShowNames is shown again, modally. Filling the list cleared
    // AnswerKey; a pick sets it again, and any other way out counts as cancelled.
    if (isVisible()) hide();
    state().AnswerKey = kEscKey;
    exec();

    // A pick without a selected line becomes a cancel, so the index used next is a real row.
    if (ListIndex() < 0) state().AnswerKey = kEscKey;
    if (!AnsweredEsc()) IDNUM = Lines()[ListIndex()].Id;
    // Remembered so that the next fill returns to the same person.
    PreselectRID = IDNUM;
}

// In the modal picker done ends exec in SelectName. Otherwise the window is just hidden and
// remains loaded, with its lines ready for the next use.
void frmJQVWList::Pick(std::int16_t answerKey) {
    state().AnswerKey = answerKey;
    if (isModal() || testAttribute(Qt::WA_ShowModal)) {
        done(QDialog::Accepted);
    } else {
        hide();
    }
}

// The answer 13 is the Enter code. The line itself is not passed on; SelectName reads it from the
// selection.
void frmJQVWList::lstBOX_Click() {
    // A click picks in the modal picker; in the name list it only selects the line.
    if (BrowseMode == 0) Pick(13);
}

void frmJQVWList::cmdCANCEL_Click() {
    Pick(27);
}

// The box signals only a change of index, so choosing the order already shown calls the handler by
// hand. Either way the list is filled once.
void frmJQVWList::ChooseSequence(int index) {
    if (SortSEQ->currentIndex() == index) {
        SortSEQ_Click();
    } else {
        SortSEQ->setCurrentIndex(index);  // fills the list
    }
}

void frmJQVWList::SortSEQ_Click() {
    const int index = SortSEQ->currentIndex();
    // An index of -1 means no order is chosen, and there is nothing to fill by.
    if (index < 0) return;
    // Name list and select list each keep their own last order, which cmdSWITCH_Click brings back.
    ListSequence = static_cast<std::int16_t>(index);
    (SelectListMode == -1 ? SelectListSequence : NameListSequence) = ListSequence;
    FillList();
}

void frmJQVWList::cmdSWITCH_Click() {
    // The mode is turned over first, because SortSEQ_Click files the order under the mode then in
    // force.
    SelectListMode = SelectListMode == -1 ? 0 : -1;
    ListSequence = SelectListMode == -1 ? SelectListSequence : NameListSequence;
    if (ListSequence == SortSEQ->currentIndex()) {
        FillList();
    } else {
        SortSEQ->setCurrentIndex(ListSequence);  // fills the list
    }
}

// Lays the top row out from the list's right edge. At the least width of 5000 the list is 4625
// wide and ends at 4745; CANCEL runs from 3890 to 4745, the switch button from 3450 to 3840 and
// the sequence box from 1730 to 3390.
void frmJQVWList::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int width = PixelsToTwips(this->width());
    const int height = PixelsToTwips(this->height());
    const int listWidth = width - kListWidthMargin;
    lstBOX->setGeometry(InTwips(kListLeft, kListTop, listWidth, height - kListHeightMargin));
    const int right = kListLeft + listWidth;
    // The sequence list is 520 twips wider than the classic layout so its entries can be read
    // in the fonts at hand; it and its label stand that much further left.
    lblSequence->setGeometry(InTwips(right - 3255 - kSequenceWiden - 240, kRowTop + 45, 960, 285));
    SortSEQ->setGeometry(
        InTwips(right - 2495 - kSequenceWiden, kRowTop, 1140 + kSequenceWiden, kRowHeight));
    cmdSWITCH->setGeometry(InTwips(right - 1295, kRowTop, 390, kRowHeight));
    cmdCANCEL->setGeometry(InTwips(right - 855, kRowTop, 855, kRowHeight));
}

void frmJQVWList::keyPressEvent(QKeyEvent* event) {
    // QDialog's own Esc would reject the dialog without setting AnswerKey through Pick.
    if (event->key() == Qt::Key_Escape) {
        cmdCANCEL_Click();  // "CANCEL" is the cancel button
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmJQVWList::closeEvent(QCloseEvent* event) {
    state().AnswerKey = kEscKey;
    // Called before the base class closes the window, so that the place is saved while it is still
    // up.
    Unload();
    QDialog::closeEvent(event);
    // Closing unloads the picker; the next use loads a fresh one.
    Instance().clear();
    // Deletion is put off because this object is still handling its own event, and SelectName
    // still reads its members after exec returns.
    deleteLater();
}

// Reached from closeEvent and again from the destructor; loaded_ makes the second call do nothing.
// Hiding the window does not come here, so its open mark stays set.
void frmJQVWList::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFormOpen(forms::List);
    SaveWindowPlace(*this, kSection, true);
    QApplication::restoreOverrideCursor();
}

}  // namespace jqv
