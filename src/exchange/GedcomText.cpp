#include "exchange/GedcomText.h"

#include <cstdint>
#include <cstring>

#include "platform/CodePage.h"

namespace jqv {

namespace {

bool PlainByte(unsigned char code) {
    return code >= 32 && code < 127;
}

bool Unprintable(unsigned char code) {
    return (code < 32 && code != '\t') || code == 127;
}

// The length of the text's leading run of bytes 32 to 126, passed eight at a time.
std::size_t PlainRunLength(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        // A byte below 32 borrows into its high bit when 32 is taken away; a byte of 127 or more
        // has its high bit set once 1 is added, or before.
        const std::uint64_t below = (word - 32 * kOnes) & ~word;
        const std::uint64_t above = (word + kOnes) | word;
        if (((below | above) & kHighBits) != 0) break;
    }
    while (i < text.size() && PlainByte(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

}  // namespace

void AppendGedcomText(std::string& out, std::string_view text, GedcomTextForm form) {
    while (!text.empty()) {
        const std::size_t run = PlainRunLength(text);
        out.append(text.data(), run);
        if (run == text.size()) return;
        const auto code = static_cast<unsigned char>(text[run]);
        if (form.Printable && Unprintable(code))
            out += ' ';
        else if (form.Utf8 && code >= 0x80)
            AppendUtf8(out, Cp1252CodePoint(code));
        else
            out += static_cast<char>(code);
        text.remove_prefix(run + 1);
    }
}

std::string PrintableGedcomText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendGedcomText(out, text, {.Printable = true});
    return out;
}

}  // namespace jqv
