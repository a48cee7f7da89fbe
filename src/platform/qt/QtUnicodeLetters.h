#pragma once
// Unicode's decompositions, composition and marks as Qt knows them.

#include "platform/UnicodeLetters.h"

namespace jqv {

class QtUnicodeLetters : public UnicodeLetters {
public:
    std::u32string Decomposition(char32_t c) const override;
    std::u32string Composed(std::u32string_view text) const override;
    bool IsMark(char32_t c) const override;
};

// Installs the Qt implementation as the program's.
void InstallQtUnicodeLetters();

}  // namespace jqv
