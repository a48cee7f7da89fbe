#pragma once
// The select window: the person chooses a base set, narrows it with search rules, widens it
// with secondary selections, combines it with select files, saves and lists it. The rules and
// secondary choices live as long as the window; the rule panel and the secondary panel open in
// place of the idle layout.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "relations/RulePanel.h"
#include "relations/SelectRuleModel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace jqv {

class EditFields;

class frmJQVWSlct : public QDialog {
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static frmJQVWSlct* Loaded();
    // The window, loaded on first use (the opening steps run then).
    static frmJQVWSlct& Load();
    // Unloads the window when it is loaded.
    static void UnloadWindow();
    // Shows the window without waiting.
    static void ShowWindow();
    // Shows the window and returns when it has closed.
    static void ShowModal();

    // Lays the window out for the request in RulePanelState: 1 the rule panel (state 3), 2 the
    // secondary panel (state 4), anything else the idle layout (state 0).
    void ChangeEnable();
    // The selection's primary and secondary counts in the two counters.
    void ShowStats();
    // The select-file operations and the rule operations on the window's rules.
    void SelectFILE(std::string_view OPT);
    void SelectSET(std::string_view OPT);

    // The controls as the person uses them.
    void cboBaseType_Click(int index);
    void cmdFILE_Click(int Index);
    void cmdRule_Click(int Index);
    void cmdCancel_Click();
    void cmdRCHG_Click(int Index);
    void nxtRULE_Change();

    // 0 idle, 3 rule panel, 4 secondary panel; 1 and 2 request the panels.
    std::int16_t RulePanelState = 0;
    SelectRuleModel Rules;

    QComboBox* cboBaseType = nullptr;
    std::array<QPushButton*, 4> cmdFILE{};
    std::array<QPushButton*, 3> cmdRule{};
    QPushButton* cmdCancel = nullptr;
    std::array<QLineEdit*, 2> txtCount{};
    QGroupBox* SearchRule = nullptr;
    std::array<QLineEdit*, kRuleFieldCount> txtRule{};
    std::array<QLineEdit*, 2> txtRulenum{};
    QScrollBar* nxtRULE = nullptr;
    std::array<QPushButton*, 3> cmdRCHG{};
    QGroupBox* SecondSelect = nullptr;
    std::array<QCheckBox*, 6> chk2ndSelect{};
    QPlainTextEdit* txtNote = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmJQVWSlct();
    ~frmJQVWSlct() override;

    void BuildControls();
    void BuildRulePanel();
    void BuildSecondaryPanel();
    void Open();
    void Unload();
    void GiveControlBack();
    void ShowBaseSetType();

    // The panel and rule slot n.
    void ShowRule(std::int16_t n);
    void StorePanel(std::int16_t n);
    void SetScrollBar(int value, int maximum);

    EditFields* fields_ = nullptr;
    // The registered name of the window disabled while this one is open; empty for none.
    std::string opener_;
    bool loaded_ = false;
};

}  // namespace jqv
