#include "platform/FontCharacters.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::string_view kLineDrawFont = "MS LineDraw";
// The codes the line-drawing font draws as the box characters of code page 437.
constexpr unsigned char kFirstBoxCode = 179;
constexpr unsigned char kLastBoxCode = 218;

// The sides each box code joins a neighbour on, from 179 to 218: bit 0 left, bit 1 right.
constexpr unsigned kLeft = 1;
constexpr unsigned kRight = 2;
constexpr std::array<std::uint8_t, kLastBoxCode - kFirstBoxCode + 1> kJoins = {
    0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1,  // 179-191: │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    2, 3, 3, 2, 3, 3, 2, 2, 2, 2, 3, 3, 2,  // 192-204: └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠
    3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 3, 3, 1,  // 205-217: ═ ╬ ╧ ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘
    2,                                      // 218: ┌
};

bool IsBoxCode(unsigned char byte) {
    return byte >= kFirstBoxCode && byte <= kLastBoxCode;
}

unsigned Joins(unsigned char byte) {
    return IsBoxCode(byte) ? kJoins[byte - kFirstBoxCode] : 0;
}

// A letter of code page 1252 above ASCII: the accented capitals and small letters.
bool IsCodePageLetter(unsigned char byte) {
    return byte >= 192 && byte != 215 && byte != 247;
}

bool IsAsciiLetter(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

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

namespace {

// For each byte, whether it is drawn as a box character (see FontTextUtf8).
std::vector<bool> BoxBytes(std::string_view bytes, std::string_view lineSymbols) {
    const std::size_t n = bytes.size();
    const auto at = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto symbol = [&](std::size_t i) {
        return IsBoxCode(at(i)) && lineSymbols.find(bytes[i]) != std::string_view::npos;
    };
    const auto letter = [&](std::size_t i) {
        return IsAsciiLetter(at(i)) || (IsCodePageLetter(at(i)) && !symbol(i));
    };
    // A symbol that is a letter too, and joins a letter, is that letter.
    std::vector<bool> line(n);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned joins = Joins(at(i));
        const bool intoLetter = ((joins & kLeft) != 0 && i > 0 && letter(i - 1)) ||
                                ((joins & kRight) != 0 && i + 1 < n && letter(i + 1));
        line[i] = symbol(i) && !(IsCodePageLetter(at(i)) && intoLetter);
    }
    // Of the rest, one that is a letter too draws a line where it joins a symbol that joins it
    // back ("├─"), or stands among blanks and symbols only, as the corner of a line that goes
    // on above or below it; beside anything else ("RENÉ", "É. DUPONT") it is the letter.
    const auto joined = [&](std::size_t i) {
        const unsigned joins = Joins(at(i));
        return ((joins & kLeft) != 0 && i > 0 && line[i - 1] && (Joins(at(i - 1)) & kRight) != 0) ||
               ((joins & kRight) != 0 && i + 1 < n && line[i + 1] &&
                (Joins(at(i + 1)) & kLeft) != 0);
    };
    const auto apart = [&](std::size_t j) { return bytes[j] == ' ' || line[j]; };
    std::vector<bool> box(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!line[i]) continue;
        const bool alone = (i == 0 || apart(i - 1)) && (i + 1 >= n || apart(i + 1));
        box[i] = !IsCodePageLetter(at(i)) || joined(i) || alone;
    }
    return box;
}

}  // namespace

std::string FontTextUtf8(std::string_view bytes, std::string_view fontName,
                         std::string_view lineSymbols) {
    const bool lineDraw = IsLineDrawFont(fontName);
    const std::vector<bool> box =
        lineDraw ? BoxBytes(bytes, lineSymbols) : std::vector<bool>(bytes.size());
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        AppendUtf8(out, box[i] ? Cp437CodePoint(byte) : Cp1252CodePoint(byte));
    }
    return out;
}

}  // namespace jqv
