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

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kBlanks = 32 * kOnes;

// The high bit of each byte of the word that is not a byte of 32 to 126. A byte below 32
// borrows into its high bit when 32 is taken from every byte, and a byte of 127 or more has its
// high bit set once 1 is added, or before. A borrow or a carry reaches only the bytes above the
// one it comes from, so the lowest bit set marks the first byte that is not plain.
std::uint64_t OtherBytes(std::uint64_t word) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const std::uint64_t below = (word - kBlanks) & ~word;
    const std::uint64_t above = (word + kOnes) | word;
    return (below | above) & kHighBits;
}

// Writes the byte that is not plain ASCII in its form.
char* PutOtherByte(char* out, unsigned char code, GedcomTextForm form) {
    if (form.Printable && Unprintable(code)) {
        *out++ = ' ';
    } else if (form.Utf8 && code >= 0x80) {
        std::string character;
        AppendUtf8(character, Cp1252CodePoint(code));
        out = std::copy(character.begin(), character.end(), out);
    } else {
        *out++ = static_cast<char>(code);
    }
    return out;
}

}  // namespace

// Eight bytes go over at a time, stored whole before they are looked at; the last ones, fewer
// than eight, one by one.
char* PutGedcomText(char* out, std::string_view text, GedcomTextForm form) {
    static_assert(std::endian::native == std::endian::little, "the words are read little-endian");
    constexpr std::size_t kSize = sizeof(std::uint64_t);
    std::size_t at = 0;
    while (text.size() - at >= kSize) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, kSize);
        std::memcpy(out, &word, kSize);
        const std::uint64_t others = OtherBytes(word);
        if (others == 0) {
            out += kSize;
            at += kSize;
            continue;
        }
        const auto plain = static_cast<std::size_t>(std::countr_zero(others)) / 8;
        out = PutOtherByte(out + plain, static_cast<unsigned char>(text[at + plain]), form);
        at += plain + 1;
    }
    for (; at < text.size(); ++at) {
        const auto code = static_cast<unsigned char>(text[at]);
        if (code >= 32 && code < 127)
            *out++ = static_cast<char>(code);
        else
            out = PutOtherByte(out, code, form);
    }
    return out;
}

std::string PrintableGedcomText(std::string_view text) {
    std::string out;
    AppendPrintableGedcomText(out, text);
    return out;
}

void AppendPrintableGedcomText(std::string& to, std::string_view text) {
    const std::size_t at = to.size();
    to.resize(at + GedcomTextRoom(text.size(), {.Printable = true}));
    const char* end = PutGedcomText(to.data() + at, text, {.Printable = true});
    to.resize(static_cast<std::size_t>(end - to.data()));
}

}  // namespace jqv
