#include "core/NumberTexts.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/Text.h"

namespace jqv {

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
    std::string padded(static_cast<std::size_t>(width), fill);
    std::copy(text.begin(), text.end(), padded.end() - static_cast<std::ptrdiff_t>(text.size()));
    return padded;
}

namespace {

// The decimal digits of a stored value read as a record number (at most 65534).
class RecordDigits {
public:
    explicit RecordDigits(std::int16_t value) {
        auto n = static_cast<std::uint32_t>(RecordNumberOf(value));
        do {
            digits_[kMostDigits - ++count_] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
    }
    std::string_view Text() const { return {digits_.data() + (kMostDigits - count_), count_}; }

private:
    static constexpr std::size_t kMostDigits = 5;  // 65534
    std::array<char, kMostDigits> digits_{};
    std::size_t count_ = 0;
};

// The digits right-aligned in field after fill characters, or their first ones when they are
// longer. A number that fits is written digit by digit from the field's end (the fields are a
// few characters wide, too short to be worth a copy).
void PutFitted(std::span<char> field, std::int16_t value, char fill) {
    auto n = static_cast<std::uint32_t>(RecordNumberOf(value));
    std::size_t at = field.size();
    while (at > 0) {
        field[--at] = static_cast<char>('0' + n % 10);
        if (n < 10) {
            while (at > 0)
                field[--at] = fill;
            return;
        }
        n /= 10;
    }
    const RecordDigits number(value);
    const std::string_view digits = number.Text();
    std::copy_n(digits.data(), field.size(), field.data());
}

}  // namespace

std::string FormatUnsignedRightAligned(std::int16_t value, std::int16_t width) {
    return PadLeft(RecordDigits(value).Text(), width, ' ');
}

void AssignUnsignedRightAligned(std::string& text, std::int16_t value, std::int16_t width) {
    const RecordDigits number(value);
    const std::string_view digits = number.Text();
    const std::size_t size =
        std::max(digits.size(), static_cast<std::size_t>(std::max<std::int16_t>(width, 0)));
    // Written over the text in the room it has: an id column is filled for every line.
    text.resize(size);
    const std::size_t blanks = size - digits.size();
    std::fill_n(text.begin(), blanks, ' ');
    std::copy(digits.begin(), digits.end(), text.begin() + static_cast<std::ptrdiff_t>(blanks));
}

std::string FormatUnsignedZeroPadded(std::int16_t value, std::int16_t width) {
    return PadLeft(RecordDigits(value).Text(), width, '0');
}

void PutUnsignedRightAligned(std::span<char> field, std::int16_t value) {
    PutFitted(field, value, ' ');
}

void PutUnsignedZeroPadded(std::span<char> field, std::int16_t value) {
    PutFitted(field, value, '0');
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
