#pragma once
// The utility program dialog: the utilities run through it in two steps, the first setup of
// the list processing ("Process") and the further setups printing reports about the run. While
// a utility runs, its counters panel shows the progress and the results (ShowStats).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramPhase.h"
#include "reportkit/UtilityCounters.h"
#include "reportkit/UtilityDialog.h"
#include "reportkit/forms/ProgramDialog.h"

namespace jqv {

class CountersPanelFrame;

class frmJQVWUPgm : public ProgramDialog {
    Q_OBJECT
public:
    static frmJQVWUPgm* Loaded();
    // The window, loaded on first use (Form_Load runs then); not shown.
    static frmJQVWUPgm& Load();
    static void UnloadWindow();
    // A utility's INIT: the window loaded, the setup codes added (the processing setup first),
    // the setup of ReportSetupCode chosen, and the window shown without waiting.
    static void ShowWithSetups(const std::vector<std::string>& setupCodes);

    void UPSetup_Click();
    void CMDButton_Click(int Index);
    void ShowStats(std::string_view sTYPE, int X, std::string_view Y);
    // The counters panel of the chosen setup, shown in place of the options or hidden again.
    void ShowPanel();
    void HidePanel();
    // What button Index does, and its caption; an index outside the buttons changes nothing.
    void SetAction(int Index, UtilityAction action);
    void PRTSetup_Click() override;
    void cmdCHANGE_Click();

    bool CountersShown() const { return countersShown_; }
    bool CountersAvailable() const { return countersAvailable_; }
    // The panel of a kind, for the tests and the screenshots.
    CountersPanelFrame* Panel(CountersPanel panel) const;

    std::array<QPushButton*, 6> CMDButton{};
    CountersPanelFrame* GCStats = nullptr;
    CountersPanelFrame* MMStats = nullptr;
    CountersPanelFrame* PVStats = nullptr;
    CountersPanelFrame* DVStats = nullptr;
    CountersPanelFrame* DDStats = nullptr;

protected:
    void SetDialogControlStates() override;
    void ShowEditCaptions(bool editing) override;
    void CancelWhileBrowsing() override;
    bool BrowseEnablesReportFile() const override { return true; }
    void Unloading() override;

private:
    friend class DialogInstance<frmJQVWUPgm>;
    frmJQVWUPgm();
    void Form_Load();
    void SetHeight(int twips);
    bool FirstSetupChosen() const;
    bool SelectWindowRegistered() const;
    void ToggleCounters();
    void EditOptions();
    void RunPhase(ProgramPhase phase);
    void SelectPersons();
    void EndEditOrCounters();

    std::array<UtilityAction, 6> actions_{};
    bool countersShown_ = false;
    bool countersAvailable_ = false;
};

}  // namespace jqv
