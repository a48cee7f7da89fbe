#pragma once
// Where the help pages are: local pages in the run-time folder, and web addresses that the
// per-user settings configure (section "Help"). Only http and https addresses are taken from the
// settings, so a setting cannot make the program open anything else.

#include <string>
#include <string_view>

namespace jqv {

inline constexpr std::string_view kHelpSection = "Help";

// The http(s) address under key in section "Help", or empty.
std::string ConfiguredWebAddress(std::string_view key);

// The DOS path of a help page given relative to the run-time folder.
std::string LocalHelpPage(std::string_view relativePath);

}  // namespace jqv
