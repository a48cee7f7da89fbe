#pragma once
// Texts cut to the width of a fixed field (a chart's field, a date's year). A field cuts what
// does not fit, but a number cut short reads as another, whole number ("Town1" for Town129,
// "born 3" for 325, a 15-digit Ahnentafel number shown in 13 digits). So wherever a cut falls
// inside a number or a chart id, the last character kept becomes the cut mark: every chart and
// every fixed date form marks a cut number this way.

#include <cstddef>
#include <string>
#include <string_view>

namespace jqv {

inline constexpr char kCutMark = '~';

// The text cut to width characters (whole when it fits); when the cut splits a number, the
// last character kept is the cut mark. Trailing blanks are never a cut.
std::string CutToWidth(std::string_view text, std::size_t width);
// CutToWidth appended to out.
void AppendCutToWidth(std::string& out, std::string_view text, std::size_t width);

// True when keeping the first `kept` characters of text splits a number: digits, with "."
// or "-" between digits ("4-426829185266") and the exponent of the long form ("9.0E+15").
bool CutSplitsNumber(std::string_view text, std::size_t kept);

// A number alone (plain digits, or the long form with its exponent) in width characters:
// whole when it fits, else its leading digits and the cut mark, the exponent of a long form
// kept after the mark while there is room for a digit before it.
std::string FitNumber(std::string_view number, std::size_t width);

}  // namespace jqv
