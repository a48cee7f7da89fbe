#pragma once
// The report index window: prepares a run of the report index program. It shows the reference
// file with its counts and the reports it records, the relative work file with its base person
// and the index file; Locate and ">" choose other files, Create rebuilds the work file, and
// Continue hands over to the program's report program dialog.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace jqv {

class frmJQVWRPIX : public QDialog {
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static frmJQVWRPIX* Loaded();
    // Loads (Form_Load runs then) and shows the window, modeless.
    static void ShowWindow();
    // Unloads the window when it is loaded; it goes away once control is back in the event
    // loop, so a button of its own may unload it.
    static void UnloadWindow();

    void ShowRelBASE();
    void CheckRefFILE();
    void BuildReportIndexGrid();
    void ShowRptLIST();
    void CheckNdxFILE();

    void cmdLOCATE_Click();
    void cmdBROWSE_Click();
    void cmdCREATE_Click();
    void cmdCONTINUE_Click();
    void cmdEXIT_Click();

    std::array<QLabel*, 9> Label{};
    std::array<QLineEdit*, 3> txtFILE{};
    std::array<QLabel*, 5> Data{};  // 1 to 4
    QLabel* IndexMSG = nullptr;     // IndexMSG(8)
    QTableWidget* grdRL = nullptr;
    QPushButton* cmdLOCATE = nullptr;
    QPushButton* cmdCREATE = nullptr;
    QPushButton* cmdBROWSE = nullptr;
    QPushButton* cmdCONTINUE = nullptr;
    QPushButton* cmdEXIT = nullptr;

    bool ReferenceValid() const { return referenceValid_; }
    bool RelationValid() const { return relationValid_; }
    bool IndexValid() const { return indexValid_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmJQVWRPIX();
    void BuildControls();
    void Form_Load();
    void Unload();
    // The window's place: the saved one, or below the main window.
    void PlaceOnScreen();
    void OpenRelationFile();
    void SetCell(int row, int column, const std::string& text);
    int NameIndexRow() const { return reportCount_ + 2; }

    bool referenceValid_ = false;
    bool relationValid_ = false;
    bool indexValid_ = false;
    std::int16_t reportCount_ = 0;
    std::int32_t nextPage_ = 0;
    std::string baseText_;
    bool unloaded_ = false;
};

}  // namespace jqv
