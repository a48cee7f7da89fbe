#include "exchange/forms/frmJQVWTTFL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <optional>

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/WindowPlacement.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr const char* kSection = "frmTTFL";
constexpr const char* kDialogName = "frmJQVWUPgm";
constexpr int kDrop = 835;
constexpr int kWidth = 7080;
constexpr int kHeight = 4380;
constexpr int kRowHeight = 255;
constexpr int kColumns = 8;
constexpr std::array<int, kColumns> kColumnWidths = {500, 400, 600, 600, 400, 600, 400, 3000};
constexpr std::array<const char*, kColumns> kHeadings = {"",     " DEL",   "      #", "   ABY",
                                                         " AIL", "   DBY", " DIL",    ""};
// Where the grid columns 1 to 7 come from in a row: first position and length.
struct RowField {
    std::size_t First;
    std::size_t Length;
};
constexpr std::array<RowField, kColumns> kRowFields = {
    {{0, 0}, {1, 1}, {2, 4}, {6, 4}, {10, 1}, {11, 4}, {15, 1}, {16, 20}}};

QPointer<frmJQVWTTFL>& Instance() {
    static QPointer<frmJQVWTTFL> instance;
    return instance;
}

QWidget* UtilityDialogWidget() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == kDialogName && widget->isVisible()) return widget;
    return nullptr;
}

char CellChar(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    const std::string text = item == nullptr ? std::string() : FromQString(item->text());
    return text.empty() ? ' ' : text[0];
}

std::optional<TafelKey> MoveKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TafelKey::Enter;
        case Qt::Key_Down:
            return TafelKey::Down;
        case Qt::Key_Up:
            return TafelKey::Up;
        case Qt::Key_Tab:
            return TafelKey::Tab;
        case Qt::Key_Right:
            return TafelKey::Right;
        case Qt::Key_Left:
            return TafelKey::Left;
        case Qt::Key_PageUp:
            return TafelKey::PageUp;
        case Qt::Key_PageDown:
            return TafelKey::PageDown;
        default:
            return std::nullopt;
    }
}

}  // namespace

frmJQVWTTFL* frmJQVWTTFL::Loaded() {
    return Instance().data();
}

frmJQVWTTFL::frmJQVWTTFL() : QDialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWTTFL");
    setWindowTitle("Tiny Tafel Surname Table");
    setModal(true);
    grdTTFLTable = new QTableWidget(this);
    grdTTFLTable->setObjectName("grdTTFLTable");
    grdTTFLTable->setColumnCount(kColumns);
    grdTTFLTable->verticalHeader()->hide();
    grdTTFLTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTTFLTable->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTTFLTable->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grdTTFLTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdTTFLTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grdTTFLTable->verticalHeader()->setDefaultSectionSize(TwipsToPixels(kRowHeight));
    grdTTFLTable->horizontalHeader()->setFixedHeight(TwipsToPixels(kRowHeight + 45));
    grdTTFLTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdTTFLTable->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < kColumns; ++c) {
        grdTTFLTable->setHorizontalHeaderItem(c, new QTableWidgetItem(kHeadings[c]));
        grdTTFLTable->setColumnWidth(c, TwipsToPixels(kColumnWidths[c]));
    }
    grdTTFLTable->setGeometry(InTwips(120, 120, 6800, 3030));
    grdTTFLTable->installEventFilter(this);
    connect(grdTTFLTable, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { CellChosen(row + 1, column); });

    lblMarks = new QLabel("Interest levels:  0 = blank,  1 = \".\",  2 = \":\",  3 = \"*\"", this);
    lblMarks->setObjectName("lblMarks");
    // One line under the grid as wide as it, the buttons below: the legend never wraps into them.
    lblMarks->setGeometry(InTwips(120, 3180, 6800, 270));
    constexpr std::array<const char*, 2> captions{"Change Table", "Return"};
    for (int i = 0; i < 2; ++i) {
        cmdButton[i] = new QPushButton(captions[i], this);
        cmdButton[i]->setObjectName(QString("cmdButton_%1").arg(i));
        cmdButton[i]->setAutoDefault(false);
        cmdButton[i]->setGeometry(InTwips(4220 + i * 1380, 3510, 1320, 420));
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
}

bool frmJQVWTTFL::ShowTABLE(const std::vector<std::string>& TDATA,
                            std::vector<TafelRowCells>& cells) {
    auto* window = new frmJQVWTTFL;
    Instance() = window;
    window->Place();
    window->FillGrid(TDATA);
    SetFormOpen(forms::TTFL);
    EnableWindow(kDialogName, false);
    window->exec();
    const bool kept = !window->dropped_;
    if (kept) cells = window->Cells();
    window->Unloading();
    delete window;
    return kept;
}

void frmJQVWTTFL::Place() {
    const QWidget* dialog = UtilityDialogWidget();
    const TwipsRect over = dialog != nullptr ? TwipsGeometry(*dialog) : MainWindowPlace();
    PlaceWindow(*this, kSection, BelowMainWindowPlace(over, kDrop, kWidth, kHeight), false);
}

void frmJQVWTTFL::FillGrid(const std::vector<std::string>& rows) {
    grdTTFLTable->setEnabled(false);
    grdTTFLTable->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::string row =
            rows[static_cast<std::size_t>(r)] + std::string(kTafelRowWidth, ' ');
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdTTFLTable->setItem(r, 0, number);
        for (int c = 1; c < kColumns; ++c) {
            const RowField field = kRowFields[c];
            auto* item = new QTableWidgetItem(ToQString(row.substr(field.First, field.Length)));
            if (c <= kLatestLevelColumn) item->setTextAlignment(Qt::AlignCenter);
            grdTTFLTable->setItem(r, c, item);
        }
    }
    grdTTFLTable->setEnabled(true);
}

std::vector<TafelRowCells> frmJQVWTTFL::Cells() const {
    std::vector<TafelRowCells> cells;
    for (int r = 0; r < grdTTFLTable->rowCount(); ++r)
        cells.push_back({CellChar(*grdTTFLTable, r, kDeleteColumn),
                         CellChar(*grdTTFLTable, r, kEarliestLevelColumn),
                         CellChar(*grdTTFLTable, r, kLatestLevelColumn)});
    return cells;
}

void frmJQVWTTFL::cmdButton_Click(int Index) {
    const std::string caption = PlainCaption(cmdButton[Index]->text());
    if (caption == "Change Table") {
        SetEditMode(true);
    } else if (caption == "Save Changes" || caption == "Return") {
        SetEditMode(false);
        done(QDialog::Accepted);
    } else if (caption == "End") {
        SetEditMode(false);
    }
}

void frmJQVWTTFL::SetEditMode(bool on) {
    if (on == editing_) return;
    editing_ = on;
    cmdButton[0]->setText(on ? "Save Changes" : "Change Table");
    cmdButton[1]->setText(on ? "End" : "Return");
    if (!on) {
        grdTTFLTable->clearSelection();
        return;
    }
    const int top = grdTTFLTable->verticalScrollBar()->value() + 1;
    cursor_ = {.Row = top, .Column = kDeleteColumn, .TopRow = top};
    ShowCursor();
    grdTTFLTable->setFocus(Qt::OtherFocusReason);
}

void frmJQVWTTFL::ShowCursor() {
    if (grdTTFLTable->rowCount() == 0) return;
    showingCursor_ = true;
    grdTTFLTable->verticalScrollBar()->setValue(cursor_.TopRow - 1);
    grdTTFLTable->setCurrentCell(cursor_.Row - 1, cursor_.Column,
                                 QItemSelectionModel::ClearAndSelect);
    showingCursor_ = false;
}

void frmJQVWTTFL::CellChosen(int row, int column) {
    if (!editing_ || showingCursor_ || row < 0) return;
    const TafelCursor accepted = cursor_;
    SettleTafelCursor(cursor_, row, column, accepted);
    ShowCursor();
}

void frmJQVWTTFL::EditKey(int key, const QString& text) {
    if (key == Qt::Key_Escape) {
        SetEditMode(false);
        return;
    }
    if (const std::optional<TafelKey> move = MoveKey(key)) {
        MoveTafelCursor(cursor_, *move, grdTTFLTable->rowCount());
    } else if (!text.isEmpty()) {
        const std::string typed = FromQString(text.left(1));
        const char entry = typed.empty() ? 0 : TafelCellEntry(cursor_.Column, typed[0]);
        if (entry != 0)
            grdTTFLTable->item(cursor_.Row - 1, cursor_.Column)->setText(ToQString({&entry, 1}));
    }
    ShowCursor();
}

bool frmJQVWTTFL::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdTTFLTable && editing_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            EditKey(key->key(), key->text());
        }
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmJQVWTTFL::closeEvent(QCloseEvent* event) {
    SetEditMode(false);
    dropped_ = true;
    event->accept();
    done(QDialog::Rejected);
}

void frmJQVWTTFL::Unloading() {
    SaveWindowPlace(*this, kSection, false);
    ClearFormOpen(forms::TTFL);
    Instance() = nullptr;
    EnableWindow(kDialogName, true);
}

}  // namespace jqv
