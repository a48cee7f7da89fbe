#include "utilities/forms/CustomizationViewer.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "utilities/GridColumns.h"
#include "utilities/forms/GridView.h"

namespace jqv {

namespace {

constexpr int kHeight = 4650;
constexpr int kDefaultTopBelowMain = 1075;
// The frames, and the controls inside them, in twips.
constexpr int kFrameLeft = 200;
constexpr int kFrameTop = 120;
constexpr int kFrameHeight = 4410;
constexpr int kInnerLeft = 150;
constexpr int kRowTop = 330;
constexpr int kBoxHeight = 315;
constexpr int kGridTop = 780;
constexpr int kGridHeight = 3000;
constexpr int kButtonTop = 3900;
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 375;
constexpr int kButtonStep = 1250;

// Rows (grid height - 350) / 11 twips high, as the list grids have them.
int RowHeight() {
    return static_cast<int>(std::lround((kGridHeight - 350) / 11.0));
}

int FrameWidth(const ViewerDesign& design) {
    return design.Width - 2 * kFrameLeft;
}

Qt::WindowFlags FlagsOf(const ViewerDesign& design) {
    Qt::WindowFlags flags =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    return flags | (design.ToolWindow ? Qt::Tool : Qt::Window);
}

// A frame in the place both frames take, hidden at first.
QGroupBox* Frame(QWidget* parent, const char* name, const char* title, int width) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    frame->setGeometry(InTwips(kFrameLeft, kFrameTop, width, kFrameHeight));
    frame->setVisible(false);
    return frame;
}

QLabel* Label(QWidget* parent, const char* text, int left, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(InTwips(left, kRowTop + 15, width, kBoxHeight - 30));
    return label;
}

QLineEdit* Box(QWidget* parent, const QString& name, int left, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setGeometry(InTwips(left, kRowTop, width, kBoxHeight));
    return box;
}

QTableWidget* Grid(QGroupBox* frame, const char* name, int width) {
    auto* grid = new QTableWidget(frame);
    grid->setObjectName(name);
    grid->setGeometry(InTwips(kInnerLeft, kGridTop, width, kGridHeight));
    PrepareGrid(*grid, RowHeight());
    return grid;
}

}  // namespace

int CustomizationViewer::GridWidth(const ViewerDesign& design) {
    return FrameWidth(design) - 2 * kInnerLeft;
}

CustomizationViewer::CustomizationViewer(const ViewerDesign& design)
    : UtilityWindow(design.Section, FlagsOf(design)), design_(design) {
    setObjectName(design.WindowName);
    setWindowTitle(design.Caption);
    Buttons.assign(design.ItemPrint ? 6 : 5, nullptr);
    BuildListFrame();
    BuildItemFrame();
}

void CustomizationViewer::BuildListFrame() {
    const ViewerDesign& d = design_;
    ListFrame = Frame(this, d.ListFrame, d.ListTitle, FrameWidth(d));
    ListFrame->setEnabled(false);

    Label(ListFrame, d.FileLabel, kInnerLeft, 2100);
    PrefixBox = Box(ListFrame, d.PrefixBox, 2250, 600);
    Label(ListFrame, d.FileName, 2900, 1100);
    Label(ListFrame, "ENTRIES:", 4300, 900);
    Data[0] = Box(ListFrame, IndexedName(d.DataArray, 0), 5200, 800);
    Label(ListFrame, "File Size:", 6300, 900);
    Data[1] = Box(ListFrame, IndexedName(d.DataArray, 1), 7200, 900);
    ListGrid = Grid(ListFrame, d.ListGrid, GridWidth(d));

    const char* captions[] = {"LOAD", "SAVE", "Print"};
    for (int i = 0; i < 3; ++i) {
        Buttons[i] = new QPushButton(captions[i], ListFrame);
        Buttons[i]->setGeometry(
            InTwips(kInnerLeft + i * kButtonStep, kButtonTop, kButtonWidth, kButtonHeight));
    }
    Buttons[3] = new QPushButton("RETURN", ListFrame);
    Buttons[3]->setGeometry(InTwips(FrameWidth(d) - kInnerLeft - kButtonWidth, kButtonTop,
                                    kButtonWidth, kButtonHeight));

    connect(ListGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { ListGrid_DblClick(row, column); });
    connect(Buttons[3], &QPushButton::clicked, this, [this] { ListReturn_Click(); });
}

void CustomizationViewer::BuildItemFrame() {
    const ViewerDesign& d = design_;
    ItemFrame = Frame(this, d.ItemFrame, d.ItemTitle, FrameWidth(d));

    Label(ItemFrame, d.ItemLabel, kInnerLeft, 1650);
    ItemNameBox = Box(ItemFrame, d.ItemNameBox, 1850, 1200);
    Label(ItemFrame, d.CountLabel, 3200, 1100);
    Data[2] = Box(ItemFrame, IndexedName(d.DataArray, 2), 4300, 700);
    Label(ItemFrame, "Description:", 5150, 1100);
    Data[3] = Box(ItemFrame, IndexedName(d.DataArray, 3), 6250, FrameWidth(d) - 6400);
    ItemGrid = Grid(ItemFrame, d.ItemGrid, GridWidth(d));

    Buttons[4] = new QPushButton("RETURN", ItemFrame);
    Buttons[4]->setGeometry(InTwips(FrameWidth(d) - kInnerLeft - kButtonWidth, kButtonTop,
                                    kButtonWidth, kButtonHeight));
    if (d.ItemPrint) {
        Buttons[5] = new QPushButton("Print", ItemFrame);
        Buttons[5]->setGeometry(InTwips(kInnerLeft, kButtonTop, kButtonWidth, kButtonHeight));
    }
    connect(Buttons[4], &QPushButton::clicked, this, [this] { ItemReturn_Click(); });

    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        Buttons[i]->setObjectName(IndexedName(d.ButtonArray, static_cast<int>(i)));
        Buttons[i]->setAutoDefault(false);
    }
}

void CustomizationViewer::LoadViewer(const char* programId, const char* mode) {
    PlaceWindow(kDefaultTopBelowMain, design_.Width, kHeight);
    StartProgramContext(programId);
    if (state().Programs.CustomizationMode == mode) {
        ListFrame->move(InTwips(kFrameLeft, kFrameTop, 0, 0).topLeft());
        ListFrame->setVisible(true);
        ListFrame->setEnabled(true);
    }
}

void CustomizationViewer::ShowList(const std::string& prefix, int entryTotal, int fileSize,
                                   const GridContent& grid) {
    PrefixBox->setText(ToQString(prefix));
    Data[0]->setText(QString::number(entryTotal));
    Data[1]->setText(QString::number(fileSize));
    ShowGrid(*ListGrid, grid);
}

void CustomizationViewer::ShowItem(const std::string& name, int count,
                                   const std::string& description, const GridContent& grid) {
    ListFrame->setVisible(false);
    ItemFrame->move(InTwips(kFrameLeft, kFrameTop, 0, 0).topLeft());
    ItemFrame->setVisible(true);
    ItemNameBox->setText(ToQString(name));
    Data[2]->setText(QString::number(count));
    Data[3]->setText(ToQString(description));
    ShowGrid(*ItemGrid, grid);
}

void CustomizationViewer::ListGrid_DblClick(int row, int column) {
    if (column != 1 || row < 0) return;
    OpenRow(row, CellText(*ListGrid, row, 1), RTrim(CellText(*ListGrid, row, 4)));
}

void CustomizationViewer::ListReturn_Click() {
    FocusMainWindow();
    Unload();
}

void CustomizationViewer::ItemReturn_Click() {
    ItemFrame->setVisible(false);
    ListFrame->setVisible(true);
}

}  // namespace jqv
