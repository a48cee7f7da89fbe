/*
 * Converts page sizes between stored hundredths of an inch and the text of a size box, and symbol
 * codes to and from two hexadecimal digits. For display a size goes through HundredthsToUnit and
 * then FormatSizeNumber; on the way back SizeTextToHundredths checks the text and hands the number
 * to UnitToHundredths. Both directions round down, so a size shown in a metric unit and read back
 * can come out one hundredth smaller. The functions share no state.
 */
#include "reportkit/PrinterSetupUnits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Text.h"

namespace jqv {

namespace {

// Keeps a product such as 0.29 x 100 from falling just below the whole number it stands for.
constexpr double kRoundingSlack = 1e-7;
// 327 inches are 32700 hundredths, which still fits a 16-bit integer (at most 32767).
constexpr double kLargestInches = 327;

double UnitFactor(SizeUnit unit) {
    switch (unit) {
        case SizeUnit::Centimetres:
            return 2.54;
        case SizeUnit::Millimetres:
            return 25.4;
        case SizeUnit::Inches:
            break;
    }
    return 1;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

const char* SizeUnitLabel(SizeUnit unit) {
    switch (unit) {
        case SizeUnit::Centimetres:
            return "cm";
        case SizeUnit::Millimetres:
            return "mm";
        case SizeUnit::Inches:
            break;
    }
    return "in";
}

double HundredthsToUnit(std::int16_t value, SizeUnit unit) {
    return std::floor(value * UnitFactor(unit) + kRoundingSlack) / 100;
}

// Caps only the upper end; SizeTextToHundredths has already refused negative numbers. 1.9 cm gives
// 0.748 inches and so 74 hundredths, although 75 is shown as 1.9 cm.
std::int16_t UnitToHundredths(double number, SizeUnit unit) {
    const double inches = std::min(number / UnitFactor(unit), kLargestInches);
    return static_cast<std::int16_t>(std::floor(inches * 100 + kRoundingSlack));
}

std::string FormatSizeNumber(double number) {
    // Locale-free, so that a decimal comma of the desktop never enters the boxes.
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, 2);
    // A number too long for the buffer leaves the text empty and so shows as "0".
    std::string out(text, result.ec == std::errc() ? result.ptr : text);
    if (out.empty()) return "0";
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    // A tiny negative number is written as "-0.00", which the trimming leaves as "-0".
    return out == "-0" ? "0" : out;
}

std::optional<std::int16_t> SizeTextToHundredths(std::string_view text, SizeUnit unit) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return std::nullopt;
    // A leading point (".75") is a number too; from_chars wants a digit first.
    const std::string digits = trimmed.front() == '.' ? "0" + trimmed : trimmed;
    double number = 0;
    const char* last = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), last, number, std::chars_format::fixed);
    // The whole text must be used up, so "8.5x" is refused; from_chars also accepts "inf" and
    // "nan", hence the test for a finite number.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(number) || number < 0)
        return std::nullopt;
    return UnitToHundredths(number, unit);
}

std::string CodeToHexPair(int code) {
    const char* digits = "0123456789ABCDEF";
    // The mask keeps both digit indexes within 0 to 15, for a negative code too: -1 gives "FF".
    const int byte = code & 0xFF;
    return {digits[byte / 16], digits[byte % 16]};
}

int HexPairToCode(std::string_view text) {
    if (text.size() != 2) return 0;
    return 16 * HexDigitValue(text[0]) + HexDigitValue(text[1]);
}

}  // namespace jqv
