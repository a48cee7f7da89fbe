#include "exchange/GedcomDecoding.h"

#include <array>

#include "platform/CodePage.h"

namespace jqv {

namespace {

constexpr char kUnmapped = '?';

void AppendCodePoint(char32_t cp, std::string& out, std::int32_t& unmapped) {
    const char byte = Cp1252ByteOf(cp);
    if (byte == kUnmapped && cp != U'?') ++unmapped;
    out += byte;
}

void AppendUnmapped(std::string& out, std::int32_t& unmapped) {
    out += kUnmapped;
    ++unmapped;
}

void DecodeUtf8(std::string_view bytes, std::string& out, std::int32_t& unmapped) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A run of ASCII characters stands as it is.
        std::size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80)
            ++run;
        out.append(bytes.substr(i, run - i));
        i = run;
        if (i == bytes.size()) break;
        char32_t cp = 0;
        bool ok = false;
        i += DecodeUtf8Sequence(bytes, i, cp, ok);
        if (ok)
            AppendCodePoint(cp, out, unmapped);
        else
            AppendUnmapped(out, unmapped);
    }
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out, std::int32_t& unmapped) {
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        const char32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size()) {
            const char32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                AppendCodePoint(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out, unmapped);
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            AppendUnmapped(out, unmapped);
        else
            AppendCodePoint(u, out, unmapped);
    }
    if (i < bytes.size()) AppendUnmapped(out, unmapped);  // half a unit at the end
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

// The code page letters that a combining mark gives with a base letter: the mark byte, the
// letters it combines with and the composed letters in the same order.
struct Composition {
    unsigned char Mark;
    std::string_view Bases;
    std::string_view Composed;
};

constexpr std::array<Composition, 8> kCompositions = {{
    {0xE1, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},            // grave
    {0xE2, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},  // acute
    {0xE3, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},            // circumflex
    {0xE4, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},                                // tilde
    {0xE8, "AEIOUYaeiouy", "\xC4\xCB\xCF\xD6\xDC\x9F\xE4\xEB\xEF\xF6\xFC\xFF"},  // umlaut
    {0xE9, "SZsz", "\x8A\x8E\x9A\x9E"},                                          // caron
    {0xEA, "Aa", "\xC5\xE5"},                                                    // ring
    {0xF0, "Cc", "\xC7\xE7"},                                                    // cedilla
}};

bool IsAnselMark(unsigned char byte) {
    return byte >= 0xE0 && byte <= 0xFE;
}

// The composed letter of one mark and a base, or 0.
char Composed(unsigned char mark, char base) {
    for (const Composition& c : kCompositions) {
        if (c.Mark != mark) continue;
        const std::size_t at = c.Bases.find(base);
        return at == std::string_view::npos ? '\0' : c.Composed[at];
    }
    return '\0';
}

void DecodeAnsel(std::string_view bytes, std::string& out, std::int32_t& unmapped) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            out += bytes[i++];
        } else if (IsAnselMark(byte)) {
            // Marks stand before their letter; a letter with one mark may have a composed form.
            std::size_t marks = 0;
            while (i + marks < bytes.size() &&
                   IsAnselMark(static_cast<unsigned char>(bytes[i + marks])))
                ++marks;
            const bool based = i + marks < bytes.size();
            const char composed = marks == 1 && based ? Composed(byte, bytes[i + 1]) : '\0';
            i += marks + (based ? 1 : 0);
            if (composed != '\0')
                out += composed;
            else
                AppendUnmapped(out, unmapped);
        } else {
            ++i;
            const char32_t cp = byte >= 0xA1 && byte <= 0xCF ? kAnselSpacing[byte - 0xA1] : 0;
            if (cp == 0)
                AppendUnmapped(out, unmapped);
            else
                AppendCodePoint(cp, out, unmapped);
        }
    }
}

void DecodeAscii(std::string_view bytes, std::string& out, std::int32_t& unmapped) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80)
            out += c;
        else
            AppendUnmapped(out, unmapped);
    }
}

// The code page's bytes of the high half of a single-byte character set, "?" where the code page
// has no such character.
using HighHalf = std::array<char, 128>;

HighHalf HighHalfOf(char32_t (*codePoint)(unsigned char)) {
    HighHalf bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = Cp1252ByteOf(codePoint(static_cast<unsigned char>(0x80 + i)));
    return bytes;
}

const HighHalf& HighHalfOf(GedcomEncoding encoding) {
    static const HighHalf cp437 = HighHalfOf(Cp437CodePoint);
    static const HighHalf macRoman = HighHalfOf(MacRomanCodePoint);
    return encoding == GedcomEncoding::Cp437 ? cp437 : macRoman;
}

void DecodeSingleByte(std::string_view bytes, const HighHalf& high, std::string& out,
                      std::int32_t& unmapped) {
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        const char mapped = high[byte - 0x80];
        if (mapped == kUnmapped) ++unmapped;
        out += mapped;
    }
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
                      std::int32_t& unmapped) {
    switch (encoding) {
        case GedcomEncoding::Utf8:
            return DecodeUtf8(bytes, out, unmapped);
        case GedcomEncoding::Utf16Le:
            return DecodeUtf16(bytes, false, out, unmapped);
        case GedcomEncoding::Utf16Be:
            return DecodeUtf16(bytes, true, out, unmapped);
        case GedcomEncoding::Ansel:
            return DecodeAnsel(bytes, out, unmapped);
        case GedcomEncoding::Ascii:
            return DecodeAscii(bytes, out, unmapped);
        case GedcomEncoding::Cp437:
        case GedcomEncoding::MacRoman:
            return DecodeSingleByte(bytes, HighHalfOf(encoding), out, unmapped);
        case GedcomEncoding::Automatic:
        case GedcomEncoding::CodePage:
            out.append(bytes);
            return;
    }
}

}  // namespace jqv
