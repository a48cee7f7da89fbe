#pragma once
// Upper-casing through the UCTRAN table: a character may become several letters, or none.

#include <optional>
#include <string>
#include <string_view>

namespace jqv {

// The longest text TranslateToUpper returns.
inline constexpr std::size_t kUpperCaseLimit = 100;

// The text upper-cased, right-trimmed and cut to 100 characters. A character with a UCTRAN entry
// becomes that entry's text; every other character gets its code page 1252 upper case. A
// character with code 0 counts as a blank.
std::string TranslateToUpper(std::string_view text);
// The same written over upper, whose room is reused.
void TranslateToUpperInto(std::string& upper, std::string_view text);

// Whether TranslateToUpper gives the text as it is, told without building it: no blank, no code
// 0, no character a UCTRAN entry names, every character its own code page 1252 upper case.
bool TranslatesToItself(std::string_view text);

// The first character of TranslateToUpper of the one character c; none when that is empty.
std::optional<char> UpperCaseInitial(char c);

}  // namespace jqv
