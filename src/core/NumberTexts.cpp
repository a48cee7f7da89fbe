#include "core/NumberTexts.h"

#include <cstdlib>

#include "platform/Text.h"

namespace jqv {

std::int32_t RecordNumberOf(std::int16_t stored) {
    return stored < 0 ? std::int32_t{stored} + 65535 : std::int32_t{stored};
}

std::string FormatLong(std::int32_t value) {
    return Decimal(value);
}

std::string FormatInteger(std::int16_t value) {
    return Decimal(value);
}

std::string FormatAbsInteger(std::int16_t value) {
    return Decimal(std::abs(int{value}));
}

std::string PadLeft(std::string_view text, int width, char fill) {
    if (width < 0 || text.size() >= static_cast<std::size_t>(width)) return std::string(text);
    return std::string(static_cast<std::size_t>(width) - text.size(), fill) + std::string(text);
}

std::string FormatUnsignedRightAligned(std::int16_t value, std::int16_t width) {
    return PadLeft(Decimal(RecordNumberOf(value)), width, ' ');
}

std::string FormatUnsignedZeroPadded(std::int16_t value, std::int16_t width) {
    return PadLeft(Decimal(RecordNumberOf(value)), width, '0');
}

std::string EncodeInt16Chars(std::int16_t value) {
    const std::int32_t n = RecordNumberOf(value);
    return std::string{Chr(n % 256), Chr(n / 256)};
}

std::int16_t DecodeInt16Chars(std::string_view text) {
    const int lo = text.size() > 0 ? Asc(text[0]) : 0;
    const int hi = text.size() > 1 ? Asc(text[1]) : 0;
    const int n = lo | (hi << 8);
    return static_cast<std::int16_t>(n > 32767 ? n - 65535 : n);
}

std::string EncodeInt16Pair(std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    return std::string{Chr(u & 0xFF), Chr(u >> 8)};
}

std::int16_t DecodeInt16Pair(std::string_view text) {
    const int lo = text.size() > 0 ? Asc(text[0]) : 0;
    const int hi = text.size() > 1 ? Asc(text[1]) : 0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

}  // namespace jqv
