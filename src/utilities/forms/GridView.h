#pragma once
// Shows the grids of the utilities in a QTableWidget: the headings in the header row, the cells
// below, the widths in twips and the alignments of the columns. The cells cannot be edited.

#include <string>

class QTableWidget;

namespace jqv {

struct GridContent;

// Sets up a grid control once: no editing, no row header, rows of a height in twips.
void PrepareGrid(QTableWidget& grid, int rowHeightTwips);

// Fills the grid; widthTwips is the width the columns' widths are reckoned from.
void ShowGrid(QTableWidget& grid, const GridContent& content, int widthTwips);

// The text of a cell, empty when there is none.
std::string CellText(const QTableWidget& grid, int row, int column);

}  // namespace jqv
