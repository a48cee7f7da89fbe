#pragma once
// What one run of the vertical box chart works with beside the walker's tables: the options as
// read, the box width, the ten line symbols, the report words and the row counts.

#include <array>
#include <cstdint>
#include <string>

#include "charts/VerticalBoxChartState.h"

namespace jqv {

// The ten line symbols, 1-based: 1 horizontal, 2 right tee, 3 vertical, 4 top-left corner,
// 5 bottom-left corner, 6 cross, 7 top tee, 8 left tee, 9 top-right corner, 10 bottom-right.
using BoxSymbols = std::array<char, 11>;

struct VerticalBoxRun {
    bool Compact = false;
    int Width = 0;  // W, the text columns of a box
    bool Split = false;
    bool SurnameFirst = false;
    bool SurnameUpper = false;
    bool NoFrames = false;
    std::int16_t Dates = 0;  // 0, 1 or 4
    std::int16_t Combine = 1;
    bool Heading = false;
    bool Centred = true;
    bool Ids = false;
    bool Ahnentafel = false;
    bool RelationCodes = false;
    bool Places = false;
    bool AllFamilies = false;
    bool References = false;
    BoxSymbols Symbols{};
    std::string UnknownWord;
    std::string SameAsWord;
    std::int32_t Rows = 0;         // chart rows written in this pass
    std::int32_t LongestText = 0;  // of any line text
    std::int16_t PageLinesLeft = 0;
    std::int16_t DeepestLevel = 0;  // the deepest level the chart draws

    bool DatesOn() const { return Dates == 1 || Dates == 4; }
    int ColumnWidth() const { return Width + 5; }
};

// What a row of a level's box shows.
enum class BoxRowKind { Blank, Top, Name, Text, Separator, Bottom };

struct BoxRow {
    BoxRowKind Kind = BoxRowKind::Blank;
    std::string Text;  // the line text, up to 60 characters
};

inline constexpr std::size_t kLineTextLength = 60;

// The row the level's box shows now; moves the level's line state on past it (to 10 after the
// bottom). Reads the records it needs and records the box's person in the per-person tables
// and the report references.
BoxRow NextBoxRow(VerticalBoxRun& run, VerticalBoxChart& chart, std::int16_t level);

// The label slot's text (1 to 12), at most n characters.
std::string BoxLabel(int slot, std::size_t n);

}  // namespace jqv
