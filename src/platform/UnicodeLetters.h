#pragma once
// What Unicode knows of letters with marks, for texts of other character sets read into the code
// page: a letter the code page lacks keeps its base letter (the "n" of "ń"). The program and the
// tests install the Qt implementation (platform/qt); until one is installed no character has a
// decomposition, none composes and none is a mark, so such a letter is read as "?".

#include <memory>
#include <string>
#include <string_view>

namespace jqv {

class UnicodeLetters {
public:
    virtual ~UnicodeLetters() = default;
    // The canonical decomposition of a character (its base, then its marks); empty when it has
    // none.
    virtual std::u32string Decomposition(char32_t c) const = 0;
    // The text in its composed form (NFC): a base and the marks that follow it as one character
    // where Unicode has one.
    virtual std::u32string Composed(std::u32string_view text) const = 0;
    // True for a combining mark, which belongs to the character before it.
    virtual bool IsMark(char32_t c) const = 0;
};

const UnicodeLetters& unicodeLetters();
// Installs the implementation; nullptr goes back to the one that knows nothing.
void InstallUnicodeLetters(std::unique_ptr<UnicodeLetters> letters);

// The code page's byte for the base letter of a character the code page lacks: the first
// character of its canonical decomposition, followed down to one the code page has; 0 when
// there is none.
char Cp1252BaseLetterOf(char32_t c);

}  // namespace jqv
