#include "core/UpperCase.h"

#include <algorithm>
#include <array>

#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// The code page 1252 upper case of one character, as the desktop upper-cases single characters
// that UCTRAN does not name: a-z, the accented small letters and the three small letters of the
// 0x80-0x9F range. Characters without an upper-case form (sharp s, micro sign) stay.
constexpr unsigned char UpperCodeCp1252(unsigned char code) {
    if (code >= 'a' && code <= 'z') return static_cast<unsigned char>(code - 0x20);
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7)
        return static_cast<unsigned char>(code - 0x20);
    switch (code) {
        case 0x9A:
            return 0x8A;  // s caron
        case 0x9C:
            return 0x8C;  // oe
        case 0x9E:
            return 0x8E;  // z caron
        case 0xFF:
            return 0x9F;  // y diaeresis
        default:
            return code;
    }
}

// UpperCodeCp1252 of every code, looked up once per character of a name.
constexpr std::array<char, 256> kUpperCp1252 = [] {
    std::array<char, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[static_cast<std::size_t>(code)] =
            static_cast<char>(UpperCodeCp1252(static_cast<unsigned char>(code)));
    return table;
}();

char UpperCp1252(char c) {
    return kUpperCp1252[static_cast<unsigned char>(c)];
}

// The UCTRAN entry number for a character: 0 when no entry translates it.
std::size_t UpperCaseEntryNumber(const SystemTablesState& t, char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 1 || code > t.UpperCaseIndex.size()) return 0;
    const std::size_t entry = static_cast<unsigned char>(t.UpperCaseIndex[code - 1]);
    return entry < t.UpperCaseTexts.size() ? entry : 0;
}

// The UCTRAN entry text for a character, or nullptr when no entry translates it.
const std::string* UpperCaseEntry(const SystemTablesState& t, char c) {
    const std::size_t entry = UpperCaseEntryNumber(t, c);
    return entry == 0 ? nullptr : &t.UpperCaseTexts[entry];
}

// A text upper-cased in place, before it is taken as a string.
struct UpperText {
    std::array<char, kUpperCaseLimit> Chars;
    std::size_t Length = 0;
};

// Composed in place: names are upper-cased for nearly every report line. The end of the last
// character that is not a blank is kept on the way, so the result needs no trim.
inline void ComposeUpper(std::string_view text, UpperText& upper) {
    const SystemTablesState& tables = state().Tables;
    std::array<char, kUpperCaseLimit>& out = upper.Chars;
    std::size_t length = 0;
    std::size_t kept = 0;
    for (char c : RTrimView(text)) {
        if (length >= kUpperCaseLimit) break;
        if (c == '\0') c = ' ';
        const std::size_t entry = UpperCaseEntryNumber(tables, c);
        if (entry == 0) {
            const char single = UpperCp1252(c);
            out[length++] = single;
            if (single != ' ') kept = length;
            continue;
        }
        const std::string& translated = tables.UpperCaseTexts[entry];
        const std::size_t n = std::min(translated.size(), kUpperCaseLimit - length);
        // Most entries are one letter (an accented capital): no copy of a run for it.
        if (n == 1) {
            out[length++] = translated[0];
            if (translated[0] != ' ') kept = length;
            continue;
        }
        std::copy_n(translated.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(length));
        for (std::size_t i = n; i > 0; --i) {
            if (translated[i - 1] != ' ') {
                kept = length + i;
                break;
            }
        }
        length += n;
    }
    upper.Length = kept;
}

}  // namespace

std::string TranslateToUpper(std::string_view text) {
    UpperText upper;
    ComposeUpper(text, upper);
    return std::string(upper.Chars.data(), upper.Length);
}

void TranslateToUpperInto(std::string& upper, std::string_view text) {
    UpperText composed;
    ComposeUpper(text, composed);
    // Written in the room the text has: a name is upper-cased into the same text line after line.
    FitInto(upper, std::string_view(composed.Chars.data(), composed.Length), composed.Length);
}

bool TranslatesToItself(std::string_view text) {
    if (text.size() > kUpperCaseLimit) return false;
    const SystemTablesState& tables = state().Tables;
    for (const char c : text) {
        if (c == ' ' || c == '\0' || UpperCp1252(c) != c || UpperCaseEntryNumber(tables, c) != 0)
            return false;
    }
    return true;
}

std::optional<char> UpperCaseInitial(char c) {
    if (c == ' ') return std::nullopt;
    if (c == '\0') c = ' ';
    const char upper = UpperCp1252(c);
    const std::string* entry = UpperCaseEntry(state().Tables, c);
    const std::string_view text =
        RTrimView((entry != nullptr ? std::string_view(*entry) : std::string_view(&upper, 1))
                      .substr(0, kUpperCaseLimit));
    if (text.empty()) return std::nullopt;
    return text[0];
}

}  // namespace jqv
