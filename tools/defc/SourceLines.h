#pragma once
// Splitting the readable sources into lines: LF or CR LF line ends, '#' comment lines and blank
// lines left out.

#include <string>
#include <string_view>
#include <vector>

namespace jqv::defc {

struct SourceLine {
    int Number = 0;    // 1-based line number in the file
    std::string Text;  // without its line end
};

// Blank, tab and the other ASCII white-space bytes.
bool IsWhiteSpace(char c);
std::string TrimTrailingWhiteSpace(std::string_view text);

// A comment line (starting with '#') or a blank line (white space only).
bool IsSkippedLine(std::string_view text);

// The lines that carry content, with their numbers.
std::vector<SourceLine> ReadSourceLines(std::string_view bytes);

}  // namespace jqv::defc
