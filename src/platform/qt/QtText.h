#pragma once
// Conversion between the system's code page 1252 texts and QString.

#include <QString>
#include <string>
#include <string_view>

namespace jqv {

QString ToQString(std::string_view cp1252);
// The bytes as the font draws them: the line-drawing font's box characters for the line
// symbols in lines, letters elsewhere (FontCharacters).
QString ToQStringInFont(std::string_view bytes, std::string_view fontName,
                        std::string_view lineSymbols);
// Characters without a place in the code page become "?".
std::string FromQString(const QString& text);
// A button's caption as the program knows it: the "&" that marks its keyboard letter left out
// (a doubled "&" stands for one).
std::string PlainCaption(const QString& caption);

}  // namespace jqv
