#pragma once
// Texts of compiled files as the dump prints them.

#include <string>
#include <string_view>

namespace jqv::defc {

// Control bytes shown as \xNN; the code page's other bytes as they stand.
std::string Printable(std::string_view text);

}  // namespace jqv::defc
