#pragma once
// The relationship calculator: two person ids, and the common ancestors of the two persons,
// stepped through with "<<", "<", ">" and ">>". For the one shown it names what person 2 is to
// person 1 and shows the generation distances and the lineage numbers on both sides. The search
// (relations/CommonAncestorSearch) goes only as far as the steps need.
//
// It stands over the spouse and family editor, else over the person editor, when one of them is
// open: that editor is disabled while the calculator is open.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string_view>

#include "relations/CommonAncestorSearch.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace jqv {

// The window and the command that open the calculator, as the registry knows them; the command
// takes the first person's id.
inline constexpr std::string_view kCalculatorWindow = "frmJQVWRCLC";
inline constexpr std::string_view kCalculatorCommand = "frmJQVWRCLC.RelCALC";

class frmJQVWRCLC : public QDialog {
    Q_OBJECT
public:
    // The loaded calculator, or nullptr.
    static frmJQVWRCLC* Loaded();
    // The calculator, loaded on first use.
    static frmJQVWRCLC& Load();
    // Unloads the calculator when it is loaded.
    static void UnloadWindow();

    // Opens the calculator with person X as person 1 (0: none given) and no person 2.
    void RelCALC(std::int16_t X);
    // Computes and shows: "FIRST", "PREV", "NEXT" or "LAST". Does nothing while either person
    // is 0.
    void CalcREL(std::string_view OPT);

    const RelationshipCalculation& Calculation() const { return calc_; }

    // The controls.
    std::array<QLineEdit*, 2> txtRID{};
    std::array<QPushButton*, 2> cmdLIST{};
    std::array<QLineEdit*, 13> txtValue{};
    QComboBox* cboRULE = nullptr;
    QComboBox* cboTYPE = nullptr;
    QPushButton* cmdSEARCH = nullptr;
    QPushButton* cmdFIRST = nullptr;
    QPushButton* cmdPREV = nullptr;
    QPushButton* cmdNEXT = nullptr;
    QPushButton* cmdLAST = nullptr;
    QPushButton* cmdRETURN = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmJQVWRCLC();
    ~frmJQVWRCLC() override;

    void BuildControls();
    void Form_Load();
    void Unload();
    void ShowResults();
    void ClearResults();
    void txtRID_Change(int i);
    void cmdLIST_Click(int i);
    void cboRULE_Click();
    void cboTYPE_Click();

    RelationshipCalculation calc_;
    bool loaded_ = false;
};

}  // namespace jqv
