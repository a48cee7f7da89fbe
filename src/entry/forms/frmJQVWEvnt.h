#pragma once
// The events editor, "JQVWEVNT - Event Information": the events of one person as rows of a
// grid, one event a row in chain order, with a code list laid over the code column while it is
// edited. Rows are added, changed, saved, moved up and down, deleted and given comments (through
// the notes editor). The rows and the family file work are entry/EventEditing; this window moves
// them into the grid and routes its keys and clicks.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ProgramRegistry.h"
#include "entry/EventEditing.h"
#include "entry/forms/ButtonBar.h"
#include "entry/forms/EditingWindow.h"
#include "entry/forms/EventGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace jqv {

class frmJQVWEvnt : public EditingWindow {
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static frmJQVWEvnt* Loaded();
    // Loads the window over the person editor (which it disables) and shows the owner's events.
    static void Open(const WindowRequest& request);
    static void UnloadWindow();

    // Opens and fills the window for the chain from EVNTBGN (0 none) of owner SRNO of kind SRTYPE
    // and shows it without waiting.
    void ViewEVENTS(std::int16_t EVNTBGN, std::int16_t SRTYPE, std::int16_t SRNO);
    void Form_GotFocus() {}

    EventsEditorState Editor;

    QLabel* lblEvents = nullptr;
    QLineEdit* NumEvnts = nullptr;
    EventGrid* grdEventLIST = nullptr;
    QComboBox* EventLIST = nullptr;
    ButtonBar* cmdButton = nullptr;  // 0 to 5

protected:
    void Activated() override;
    void Unloaded() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmJQVWEvnt(QWidget* opener);
    ~frmJQVWEvnt() override;

    void BuildControls();
    void ConnectButtons();
    // After every button's action but Return.
    void AfterAction();

    // The event column made wide enough for the longest of the codes, in its cells and in the
    // code list over it; the description column gives up what it takes.
    void FitCodeColumn(const std::vector<std::string>& codes);
    // The rows of the editor into the grid, and one row.
    void ShowRows();
    void ShowRow(int row);
    void ShowCount();

    void SetBrowseMode();
    void SetMoveMode();
    void EditEventRow();
    void SelectWholeRow();
    // The code list over column 1 of the current row, in front of the grid or behind it.
    void PlaceCodeList();
    void ShowCodeList(bool inFront);

    void ChangeRow();
    void AddRow();
    void CancelRow();
    void SaveRow();
    void DeleteRow();
    void Move(bool up);
    void ShowEventNOTES();

    bool GridKeyDown(const QKeyEvent& key);
    void GridMouseDown(const QPoint& at);
    void GridMouseUp();
    void CodeListClick(int index);

    // The saved selection (rows and columns), kept while the mouse moves.
    int selRow1_ = 0;
    int selRow2_ = 0;
    int selCol1_ = 0;
    int selCol2_ = 0;
};

}  // namespace jqv
