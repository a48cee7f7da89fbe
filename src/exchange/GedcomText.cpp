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

// Writes the byte that is not plain ASCII in its form.
char* PutOtherByte(char* out, unsigned char code, GedcomTextForm form) {
    if (form.Printable && Unprintable(code)) {
        *out++ = ' ';
    } else if (form.Utf8 && code >= 0x80) {
        out = PutUtf8(out, Cp1252CodePoint(code));
    } else {
        *out++ = static_cast<char>(code);
    }
    return out;
}

// Puts the words of the text from at on while they are a whole word long: each is stored whole
// before it is looked at, and a byte that is not plain goes in its form after the plain ones.
template <typename Word>
void PutWords(char*& out, std::string_view text, std::size_t& at, GedcomTextForm form) {
    constexpr std::size_t kSize = sizeof(Word);
    while (text.size() - at >= kSize) {
        Word word;
        std::memcpy(&word, text.data() + at, kSize);
        std::memcpy(out, &word, kSize);
        const Word others = GedcomOtherBytes(word);
        if (others == 0) {
            out += kSize;
            at += kSize;
            continue;
        }
        const auto plain = static_cast<std::size_t>(std::countr_zero(others)) / 8;
        out = PutOtherByte(out + plain, static_cast<unsigned char>(text[at + plain]), form);
        at += plain + 1;
    }
}

// The last word of a text that is longer than a word, when it is plain: it is stored over the
// plain bytes before it that were written already, and ends the text. False when it is not plain.
template <typename Word>
bool PutPlainLastWord(char*& out, std::string_view text, std::size_t at) {
    constexpr std::size_t kSize = sizeof(Word);
    const std::size_t back = kSize - (text.size() - at);
    Word word;
    std::memcpy(&word, text.data() + text.size() - kSize, kSize);
    if (GedcomOtherBytes(word) != 0) return false;
    std::memcpy(out - back, &word, kSize);
    out += kSize - back;
    return true;
}

}  // namespace

// Eight bytes go over at a time, then four (a tag, the end of a value), the last ones, fewer than
// four, one by one; the end of a text whose last word is plain goes as that word.
char* PutGedcomWords(char* out, std::string_view text, GedcomTextForm form) {
    static_assert(std::endian::native == std::endian::little, "the words are read little-endian");
    std::size_t at = 0;
    PutWords<std::uint64_t>(out, text, at, form);
    if (at == text.size()) return out;
    if (at >= sizeof(std::uint64_t) && PutPlainLastWord<std::uint64_t>(out, text, at)) return out;
    PutWords<std::uint32_t>(out, text, at, form);
    if (at == text.size()) return out;
    if (at >= sizeof(std::uint32_t) && PutPlainLastWord<std::uint32_t>(out, text, at)) return out;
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
