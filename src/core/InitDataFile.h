#pragma once
// The init data file JQVWINIT.DAT: a directory of named sections read once at start-up, then
// every section found by name and read item by item from channel #5.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

constexpr int kInitChannel = 5;
constexpr std::string_view kInitDataFileName = "JQVWINIT.DAT";

// "INIT" reads the directory; any other name positions channel #5 at that section's first item
// and leaves the file open. Result in LastStatus (-1 success, 0 failure).
void OpenInitSection(std::string_view name);

// Reads a section that holds a count and that many codes, each the first four characters of its
// item, and hands them to take as codes[1] to codes[count] (codes[0] is empty). A damaged section
// (or a RunTimeError from take) shows the init data file's error box. Result in LastStatus; the
// init data file is closed.
void ReadInitCodeSection(std::string_view name,
                         const std::function<void(const std::vector<std::string>& codes)>& take);

}  // namespace jqv
