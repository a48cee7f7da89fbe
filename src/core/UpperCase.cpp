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
char UpperCp1252(char c) {
    const int code = Asc(c);
    if (code >= 'a' && code <= 'z') return Chr(code - 0x20);
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7) return Chr(code - 0x20);
    switch (code) {
        case 0x9A:
            return Chr(0x8A);  // s caron
        case 0x9C:
            return Chr(0x8C);  // oe
        case 0x9E:
            return Chr(0x8E);  // z caron
        case 0xFF:
            return Chr(0x9F);  // y diaeresis
        default:
            return c;
    }
}

// The UCTRAN entry text for a character, or nullptr when no entry translates it.
const std::string* UpperCaseEntry(const SystemTablesState& t, char c) {
    const int code = Asc(c);
    if (code < 1 || static_cast<std::size_t>(code) > t.UpperCaseIndex.size()) return nullptr;
    const std::size_t entry = static_cast<unsigned char>(t.UpperCaseIndex[code - 1]);
    if (entry == 0 || entry >= t.UpperCaseTexts.size()) return nullptr;
    return &t.UpperCaseTexts[entry];
}

}  // namespace

std::string TranslateToUpper(std::string_view text) {
    const SystemTablesState& tables = state().Tables;
    // Composed in place: names are upper-cased for nearly every report line.
    std::array<char, kUpperCaseLimit> out;
    std::size_t length = 0;
    for (char c : RTrimView(text)) {
        if (length >= kUpperCaseLimit) break;
        if (c == '\0') c = ' ';
        if (const std::string* entry = UpperCaseEntry(tables, c)) {
            const std::size_t n = std::min(entry->size(), kUpperCaseLimit - length);
            std::copy_n(entry->begin(), n, out.begin() + static_cast<std::ptrdiff_t>(length));
            length += n;
        } else {
            out[length++] = UpperCp1252(c);
        }
    }
    return std::string(RTrimView(std::string_view(out.data(), length)));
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
