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
#include "utilities/PersonsInError.h"

namespace jqv {

namespace {

constexpr int kPanelHeight = 4920;
constexpr int kStatsEnd = 99;

enum Button { kOptions, kSelect, kRun, kCounters, kReturn, kSave };

bool IsTinyTafel() {
    return RTrim(state().Programs.UtilityProgramCode) == "TTFL";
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
        window.CMDButton[kRun]->setText("Build Table");
        window.CMDButton[kRun]->setEnabled(false);
        window.CMDButton[kCounters]->setText("Print");
        window.CMDButton[kCounters]->setEnabled(false);
    }
    window.ShowInFront();
}

frmJQVWUPgm::frmJQVWUPgm()
    : ProgramDialog(
          {"frmJQVWUPgm", "JQVWUTIL - Utility Program", "frmUPGM", "UPSetup", 9, ".RPT"}) {
    constexpr std::array<const char*, 6> captions{"Options",  "Select", "Process",
                                                  "Counters", "Return", "Save"};
    for (int i = 0; i < static_cast<int>(CMDButton.size()); ++i) {
        CMDButton[i] = NewColumnButton(captions[i], QString("CMDButton_%1").arg(i), i);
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
    if (countersShown_) ShowStats("HIDE", 0, "");
    SelectCurrentSetupCode();
    state().Programs.ReportSetupCode = FromQString(SetupList->currentText());
    const bool first = FirstSetupChosen();
    CMDButton[kSelect]->setEnabled(first && SelectWindowRegistered());
    CMDButton[kRun]->setText(first ? "Process" : "Print");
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
    SharedState& s = state();
    const std::string caption = PlainCaption(CMDButton[Index]->text());
    const std::string program = RTrim(s.Programs.UtilityProgramCode);
    const QPointer<frmJQVWUPgm> self(this);
    if (caption == "Counters") {
        EndOptionEdit();
        ShowStats(countersShown_ ? "HIDE" : "SHOW", 0, "");
    } else if (caption == "Options") {
        if (countersShown_) ShowStats("HIDE", 0, "");
        BeginOptionEdit();
        if (Editing()) grdOPTIONS->setFocus(Qt::OtherFocusReason);
    } else if (caption == "Save Options") {
        EndOptionEdit();
        SaveReportOptions();
    } else if (caption == "Process") {
        EndOptionEdit();
        if (!TakeTypedReportFileName()) return;
        CMDButton[kCounters]->setEnabled(false);
        RunProgram(program, ProgramPhase::Process);
        // An import, a merge or a repair may have changed the persons the main window counts.
        RefreshMainWindowCounts();
        if (self && !AnsweredEsc()) CMDButton[kCounters]->setEnabled(true);
    } else if (caption == "Print") {
        EndOptionEdit();
        if (!TakeTypedReportFileName()) return;
        RunProgram(program, ProgramPhase::Print);
    } else if (caption == "End") {
        if (Editing()) {
            EndOptionEdit();
        } else if (countersShown_) {
            ShowStats("HIDE", 0, "");
        }
    } else if (caption == "Save") {
        if (SavePersonsInError()) ShowStats("HIDE", 0, "");
    } else if (caption == "Select") {
        EndOptionEdit();
        if (const Command* select = FindCommand(kSelectWindowModalCommand)) (*select)(0);
        if (self && IsTinyTafel()) {
            CMDButton[kRun]->setText("Build Table");
            CMDButton[kRun]->setEnabled(true);
            CMDButton[kCounters]->setEnabled(false);
        }
    } else if (caption == "Build Table") {
        EndOptionEdit();
        RunProgram(program, ProgramPhase::Build);
        if (self) CMDButton[kCounters]->setEnabled(true);
    } else if (caption == "Show Table") {
        EndOptionEdit();
        RunProgram(program, ProgramPhase::Show);
    } else if (caption == "Return") {
        Unload();
    }
}

void frmJQVWUPgm::ShowStats(std::string_view sTYPE, int X, std::string_view Y) {
    if (sTYPE == "SHOW") {
        ShowPanel();
        return;
    }
    // A run that ends with a result to keep leaves its panel up.
    const bool keep = X == kStatsEnd && !Y.empty();
    if (sTYPE == "HIDE") {
        if (!keep) HidePanel();
        return;
    }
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

void frmJQVWUPgm::SetButtonCaption(int Index, std::string_view caption) {
    if (Index < 0 || Index >= static_cast<int>(CMDButton.size())) return;
    CMDButton[Index]->setText(ToQString(caption));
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
    CMDButton[kOptions]->setText(editing ? "Save Options" : "Options");
    CMDButton[kReturn]->setText(editing ? "End" : "Return");
    CMDButton[kReturn]->setDefault(!editing);
    // After option changes a Tiny Tafel table has to be built again.
    if (!editing && PlainCaption(CMDButton[kRun]->text()) == "Show Table")
        CMDButton[kRun]->setText("Build Table");
}

void frmJQVWUPgm::CancelWhileBrowsing() {
    if (countersShown_) {
        ShowStats("HIDE", 0, "");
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
