#pragma once
// The edit cursor of the surname table window: the keys that move it over the three editable
// columns (1 DEL, 4 AIL, 6 DIL), the scrolling they cause, and what a typed character enters.
// Rows count from 1; the grid shows ten rows from TopRow.

#include <cstdint>

namespace jqv {

inline constexpr int kDeleteColumn = 1;
inline constexpr int kEarliestLevelColumn = 4;
inline constexpr int kLatestLevelColumn = 6;
inline constexpr int kTafelVisibleRows = 10;

struct TafelCursor {
    int Row = 1;
    int Column = kDeleteColumn;
    int TopRow = 1;
    friend bool operator==(const TafelCursor&, const TafelCursor&) = default;
};

enum class TafelKey { Enter, Down, Up, Tab, Right, Left, PageUp, PageDown };

// Moves the cursor by a key over rowCount rows, then applies the cell rules (SettleTafelCursor).
void MoveTafelCursor(TafelCursor& cursor, TafelKey key, int rowCount);

// The cell rules after a move to (row, column): a row of 0 becomes 1, a column that cannot be
// edited goes back to the accepted one, and a row out of sight scrolls so that the top row is
// the row minus 9 (at least 1).
void SettleTafelCursor(TafelCursor& cursor, int row, int column, const TafelCursor& accepted);

// What typing a character into a column enters: the character upper-cased when the column takes
// it ("X" or a blank in DEL; a blank, ".", ":" or "*" in AIL and DIL, where the digits 0 to 3
// enter the mark of that level); 0 when it changes nothing.
char TafelCellEntry(int column, char typed);

}  // namespace jqv
