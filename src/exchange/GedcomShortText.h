#pragma once
// A short value of a GEDCOM line made in place, without an allocation: a cross-reference, a
// number, a date or a time.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace jqv {

class GedcomShortText {
public:
    // More than the longest such value: a date period of two dates with their words.
    static constexpr std::size_t kRoom = 48;

    GedcomShortText() = default;
    explicit GedcomShortText(std::string_view text) { Append(text); }

    // Each appends what fits of its text.
    GedcomShortText& Append(std::string_view text) {
        const std::size_t count = std::min(text.size(), kRoom - size_);
        std::copy_n(text.data(), count, bytes_.data() + size_);
        size_ += count;
        return *this;
    }
    GedcomShortText& Append(char c) {
        if (size_ < kRoom) bytes_[size_++] = c;
        return *this;
    }
    GedcomShortText& AppendNumber(std::int64_t number) {
        // A number of up to four digits (a day, a year, most record numbers) is laid out as the
        // two digit pairs of one word, shifted past its leading zeros.
        constexpr std::int64_t kFourDigits = 10000;
        constexpr std::size_t kWord = sizeof(std::uint32_t);
        static_assert(std::endian::native == std::endian::little,
                      "the word is stored little-endian");
        if (number >= 0 && number < kFourDigits && kRoom - size_ >= kWord) {
            const auto v = static_cast<std::uint32_t>(number);
            const std::size_t count = v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4;
            const std::uint32_t digits = kDigitPairs[v / 100] | std::uint32_t{kDigitPairs[v % 100]}
                                                                    << 16;
            const std::uint32_t shown = digits >> (8 * (kWord - count));
            std::memcpy(bytes_.data() + size_, &shown, kWord);
            size_ += count;
            return *this;
        }
        return AppendLongNumber(number);
    }

    bool Empty() const { return size_ == 0; }
    std::string_view View() const { return {bytes_.data(), size_}; }
    operator std::string_view() const { return View(); }

private:
    // AppendNumber for a number of five digits or more, or a negative one, made apart from the
    // short ones, which are laid out where they are asked for.
    [[gnu::noinline]] GedcomShortText& AppendLongNumber(std::int64_t number) {
        // Nearly every such number fits whole and is laid out two digits at a time.
        const std::to_chars_result whole =
            std::to_chars(bytes_.data() + size_, bytes_.data() + kRoom, number);
        if (whole.ec == std::errc()) {
            size_ = static_cast<std::size_t>(whole.ptr - bytes_.data());
            return *this;
        }
        if (number < 0) Append('-');
        std::uint64_t rest = number < 0 ? 0 - static_cast<std::uint64_t>(number)
                                        : static_cast<std::uint64_t>(number);
        char digits[20];
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        // The digits were made from the last; they go in from the first, as many as fit.
        const std::size_t fit = std::min(count, kRoom - size_);
        for (std::size_t k = 0; k < fit; ++k)
            bytes_[size_ + k] = digits[count - 1 - k];
        size_ += fit;
        return *this;
    }

    // The two digits of 0 to 99 as the bytes of a little-endian word: the tens first.
    static constexpr std::array<std::uint16_t, 100> kDigitPairs = [] {
        std::array<std::uint16_t, 100> pairs{};
        for (unsigned n = 0; n < pairs.size(); ++n)
            pairs[n] = static_cast<std::uint16_t>(('0' + n / 10) | ('0' + n % 10) << 8);
        return pairs;
    }();

    std::array<char, kRoom> bytes_;
    std::size_t size_ = 0;
};

}  // namespace jqv
