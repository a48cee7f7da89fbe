#include "platform/UnicodeLetters.h"

#include "platform/CodePage.h"

namespace jqv {

namespace {

class NoUnicodeLetters : public UnicodeLetters {
public:
    std::u32string Decomposition(char32_t) const override { return {}; }
    std::u32string Composed(std::u32string_view text) const override {
        return std::u32string(text);
    }
    bool IsMark(char32_t) const override { return false; }
};

std::unique_ptr<UnicodeLetters>& Installed() {
    static std::unique_ptr<UnicodeLetters> letters = std::make_unique<NoUnicodeLetters>();
    return letters;
}

// Unicode's decompositions are a few levels deep; the walk stops after this many.
constexpr int kDecompositionDepth = 8;

}  // namespace

const UnicodeLetters& unicodeLetters() {
    return *Installed();
}

void InstallUnicodeLetters(std::unique_ptr<UnicodeLetters> letters) {
    Installed() = letters ? std::move(letters) : std::make_unique<NoUnicodeLetters>();
}

char Cp1252BaseLetterOf(char32_t c) {
    for (int depth = 0; depth < kDecompositionDepth; ++depth) {
        const std::u32string parts = unicodeLetters().Decomposition(c);
        if (parts.empty() || parts.front() == c) return '\0';
        c = parts.front();
        const char byte = Cp1252ByteOf(c);
        if (byte != '?' || c == U'?') return byte;
    }
    return '\0';
}

}  // namespace jqv
