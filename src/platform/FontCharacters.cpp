#include "platform/FontCharacters.h"

#include "platform/CodePage.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::string_view kLineDrawFont = "MS LineDraw";
// The codes the line-drawing font draws as the box characters of code page 437.
constexpr unsigned char kFirstBoxCode = 179;
constexpr unsigned char kLastBoxCode = 218;

bool SameName(std::string_view a, std::string_view b) {
    return UpperAscii(Trim(a)) == UpperAscii(b);
}

char32_t CodePointIn(unsigned char byte, bool lineDraw) {
    if (lineDraw && byte >= kFirstBoxCode && byte <= kLastBoxCode) return Cp437CodePoint(byte);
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
