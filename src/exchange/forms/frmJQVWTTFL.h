#pragma once
// The Tiny Tafel surname table: one row per surname group with its person count, the earliest
// and latest persons' birth years and interest marks, and the surname. "Change Table" turns on
// edit mode, in which the DEL, AIL and DIL cells take marks from the keyboard; the showing ends
// with "Save Changes" or "Return", and the close box drops its edits.

#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "exchange/TinyTafelCursor.h"
#include "exchange/TinyTafelTable.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace jqv {

class frmJQVWTTFL : public QDialog {
    Q_OBJECT
public:
    // The window while it is shown, else nullptr.
    static frmJQVWTTFL* Loaded();

    // Shows the rows modally over the utility dialog, which stays disabled meanwhile. The cells
    // of every row come back in cells; false when the showing was dropped with the close box.
    static bool ShowTABLE(const std::vector<std::string>& TDATA, std::vector<TafelRowCells>& cells);

    void cmdButton_Click(int Index);
    bool Editing() const { return editing_; }
    const TafelCursor& Cursor() const { return cursor_; }

    QTableWidget* grdTTFLTable = nullptr;
    QLabel* lblMarks = nullptr;
    std::array<QPushButton*, 2> cmdButton{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    frmJQVWTTFL();
    void FillGrid(const std::vector<std::string>& rows);
    std::vector<TafelRowCells> Cells() const;
    void Place();
    void SetEditMode(bool on);
    // Shows the cursor: its cell current and selected, its top row at the top of the grid.
    void ShowCursor();
    void CellChosen(int row, int column);
    // Edit mode's handling of a key; every key is taken.
    void EditKey(int key, const QString& text);
    void Unloading();

    bool editing_ = false;
    bool dropped_ = false;
    bool showingCursor_ = false;
    TafelCursor cursor_;
};

}  // namespace jqv
