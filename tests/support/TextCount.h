#pragma once
// How often a word stands in a printed text, for tests that check one item of a report.

#include <cstddef>
#include <string>
#include <string_view>

namespace jqv::testing {

inline std::size_t Occurrences(std::string_view text, std::string_view word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1))
        ++n;
    return n;
}

}  // namespace jqv::testing
