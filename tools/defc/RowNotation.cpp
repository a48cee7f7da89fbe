/*
 * Unwraps a table row from its source line, and wraps it again when the plain text would not read
 * back the same.
 */
#include "defc/RowNotation.h"

#include "defc/DefcError.h"
#include "defc/SourceLines.h"

namespace jqv::defc {

namespace {

constexpr char kWrap = '|';

bool NeedsWrapping(std::string_view row) {
    if (row.empty()) return true;
    const char first = row.front();
    return first == '#' || first == '@' || first == kWrap || IsWhiteSpace(first) ||
           IsWhiteSpace(row.back());
}

}  // namespace

std::string RowFromSource(std::string_view text) {
    const std::string line = TrimTrailingWhiteSpace(text);
    if (line.empty() || line.front() != kWrap) return line;
    // A lone bar would count as both opening and closing, so two characters are needed. Inner bars
    // are left alone: |a|b| gives a|b, and || gives the empty row.
    if (line.size() < 2 || line.back() != kWrap)
        throw SourceProblem("a row that starts with '|' must end with '|'");
    return line.substr(1, line.size() - 2);
}

std::string RowToSource(std::string_view row) {
    if (row.find('\n') != std::string_view::npos)
        throw SourceProblem("a row holding a line feed cannot be written as a source line");
    if (!NeedsWrapping(row)) return std::string(row);
    std::string line(1, kWrap);
    line += row;
    line += kWrap;
    return line;
}

}  // namespace jqv::defc
