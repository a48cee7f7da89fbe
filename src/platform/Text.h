#pragma once
// Helpers for the system's 8-bit texts: fixed widths, trimming, case and numeric values.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace jqv {

// Cuts text to n characters or pads it with blanks to n characters.
std::string Fit(std::string_view text, std::size_t n);
// The same written over to, in the room it already has; text may not lie within to.
void FitInto(std::string& to, std::string_view text, std::size_t n);
// Appends text cut or blank-padded to n characters to to; text may not lie within to.
void AppendFitted(std::string& to, std::string_view text, std::size_t n);
// Appends n blanks to text; the room they take, to be written into.
inline std::span<char> AppendBlanks(std::string& text, std::size_t n) {
    text.append(n, ' ');
    return std::span<char>(text).last(n);
}

// Blanks the first length characters of text (of a text whose rest is blank already: it becomes
// blank throughout).
inline void BlankPrefix(std::string& text, std::size_t length) {
    std::fill_n(text.begin(), std::min(length, text.size()), ' ');
}

// Writes text into line from the 1-based column on; what falls outside the line is cut. Every
// cell of a report line is put so: it is laid out where it is called.
inline void PutText(std::string& line, std::int64_t column, std::string_view text) {
    const auto size = static_cast<std::int64_t>(line.size());
    const std::int64_t from = std::max<std::int64_t>(column, 1);
    const std::int64_t to =
        std::min<std::int64_t>(column + static_cast<std::int64_t>(text.size()) - 1, size);
    if (to < from) return;
    std::copy_n(text.data() + (from - column), to - from + 1,
                line.begin() + static_cast<std::ptrdiff_t>(from - 1));
}

// Removes trailing blanks (and only blanks).
std::string RTrim(std::string_view text);
// The same as a view into text.
std::string_view RTrimView(std::string_view text);
// Removes leading blanks.
std::string LTrim(std::string_view text);
// The same as a view into text.
std::string_view LTrimView(std::string_view text);
// Removes leading and trailing blanks.
std::string Trim(std::string_view text);
// The same as a view into text.
std::string_view TrimView(std::string_view text);
// True when the text holds nothing but blanks (or nothing at all).
inline bool IsBlank(std::string_view text) {
    // Most texts asked about begin with what they hold; only one that begins blank is scanned.
    return text.empty() || (text.front() == ' ' && RTrimView(text).empty());
}
// The 0-based position of the first run of n blanks that starts at or after from; npos when
// there is none (n 0: from itself, while it is within the text or just past it).
std::size_t FindBlanks(std::string_view text, std::size_t from, std::size_t n);

// Upper-cases the ASCII letters a-z; other bytes are kept.
std::string UpperAscii(std::string_view text);
char UpperAscii(char c);

// The numeric value of a text the way the classic Val function reads it: leading blanks and
// tabs skipped, an optional sign, then decimal digits up to the first other character. A text
// without digits is 0. The result saturates at the int64 range.
std::int64_t Val(std::string_view text);

// Reads a whole decimal item (as an INPUT into an integer variable does): blanks around it are
// allowed, anything else that is not a number throws RunTimeError 13, a value outside the
// signed 16-bit range throws RunTimeError 6.
std::int16_t ParseInt16(std::string_view text);
std::int32_t ParseInt32(std::string_view text);

// The character whose code is c (0-255).
inline char Chr(int c) {
    return static_cast<char>(static_cast<unsigned char>(c));
}
// The code (0-255) of a byte.
inline int Asc(char c) {
    return static_cast<unsigned char>(c);
}

// Decimal text of a number without a leading blank.
std::string Decimal(std::int64_t value);
// The same text put into to in place of what it held, reusing its room.
void AssignDecimal(std::string& to, std::int64_t value);

}  // namespace jqv
