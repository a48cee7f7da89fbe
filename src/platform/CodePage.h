#pragma once
// The system's texts are bytes in the Windows Western code page (1252). Conversion to and from
// UTF-8 happens only at the edges (windows, the Qt layer, host file names).

#include <string>
#include <string_view>

namespace jqv {

// The Unicode character of a byte of the code page. The five bytes the code page leaves undefined
// stand for the C1 control of the same number.
char32_t Cp1252CodePoint(unsigned char byte);
// The Unicode character of a byte of code page 437 (IBM PC) and of Mac Roman; the bytes below
// 0x80 are ASCII in both.
char32_t Cp437CodePoint(unsigned char byte);
char32_t MacRomanCodePoint(unsigned char byte);
// Appends the UTF-8 form of a Unicode character.
void AppendUtf8(std::string& out, char32_t codePoint);
// The same bytes written at out, which has room for four; returns the end of them.
char* PutUtf8(char* out, char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view text);
// Characters without a place in the code page become "?".
std::string Utf8ToCp1252(std::string_view text);

// The code page's byte for a code point, "?" when the code page has none.
char Cp1252ByteOf(char32_t codePoint);

// Decodes the UTF-8 sequence at text[i]: stores its code point and returns its length, or, for
// a malformed sequence, returns how many bytes stand for one replacement character with ok false.
std::size_t DecodeUtf8Sequence(std::string_view text, std::size_t i, char32_t& codePoint, bool& ok);

}  // namespace jqv
