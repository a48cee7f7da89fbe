#pragma once
// Texts of GEDCOM lines that leave the program, in a transfer file or on a report.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace jqv {

// The text with the bytes below 32 (tab aside) and 127 made blanks, so that no byte can end a
// line of a transfer file or reach the printer as a control code.
std::string PrintableGedcomText(std::string_view text);
// The same text appended to the caller's buffer, whose room stays from one line to the next.
void AppendPrintableGedcomText(std::string& to, std::string_view text);

// The forms in which PutGedcomText writes a code page text: made printable as
// PrintableGedcomText makes it, in UTF-8, both or neither.
struct GedcomTextForm {
    bool Printable = false;
    bool Utf8 = false;
};
// The room PutGedcomText needs for a text of size bytes in that form: the most bytes it
// writes, and the eight more it may fill beyond them.
constexpr std::size_t GedcomTextRoom(std::size_t size, GedcomTextForm form) {
    return (form.Utf8 ? 3 * size : size) + 8;
}
// Writes the text at out, which has GedcomTextRoom bytes of room, and returns the end of the
// text written. The runs of printable ASCII, nearly all of a line, go over eight bytes at a
// time; only the other bytes are looked at one by one.
[[gnu::always_inline]] inline char* PutGedcomText(char* out, std::string_view text,
                                                  GedcomTextForm form);
// PutGedcomText for every text that is not a short plain one.
char* PutGedcomWords(char* out, std::string_view text, GedcomTextForm form);

// The high bit of each byte of the word that is not a byte of 32 to 126. A byte below 32
// borrows into its high bit when 32 is taken from every byte, and a byte of 127 or more has its
// high bit set once 1 is added, or before. A borrow or a carry reaches only the bytes above the
// one it comes from, so the lowest bit set marks the first byte that is not plain.
template <typename Word>
constexpr Word GedcomOtherBytes(Word word) {
    constexpr Word kOnes = static_cast<Word>(0x0101010101010101ULL);
    constexpr Word kBlanks = 32 * kOnes;
    constexpr Word kHighBits = 0x80 * kOnes;
    const Word below = (word - kBlanks) & ~word;
    const Word above = (word + kOnes) | word;
    return (below | above) & kHighBits;
}

// Stores the word of plain bytes at from to out; false, with nothing stored, when a byte is not
// plain.
template <typename Word>
bool PutPlainWord(char* out, const char* from) {
    Word word;
    std::memcpy(&word, from, sizeof word);
    if (GedcomOtherBytes(word) != 0) return false;
    std::memcpy(out, &word, sizeof word);
    return true;
}

// The text at out, which has GedcomTextRoom bytes of room, when every byte of it is plain (32 to
// 126), as PutGedcomText writes such a text in any form; nullptr, with bytes of the room written
// over, when one is not. Inline and without a call, for the plain texts that make most of a line.
// A text of eight bytes or more goes word by word, its last word ending where the text ends, over
// bytes already written; four to seven bytes go as two words that overlap; one to three as their
// first, middle and last byte.
[[gnu::always_inline]] inline char* PutPlainGedcomText(char* out, std::string_view text) {
    const std::size_t size = text.size();
    const char* const from = text.data();
    if (size >= sizeof(std::uint64_t)) {
        constexpr std::size_t kSize = sizeof(std::uint64_t);
        for (std::size_t at = 0; at + kSize < size; at += kSize) {
            if (!PutPlainWord<std::uint64_t>(out + at, from + at)) return nullptr;
        }
        if (!PutPlainWord<std::uint64_t>(out + size - kSize, from + size - kSize)) return nullptr;
        return out + size;
    }
    if (size >= sizeof(std::uint32_t)) {
        constexpr std::size_t kSize = sizeof(std::uint32_t);
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, from, kSize);
        std::memcpy(&last, from + size - kSize, kSize);
        if ((GedcomOtherBytes(first) | GedcomOtherBytes(last)) != 0) return nullptr;
        std::memcpy(out, &first, kSize);
        std::memcpy(out + size - kSize, &last, kSize);
        return out + size;
    }
    if (size == 0) return out;
    const auto firstByte = static_cast<unsigned char>(from[0]);
    const auto middleByte = static_cast<unsigned char>(from[size / 2]);
    const auto lastByte = static_cast<unsigned char>(from[size - 1]);
    // The three bytes and a plain one make a word to look at.
    const std::uint32_t word = firstByte | (std::uint32_t{middleByte} << 8) |
                               (std::uint32_t{lastByte} << 16) | (std::uint32_t{'A'} << 24);
    if (GedcomOtherBytes(word) != 0) return nullptr;
    out[0] = static_cast<char>(firstByte);
    out[size / 2] = static_cast<char>(middleByte);
    out[size - 1] = static_cast<char>(lastByte);
    return out + size;
}

// A text that is not plain goes by PutGedcomWords from its start: each byte is written in its
// own form, whatever bytes stand before it.
[[gnu::always_inline]] inline char* PutGedcomText(char* out, std::string_view text,
                                                  GedcomTextForm form) {
    if (char* const end = PutPlainGedcomText(out, text)) [[likely]]
        return end;
    return PutGedcomWords(out, text, form);
}

// PutGedcomText with a text of four plain bytes (nearly every tag) written in place.
[[gnu::always_inline]] inline char* PutGedcomTag(char* out, std::string_view text,
                                                 GedcomTextForm form) {
    if (text.size() == sizeof(std::uint32_t)) {
        std::uint32_t word;
        std::memcpy(&word, text.data(), sizeof word);
        if (GedcomOtherBytes(word) == 0) {
            std::memcpy(out, &word, sizeof word);
            return out + sizeof word;
        }
    }
    return PutGedcomText(out, text, form);
}

}  // namespace jqv
