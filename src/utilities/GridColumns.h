#pragma once
// The grids of the customization viewers: columns with a heading, a width and an alignment, each
// taking a number of characters of the texts shown, and the rows cut from those texts.

#include <string>
#include <string_view>
#include <vector>

namespace jqv {

enum class CellAlignment { Left, Centre, Right };

// What a column takes of a text: a number of characters, the rest of it, or nothing.
inline constexpr int kRestOfText = -1;
inline constexpr int kNoText = 0;

struct GridColumn {
    std::string Heading;  // leading blanks are part of the heading
    int Characters = kRestOfText;
    int Width = 0;  // twips; with FromGridWidth the grid's width less this
    bool FromGridWidth = false;
    CellAlignment Align = CellAlignment::Left;
    CellAlignment HeadingAlign = CellAlignment::Left;
};

// A grid: its columns, column 0 numbering the rows, and the cells of each row.
struct GridContent {
    std::vector<GridColumn> Columns;
    std::vector<std::vector<std::string>> Rows;
};

// A column of a number of characters (or kRestOfText, kNoText) whose heading is aligned as its
// cells are.
GridColumn Column(std::string heading, int characters, int width, CellAlignment align);
// The same, as wide as the grid less width.
GridColumn WideColumn(std::string heading, int characters, int width, CellAlignment align);

// The width of a column in a grid of a width, in twips (never below 0).
int ColumnWidth(const GridColumn& column, int gridWidth);

// A grid whose column 0 numbers the rows and whose further columns take the consecutive pieces
// of each text, without trailing blanks.
GridContent NumberedGrid(GridColumn numberColumn, const std::vector<GridColumn>& columns,
                         const std::vector<std::string>& texts);

// The grid of a viewer's list: column 0 (numberWidth twips) numbers the rows, right-aligned; every
// heading is centred.
GridContent ListGrid(int numberWidth, std::vector<GridColumn> columns,
                     const std::vector<std::string>& lines);

}  // namespace jqv
