#pragma once
// The fonts the program names and the characters they draw. The printer font names of the
// program's setups, "MS LineDraw" and "Courier New", are Windows fonts that Linux lacks: the
// print device lists them beside the installed fonts and draws them with a monospace family
// that has box-drawing glyphs, keeping the name as stored. Bytes are characters of code page
// 1252, except that the line-drawing font drew the codes 179 to 218 as the box characters of
// code page 437. The printer, the viewer and the character tables all show bytes through this
// one mapping.

#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// The Windows font names that stand for the monospace family, in sorted order.
const std::vector<std::string>& StandInFontNames();
// True for one of those names (case is ignored).
bool IsStandInFont(std::string_view fontName);
// True for the line-drawing font (case is ignored).
bool IsLineDrawFont(std::string_view fontName);

// The Unicode character a font draws for a byte.
char32_t FontCodePoint(unsigned char byte, std::string_view fontName);
// The bytes as the font draws them, in UTF-8. Many of the line-drawing font's box codes are
// capital letters of the code page too ("\xC1" is both "┴" and "Á"), so in that font a byte is
// drawn as a box character only where it draws a line: it is one of lineSymbols (the bytes of
// the printer setup's symbol strings), and where the code page holds a letter for it, it joins
// no letter, and joins a symbol beside it or stands among blanks and symbols only. Anything
// else is the letter it holds, so "ÁSDÍS" and "RENÉ" print as written beside a chart's lines.
std::string FontTextUtf8(std::string_view bytes, std::string_view fontName,
                         std::string_view lineSymbols);

}  // namespace jqv
