#pragma once
// The node work file window: the person picks the node work file, the base person (and for a
// family path the second person), the alignment, the deepest generation level and whether
// siblings are shown, sees the statistics of the file, and builds it. It is not modal; the
// report-program dialog stays disabled while it is open.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

#include "charts/NodeBuildChoices.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jqv {

class frmJQVWNdWk : public QDialog {
    Q_OBJECT
public:
    // Loads the window for the chart of NodeFileType and shows it without waiting.
    static frmJQVWNdWk& Load();
    // The loaded window, or nullptr.
    static frmJQVWNdWk* Loaded();
    // Closes the window when it is loaded (the main window's close).
    static void UnloadWindow();

    // Builds the file from the window's choices ("Create File").
    void BUILD();

    // The buttons as the person uses them.
    void cmdOKAY_Click();
    void cmdCANCEL_Click();
    void cmdCREATE_Click();
    void cmdBROWSE_Click();
    void cmdLIST_Click(int Index);

    std::int16_t Changed() const { return changed_; }
    std::int16_t BaseId() const { return baseId_; }
    std::int16_t Id2() const { return id2_; }
    std::int16_t MaxGL() const { return maxGL_; }

    // NFValue(0) file, (1) base id, (2) its name, (3) ID2, (4) its name, (5) to (7) the
    // statistics, (8) max GL.
    QComboBox* NFType = nullptr;
    std::array<QLineEdit*, 9> NFValue{};
    std::array<QLabel*, 9> NFLabel{};
    std::array<QPushButton*, 2> cmdLIST{};
    QComboBox* cboAlign = nullptr;
    QComboBox* cboSIBLING = nullptr;
    QLabel* lblSibling = nullptr;
    QPushButton* cmdBROWSE = nullptr;
    QPushButton* cmdOKAY = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QPushButton* cmdCREATE = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmJQVWNdWk();
    void BuildControls();
    void Open();
    void Place();
    void Unloading();

    NodeChartType Chart() const { return chart_; }
    void LoadHeader();
    void ShowIdsFromHeader();
    void ShowId(int field, std::int16_t id);
    void ShowStats();
    void ClearStats();
    void ShowChoices();

    int FieldIndex(const QObject* watched) const;
    void FieldFocused(int index);
    void LeaveField(int index);
    void FinishEditing();
    void TakeId(int field, const std::string& text);

    NodeChartType chart_ = NodeChartType::Descendant;
    std::int16_t alignment_ = kAlignNone;
    std::int16_t siblings_ = 0;  // 0 "Y", 1 "N"
    std::int16_t maxGL_ = kDefaultMaxGL;
    std::int16_t baseId_ = 0;
    std::int16_t id2_ = 0;
    std::string rememberedFile_;
    std::string focusText_;
    int editingField_ = -1;  // the field being edited, -1 none
    std::int16_t changed_ = 0;
    bool unloaded_ = false;
};

}  // namespace jqv
