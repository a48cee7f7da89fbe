#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/RunTimeError.h"

namespace jqv {

namespace {

// The text cut or blank-padded to the n characters at out.
void PutFitted(char* out, std::string_view text, std::size_t n) {
    const std::size_t taken = std::min(text.size(), n);
    if (taken > 0) std::memcpy(out, text.data(), taken);
    if (n > taken) std::memset(out + taken, ' ', n - taken);
}

// A field resized to the width it is given, apart from the path of fields that have it.
[[gnu::noinline]] void ResizeField(std::string& to, std::size_t n) {
    to.resize(n);
}

}  // namespace

std::string Fit(std::string_view text, std::size_t n) {
    std::string out(n, ' ');
    const std::size_t taken = std::min(text.size(), n);
    if (taken > 0) std::memcpy(out.data(), text.data(), taken);
    return out;
}

void FitInto(std::string& to, std::string_view text, std::size_t n) {
    // Most fields are written over again in the width they have: the resize is kept out of
    // their way.
    if (to.size() != n) [[unlikely]]
        ResizeField(to, n);
    PutFitted(to.data(), text, n);
}

void AppendFitted(std::string& to, std::string_view text, std::size_t n) {
    const std::size_t at = to.size();
    to.resize(at + n);
    PutFitted(to.data() + at, text, n);
}

std::string_view RTrimView(std::string_view text) {
    // Report lines and fixed-width fields end in long runs of blanks: passed 64 and sixteen at a
    // time, a text shorter than sixteen eight at a time. In a word of eight characters read
    // little-endian, the last one that is not a blank holds the highest bit that differs from a
    // word of blanks.
    std::size_t end = text.size();
    // A text trimmed before, as many are when they are handed on, is passed at once.
    if (end == 0 || text[end - 1] != ' ') return text;
#if defined(__SSE2__)
    const __m128i blanks = _mm_set1_epi8(' ');
    // One bit for each of the sixteen characters that is not a blank, of a comparison with blanks.
    const auto others = [](__m128i same) {
        return ~static_cast<unsigned>(_mm_movemask_epi8(same)) & 0xFFFFu;
    };
    const auto compared = [blanks](const char* at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), blanks);
    };
    // Blank runs of a whole line's width are passed 64 characters at a time, with one test for
    // all four chunks; in the block that holds the text, the four comparisons give its end.
    constexpr std::size_t kChunk = sizeof(__m128i);
    constexpr std::size_t kBlock = 4 * kChunk;
    while (end >= kBlock) {
        const char* at = text.data() + end - kBlock;
        const __m128i c0 = compared(at);
        const __m128i c1 = compared(at + kChunk);
        const __m128i c2 = compared(at + 2 * kChunk);
        const __m128i c3 = compared(at + 3 * kChunk);
        const __m128i all = _mm_and_si128(_mm_and_si128(c0, c1), _mm_and_si128(c2, c3));
        if (_mm_movemask_epi8(all) != 0xFFFF) {
            const std::uint64_t block =
                std::uint64_t{others(c0)} | std::uint64_t{others(c1)} << 16 |
                std::uint64_t{others(c2)} << 32 | std::uint64_t{others(c3)} << 48;
            return text.substr(0, end - kBlock + static_cast<std::size_t>(std::bit_width(block)));
        }
        end -= kBlock;
    }
    while (end >= kChunk) {
        const unsigned chunk = others(compared(text.data() + end - kChunk));
        if (chunk != 0)
            return text.substr(0, end - kChunk + static_cast<std::size_t>(std::bit_width(chunk)));
        end -= kChunk;
    }
    // Fewer than sixteen are left of a longer text: its first sixteen, blank from end on, hold
    // the last character that is not a blank.
    if (text.size() >= kChunk)
        return text.substr(0,
                           static_cast<std::size_t>(std::bit_width(others(compared(text.data())))));
#endif
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    if constexpr (std::endian::native == std::endian::little) {
        while (end >= sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + end - sizeof word, sizeof word);
            const std::uint64_t differs = word ^ kBlanks;
            if (differs != 0) {
                const auto kept = static_cast<std::size_t>(std::bit_width(differs) + 7) / 8;
                return text.substr(0, end - sizeof word + kept);
            }
            end -= sizeof word;
        }
    }
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}

std::size_t FindBlanks(std::string_view text, std::size_t from, std::size_t n) {
    if (from > text.size()) return std::string_view::npos;
    if (n == 0) return from;
    std::size_t at = from;
#if defined(__SSE2__)
    // Composed lines are searched for the gap after each item: sixteen characters at a time, the
    // steps overlapping by n - 1 so that no run is split between two of them.
    constexpr std::size_t kChunk = sizeof(__m128i);
    if (n <= kChunk) {
        const __m128i blanks = _mm_set1_epi8(' ');
        while (at + kChunk <= text.size()) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const auto blank =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, blanks)));
            // One bit for each position where n blanks begin within the sixteen.
            unsigned starts = blank;
            for (std::size_t k = 1; k < n; ++k)
                starts &= blank >> k;
            if (starts != 0) return at + static_cast<std::size_t>(std::countr_zero(starts));
            at += kChunk - (n - 1);
        }
    }
#endif
    // Every run that begins before at has been looked at.
    std::size_t run = 0;
    for (; at < text.size(); ++at) {
        run = text[at] == ' ' ? run + 1 : 0;
        if (run == n) return at + 1 - n;
    }
    return std::string_view::npos;
}

std::string RTrim(std::string_view text) {
    return std::string(RTrimView(text));
}

std::string_view LTrimView(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    return text.substr(start);
}

std::string LTrim(std::string_view text) {
    return std::string(LTrimView(text));
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string_view TrimView(std::string_view text) {
    return LTrimView(RTrimView(text));
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

std::int64_t Val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 10;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

namespace {

std::int64_t ParseWholeNumber(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    if (t.empty()) return 0;  // an empty item reads as 0
    std::size_t i = 0;
    if (t[0] == '-' || t[0] == '+') i = 1;
    if (i == t.size()) throw RunTimeError(err::kTypeMismatch);
    for (std::size_t j = i; j < t.size(); ++j) {
        if (t[j] < '0' || t[j] > '9') throw RunTimeError(err::kTypeMismatch);
    }
    if (t.size() - i > 12) throw RunTimeError(err::kOverflow);
    return Val(t);
}

}  // namespace

std::int16_t ParseInt16(std::string_view text) {
    const std::int64_t v = ParseWholeNumber(text);
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        throw RunTimeError(err::kOverflow);
    return static_cast<std::int16_t>(v);
}

std::int32_t ParseInt32(std::string_view text) {
    const std::int64_t v = ParseWholeNumber(text);
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        throw RunTimeError(err::kOverflow);
    return static_cast<std::int32_t>(v);
}

namespace {

// Reports format numbers on nearly every line: the digits are laid out in a buffer and the text
// made from it in one step, without filling it first.
constexpr std::size_t kMostDecimalChars = 20;  // "-9223372036854775808"
using DecimalRoom = std::array<char, kMostDecimalChars>;

std::string_view DecimalIn(DecimalRoom& room, std::int64_t value) {
    const std::to_chars_result end = std::to_chars(room.data(), room.data() + room.size(), value);
    return {room.data(), static_cast<std::size_t>(end.ptr - room.data())};
}

}  // namespace

std::string Decimal(std::int64_t value) {
    DecimalRoom room;
    return std::string(DecimalIn(room, value));
}

void AssignDecimal(std::string& to, std::int64_t value) {
    DecimalRoom room;
    to.assign(DecimalIn(room, value));
}

}  // namespace jqv
