/*
 * Turns a key into a new cell and scroll position, and a typed character into the mark it enters.
 * A key first gives a target row and column, and the page keys shift the top row as well.
 * SettleTafelCursor then writes the target to the cursor and scrolls it into sight.
 */
#include "exchange/TinyTafelCursor.h"

#include <algorithm>

#include "exchange/TinyTafelGroups.h"

namespace jqv {

namespace {

constexpr int kPageRows = 10;

bool Editable(int column) {
    return column == kDeleteColumn || column == kEarliestLevelColumn ||
           column == kLatestLevelColumn;
}

void PageDown(TafelCursor& c, int rowCount) {
    // The grid's row count with its header row.
    const int gridRows = rowCount + 1;
    // With less than two pages left the last full page is shown: for 35 rows and top row 21, 36 -
    // 21 = 15, so the top row becomes 26 and rows 26 to 35 are in sight.
    if (gridRows - c.TopRow < 2 * kPageRows)
        c.TopRow = c.TopRow <= kPageRows ? 1 : gridRows - kPageRows;
    else
        c.TopRow += kPageRows;
    c.TopRow = std::max(c.TopRow, 1);
    c.Row = std::max(c.Row, c.TopRow);
}

void PageUp(TafelCursor& c, int rowCount) {
    c.TopRow = c.TopRow <= kPageRows ? 1 : c.TopRow - kPageRows;
    // The cursor lands on the page's bottom row, or on its top row when the table ends before
    // that.
    c.Row = c.TopRow + kPageRows - 1 > rowCount ? c.TopRow : c.TopRow + kPageRows - 1;
}

}  // namespace

void SettleTafelCursor(TafelCursor& cursor, int row, int column, const TafelCursor& accepted) {
    // Left from DEL in row 1 arrives as row 0 and so ends in DIL of the same row.
    if (row == 0) row = 1;
    if (!Editable(column)) {
        row = accepted.Row;
        column = accepted.Column;
    }
    cursor.Row = row;
    cursor.Column = column;
    if (row < cursor.TopRow || row >= cursor.TopRow + kTafelVisibleRows)
        cursor.TopRow = std::max(row - (kTafelVisibleRows - 1), 1);
}

void MoveTafelCursor(TafelCursor& cursor, TafelKey key, int rowCount) {
    const TafelCursor accepted = cursor;
    const int last = std::max(rowCount, 1);
    int row = cursor.Row;
    int column = cursor.Column;
    switch (key) {
        case TafelKey::Enter:
        case TafelKey::Down:
            row = std::min(row + 1, last);
            break;
        case TafelKey::Up:
            row = std::max(row - 1, 1);
            break;
        case TafelKey::Tab:
        case TafelKey::Right:
            if (column == kDeleteColumn) {
                column = kEarliestLevelColumn;
            } else if (column == kEarliestLevelColumn) {
                column = kLatestLevelColumn;
            } else {
                column = kDeleteColumn;
                row = std::min(row + 1, last);
            }
            break;
        case TafelKey::Left:
            if (column == kLatestLevelColumn) {
                column = kEarliestLevelColumn;
            } else if (column == kEarliestLevelColumn) {
                column = kDeleteColumn;
            } else {
                column = kLatestLevelColumn;
                row -= 1;
            }
            break;
        case TafelKey::PageDown:
            PageDown(cursor, rowCount);
            // The local row was taken before the paging; kept, it would overwrite the new row and
            // could scroll the page back.
            row = cursor.Row;
            break;
        case TafelKey::PageUp:
            PageUp(cursor, rowCount);
            row = cursor.Row;
            break;
    }
    SettleTafelCursor(cursor, row, column, accepted);
}

char TafelCellEntry(int column, char typed) {
    const char c = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
    // A blank is an entry of its own, so "no change" needs the separate value 0.
    if (column == kDeleteColumn) return c == ' ' || c == 'X' ? c : 0;
    if (column != kEarliestLevelColumn && column != kLatestLevelColumn) return 0;
    if (c >= '0' && c <= '3') return InterestMark(c - '0');
    return c == ' ' || c == '.' || c == ':' || c == '*' ? c : 0;
}

}  // namespace jqv
