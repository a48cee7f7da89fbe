#include "exchange/GedcomText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/CodePage.h"

namespace jqv {

namespace {

bool Unprintable(unsigned char code) {
    return (code < 32 && code != '\t') || code == 127;
}

// The length of the text's leading run of bytes 32 to 126, eight bytes at a time. In a word read
// little-endian a byte below 32 borrows into its high bit when 32 is taken from every byte, and
// a byte of 127 or more has its high bit set once 1 is added, or before. A borrow or a carry
// reaches only the bytes after the one it comes from, so the lowest high bit set is the first
// byte that is not plain. The word of the last bytes is filled up with blanks.
std::size_t PlainRunLength(std::string_view text) {
    static_assert(std::endian::native == std::endian::little, "the words are read little-endian");
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    for (std::size_t i = 0; i < text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 32 * kOnes;
        const std::size_t bytes = std::min(sizeof word, text.size() - i);
        std::memcpy(&word, text.data() + i, bytes);
        const std::uint64_t below = (word - 32 * kOnes) & ~word;
        const std::uint64_t above = (word + kOnes) | word;
        const std::uint64_t others = (below | above) & kHighBits;
        if (others != 0) return i + static_cast<std::size_t>(std::countr_zero(others)) / 8;
    }
    return text.size();
}

}  // namespace

char* PutGedcomText(char* out, std::string_view text, GedcomTextForm form) {
    while (!text.empty()) {
        const std::size_t run = PlainRunLength(text);
        std::memcpy(out, text.data(), run);
        out += run;
        if (run == text.size()) break;
        const auto code = static_cast<unsigned char>(text[run]);
        if (form.Printable && Unprintable(code)) {
            *out++ = ' ';
        } else if (form.Utf8 && code >= 0x80) {
            std::string character;
            AppendUtf8(character, Cp1252CodePoint(code));
            out = std::copy(character.begin(), character.end(), out);
        } else {
            *out++ = static_cast<char>(code);
        }
        text.remove_prefix(run + 1);
    }
    return out;
}

std::string PrintableGedcomText(std::string_view text) {
    std::string out(text.size(), ' ');
    out.resize(static_cast<std::size_t>(PutGedcomText(out.data(), text, {.Printable = true}) -
                                        out.data()));
    return out;
}

}  // namespace jqv
