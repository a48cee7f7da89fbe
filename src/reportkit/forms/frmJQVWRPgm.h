#pragma once
// The report program dialog: every report and chart program runs through it. The person picks
// the setup, the printer setup and the destination, edits the setup's options, opens the window
// that prepares the program's input, and starts the run with Print.

#include <string>
#include <vector>

#include "reportkit/forms/ProgramDialog.h"

namespace jqv {

class frmJQVWRPgm : public ProgramDialog {
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static frmJQVWRPgm* Loaded();
    // The window, loaded on first use (Form_Load runs then); not shown.
    static frmJQVWRPgm& Load();
    static void UnloadWindow();
    // A report program's INIT: the window loaded, the setup codes added, the setup of
    // ReportSetupCode chosen, and the window shown without waiting.
    static void ShowWithSetups(const std::vector<std::string>& setupCodes);
    // The same with one setup code shown in the setup box as its text while no entry is chosen:
    // no selection event is raised, so the setup is loaded when the person chooses it.
    static void ShowWithSetupText(const std::string& setupCode);

    void RPSetup_Click();
    void cmdOptions_Click();
    void cmdWorkFile_Click();
    void cmdPrint_Click();
    void cmdRETURN_Click();
    void cmdCHANGE_Click();

    QPushButton* cmdOptions = nullptr;
    QPushButton* cmdWorkFile = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdRETURN = nullptr;

protected:
    void SetDialogControlStates() override;
    void ShowEditCaptions(bool editing) override;
    void CancelWhileBrowsing() override;
    void FillOptionGridExtra() override;
    void Unloading() override;

private:
    friend class DialogInstance<frmJQVWRPgm>;
    frmJQVWRPgm();
    void Form_Load();
    // True when the window that the input button opens is registered.
    bool InputWindowRegistered() const;

    bool inputButtonUsed_ = true;
};

}  // namespace jqv
