#include "reportkit/forms/frmJQVWRPgm.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "core/MainEnabling.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "relations/BaseSet.h"
#include "relations/SelectWindowEntry.h"
#include "reportkit/ProgramDialogSetup.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {}  // namespace

frmJQVWRPgm* frmJQVWRPgm::Loaded() {
    return DialogInstance<frmJQVWRPgm>::Loaded();
}

frmJQVWRPgm& frmJQVWRPgm::Load() {
    return DialogInstance<frmJQVWRPgm>::Load();
}

void frmJQVWRPgm::UnloadWindow() {
    DialogInstance<frmJQVWRPgm>::Unload();
}

void frmJQVWRPgm::ShowWithSetups(const std::vector<std::string>& setupCodes) {
    frmJQVWRPgm& window = Load();
    window.AddSetupCodes(setupCodes);
    window.RPSetup_Click();
    window.ShowInFront();
}

void frmJQVWRPgm::ShowWithSetupText(const std::string& setupCode) {
    frmJQVWRPgm& window = Load();
    window.AddSetupCodes({setupCode});
    // The box shows the code while no entry is chosen: choosing it from the list loads it.
    window.SetupList->setPlaceholderText(ToQString(setupCode));
    window.ShowInFront();
}

frmJQVWRPgm::frmJQVWRPgm()
    : ProgramDialog(
          {"frmJQVWRPgm", "JQVWRPT - Print Report/Chart", "frmRPGM", "RPSetup", 8, ".TXT"}) {
    cmdOptions = NewColumnButton("Options", "cmdOptions", 0);
    cmdWorkFile = NewColumnButton("WorkFile", "cmdWorkFile", 1);
    cmdPrint = NewColumnButton("Print", "cmdPrint", 2);
    cmdRETURN = NewColumnButton("Return", "cmdRETURN", 3);
    cmdRETURN->setDefault(true);
    connect(SetupList, &QComboBox::currentIndexChanged, this, [this] { RPSetup_Click(); });
    connect(cmdOptions, &QPushButton::clicked, this, [this] { cmdOptions_Click(); });
    connect(cmdWorkFile, &QPushButton::clicked, this, [this] { cmdWorkFile_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdRETURN, &QPushButton::clicked, this, [this] { cmdRETURN_Click(); });
    connect(cmdCHANGE, &QPushButton::clicked, this, [this] { cmdCHANGE_Click(); });
}

void frmJQVWRPgm::Form_Load() {
    SharedState& s = state();
    SetFormOpen(forms::RPgm);
    // Opened from the menus or from another window (the report index, the index window's
    // Print): the main menus are off while it is open.
    RefreshMainWindow();
    PlaceDialog();
    cmdCHANGE->setEnabled(!FormIsOpen(forms::Printer) && FindCommand(kPrinterWindowModal));
    const std::string program = RTrim(s.Programs.ReportProgramCode);
    setWindowTitle(ToQString(ReportProgramCaption(program)));
    const InputButton input = InputButtonOf(program);
    cmdWorkFile->setText(ToQString(InputButtonCaption(input)));
    inputButtonUsed_ = input != InputButton::Disabled;
    cmdWorkFile->setEnabled(inputButtonUsed_ && InputWindowRegistered());
    LoadDialogState();
}

void frmJQVWRPgm::RPSetup_Click() {
    EndOptionEdit();
    SelectCurrentSetupCode();
    LoadChosenSetup();
}

bool frmJQVWRPgm::InputWindowRegistered() const {
    const std::string caption = PlainCaption(cmdWorkFile->text());
    if (caption == InputButtonCaption(InputButton::Select))
        return FindWindow(kSelectWindowName) != nullptr;
    if (caption == InputButtonCaption(InputButton::NodeFile))
        return FindWindow(kNodeWorkWindow) != nullptr;
    return FindCommand(kBuildWorkFileCommand) != nullptr;
}

void frmJQVWRPgm::FillOptionGridExtra() {
    const SharedState& s = state();
    const std::string setup = RTrim(s.Programs.ReportSetupCode);
    if (RTrim(s.Programs.ReportProgramCode) == "LIST" && (setup == "FSUM" || setup == "INDX"))
        cmdWorkFile->setEnabled(InputWindowRegistered());
}

void frmJQVWRPgm::SetDialogControlStates() {
    const bool browsing = !Editing();
    for (QWidget* control : std::initializer_list<QWidget*>{SetupList, PRTSetup, PRTDest, cmdCANCEL,
                                                            cmdRFBrowse, cmdRFView, cmdPrint})
        control->setEnabled(browsing);
    cmdCHANGE->setEnabled(browsing && !FormIsOpen(forms::Printer) &&
                          FindCommand(kPrinterWindowModal));
    cmdWorkFile->setEnabled(browsing && inputButtonUsed_ &&
                            SetupTakesInput(RTrim(state().Programs.ReportSetupCode)) &&
                            InputWindowRegistered());
    if (browsing) cmdOptions->setEnabled(true);
}

void frmJQVWRPgm::ShowEditCaptions(bool editing) {
    cmdOptions->setText(editing ? "Save Options" : "Options");
    cmdRETURN->setText(editing ? "End" : "Return");
    cmdRETURN->setDefault(!editing);
}

void frmJQVWRPgm::cmdOptions_Click() {
    if (Editing()) {
        EndOptionEdit();
        SaveReportOptions();
        return;
    }
    BeginOptionEdit();
    if (Editing()) grdOPTIONS->setFocus(Qt::OtherFocusReason);
}

void frmJQVWRPgm::cmdWorkFile_Click() {
    EndOptionEdit();
    const std::string caption = PlainCaption(cmdWorkFile->text());
    if (caption == InputButtonCaption(InputButton::Select)) {
        ShowWindow(kSelectWindowName);
    } else if (caption == InputButtonCaption(InputButton::NodeFile)) {
        ShowWindow(kNodeWorkWindow);
    } else if (const Command* build = FindCommand(kBuildWorkFileCommand)) {
        (*build)(state().MainWindow.RelationshipKind);
    }
}

void frmJQVWRPgm::cmdPrint_Click() {
    EndOptionEdit();
    if (!TakeTypedReportFileName()) return;
    RunProgram(RTrim(state().Programs.ReportProgramCode), ProgramPhase::Print);
}

void frmJQVWRPgm::cmdRETURN_Click() {
    if (Editing()) {
        EndOptionEdit();
        return;
    }
    Unload();
}

void frmJQVWRPgm::cmdCHANGE_Click() {
    const Command* printerWindow = FindCommand(kPrinterWindowModal);
    if (printerWindow == nullptr) return;
    // The printer setup window waits, its Report button disabled; a setup changed or chosen
    // there takes effect here.
    (*printerWindow)(kPrinterWindowWithoutReport);
    ShowPrinterSetupName(Reports().CurrentPrinterSetup.SetupName);
    PRTSetup_Click();
}

void frmJQVWRPgm::CancelWhileBrowsing() {
    Unload();
}

void frmJQVWRPgm::Unloading() {
    SharedState& s = state();
    ReleaseListedSetups();
    s.Programs.ReportProgramCode.clear();
    s.Programs.ReportSetupCode.clear();
    ClearFormOpen(forms::RPgm);
    RefreshMainWindow();
    HandBackFocus();
}

}  // namespace jqv
