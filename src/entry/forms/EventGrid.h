#pragma once
// The grid of the events editor: a table whose heading is row 0 and whose data rows are
// numbered from 1, with what the window asks of a grid control: a row inserted or removed at an
// index, the first visible row read and set, the selection highlight switched on and off,
// selection ranges, and the top of a row and the left of a column.

#include <QTableWidget>

#include <string>
#include <vector>

namespace jqv {

class EventGrid : public QTableWidget {
    Q_OBJECT
public:
    // widths: the column widths in twips, column 0 first; headings the texts of row 0.
    EventGrid(QWidget* parent, const std::vector<int>& widths,
              const std::vector<std::string>& headings);

    // The data rows (the heading row not counted).
    int DataRows() const { return rowCount(); }
    void SetDataRows(int rows);
    void InsertRowAt(int row);
    void RemoveRowAt(int row);

    std::string CellText(int row, int column) const;
    void SetCellText(int row, int column, const std::string& text);
    // Columns shown centred.
    void SetCentred(int column, bool centred);
    // The column width, in pixels, in which a cell shows each of the texts whole: the widest
    // text in the grid's font with the margins the style keeps and the grid line.
    int CellWidthFor(const std::vector<std::string>& texts) const;

    // The current cell (row 1 and up, column 0 and up); row 0 when there is no data row.
    int Row() const { return currentRow() + 1; }
    int Col() const { return currentColumn(); }
    void SetCell(int row, int column);

    // The first data row in view, and the grid scrolled so that row is first.
    int TopRow() const;
    void SetTopRow(int row);

    // The selection highlight on or off (the selection stays).
    void SetHighlight(bool on);
    bool Highlight() const { return highlight_; }
    // Selects rows row1 to row2, columns col1 to col2; nothing else stays selected.
    void SelectRange(int row1, int row2, int col1, int col2);

    // The top of a data row and the left of a column, in the coordinates of the grid's parent.
    int RowTop(int row) const;
    int ColumnLeft(int column) const;
    int RowHeightOf(int row) const { return rowHeight(row - 1); }

private:
    bool highlight_ = true;
};

}  // namespace jqv
