#pragma once
// Where the text put into a line that was blank ends: the line is blank from End on, so the page
// engine finds the line's end without searching its blank rest (WriteReportLineWithin).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace jqv {

struct LineExtent {
    std::size_t End = 0;

    // Text of at most length characters was put from the 1-based column on.
    void Note(std::int64_t column, std::size_t length) {
        const auto from = static_cast<std::size_t>(std::max<std::int64_t>(column, 1) - 1);
        End = std::max(End, from + length);
    }
    // The same for a text cut to width characters (none for a width of 0 or less).
    void Note(std::int64_t column, std::size_t length, std::int64_t width) {
        Note(column, std::min(length, static_cast<std::size_t>(std::max<std::int64_t>(width, 0))));
    }
    // PutText, noted.
    void Put(std::string& line, std::int64_t column, std::string_view text) {
        PutText(line, column, text);
        Note(column, text.size());
    }
};

}  // namespace jqv
