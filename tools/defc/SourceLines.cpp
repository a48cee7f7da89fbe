/*
 * Cuts a byte buffer into numbered content lines, leaving the text of each line unchanged apart
 * from its line end.
 */
#include "defc/SourceLines.h"

namespace jqv::defc {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimTrailingWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

bool IsSkippedLine(std::string_view text) {
    if (!text.empty() && text.front() == '#') return true;
    for (char c : text) {
        if (!IsWhiteSpace(c)) return false;
    }
    return true;
}

std::vector<SourceLine> ReadSourceLines(std::string_view bytes) {
    std::vector<SourceLine> lines;
    int number = 0;
    while (!bytes.empty()) {
        // Counted before the skip test, so in "#a", "", "B" the line B keeps its file number 3.
        ++number;
        const std::size_t end = bytes.find('\n');
        std::string_view text = bytes.substr(0, end);
        // A last line without LF is still taken, and a final LF adds no empty line.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (!IsSkippedLine(text)) lines.push_back({number, std::string(text)});
    }
    return lines;
}

}  // namespace jqv::defc
