#pragma once
// The system's texts are bytes in the Windows Western code page (1252). Conversion to and from
// UTF-8 happens only at the edges (windows, the Qt layer, host file names).

#include <string>
#include <string_view>

namespace jqv {

std::string Cp1252ToUtf8(std::string_view text);
// Characters without a place in the code page become "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace jqv
