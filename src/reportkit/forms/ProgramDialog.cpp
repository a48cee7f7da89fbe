/*
 * Runs the common part of the utility program dialogs: choosing a setup, a printer setup and a
 * print destination, and editing the setup's option values in a grid. A printer setup chosen in
 * the list sets the destination in turn, and the destination decides whether the report file name
 * can be typed. The grid's enabled state doubles as the editing flag, so it is switched off around
 * moves made by code and on again afterwards. Typed option text waits in edit_ until the row is
 * left, Enter is pressed or editing ends, and the options are then stored back in the report's
 * set. Calls into shared state report success as LastStatus -1.
 */
#include "reportkit/forms/ProgramDialog.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ProgramDialogSetup.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

constexpr int kDialogWidth = 7200;
// Without a saved place the dialogs open this far below the main window's top.
constexpr int kBelowMainWindow = 1075;
constexpr int kColumnButtonStep = 420;
constexpr int kLabelLeft = 120;
constexpr int kFieldLeft = 1080;
constexpr int kRightLeft = 6000;
constexpr int kRightWidth = 1080;
constexpr int kFieldHeight = 285;
constexpr int kButtonHeight = 315;
constexpr int kGridLeft = 1440;
constexpr int kGridTop = 1550;
constexpr int kGridWidth = 5640;
constexpr int kGridHeight = 2400;
constexpr int kNumberColumn = 250;
constexpr int kValueColumn = 600;
constexpr int kDescriptionMargin = 1180;
constexpr std::size_t kReportNameWidth = 14;
constexpr int kValueCol = 2;

const char* const kOptionHeading = "         Option";

// The system's fixed-pitch font stands in for the line-drawing font of the design.
QFont LineDrawFont() {
    QFont font = FixedPitchFont();
    font.setPointSizeF(8.25);
    return font;
}

QLabel* NewLabel(QWidget* parent, const char* text, int left, int top) {
    auto* label = new QLabel(text, parent);
    // The label sits 45 twips below the top of its row and ends 60 before the field: from left 120
    // it is 1080 - 120 - 60 = 900 wide.
    label->setGeometry(InTwips(left, top + 45, kFieldLeft - left - 60, 240));
    return label;
}

QLineEdit* NewField(QWidget* parent, const char* name, int left, int top, int width) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setFont(LineDrawFont());
    field->setGeometry(InTwips(left, top, width, kFieldHeight));
    return field;
}

QComboBox* NewList(QWidget* parent, const char* name, int left, int top, int width) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(InTwips(left, top, width, kButtonHeight));
    return list;
}

QTableWidgetItem* NewItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Not editable, but selectable, which SelectValueCell needs to highlight a value.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

ProgramDialog::ProgramDialog(const Design& design)
    : UtilityWindow(design.Section, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint),
      design_(design) {
    setObjectName(design.Name);
    setWindowTitle(design.Caption);
    BuildSharedControls();
}

void ProgramDialog::BuildSharedControls() {
    lblReport = NewLabel(this, "Report:", kLabelLeft, 120);
    SetupList = NewList(this, design_.SetupListName, kFieldLeft, 120, 1000);
    // Wide enough for the longest description in the line-drawing font.
    RPDesc = NewField(this, "RPDesc", 2160, 135, kRightLeft - 2160 - 120);
    RPDesc->setReadOnly(true);
    RPDesc->setMaxLength(40);
    cmdCANCEL = NewButton("Cancel", "cmdCANCEL", kRightLeft, 120, kRightWidth);

    lblPRTSetup = NewLabel(this, "Setup:", kLabelLeft, 480);
    PRTSetup = NewList(this, "PRTSetup", kFieldLeft, 480, 2160);
    cmdCHANGE = NewButton("Change", "cmdCHANGE", kRightLeft, 480, kRightWidth);
    PRTDesc = NewField(this, "PRTDesc", kFieldLeft, 840, kRightLeft + kRightWidth - kFieldLeft);
    PRTDesc->setReadOnly(true);
    PRTDesc->setMaxLength(50);

    lblPRTDest = NewLabel(this, "Print to:", kLabelLeft, 1200);
    PRTDest = NewList(this, "PRTDest", kFieldLeft, 1200, 1000);
    PRTDest->addItems({"Screen", "Printer", "File"});
    // Adding entries to an empty combo box selects the first one; the dialog starts with no
    // destination chosen.
    PRTDest->setCurrentIndex(-1);
    RFDest = NewField(this, "RFDest", 2160, 1215, 1560);
    RFDest->setEnabled(false);
    // Through this filter the field's text is selected when it gains the focus and checked when it
    // loses it.
    RFDest->installEventFilter(this);
    cmdRFBrowse = NewButton("Browse", "cmdRFBrowse", 3840, 1200, 900);
    cmdRFBrowse->setEnabled(false);
    cmdRFView = NewButton("View", "cmdRFView", kRightLeft, 1200, kRightWidth);

    grdOPTIONS = new QTableWidget(this);
    grdOPTIONS->setObjectName("grdOPTIONS");
    grdOPTIONS->setGeometry(InTwips(kGridLeft, kGridTop, kGridWidth, kGridHeight));
    // No cell editor opens: keys reach grdOPTIONS_KeyPress through the event filter, which keeps
    // the typed text in edit_.
    grdOPTIONS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOPTIONS->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOPTIONS->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdOPTIONS->horizontalHeader()->hide();
    grdOPTIONS->verticalHeader()->hide();
    grdOPTIONS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdOPTIONS->setFont(LineDrawFont());
    grdOPTIONS->setTextElideMode(Qt::ElideNone);
    grdOPTIONS->setWordWrap(false);
    // Disabled means not editing, see Editing().
    grdOPTIONS->setEnabled(false);
    grdOPTIONS->installEventFilter(this);

    // Connected last, so that nothing set above runs a handler. The combo boxes' activated comes
    // only from the person's choice, even of the same entry, while textChanged and
    // currentCellChanged also follow changes made by code; their handlers therefore need guards.
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { cmdCANCEL_Click(); });
    connect(PRTSetup, &QComboBox::activated, this, [this] { PRTSetup_Click(); });
    connect(PRTDest, &QComboBox::activated, this, [this] { PRTDest_Click(); });
    connect(RFDest, &QLineEdit::textChanged, this, [this] { RFDest_Change(); });
    connect(cmdRFBrowse, &QPushButton::clicked, this, [this] { cmdRFBrowse_Click(); });
    connect(cmdRFView, &QPushButton::clicked, this, [this] { cmdRFView_Click(); });
    connect(grdOPTIONS, &QTableWidget::currentCellChanged, this,
            [this](int row) { grdOPTIONS_CurrentCellChanged(row); });
}

QPushButton* ProgramDialog::NewButton(const char* caption, const QString& name, int left, int top,
                                      int width) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // In a dialog an auto-default button could be pressed by Enter, which the options grid uses to
    // go to the next row.
    button->setAutoDefault(false);
    button->setGeometry(InTwips(left, top, width, kButtonHeight));
    return button;
}

// Places button i of the column left of the grid: button 0 is at 1550 twips, button 1 at 1970,
// each 1440 - 240 = 1200 wide.
QPushButton* ProgramDialog::NewColumnButton(const char* caption, const QString& name, int i) {
    return NewButton(caption, name, kLabelLeft, kGridTop + kColumnButtonStep * i,
                     kGridLeft - 2 * kLabelLeft);
}

void ProgramDialog::PlaceDialog() {
    PlaceWindow(kBelowMainWindow, kDialogWidth, kDialogHeight);
}

void ProgramDialog::LoadDialogState() {
    SharedState& s = state();
    // Trailing blanks are dropped because TakeTypedReportFileName compares this name with trimmed
    // text.
    reportFileName_ = RTrim(s.Setups.FileNameTable[14]);
    // The name to fall back on while no printer setup has been selected from the list.
    lastPrinterSetup_ = "FILE";
    edit_ = {};
    // One entry per printer setup, its slot as the entry's data; the list is sorted by name.
    {
        const QSignalBlocker quiet(PRTSetup);
        PRTSetup->clear();
        for (const std::int16_t slot : PrinterSetupSlotsByName())
            PRTSetup->addItem(ToQString(Reports().PrinterSetups[slot].SetupName), slot);
    }
    // Showing the current setup's name chooses it, as a click on the list does.
    ShowPrinterSetupName(Reports().CurrentPrinterSetup.SetupName);
    // A current setup that is not in the list leaves the index at -1, and nothing is selected.
    if (PRTSetup->currentIndex() >= 0) PRTSetup_Click();
}

void ProgramDialog::AddSetupCodes(const std::vector<std::string>& setupCodes) {
    const QSignalBlocker quiet(SetupList);
    for (const std::string& code : setupCodes)
        SetupList->addItem(ToQString(code));
    // Without this the first code added would stay chosen and SelectCurrentSetupCode would return
    // at once. Codes are appended to those already listed, and any earlier choice is dropped.
    SetupList->setCurrentIndex(-1);
}

void ProgramDialog::ShowInFront() {
    // Showing alone would leave a window that is already open behind the others.
    show();
    raise();
    activateWindow();
}

// Chooses the shared setup code only when the list has no choice yet; a code that is not listed
// leaves it without one.
void ProgramDialog::SelectCurrentSetupCode() {
    if (SetupList->currentIndex() >= 0) return;
    const int entry = SetupList->findText(ToQString(RTrim(state().Programs.ReportSetupCode)));
    if (entry >= 0) SetupList->setCurrentIndex(entry);
}

// Makes the listed code the shared one and loads its definitions. When loading fails only the
// description is cleared, and the grid keeps its rows.
void ProgramDialog::LoadChosenSetup() {
    SharedState& s = state();
    s.Programs.ReportSetupCode = FromQString(SetupList->currentText());
    LoadReportDefinitions(s.Programs.ReportSetupCode);
    if (s.LastStatus != -1) {
        RPDesc->clear();
        return;
    }
    RPDesc->setText(ToQString(DescriptionAsShown(s.CurrentReport.Description)));
    // A description longer than the field then shows its beginning, not its end.
    RPDesc->setCursorPosition(0);
    PrepareOptionGrid();
}

// Goes by the codes in the list, so it must run before the list is cleared.
void ProgramDialog::ReleaseListedSetups() {
    for (int i = 0; i < SetupList->count(); ++i)
        ReleaseReportDefinition(FromQString(SetupList->itemText(i)));
}

// Tries the windows in this order and stops at the first that is open and that EnableWindow
// accepts; the main window gets the focus only when none does.
void ProgramDialog::HandBackFocus() {
    for (const auto& [flag, name] :
         {std::pair{forms::INDX, "frmJQVWINDX"}, std::pair{forms::Printer, "frmJQVWPrinter"},
          std::pair{forms::FFDF, "frmJQVWFFDF"}}) {
        if (FormIsOpen(flag) && EnableWindow(name, true)) return;
    }
    FocusMainWindow();
}

// The printer setup.

void ProgramDialog::ShowPrinterSetupName(const std::string& name) {
    // A name that is not found gives -1, which leaves the list without a choice.
    const QSignalBlocker quiet(PRTSetup);
    PRTSetup->setCurrentIndex(PRTSetup->findText(ToQString(name)));
}

void ProgramDialog::SelectPrinterSetupOfList() {
    SharedState& s = state();
    // With nothing chosen, the last setup selected successfully is taken again. lastPrinterSetup_
    // changes only after a success, so a failed selection does not replace it.
    if (PRTSetup->currentIndex() < 0) ShowPrinterSetupName(Fit(lastPrinterSetup_, 15));
    SelectPrinterSetup(Fit(FromQString(PRTSetup->currentText()), 15));
    if (s.LastStatus != -1) {
        PRTDesc->clear();
        return;
    }
    PRTDesc->setText(ToQString(RTrim(Reports().CurrentPrinterSetup.Description)));
    PRTDesc->setCursorPosition(0);
    lastPrinterSetup_ = Reports().CurrentPrinterSetup.SetupName;
    SetDestinationFromSetup();
}

void ProgramDialog::PRTSetup_Click() {
    // A value still being typed is committed before the printer setup changes.
    EndOptionEdit();
    // Both names go through Fit at 15 so that they are compared in the same form; choosing the
    // current setup again does not select it anew.
    if (Fit(FromQString(PRTSetup->currentText()), 15) != Fit(lastPrinterSetup_, 15))
        SelectPrinterSetupOfList();
    // Every click sets the destination from the current printer setup.
    SetDestinationFromSetup();
}

void ProgramDialog::SetDestinationFromSetup() {
    {
        const QSignalBlocker quiet(PRTDest);
        PRTDest->setCurrentIndex(DestinationOfCurrentSetup());
    }
    // Called directly, because setting the index from code does not emit activated.
    PRTDest_Click();
}

// Shuts the file name field and its two buttons first and opens them again only for the File
// entry, so no other destination can leave them usable. ApplyDestination runs for every entry, and
// also for -1.
void ProgramDialog::PRTDest_Click() {
    EndOptionEdit();
    {
        const QSignalBlocker quiet(RFDest);
        RFDest->setEnabled(false);
        RFDest->clear();
    }
    cmdRFBrowse->setEnabled(false);
    cmdRFView->setEnabled(false);
    const int entry = PRTDest->currentIndex();
    ApplyDestination(entry, reportFileName_);
    if (entry != kFileEntry) return;
    cmdRFBrowse->setEnabled(true);
    cmdRFView->setEnabled(true);
    // The field is about to be enabled, so RFDest_Change would act on the text set here; the
    // signals stay blocked to the end of the method.
    const QSignalBlocker quiet(RFDest);
    RFDest->setEnabled(true);
    RFDest->setText(ToQString(reportFileName_));
}

// The report file name.

void ProgramDialog::RFDest_Change() {
    // Keeps the report extension on the name while it is being typed. A disabled field is filled
    // by code and left as it is.
    if (!RFDest->isEnabled()) return;
    const QString typed = RFDest->text();
    const QString shown = ToQString(WithReportExtension(FromQString(typed), design_.Extension));
    if (shown == typed) return;
    // setText moves the cursor to the end, behind the extension; putting it back lets typing go on
    // where it was.
    const int cursor = RFDest->cursorPosition();
    const QSignalBlocker quiet(RFDest);
    RFDest->setText(shown);
    RFDest->setCursorPosition(cursor);
}

// Takes over the typed name and returns false only when it is refused. A disabled field or an
// unchanged name counts as accepted, without applying the destination again.
bool ProgramDialog::TakeTypedReportFileName() {
    if (!RFDest->isEnabled()) return true;
    const std::string name = Trim(FromQString(RFDest->text()));
    if (name == reportFileName_) return true;
    if (!IsReportFileName(name)) {
        // The name stays as it was.
        const QSignalBlocker quiet(RFDest);
        RFDest->setText(ToQString(reportFileName_));
        return false;
    }
    reportFileName_ = name;
    // The report writes the name typed, not the one File showed when it was chosen.
    ApplyDestination(PRTDest->currentIndex(), reportFileName_);
    return true;
}

void ProgramDialog::cmdRFBrowse_Click() {
    EndOptionEdit();
    OutputControl& out = state().ReportOutput;
    // LocateFile is given the name through the shared OutputFileName, so the value it had is kept
    // and put back when no file is chosen.
    const std::string previous = out.OutputFileName;
    out.OutputFileName = Fit(reportFileName_, kReportNameWidth);
    LocateFile("REPORT", "FULL");
    if (state().LastStatus == -1) {
        reportFileName_ = RTrim(out.OutputFileName);
        ApplyDestination(PRTDest->currentIndex(), reportFileName_);
        // The name is already taken over above, so RFDest_Change need not see it.
        const QSignalBlocker quiet(RFDest);
        RFDest->setText(ToQString(reportFileName_));
    } else {
        out.OutputFileName = previous;
    }
    if (BrowseEnablesReportFile()) RFDest->setEnabled(true);
    // Gaining the focus also selects the whole name, see eventFilter, so typing replaces it.
    RFDest->setFocus(Qt::OtherFocusReason);
}

void ProgramDialog::cmdRFView_Click() {
    // When no command is registered under this name, the click does nothing.
    if (const Command* viewer = FindCommand(kReportViewerCommand)) (*viewer)(0);
}

// Backs out one level per call. Outside editing it is left to CancelWhileBrowsing; with typed text
// pending, that text is dropped and the old value shown; otherwise editing ends. After typing a
// value, the first Esc thus restores it and the second ends the edit.
void ProgramDialog::cmdCANCEL_Click() {
    SharedState& s = state();
    // The shared key is set before anything else, so code called from here already finds Esc in
    // it.
    s.AnswerKey = kEscKey;
    s.AnswerText = std::string(1, Chr(kEscKey));
    if (!Editing()) {
        CancelWhileBrowsing();
        return;
    }
    if (!edit_.Pending.empty()) {
        SetValueText(edit_.Row, OptionCellText(edit_.Old));
        edit_.Pending.clear();
        return;
    }
    EndOptionEdit();
}

// The options grid.

void ProgramDialog::PrepareOptionGrid() {
    // Clearing and resizing can move the current cell; while the grid is disabled,
    // grdOPTIONS_CurrentCellChanged ignores that.
    grdOPTIONS->setEnabled(false);
    const std::vector<OptionGridRow> rows = FillOptionRows();
    grdOPTIONS->clear();
    grdOPTIONS->setColumnCount(3);
    // Row 0 is the heading, so the option at index i stands in row i + 1.
    grdOPTIONS->setRowCount(static_cast<int>(rows.size()) + 1);
    const int frame = 2 * grdOPTIONS->frameWidth();
    grdOPTIONS->setColumnWidth(0, TwipsToPixels(kNumberColumn));
    grdOPTIONS->setColumnWidth(1, TwipsToPixels(kGridWidth - kDescriptionMargin));
    grdOPTIONS->setColumnWidth(2, TwipsToPixels(kValueColumn));
    // GridRowsShown must not be 0. The division rounds down, so that many rows fit in the height.
    const int rowHeight = (TwipsToPixels(kGridHeight - 100) - frame) / design_.GridRowsShown;
    for (int row = 0; row <= static_cast<int>(rows.size()); ++row)
        grdOPTIONS->setRowHeight(row, rowHeight);
    grdOPTIONS->setItem(0, 0, NewItem(""));
    grdOPTIONS->setItem(0, 1, NewItem(kOptionHeading));
    grdOPTIONS->setItem(0, 2, NewItem("Value"));
    // Entry 0 stands for the heading, which keeps rowCells_ indexed by grid row: the first
    // option's cell is rowCells_[1].
    rowCells_.assign(1, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grdOPTIONS->setItem(row, 0, NewItem(QString::number(row)));
        grdOPTIONS->setItem(row, 1, NewItem(ToQString(rows[i].Description)));
        auto* value = NewItem(ToQString(rows[i].Display));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdOPTIONS->setItem(row, 2, value);
        rowCells_.push_back(rows[i].Cell);
    }
    FillOptionGrid();
}

void ProgramDialog::FillOptionGrid() {
    FillOptionGridExtra();
}

bool ProgramDialog::Editing() const {
    return grdOPTIONS->isEnabled();
}

// A row without a value item is passed over; ValueText gives an empty text for it.
void ProgramDialog::SetValueText(int row, const std::string& text) {
    if (QTableWidgetItem* item = grdOPTIONS->item(row, kValueCol)) item->setText(ToQString(text));
}

std::string ProgramDialog::ValueText(int row) const {
    const QTableWidgetItem* item = grdOPTIONS->item(row, kValueCol);
    return item != nullptr ? FromQString(item->text()) : std::string();
}

void ProgramDialog::SelectOptionRow() {
    // The heading and rows outside the grid get cell 0 instead of reading past rowCells_.
    const std::int16_t cell =
        edit_.Row >= 1 && static_cast<std::size_t>(edit_.Row) < rowCells_.size()
            ? rowCells_[edit_.Row]
            : 0;
    // The qualified name is needed: inside the class, SelectOptionRow means this method, which
    // would not take these arguments.
    jqv::SelectOptionRow(edit_, cell, ValueText(edit_.Row));
}

void ProgramDialog::SelectValueCell() {
    // Only the value cell is to be highlighted. This changes the selection, not the current cell,
    // so no row change is signalled.
    grdOPTIONS->clearSelection();
    if (QTableWidgetItem* item = grdOPTIONS->item(edit_.Row, kValueCol)) {
        item->setSelected(true);
        grdOPTIONS->scrollToItem(item);
    }
}

void ProgramDialog::BeginOptionEdit() {
    if (Editing()) return;
    // A setup without options has no row to edit.
    if (grdOPTIONS->rowCount() < 2) return;
    // Drops whatever row and text an earlier edit left behind.
    edit_ = {};
    ShowEditCaptions(true);
    BuildReportOptionSwitches();
    grdOPTIONS->scrollToTop();
    // SelectOptionRow and SelectValueCell both read edit_.Row, so it is set first. The grid is
    // still disabled here, so setCurrentCell does not run the row change as well.
    edit_.Row = 1;
    grdOPTIONS->setCurrentCell(1, kValueCol);
    SelectOptionRow();
    SelectValueCell();
    grdOPTIONS->setEnabled(true);
    SetDialogControlStates();
}

// Does nothing when no edit is open, so the other handlers can call it before they change
// anything.
void ProgramDialog::EndOptionEdit() {
    if (!Editing()) return;
    // Disabled before the commit: RptOptUPDATE puts back the state it finds, and the grid stays
    // off.
    grdOPTIONS->setEnabled(false);
    grdOPTIONS->clearSelection();
    // The answer is not needed here: accepted or refused, the cell shows the text CommitOptionText
    // gave back.
    if (!edit_.Pending.empty()) RptOptUPDATE();
    ReportState& r = Reports();
    // The working options are copied into the current report's set. An index outside the sets,
    // such as a negative one, stores nothing.
    const std::int16_t current = r.CurrentReportIndex;
    if (current >= 0 && static_cast<std::size_t>(current) < r.ReportOptionSets.size())
        r.ReportOptionSets[current] = state().ReportOptions;
    grdOPTIONS->scrollToTop();
    ShowEditCaptions(false);
    SetDialogControlStates();
}

// Commits the pending text to the option of edit_.Row and tells whether it was accepted. The
// callers first check that there is pending text, since an empty one would differ from a non-empty
// old value and go on to CommitOptionText. Text equal to the old value counts as accepted, and
// nothing is written.
bool ProgramDialog::RptOptUPDATE() {
    if (edit_.Pending == edit_.Old) return true;
    const bool wasEnabled = grdOPTIONS->isEnabled();
    // Making the recorded row current is no change of the person's choice.
    grdOPTIONS->setEnabled(false);
    grdOPTIONS->setCurrentCell(edit_.Row, kValueCol);
    std::string shown;
    const bool accepted = CommitOptionText(edit_, shown);
    // The cell takes the text given back by the commit in either case, so it need not be what was
    // typed.
    SetValueText(edit_.Row, shown);
    edit_.Pending.clear();
    // EndOptionEdit calls with the grid already disabled, so the former state is restored instead
    // of switching it on.
    grdOPTIONS->setEnabled(wasEnabled);
    return accepted;
}

void ProgramDialog::grdOPTIONS_CurrentCellChanged(int row) {
    // The grid is disabled while the change runs, so the moves made here do not re-enter.
    if (!Editing()) return;
    grdOPTIONS->setEnabled(false);
    if (edit_.Row == 0) edit_.Row = 1;
    // The heading row 0, and -1 when there is no current cell, both lead to the first option.
    const int next = row < 1 ? 1 : row;
    // The text belongs to the row being left, so it is committed before edit_.Row moves on;
    // afterwards it would go to the wrong option.
    if (!edit_.Pending.empty()) RptOptUPDATE();
    grdOPTIONS->setCurrentCell(next, kValueCol);
    edit_.Row = static_cast<std::int16_t>(next);
    SelectOptionRow();
    SelectValueCell();
    grdOPTIONS->setEnabled(true);
    // Disabling the grid took the focus from it, and the next key must come here again.
    grdOPTIONS->setFocus(Qt::OtherFocusReason);
}

// Commits the typed value and goes one row down. A refused value or the last row keeps the current
// row, which is loaded again.
void ProgramDialog::grdOPTIONS_Enter() {
    const bool pending = !edit_.Pending.empty();
    if (pending && !RptOptUPDATE()) {
        // The refused value's row stays current.
        SelectOptionRow();
        SelectValueCell();
        return;
    }
    // The heading counts as a row: with 5 options rowCount is 6 and the last option is in row 5.
    const int last = grdOPTIONS->rowCount() - 1;
    if (edit_.Row >= last) {
        SelectOptionRow();
        SelectValueCell();
        return;
    }
    // The grid is enabled here, so this move runs grdOPTIONS_CurrentCellChanged, which loads the
    // next row.
    grdOPTIONS->setCurrentCell(edit_.Row + 1, kValueCol);
}

// Returns true for a key dealt with here. False leaves it to the table, so the arrow keys still
// move the current cell and change the row that way.
bool ProgramDialog::grdOPTIONS_KeyPress(QKeyEvent* event) {
    SharedState& s = state();
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        s.AnswerKey = 13;
        s.AnswerText = "\r";
        grdOPTIONS_Enter();
        return true;
    }
    if (key == Qt::Key_Escape) {
        cmdCANCEL_Click();
        // The window may be gone (Cancel while browsing unloads it).
        if (Loaded() && Editing()) grdOPTIONS_CurrentCellChanged(edit_.Row);
        return true;
    }
    const std::string text = FromQString(event->text());
    // Keys without a text, such as arrows, and control characters are not option input. The cast
    // keeps characters above 127 from counting as negative where char is signed.
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) < ' ') return false;
    const char typed = UpperAscii(text[0]);
    s.AnswerKey = static_cast<std::int16_t>(static_cast<unsigned char>(typed));
    s.AnswerText = std::string(1, typed);
    // A key that TakeOptionKey refuses leaves the cell as it is, but is still used up.
    if (TakeOptionKey(edit_, typed)) SetValueText(edit_.Row, OptionCellText(edit_.Pending));
    return true;
}

void ProgramDialog::keyPressEvent(QKeyEvent* event) {
    // Esc is the Cancel button's, whatever has the focus.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // With Cancel disabled and no edit open, Esc is swallowed and does not reach the base
        // class.
        if (cmdCANCEL->isEnabled() || Editing()) cmdCANCEL_Click();
        return;
    }
    UtilityWindow::keyPressEvent(event);
}

bool ProgramDialog::eventFilter(QObject* watched, QEvent* event) {
    // Outside editing the grid's keys take their normal way.
    if (watched == grdOPTIONS && event->type() == QEvent::KeyPress && Editing())
        return grdOPTIONS_KeyPress(static_cast<QKeyEvent*>(event));
    if (watched == RFDest) {
        // Delayed until the current event is done: a mouse click that gives the focus places the
        // cursor afterwards and would undo the selection.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, RFDest, &QLineEdit::selectAll);
        // A refused name has already been replaced by the former one, so the answer is not needed.
        if (event->type() == QEvent::FocusOut) TakeTypedReportFileName();
    }
    return UtilityWindow::eventFilter(watched, event);
}

}  // namespace jqv
