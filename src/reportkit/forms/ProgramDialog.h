#pragma once
// What the report program dialog and the utility program dialog share: the setup list with the
// setup's description, the printer setup, the destination with the report file name, Browse
// and View, and the options grid with its editing. The two dialogs add their own buttons and
// decide the states of their controls.

#include <QPointer>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reportkit/OptionGrid.h"
#include "reportkit/forms/UtilityWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace jqv {

class ProgramDialog : public UtilityWindow {
    Q_OBJECT
public:
    // Adds the setup codes to the setup list, leaving it without a selection.
    void AddSetupCodes(const std::vector<std::string>& setupCodes);
    // Shows the window in front without waiting.
    void ShowInFront();

    // The printer setup list, the destination and the report file.
    virtual void PRTSetup_Click();
    void SetDestinationFromSetup();
    void PRTDest_Click();
    void cmdRFBrowse_Click();
    void cmdRFView_Click();
    void cmdCANCEL_Click();

    // Option editing. The grid is enabled only while editing.
    bool Editing() const;
    void BeginOptionEdit();
    void EndOptionEdit();
    // Commits the pending text of the current option; false when the value was refused.
    bool RptOptUPDATE();
    const OptionEdit& CurrentEdit() const { return edit_; }
    // The dialog's report file name (RFDest's name once taken).
    const std::string& ReportFileName() const { return reportFileName_; }
    // Takes the name typed into RFDest, when it is enabled (File chosen): it becomes the dialog's
    // report file name and the report output's name. A name refused (with its message) leaves the
    // previous one, and gives false.
    bool TakeTypedReportFileName();

    QLabel* lblReport = nullptr;
    QComboBox* SetupList = nullptr;  // RPSetup or UPSetup
    QLineEdit* RPDesc = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QLabel* lblPRTSetup = nullptr;
    QComboBox* PRTSetup = nullptr;
    QLineEdit* PRTDesc = nullptr;
    QPushButton* cmdCHANGE = nullptr;
    QLabel* lblPRTDest = nullptr;
    QComboBox* PRTDest = nullptr;
    QLineEdit* RFDest = nullptr;
    QPushButton* cmdRFBrowse = nullptr;
    QPushButton* cmdRFView = nullptr;
    QTableWidget* grdOPTIONS = nullptr;

protected:
    struct Design {
        const char* Name;
        const char* Caption;
        const char* Section;
        const char* SetupListName;
        int GridRowsShown;           // rows the grid shows, the heading row included
        std::string_view Extension;  // added to a report file name without one
    };
    explicit ProgramDialog(const Design& design);

    // The first steps of both dialogs' loading: the report file name and the printer setups.
    void LoadDialogState();
    // Loads the chosen setup's definition: its description and the grid's rows; a setup that
    // does not load clears the description and keeps the rows.
    void LoadChosenSetup();
    // Selects the setup list's entry of ReportSetupCode when nothing is selected yet. The
    // selection raises the list's change again, which does the work of the click meanwhile.
    void SelectCurrentSetupCode();
    // Selects the printer setup list's entry of a name (nothing when none has it).
    void ShowPrinterSetupName(const std::string& name);
    void SelectPrinterSetupOfList();
    // Releases the definition of every listed setup (the dialog is unloading).
    void ReleaseListedSetups();
    // The focus goes back to the window that was waiting: the index window, the printer setup
    // window, the family file setup window, else the main window.
    static void HandBackFocus();
    // Layout helpers in twips: a button, and the i-th button of the column beside the grid.
    QPushButton* NewButton(const char* caption, const QString& name, int left, int top, int width);
    QPushButton* NewColumnButton(const char* caption, const QString& name, int i);
    // Places the window at its saved place or below the main window, at its design size.
    void PlaceDialog();
    static constexpr int kDialogHeight = 4500;

    // Each dialog's own parts of editing and of Cancel.
    virtual void SetDialogControlStates() = 0;
    virtual void ShowEditCaptions(bool editing) = 0;
    virtual void CancelWhileBrowsing() = 0;
    virtual void FillOptionGridExtra() {}
    virtual bool BrowseEnablesReportFile() const { return false; }

    std::string lastPrinterSetup_ = "FILE";

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSharedControls();
    void PrepareOptionGrid();
    void FillOptionGrid();
    void SelectOptionRow();
    void SelectValueCell();
    void grdOPTIONS_CurrentCellChanged(int row);
    bool grdOPTIONS_KeyPress(QKeyEvent* event);
    void grdOPTIONS_Enter();
    void SetValueText(int row, const std::string& text);
    std::string ValueText(int row) const;
    void RFDest_Change();

    Design design_;
    std::string reportFileName_;
    OptionEdit edit_;
    std::vector<std::int16_t> rowCells_{0};  // row i's option cell; row 0 the headings
};

// The one loaded instance of a dialog class: loaded, with its Form_Load, on first use.
template <typename Dialog>
class DialogInstance {
public:
    static Dialog* Loaded() {
        Dialog* dialog = Instance().data();
        return dialog != nullptr && dialog->UtilityWindow::Loaded() ? dialog : nullptr;
    }
    static Dialog& Load() {
        if (Loaded() == nullptr) {
            Instance() = new Dialog;
            Instance()->Form_Load();
        }
        return *Instance();
    }
    static void Unload() {
        if (Dialog* dialog = Loaded()) dialog->UtilityWindow::Unload();
    }

private:
    static QPointer<Dialog>& Instance() {
        static QPointer<Dialog> instance;
        return instance;
    }
};

}  // namespace jqv
