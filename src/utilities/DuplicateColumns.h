#pragma once
// The columns of the duplicate listing: a count column, then one column per key field of the
// index in key order, laid out on the print width with the column labels of the report, their
// heading line among the listing's titles, and the line of each reported group.

#include <cstdint>
#include <string>
#include <vector>

#include "utilities/DuplicateKeys.h"

namespace jqv {

struct DuplicateColumn {
    std::size_t Slot = 0;       // 1 the counts, 2 to 9 the key types 1 to 8
    std::int32_t Position = 0;  // from 1; 0 not placed
    std::int32_t Gap = 0;
};

struct DuplicateLayout {
    std::vector<DuplicateColumn> Columns;
};

// Fills the label slots 1 to 9 (ReportLabelWidth, ReportLabelText with the H variants) and the
// column positions, asking XXXXM009 when the listing needs more than the print width; sets the
// print width and LineBuffer. LastStatus 0 when the user declines the wider listing, else -1.
void LayoutDuplicateColumns(const std::vector<DuplicateKeyField>& fields, DuplicateLayout& layout);

// Appends the column-heading line to HeadingLines as a title line of selector "1".
void AddDuplicateHeadingLine(const DuplicateLayout& layout);

// The line of a reported group in LineBuffer: the counts (a + b when the search compares with
// the whole file, else "a,b"), then each key field's value of the group.
void FillDuplicateLine(const DuplicateLayout& layout, const std::vector<std::string>& values,
                       std::int32_t a, std::int32_t b, bool wholeFile);

}  // namespace jqv
