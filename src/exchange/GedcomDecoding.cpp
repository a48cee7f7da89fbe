#include "exchange/GedcomDecoding.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/CodePage.h"
#include "platform/UnicodeLetters.h"

namespace jqv {

namespace {

constexpr char kUnmapped = '?';
// The character a byte or sequence that is no character of its set stands for.
constexpr char32_t kReplacement = 0xFFFD;

// The code page's byte of a character; none when the code page lacks it.
std::optional<char> CodePageByte(char32_t c) {
    const char byte = Cp1252ByteOf(c);
    if (byte == kUnmapped && c != U'?') return std::nullopt;
    return byte;
}

// The line as written, for the listing: the characters the code page has as its bytes, every
// other by its Unicode number.
std::string AsWritten(std::u32string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char32_t c : text) {
        if (const std::optional<char> byte = CodePageByte(c)) {
            out += *byte;
            continue;
        }
        std::string number;
        for (char32_t rest = c; rest != 0 || number.size() < 4; rest >>= 4)
            number.insert(number.begin(), kDigits[rest & 0xF]);
        out += "<U+" + number + ">";
    }
    return out;
}

// Appends the Unicode text in the code page: composed first, so that a letter written as its
// base and marks is one letter; a letter the code page lacks keeps its base letter and a mark
// it cannot hold goes, other characters become "?".
void AppendInCodePage(std::u32string_view text, std::string& out, GedcomLineChanges& changes) {
    const UnicodeLetters& letters = unicodeLetters();
    const std::u32string composed = letters.Composed(text);
    bool changed = false;
    bool afterCharacter = false;
    for (char32_t c : composed) {
        const std::optional<char> byte = CodePageByte(c);
        changed = changed || !byte;
        if (byte) {
            out += *byte;
        } else if (afterCharacter && letters.IsMark(c)) {
            ++changes.BaseLetters;
        } else if (const char base = Cp1252BaseLetterOf(c); base != '\0') {
            out += base;
            ++changes.BaseLetters;
        } else {
            out += kUnmapped;
            ++changes.Unmapped;
        }
        afterCharacter = true;
    }
    if (changed) changes.AsWritten = AsWritten(composed);
}

std::u32string Utf8Characters(std::string_view bytes) {
    std::u32string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        bool ok = false;
        i += DecodeUtf8Sequence(bytes, i, cp, ok);
        text += ok ? cp : kReplacement;
    }
    return text;
}

std::u32string Utf16Characters(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::u32string text;
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        const char32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size()) {
            const char32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                text += 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                continue;
            }
        }
        text += u >= 0xD800 && u <= 0xDFFF ? kReplacement : u;
    }
    if (i < bytes.size()) text += kReplacement;  // half a unit at the end
    return text;
}

// ANSEL's spacing characters of 0xA1 to 0xCF (GEDCOM's table), 0 for a byte that is none.
constexpr std::array<char32_t, 0x2F> kAnselSpacing = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7,  // A1-A8
    0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,               // A9-AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,  // B0-B7
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,  // B8-BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,  // C0-C7
    0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,  // C8-CF
};

// ANSEL's combining marks of 0xE0 to 0xFE as Unicode's, 0 for a byte that is none. ANSEL writes
// them before their letter, Unicode after it.
constexpr std::array<char32_t, 0x1F> kAnselMarks = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0-E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8-EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0-F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,          // F8-FE
};

bool IsAnselMark(unsigned char byte) {
    return byte >= 0xE0 && byte <= 0xFE;
}

char32_t AnselCharacter(unsigned char byte) {
    if (byte < 0x80) return byte;
    const char32_t cp = byte >= 0xA1 && byte <= 0xCF ? kAnselSpacing[byte - 0xA1] : 0;
    return cp == 0 ? kReplacement : cp;
}

std::u32string AnselCharacters(std::string_view bytes) {
    std::u32string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t marks = 0;
        while (i + marks < bytes.size() &&
               IsAnselMark(static_cast<unsigned char>(bytes[i + marks])))
            ++marks;
        if (i + marks == bytes.size()) {
            // Marks with no letter after them on the line.
            text += kReplacement;
            break;
        }
        const char32_t base = AnselCharacter(static_cast<unsigned char>(bytes[i + marks]));
        text += base;
        for (std::size_t m = 0; m < marks && base != kReplacement; ++m) {
            const char32_t mark = kAnselMarks[static_cast<unsigned char>(bytes[i + m]) - 0xE0];
            text += mark == 0 ? kReplacement : mark;
        }
        i += marks + 1;
    }
    return text;
}

std::u32string AsciiCharacters(std::string_view bytes) {
    std::u32string text;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += byte < 0x80 ? byte : kReplacement;
    }
    return text;
}

std::u32string SingleByteCharacters(std::string_view bytes, char32_t (*codePoint)(unsigned char)) {
    std::u32string text;
    for (char c : bytes)
        text += codePoint(static_cast<unsigned char>(c));
    return text;
}

// The end of the run of bytes below 0x80 that starts at bytes[i]: read eight bytes at a time.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t i) {
    static_assert(std::endian::native == std::endian::little, "the run is read in words");
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const std::size_t n = bytes.size();
    while (n - i >= sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if (const std::uint64_t highs = word & kHighs; highs != 0)
            return i + static_cast<std::size_t>(std::countr_zero(highs) / 8);
        i += sizeof word;
    }
    while (i < n && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

bool IsAscii(std::string_view bytes) {
    return AsciiRunEnd(bytes, 0) == bytes.size();
}

// Appends UTF-8 bytes whose every character the code page has, as those characters' bytes;
// false (out as it was) when a sequence is malformed or a character is not in the code page.
// Such a text is already composed: each of its characters stands for itself and none combines
// with the one before it, so it needs no composing.
bool AppendCodePageUtf8(std::string_view bytes, std::string& out) {
    const std::size_t before = out.size();
    // No character takes more bytes in the code page than in UTF-8: the text is written into
    // room for all the bytes, which is cut to those written.
    out.resize(before + bytes.size());
    char* const start = out.data() + before;
    char* to = start;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            const std::size_t end = AsciiRunEnd(bytes, i);
            std::memcpy(to, bytes.data() + i, end - i);
            to += end - i;
            i = end;
            if (i == bytes.size()) break;
        }
        char32_t cp = 0;
        bool ok = false;
        // A letter of two bytes (the most the code page's letters take) is read here; any other
        // sequence by the decoder of every form.
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (lead >= 0xC2 && lead <= 0xDF && next >= 0x80 && next <= 0xBF) {
            cp = static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F));
            ok = true;
            i += 2;
        } else {
            i += DecodeUtf8Sequence(bytes, i, cp, ok);
        }
        const std::optional<char> byte = ok ? CodePageByte(cp) : std::nullopt;
        if (!byte) {
            out.resize(before);
            return false;
        }
        *to++ = *byte;
    }
    out.resize(before + static_cast<std::size_t>(to - start));
    return true;
}

std::u32string CharactersOf(std::string_view bytes, GedcomEncoding encoding) {
    switch (encoding) {
        case GedcomEncoding::Utf8:
            return Utf8Characters(bytes);
        case GedcomEncoding::Utf16Le:
            return Utf16Characters(bytes, false);
        case GedcomEncoding::Utf16Be:
            return Utf16Characters(bytes, true);
        case GedcomEncoding::Ansel:
            return AnselCharacters(bytes);
        case GedcomEncoding::Ascii:
            return AsciiCharacters(bytes);
        case GedcomEncoding::Cp437:
            return SingleByteCharacters(bytes, Cp437CodePoint);
        case GedcomEncoding::MacRoman:
            return SingleByteCharacters(bytes, MacRomanCodePoint);
        case GedcomEncoding::Automatic:
        case GedcomEncoding::CodePage:
            break;
    }
    return SingleByteCharacters(bytes, Cp1252CodePoint);
}

}  // namespace

GedcomEncoding ByteOrderMarkOf(std::string_view start, std::size_t& length) {
    if (start.substr(0, 3) == "\xEF\xBB\xBF") {
        length = 3;
        return GedcomEncoding::Utf8;
    }
    if (start.substr(0, 2) == "\xFF\xFE") {
        length = 2;
        return GedcomEncoding::Utf16Le;
    }
    if (start.substr(0, 2) == "\xFE\xFF") {
        length = 2;
        return GedcomEncoding::Utf16Be;
    }
    length = 0;
    return GedcomEncoding::Automatic;
}

bool IsMultiByteUtf8(std::string_view bytes) {
    bool multiByte = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        bool ok = false;
        const std::size_t length = DecodeUtf8Sequence(bytes, i, cp, ok);
        if (!ok) return false;
        multiByte = multiByte || length > 1;
        i += length;
    }
    return multiByte;
}

void DecodeGedcomText(std::string_view bytes, GedcomEncoding encoding, std::string& out,
                      GedcomLineChanges& changes) {
    const bool asTheyStand =
        encoding == GedcomEncoding::Automatic || encoding == GedcomEncoding::CodePage;
    const bool wide = encoding == GedcomEncoding::Utf16Le || encoding == GedcomEncoding::Utf16Be;
    if (asTheyStand || (!wide && IsAscii(bytes))) {
        out.append(bytes);
        return;
    }
    if (encoding == GedcomEncoding::Utf8 && AppendCodePageUtf8(bytes, out)) return;
    AppendInCodePage(CharactersOf(bytes, encoding), out, changes);
}

}  // namespace jqv
