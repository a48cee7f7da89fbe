#pragma once
// The children window, "JQVWCHLD -  Children": the children of one person, or of one couple, in
// the order of the first parent's child chain. A child is shown in the person editor, or moved
// with the arrow keys to another place in the order, which "Save Move" writes into the child
// chains of both parents. The record side is entry/ChildList.

#include <array>
#include <cstdint>

#include "entry/ChildList.h"
#include "entry/forms/EditingWindow.h"

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace jqv {

class frmJQVWChld : public EditingWindow {
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static frmJQVWChld* Loaded();
    // Loads the window over its opener (which it disables) and lists the children.
    static void Open(std::int16_t PID1, std::int16_t PID2, std::int16_t xGL);
    static void UnloadWindow();

    void BuildChildLIST(std::int16_t PID1, std::int16_t PID2);
    void MoveCHILD();
    void ShowCHILDREN(std::int16_t PID1, std::int16_t PID2, std::int16_t xGL);

    ChildList Children;
    std::int16_t FirstParent = 0;
    std::int16_t SecondParent = 0;
    std::int16_t ChildLevel = 0;  // the level a chosen child is shown at: the opener's plus 1
    std::int16_t MoveMode = 0;    // -1 in move mode
    int MoveStartPos = -1;        // the moved child's list position when move mode began
    std::int16_t ChosenChild = 0;

    QLabel* INFOLbl = nullptr;
    QGroupBox* fraInfo = nullptr;
    QListWidget* lstBOX = nullptr;
    QFrame* fraButtons = nullptr;
    std::array<QPushButton*, 3> CMDButton{};  // 0 to 2
    QLabel* MsgLine = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void Unloaded() override;

private:
    frmJQVWChld();
    ~frmJQVWChld() override;

    void BuildControls();
    void RedrawChildLIST();
    void CMDButton_Click(int index);
    // The row of the line chosen, or -1.
    int SelectedRow() const;
    void SelectChild();
    void StartMove();
    void SaveMove();
    void CancelMove();
    // The captions outside (false) or in move mode (true).
    void SetMoveCaptions(bool moving);
    void SelectLine(int pos);
    // Up (true) or Down with the moved child in move mode.
    void MoveSelected(bool up);
    void LayOut();
};

}  // namespace jqv
