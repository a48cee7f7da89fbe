#pragma once
// Small texts the text reports compose their lines from: the link mark of a parent link, the
// indentation cells of a descendant, the pointer to an earlier appearance, the RELID path, a
// marriage's years, and the search for the next run of blanks in a composed text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// The mark of a link's flags (bit 0 not natural, bit 1 uncertain): blank, "*", "?", or "I" for
// both.
char LinkMark(std::int32_t flags);

// The 1-based column of the first run of n blanks at or after the 1-based column from, 0 when
// there is none (as the text's end is reached).
std::int64_t FindBlankRun(std::string_view text, std::int64_t from, std::size_t n);

// The three-character cells of a descendant's path by level 1 to the depth: levels above the
// person's own show " . ", the person's own level its child number in two characters and the
// link mark. pathCodes holds by level the child number + 256 x the link's flags; a zero entry
// ends the path. On a spouse line (personLine false) the cells stay blank.
std::string IndentationCells(std::span<const std::int16_t> pathCodes, std::int32_t depth,
                             bool personLine);

// The same cells put into the line from the 1-based column on, without a text made for them
// (columns past the line's end are not written); gives how many columns the cells take.
std::int64_t PutIndentationCells(std::string& line, std::int64_t column,
                                 std::span<const std::int16_t> pathCodes, std::int32_t depth,
                                 bool personLine);

// The cells of the descendant-path column: each level's child number in two characters and its
// link mark, to the depth or the first zero entry.
std::string PathColumnCells(std::span<const std::int16_t> pathCodes, std::int32_t depth);
// The same cells put into the line from the 1-based column on, at most width characters of them
// and none past the line's end; nothing for no width or a column before the first.
void PutPathColumnCells(std::string& line, std::int64_t column,
                        std::span<const std::int16_t> pathCodes, std::int32_t depth,
                        std::int64_t width);

// The descendant-path column's cells kept from line to line: the lines of a walk share the
// levels above their own with the line before, so only the levels from the first that changed
// are made again. Put places them as PutPathColumnCells does.
class PathColumnCellsMemo {
public:
    std::string_view Cells(std::span<const std::int16_t> pathCodes, std::int32_t depth);
    void Put(std::string& line, std::int64_t column, std::span<const std::int16_t> pathCodes,
             std::int32_t depth, std::int64_t width);

private:
    // The codes the cells were made from, by level from 1, and the cells.
    std::vector<std::int16_t> codes_;
    std::string cells_;
};

// The pointer to a person's latest earlier appearance: ">" + page, a blank, and the line
// (">12 34"), each number whole however many pages the report has.
std::string AppearancePointer(std::int32_t page, std::int32_t line);
// The same assigned to text, which keeps its room.
void AssignAppearancePointer(std::string& text, std::int32_t page, std::int32_t line);

// The RELID path of child numbers by level 1 to the depth: "(2,1,3)"; empty for no level.
std::string RelIdPathText(std::span<const std::int16_t> childNumbers);
// The same appended to text, digit by digit.
void AppendRelIdPath(std::string& text, std::span<const std::int16_t> childNumbers);

// The text right-aligned in width characters, its leftmost characters cut when it is longer;
// empty for no width.
std::string RightAligned(std::string_view text, std::int64_t width);
// The same put into the line from the 1-based column on, none of it past the line's end, without
// a text made for it; nothing for no width or a column before the first.
void PutRightAligned(std::string& line, std::int64_t column, std::string_view text,
                     std::int64_t width);

// The years a marriage lasted as a two-line line shows them after its date: the years
// right-aligned in three, the mark of a span that ended at a death directly after them, a blank
// and the word in at most five ("  2* years").
std::string MarriageYearsCells(std::string_view years, char endMark, std::string_view word);
// The same written over the first characters of cells; gives how many it wrote.
inline constexpr std::size_t kMarriageYearsCellsLength = 10;
std::size_t PutMarriageYearsCells(std::span<char, kMarriageYearsCellsLength> cells,
                                  std::string_view years, char endMark, std::string_view word);

// A person's ID right-aligned in five characters, held to the 16-bit range.
std::string Id5(std::int32_t id);
// The same put into the line at the 1-based column, none of it past the line's end; with a
// mark, the mark directly after it. Nothing for a column before the first.
void PutId5(std::string& line, std::int64_t column, std::int32_t id);
void PutId5(std::string& line, std::int64_t column, std::int32_t id, char mark);

// The life years cell "yyyy-yyyy", each year above 0 right-aligned in four (a longer year whole,
// the cell growing with it), the death year " ???" when it is not known (9999).
std::string LifeYearsCell(std::int16_t birthYear, std::int16_t deathYear);
// The same written over the first characters of cells (two years of five digits at most, as
// the years are held to the 16-bit range); gives how many it wrote.
inline constexpr std::size_t kLifeYearsCellLength = 11;
std::size_t PutLifeYearsCell(std::span<char, kLifeYearsCellLength> cells, std::int16_t birthYear,
                             std::int16_t deathYear);

}  // namespace jqv
