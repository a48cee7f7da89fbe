#include "support/GedcomStamp.h"

#include <string_view>

namespace jqv::testing {

std::string WithoutDateAndFile(const std::string& bytes) {
    std::string kept;
    bool inHeader = true;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + at, end - at);
        if (line.ends_with('\r')) line.remove_suffix(1);
        at = end + 1;
        if (line.starts_with("0 ") && line != "0 HEAD") inHeader = false;
        if (inHeader && (line.starts_with("1 DATE ") || line.starts_with("1 FILE "))) continue;
        kept.append(line);
        kept += "\r\n";
    }
    return kept;
}

}  // namespace jqv::testing
