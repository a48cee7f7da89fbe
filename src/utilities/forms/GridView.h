#pragma once
// Shows the grids of the utilities in a QTableWidget: the headings in the header row, the cells
// below, the widths in twips and the alignments of the columns. The cells cannot be edited.

#include <string>

class QTableWidget;

namespace jqv {

struct GridContent;

// Sets up a grid control once: no editing, no row header, rows of a height in twips.
void PrepareGrid(QTableWidget& grid, int rowHeightTwips);

// Fills the grid. The columns' widths are reckoned from the grid's width; a column as wide as the
// grid less the others gives up the room of the grid's frame and vertical scroll bar.
void ShowGrid(QTableWidget& grid, const GridContent& content);

// The text of a cell, empty when there is none.
std::string CellText(const QTableWidget& grid, int row, int column);

}  // namespace jqv
