#pragma once
// What the system table viewer shows: one list line per system table, and the entries of one
// table cut into the columns laid out for it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/GridColumns.h"

namespace jqv {

// Loads every system table and gives the list line of each, in table order: the name (1-8), the
// low seven flag bits (9-11), "+" when the table changed (12), the entry count (13-15) and the
// description of its entry in the table TABLES (16 on), right-trimmed. A table that is not
// loaded shows 0 flags and 0 entries.
std::vector<std::string> BuildTableList();
// The list line of system table i (1-based), from what is loaded.
std::string TableListLine(std::int16_t table);

// Whether system table i is loaded, so that it can be shown.
bool TableCanBeShown(std::int16_t table);

// The list grid: the list lines cut into name, flags, size and description.
GridContent TableListGrid(const std::vector<std::string>& lines);

// The columns laid out for a table name (right-trimmed, compared exactly); one "   TABLE DATA"
// column for the names without a layout.
std::vector<GridColumn> TableColumns(std::string_view tableName);

// The grid of one loaded table: its entries in list order, cut into the table's columns.
GridContent TableGrid(std::int16_t table);

}  // namespace jqv
