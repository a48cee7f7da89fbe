#include "platform/FontCharacters.h"

#include <array>

#include "platform/CodePage.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::string_view kLineDrawFont = "MS LineDraw";
constexpr unsigned char kFirstBoxCode = 179;
constexpr unsigned char kLastBoxCode = 218;

// Code page 437's box characters for the codes 179 to 218.
constexpr std::array<char32_t, kLastBoxCode - kFirstBoxCode + 1> kBoxCharacters = {
    0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D,  // 179-188
    0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E,  // 189-198
    0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,  // 199-208
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,  // 209-218
};

bool SameName(std::string_view a, std::string_view b) {
    return UpperAscii(Trim(a)) == UpperAscii(b);
}

char32_t CodePointIn(unsigned char byte, bool lineDraw) {
    if (lineDraw && byte >= kFirstBoxCode && byte <= kLastBoxCode)
        return kBoxCharacters[byte - kFirstBoxCode];
    return Cp1252CodePoint(byte);
}

}  // namespace

const std::vector<std::string>& StandInFontNames() {
    static const std::vector<std::string> names = {"Courier New", std::string(kLineDrawFont)};
    return names;
}

bool IsStandInFont(std::string_view fontName) {
    for (const std::string& name : StandInFontNames()) {
        if (SameName(fontName, name)) return true;
    }
    return false;
}

bool IsLineDrawFont(std::string_view fontName) {
    return SameName(fontName, kLineDrawFont);
}

char32_t FontCodePoint(unsigned char byte, std::string_view fontName) {
    return CodePointIn(byte, IsLineDrawFont(fontName));
}

std::string FontTextUtf8(std::string_view bytes, std::string_view fontName) {
    const bool lineDraw = IsLineDrawFont(fontName);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes)
        AppendUtf8(out, CodePointIn(static_cast<unsigned char>(c), lineDraw));
    return out;
}

}  // namespace jqv
