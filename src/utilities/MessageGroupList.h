#pragma once
// What the message group viewer shows: one list line per entry of the system table GROUPS, and
// the stored messages of one loaded group in columns.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/GridColumns.h"

namespace jqv {

// Loads the table GROUPS and every message group and gives the list line of each GROUPS entry:
// the group code (1-4), the low seven bits of the group word (5-7), the changed mark "+" (8) and
// the message count (9-11), and the description (12 on), right-trimmed. A group that is not
// loaded shows "  0  0 ".
std::vector<std::string> BuildGroupList();

// The list grid: the list lines cut into code, flags, count and description.
GridContent GroupListGrid(const std::vector<std::string>& lines);

// The loaded group with this code that holds messages, 0 when there is none.
std::int16_t GroupToShow(std::string_view code);

// The stored messages of a loaded group in their order, cut into code, answer flag, default
// answer, alert digit and text.
GridContent MessageGrid(std::int16_t group);

}  // namespace jqv
