#pragma once
// The 16 x 16 table of a font's 256 characters that the viewer and the printer setup window
// show beside their font lists: row 0 holds the high hexadecimal digit of the code, column 0 the
// low digit, and the cell in row r, column c the character 16 x (c - 1) + (r - 1) as the font
// draws it.

#include <string_view>

class QTableWidget;
class QWidget;

namespace jqv {

// A hidden table of 17 x 17 cells of 200 twips, 3590 x 4100 twips, its top-left corner at
// (left, top) in pixels; a click on it hides it.
QTableWidget* NewCharacterTable(QWidget* parent, int left, int top);
// Fills the table with the characters of the font.
void FillCharacterTable(QTableWidget& table, std::string_view fontName);

}  // namespace jqv
