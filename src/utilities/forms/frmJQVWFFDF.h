#pragma once
// The family file setup window: one setup at a time with its description, default mark, four
// folders and fourteen file names; it checks and creates folders, creates an empty family file,
// shows and resets the family file's statistics, adds and deletes setups, loads and saves the
// family definition file and starts the file setup or family file summary report.

#include <array>

#include "reportkit/forms/UtilityWindow.h"
#include "utilities/FamilyFileMaintenance.h"
#include "utilities/FamilySetupEditing.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace jqv {

class frmJQVWFFDF : public UtilityWindow {
    Q_OBJECT
public:
    frmJQVWFFDF();

    // The event handlers.
    void FAMSetup_Click();
    void chkDefault_Click();
    void cmdBROWSE_Click(int index);
    void cmdFILES_Click(int index);
    void cmdSTATS_Click();
    void cmdRESET_Click();
    void cmdINIT_Click();
    void cmdADD_Click();
    void cmdDELETE_Click();
    void cmdSAVE_Click();
    void cmdLOAD_Click();
    void cmdREPORT_Click();
    void cmdRETURN_Click();
    void cmdCANCEL_Click();

    QComboBox* FAMSetup = nullptr;
    QLineEdit* FAMDesc = nullptr;
    QCheckBox* chkDefault = nullptr;
    std::array<QLineEdit*, kSetupPathBoxes> txtPATH{};
    std::array<QPushButton*, kSetupPathBoxes> cmdBROWSE{};
    std::array<QPushButton*, kSetupPathBoxes> cmdFILES{};
    std::array<QGroupBox*, 4> frameFiles{};
    std::array<QLineEdit*, kSetupFileBoxes> txtFILE{};
    QGroupBox* frameSTATS = nullptr;
    std::array<QLineEdit*, kStatisticsBoxes> txtSTAT{};
    QPushButton* cmdRESET = nullptr;
    QPushButton* cmdSTATS = nullptr;
    QPushButton* cmdADD = nullptr;
    QPushButton* cmdDELETE = nullptr;
    QPushButton* cmdINIT = nullptr;
    QPushButton* cmdRETURN = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QPushButton* cmdSAVE = nullptr;
    QPushButton* cmdLOAD = nullptr;
    QPushButton* cmdREPORT = nullptr;

protected:
    void Unloading() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildFileFrames();
    void BuildStatisticsFrame();
    void Load();

    void ShowSetup();
    void StoreSetup();
    SetupWindowFields Fields() const;
    void FillList();
    void FillStatistics();
    void CloseFrames();
    void SetHeight(int height);
    // Takes the default mark from the loaded header and shows it.
    void ShowDefaultMark();
    void RefillMainWindow();

    bool showing_ = false;
};

}  // namespace jqv
