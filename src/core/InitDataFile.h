#pragma once
// The init data file JQVWINIT.DAT: a directory of named sections read once at start-up, then
// every section found by name and read item by item from channel #5.

#include <string_view>

namespace jqv {

constexpr int kInitChannel = 5;
constexpr std::string_view kInitDataFileName = "JQVWINIT.DAT";

// "INIT" reads the directory; any other name positions channel #5 at that section's first item
// and leaves the file open. Result in LastStatus (-1 success, 0 failure).
void OpenInitSection(std::string_view name);

}  // namespace jqv
