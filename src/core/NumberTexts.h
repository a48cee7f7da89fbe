#pragma once
// Numbers as the texts that users read: decimal values, record numbers in fixed-width fields, and
// the two-character forms of a 16-bit number inside records written as text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace jqv {

// The record number that a stored 16-bit value stands for: values below 0 stand for
// value + 65535 (so -1 is 65534, the largest record number), 0 means none.
inline std::int32_t RecordNumberOf(std::int16_t stored) {
    return stored < 0 ? std::int32_t{stored} + 65535 : std::int32_t{stored};
}

// The value in decimal, "-" in front of a negative value, no blank in front of others.
std::string FormatLong(std::int32_t value);
std::string FormatInteger(std::int16_t value);
// The absolute value in decimal.
std::string FormatAbsInteger(std::int16_t value);

// The stored value read as a record number, in decimal, at the right end of width blanks (or
// zeros). A text longer than width is returned whole.
std::string FormatUnsignedRightAligned(std::int16_t value, std::int16_t width);
std::string FormatUnsignedZeroPadded(std::int16_t value, std::int16_t width);
// FormatUnsignedRightAligned assigned to text, which keeps its room.
void AssignUnsignedRightAligned(std::string& text, std::int16_t value, std::int16_t width);
// The same texts written into a field, as Fit would fit them to its width: a longer text keeps
// its first characters.
void PutUnsignedRightAligned(std::span<char> field, std::int16_t value);
void PutUnsignedZeroPadded(std::span<char> field, std::int16_t value);

// The stored value read as a record number n, as two characters: code n mod 256, then code
// n div 256. For record numbers only: it puts a negative value one off its two's complement.
std::string EncodeInt16Chars(std::int16_t value);
// The inverse: the first two characters as a record number n (missing characters count as 0),
// stored back as a signed 16-bit value.
std::int16_t DecodeInt16Chars(std::string_view text);

// A signed 16-bit value as two characters in two's complement: the low byte, then the high byte
// (report options and the other plain numbers of definition records).
std::string EncodeInt16Pair(std::int16_t value);
// The inverse; missing characters count as 0.
std::int16_t DecodeInt16Pair(std::string_view text);

// Text placed at the right end of width fill characters; a longer text is returned whole.
std::string PadLeft(std::string_view text, int width, char fill);

}  // namespace jqv
