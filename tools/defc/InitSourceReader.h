#pragma once
// Reading data/init.txt: sections introduced by a line [NAME], each followed by its lines.

#include <string>
#include <string_view>
#include <vector>

#include "defc/SourceLines.h"

namespace jqv::defc {

struct InitSourceSection {
    std::string Name;
    int Line = 0;  // the line of its [NAME]
    std::vector<SourceLine> Lines;
};

// The name in a section line "[NAME]" (trailing white space allowed), empty for other lines.
std::string SectionHeaderName(std::string_view text);

// The sections in file order. Throws DefcError (naming fileName and the line) for a line before
// the first section, a bad or repeated section name.
std::vector<InitSourceSection> ReadInitSource(std::string_view bytes, const std::string& fileName);

}  // namespace jqv::defc
