#pragma once
// The words and numbers of a source line, as the printer and report source readers take them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jqv::defc {

// The first word of text, up to a blank; text keeps what follows that one blank.
std::string TakeWord(std::string_view& text);

// A word as a signed 16-bit number; SourceProblem when it is none.
std::int16_t SourceNumber(const std::string& word);

// Exactly count numbers separated by blanks (more blanks between them count as one); otherwise
// SourceProblem naming the keyword.
std::vector<std::int16_t> Numbers(std::string_view rest, std::size_t count,
                                  const std::string& keyword);

}  // namespace jqv::defc
