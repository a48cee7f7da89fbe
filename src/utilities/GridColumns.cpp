/*
 * Turns texts into numbered grid rows by cutting them at fixed character positions. Column and
 * WideColumn describe the columns, ListGrid adds a numbering column and centres the headings, and
 * NumberedGrid builds the rows from both. The character counts must follow the layout of the
 * texts, since nothing in a text marks where a cell begins.
 */
#include "utilities/GridColumns.h"

#include <algorithm>

#include "platform/Text.h"

namespace jqv {

namespace {

// The consecutive pieces of a text for the columns.
std::vector<std::string> CutIntoColumns(std::string_view text,
                                        const std::vector<GridColumn>& columns) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    std::size_t position = 0;
    for (const GridColumn& column : columns) {
        // The position can pass the end of a short text, and substr throws there, so it is
        // clamped. With counts 4 and 3 the text "AB" gives "AB" and then an empty cell.
        const std::string_view rest = text.substr(std::min(position, text.size()));
        if (column.Characters == kNoText) {
            cells.emplace_back();
        } else if (column.Characters == kRestOfText) {
            cells.push_back(RTrim(rest));
            // Columns after this one find nothing left and get empty cells.
            position = text.size();
        } else {
            const std::size_t n = static_cast<std::size_t>(column.Characters);
            cells.push_back(RTrim(rest.substr(0, n)));
            position += n;
        }
    }
    return cells;
}

}  // namespace

GridColumn Column(std::string heading, int characters, int width, CellAlignment align) {
    return {std::move(heading), characters, width, false, align, align};
}

GridColumn WideColumn(std::string heading, int characters, int width, CellAlignment align) {
    return {std::move(heading), characters, width, true, align, align};
}

int ColumnWidth(const GridColumn& column, int gridWidth) {
    // A Width of 2600 taken from a grid 2000 wide would be -600 and gives 0.
    return std::max(0, column.FromGridWidth ? gridWidth - column.Width : column.Width);
}

GridContent NumberedGrid(GridColumn numberColumn, const std::vector<GridColumn>& columns,
                         const std::vector<std::string>& texts) {
    GridContent grid;
    grid.Columns.reserve(columns.size() + 1);
    grid.Columns.push_back(std::move(numberColumn));
    grid.Columns.insert(grid.Columns.end(), columns.begin(), columns.end());
    grid.Rows.reserve(texts.size());
    for (std::size_t r = 0; r < texts.size(); ++r) {
        // The number cell is made here, from 1 on, so the number column's Characters is not used.
        std::vector<std::string> row{Decimal(static_cast<std::int64_t>(r + 1))};
        std::vector<std::string> cells = CutIntoColumns(texts[r], columns);
        row.insert(row.end(), cells.begin(), cells.end());
        grid.Rows.push_back(std::move(row));
    }
    return grid;
}

GridContent ListGrid(int numberWidth, std::vector<GridColumn> columns,
                     const std::vector<std::string>& lines) {
    GridColumn number = Column("", kNoText, numberWidth, CellAlignment::Right);
    for (GridColumn& column : columns)
        column.HeadingAlign = CellAlignment::Centre;
    return NumberedGrid(std::move(number), columns, lines);
}

}  // namespace jqv
