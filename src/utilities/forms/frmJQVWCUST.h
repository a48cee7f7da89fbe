#pragma once
// The configuration window: the active configuration's file names, prefixes, date format and the
// user's name and address lines in a working copy that can be edited, loaded from another
// configuration file, restored and saved. A saved configuration takes effect at the next start.

#include <array>

#include "reportkit/forms/UtilityWindow.h"
#include "utilities/ConfigurationEditing.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace jqv {

class frmJQVWCUST : public UtilityWindow {
    Q_OBJECT
public:
    frmJQVWCUST();

    // The event handlers.
    void Data_Change(int index);
    void Data1_Change(int index);
    void lbDateFMT_Click();
    void cmdLOAD_Click();
    void cmdSAVE_Click();
    void cmdRETURN_Click();

    const ConfigurationCopy& WorkingCopy() const { return copy_; }

    QGroupBox* frameParameters = nullptr;
    // Entries 1 to 6 and 1 to 5; entry 0 is not used.
    std::array<QLineEdit*, kConfigurationBoxes + 1> Data{};
    std::array<QLineEdit*, kAddressLineCount + 1> Data1{};
    QListWidget* lbDateFMT = nullptr;
    QPushButton* cmdLOAD = nullptr;
    QPushButton* cmdSAVE = nullptr;
    QPushButton* cmdRETURN = nullptr;

private:
    void BuildControls();
    void Load();
    // Shows the working copy without taking the shown values back into it.
    void ShowValues();
    void SetReturnCaption(bool restore);

    ConfigurationCopy copy_;
    bool showing_ = false;
};

}  // namespace jqv
