#include "reportkit/forms/frmJQVWUPgm.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "core/MainEnabling.h"
#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "relations/SelectWindowEntry.h"
#include "reportkit/ProgramDialogSetup.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/forms/CountersPanel.h"

namespace jqv {

namespace {

constexpr int kPanelHeight = 4920;
constexpr int kStatsEnd = 99;

enum Button { kOptions, kSelect, kRun, kCounters, kReturn, kSave };

bool IsTinyTafel() {
    return RTrim(state().Programs.UtilityProgramCode) == "TTFL";
}

const char* CaptionOf(UtilityAction action) {
    switch (action) {
        case UtilityAction::Options:
            return "Options";
        case UtilityAction::SaveOptions:
            return "Save Options";
        case UtilityAction::Select:
            return "Select";
        case UtilityAction::Process:
            return "Process";
        case UtilityAction::Print:
            return "Print";
        case UtilityAction::BuildTable:
            return "Build Table";
        case UtilityAction::ShowTable:
            return "Show Table";
        case UtilityAction::Counters:
            return "Counters";
        case UtilityAction::End:
            return "End";
        case UtilityAction::Return:
            return "Return";
        case UtilityAction::Save:
            return "Save";
    }
    return "";
}

void RunCommand(const char* name) {
    if (const Command* command = FindCommand(name)) (*command)(0);
}

}  // namespace

frmJQVWUPgm* frmJQVWUPgm::Loaded() {
    return DialogInstance<frmJQVWUPgm>::Loaded();
}

frmJQVWUPgm& frmJQVWUPgm::Load() {
    return DialogInstance<frmJQVWUPgm>::Load();
}

void frmJQVWUPgm::UnloadWindow() {
    DialogInstance<frmJQVWUPgm>::Unload();
}

void frmJQVWUPgm::ShowWithSetups(const std::vector<std::string>& setupCodes) {
    frmJQVWUPgm& window = Load();
    window.AddSetupCodes(setupCodes);
    window.UPSetup_Click();
    if (IsTinyTafel()) {
        window.SetAction(kRun, UtilityAction::BuildTable);
        window.CMDButton[kRun]->setEnabled(false);
        window.SetAction(kCounters, UtilityAction::Print);
        window.CMDButton[kCounters]->setEnabled(false);
    }
    window.ShowInFront();
}

frmJQVWUPgm::frmJQVWUPgm()
    : ProgramDialog(
          {"frmJQVWUPgm", "JQVWUTIL - Utility Program", "frmUPGM", "UPSetup", 9, ".RPT"}) {
    actions_ = {UtilityAction::Options,  UtilityAction::Select, UtilityAction::Process,
                UtilityAction::Counters, UtilityAction::Return, UtilityAction::Save};
    for (int i = 0; i < static_cast<int>(CMDButton.size()); ++i) {
        CMDButton[i] = NewColumnButton(CaptionOf(actions_[i]), QString("CMDButton_%1").arg(i), i);
        connect(CMDButton[i], &QPushButton::clicked, this, [this, i] { CMDButton_Click(i); });
    }
    CMDButton[kCounters]->setEnabled(false);
    CMDButton[kReturn]->setDefault(true);
    CMDButton[kSave]->hide();
    GCStats = new CountersPanelFrame(CountersPanel::GCStats, "GCStats", this);
    MMStats = new CountersPanelFrame(CountersPanel::MMStats, "MMStats", this);
    PVStats = new CountersPanelFrame(CountersPanel::PVStats, "PVStats", this);
    DVStats = new CountersPanelFrame(CountersPanel::DVStats, "DVStats", this);
    DDStats = new CountersPanelFrame(CountersPanel::DDStats, "DDStats", this);
    connect(SetupList, &QComboBox::currentIndexChanged, this, [this] { UPSetup_Click(); });
    connect(cmdCHANGE, &QPushButton::clicked, this, [this] { cmdCHANGE_Click(); });
}

void frmJQVWUPgm::Form_Load() {
    SetFormOpen(forms::UPgm);
    RefreshMainWindow();
    PlaceDialog();
    setWindowTitle(ToQString(UtilityProgramCaption(RTrim(state().Programs.UtilityProgramCode))));
    cmdCHANGE->setEnabled(FindWindow(kPrinterWindow) != nullptr);
    CMDButton[kSelect]->setEnabled(SelectWindowRegistered());
    LoadDialogState();
}

CountersPanelFrame* frmJQVWUPgm::Panel(CountersPanel panel) const {
    switch (panel) {
        case CountersPanel::GCStats:
            return GCStats;
        case CountersPanel::MMStats:
            return MMStats;
        case CountersPanel::PVStats:
            return PVStats;
        case CountersPanel::DVStats:
            return DVStats;
        case CountersPanel::DDStats:
            return DDStats;
        default:
            return nullptr;
    }
}

bool frmJQVWUPgm::FirstSetupChosen() const {
    return SetupList->currentIndex() == 0;
}

bool frmJQVWUPgm::SelectWindowRegistered() const {
    return FindCommand(kSelectWindowModalCommand) != nullptr;
}

void frmJQVWUPgm::UPSetup_Click() {
    EndOptionEdit();
    if (countersShown_) HidePanel();
    SelectCurrentSetupCode();
    state().Programs.ReportSetupCode = FromQString(SetupList->currentText());
    const bool first = FirstSetupChosen();
    CMDButton[kSelect]->setEnabled(first && SelectWindowRegistered());
    SetAction(kRun, first ? UtilityAction::Process : UtilityAction::Print);
    CMDButton[kCounters]->setEnabled(first && countersAvailable_);
    LoadChosenSetup();
}

void frmJQVWUPgm::PRTSetup_Click() {
    EndOptionEdit();
    // The same name again changes nothing; another sets the destination from its setup.
    if (Fit(FromQString(PRTSetup->currentText()), 15) == Fit(lastPrinterSetup_, 15)) return;
    SelectPrinterSetupOfList();
}

void frmJQVWUPgm::cmdCHANGE_Click() {
    ShowWindow(kPrinterWindow);
}

void frmJQVWUPgm::CMDButton_Click(int Index) {
    if (Index < 0 || Index >= static_cast<int>(CMDButton.size())) return;
    switch (actions_[static_cast<std::size_t>(Index)]) {
        case UtilityAction::Counters:
            ToggleCounters();
            break;
        case UtilityAction::Options:
            EditOptions();
            break;
        case UtilityAction::SaveOptions:
            EndOptionEdit();
            SaveReportOptions();
            break;
        case UtilityAction::Process:
            RunPhase(ProgramPhase::Process);
            break;
        case UtilityAction::Print:
            RunPhase(ProgramPhase::Print);
            break;
        case UtilityAction::End:
            EndEditOrCounters();
            break;
        case UtilityAction::Save:
            RunCommand(kSavePersonsInErrorCommand);
            break;
        case UtilityAction::Select:
            SelectPersons();
            break;
        case UtilityAction::BuildTable:
            RunPhase(ProgramPhase::Build);
            break;
        case UtilityAction::ShowTable:
            RunPhase(ProgramPhase::Show);
            break;
        case UtilityAction::Return:
            Unload();
            break;
    }
}

void frmJQVWUPgm::ToggleCounters() {
    EndOptionEdit();
    if (countersShown_)
        HidePanel();
    else
        ShowPanel();
}

void frmJQVWUPgm::EditOptions() {
    if (countersShown_) HidePanel();
    BeginOptionEdit();
    if (Editing()) grdOPTIONS->setFocus(Qt::OtherFocusReason);
}

void frmJQVWUPgm::EndEditOrCounters() {
    if (Editing()) {
        EndOptionEdit();
    } else if (countersShown_) {
        HidePanel();
    }
}

// Process and Print take the typed report file name first; Process, Build and Show then let the
// Counters (or Tiny Tafel Print) button follow the run.
void frmJQVWUPgm::RunPhase(ProgramPhase phase) {
    EndOptionEdit();
    const bool namesReportFile = phase == ProgramPhase::Process || phase == ProgramPhase::Print;
    if (namesReportFile && !TakeTypedReportFileName()) return;
    const std::string program = RTrim(state().Programs.UtilityProgramCode);
    const QPointer<frmJQVWUPgm> self(this);
    if (phase == ProgramPhase::Process) CMDButton[kCounters]->setEnabled(false);
    RunProgram(program, phase);
    if (phase == ProgramPhase::Process) {
        // An import, a merge or a repair may have changed the persons the main window counts.
        RefreshMainWindowCounts();
        if (self && !AnsweredEsc()) CMDButton[kCounters]->setEnabled(true);
    } else if (phase == ProgramPhase::Build) {
        if (self) CMDButton[kCounters]->setEnabled(true);
    }
}

void frmJQVWUPgm::SelectPersons() {
    EndOptionEdit();
    const QPointer<frmJQVWUPgm> self(this);
    RunCommand(kSelectWindowModalCommand);
    if (self && IsTinyTafel()) {
        SetAction(kRun, UtilityAction::BuildTable);
        CMDButton[kRun]->setEnabled(true);
        CMDButton[kCounters]->setEnabled(false);
    }
}

void frmJQVWUPgm::ShowStats(std::string_view sTYPE, int X, std::string_view Y) {
    // A run that ends with a result to keep leaves its panel up.
    const bool keep = X == kStatsEnd && !Y.empty();
    const CountersPanel panel = PanelOfKind(sTYPE);
    CountersPanelFrame* frame = Panel(panel);
    if (frame == nullptr) return;
    if (X < 0) {
        frame->ClearAll();
        ShowPanel();
    } else if (X == kStatsEnd) {
        if (!keep) HidePanel();
    } else {
        frame->Fill(StatsTargetOf(panel, X), Y);
    }
}

void frmJQVWUPgm::SetAction(int Index, UtilityAction action) {
    if (Index < 0 || Index >= static_cast<int>(CMDButton.size())) return;
    actions_[static_cast<std::size_t>(Index)] = action;
    CMDButton[Index]->setText(CaptionOf(action));
}

void frmJQVWUPgm::SetHeight(int twips) {
    setFixedHeight(TwipsToPixels(twips));
}

void frmJQVWUPgm::ShowPanel() {
    const PanelShow show = PanelOfSetup(RTrim(state().Programs.ReportSetupCode));
    CountersPanelFrame* frame = Panel(show.Panel);
    if (frame == nullptr) return;
    grdOPTIONS->hide();
    if (show.Taller) SetHeight(kPanelHeight);
    CMDButton[kSave]->setVisible(show.SaveShown);
    frame->move(TwipsToPixels(1440), TwipsToPixels(1550));
    frame->show();
    countersShown_ = true;
    CMDButton[kReturn]->setEnabled(true);
    update();
}

void frmJQVWUPgm::HidePanel() {
    if (CountersPanelFrame* frame =
            Panel(PanelOfSetup(RTrim(state().Programs.ReportSetupCode)).Panel))
        frame->hide();
    CMDButton[kSave]->hide();
    SetHeight(kDialogHeight);
    countersShown_ = false;
    grdOPTIONS->show();
    countersAvailable_ = true;
    update();
}

void frmJQVWUPgm::SetDialogControlStates() {
    const bool browsing = !Editing();
    for (QWidget* control : std::initializer_list<QWidget*>{SetupList, PRTSetup, cmdRFBrowse,
                                                            cmdRFView, CMDButton[kRun]})
        control->setEnabled(browsing);
    cmdCHANGE->setEnabled(browsing && FindWindow(kPrinterWindow) != nullptr);
    CMDButton[kSelect]->setEnabled(browsing && SelectWindowRegistered());
    if (browsing) CMDButton[kOptions]->setEnabled(true);
}

void frmJQVWUPgm::ShowEditCaptions(bool editing) {
    SetAction(kOptions, editing ? UtilityAction::SaveOptions : UtilityAction::Options);
    SetAction(kReturn, editing ? UtilityAction::End : UtilityAction::Return);
    CMDButton[kReturn]->setDefault(!editing);
    // After option changes a Tiny Tafel table has to be built again.
    if (!editing && actions_[kRun] == UtilityAction::ShowTable)
        SetAction(kRun, UtilityAction::BuildTable);
}

void frmJQVWUPgm::CancelWhileBrowsing() {
    if (countersShown_) {
        HidePanel();
        return;
    }
    Unload();
}

void frmJQVWUPgm::Unloading() {
    SharedState& s = state();
    ReleaseListedSetups();
    s.Programs.UtilityProgramCode.clear();
    s.Programs.ReportSetupCode.clear();
    countersAvailable_ = false;
    ClearFormOpen(forms::UPgm);
    RefreshMainWindow();
    FocusMainWindow();
}

}  // namespace jqv
