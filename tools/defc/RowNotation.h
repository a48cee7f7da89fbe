#pragma once
// How a table row stands in a table source file: as it is, with trailing white space removed, or
// wrapped in '|' characters to keep blanks at its ends, to start with '#', '@' or '|', or to be
// empty ("||").

#include <string>
#include <string_view>

namespace jqv::defc {

// The row a source line holds. Throws SourceProblem for a line that opens a '|' it does not close.
std::string RowFromSource(std::string_view text);

// The source line for a row, wrapped only when needed. Throws SourceProblem when no line can hold
// the row (it holds a line feed).
std::string RowToSource(std::string_view row);

}  // namespace jqv::defc
