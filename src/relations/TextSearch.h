#pragma once
// Matching a rule pattern against a text of a person. The pattern may start with these prefixes,
// each optional and only in this order:
//   "#"   negates the result;
//   "^"   also tries the pattern with its first letter in lower case;
//   "^"   (a second one) compares a Soundex code without its trailing zeros;
//   "="   the whole text must equal the pattern ("=" alone matches an empty text).
// Then "~NAME" matches a word whose Soundex code is that of NAME; any other pattern matches
// where it occurs in the text, case counting.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

inline constexpr std::size_t kSearchBufferWidth = 41;

// The two blank-padded buffers of a search: the caller puts the right-trimmed pattern and text
// into them, left-aligned. A Soundex match overwrites PatternBuffer.
struct SearchBuffers {
    std::string PatternBuffer = std::string(kSearchBufferWidth, ' ');
    std::string TextBuffer = std::string(kSearchBufferWidth, ' ');
};

// Matches PatternBuffer against TextBuffer: LastStatus -1 and true on a match, else 0 and false.
bool TEXTSearch(SearchBuffers& buffers);

// Fills the buffers with the pattern and the text (right-trimmed, cut to the buffer width) and
// runs TEXTSearch.
bool MatchPattern(SearchBuffers& buffers, std::string_view pattern, std::string_view text);

}  // namespace jqv
