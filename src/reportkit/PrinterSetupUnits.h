#pragma once
// The numbers of the printer setup window: page sizes in 1/100 inch shown in inches,
// centimetres or millimetres, and symbol codes as two hexadecimal digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jqv {

// The measurement units of the size boxes, by their list index.
enum class SizeUnit { Inches = 0, Centimetres = 1, Millimetres = 2 };

// The unit's label: "in", "cm" or "mm".
const char* SizeUnitLabel(SizeUnit unit);

// floor(value x f) / 100 with f = 1, 2.54 or 25.4 (75 hundredths give 1.9 cm).
double HundredthsToUnit(std::int16_t value, SizeUnit unit);
// floor(min(number / f, 327) x 100): a size is at most 327 inches.
std::int16_t UnitToHundredths(double number, SizeUnit unit);
// A number with at most two decimals and no trailing zeros ("1.9", "8.5", "11", "0.75").
std::string FormatSizeNumber(double number);
// The size a box's text gives in hundredths; none when the text is not a number or is negative,
// so that the field keeps its value.
std::optional<std::int16_t> SizeTextToHundredths(std::string_view text, SizeUnit unit);

// The two upper-case hexadecimal digits of a code, high digit first (218 gives "DA").
std::string CodeToHexPair(int code);
// 16 x the first digit + the second for a text of exactly two characters ("0" to "9", "A" to
// "F"; any other character counts 0); 0 for a text of another length.
int HexPairToCode(std::string_view text);

}  // namespace jqv
