#include "core/Soundex.h"

#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr char kNoClass = '\xff';
constexpr std::size_t kAmericanLength = 4;

// The American digits of the letters A to Z; "0" for the vowels, which part equal digits, and
// "-" for H and W, which do not.
constexpr std::string_view kAmericanDigits = "0123012-02245501262301-202";

// The base letters of the code page's letters from 0xC0 to 0xFF (a blank for the two signs among
// them); the thorn counts as T, the sharp s as S, the ligatures as their first letter.
constexpr std::string_view kBaseLetters =
    "AAAAAAACEEEEIIIIDNOOOOO OUUUUYTS"
    "AAAAAAACEEEEIIIIDNOOOOO OUUUUYTY";
static_assert(kBaseLetters.size() == 64);

// The Soundex class of a character, kNoClass when it has none.
char SoundexClass(char c) {
    const std::string& classes = state().Tables.SoundexClasses;
    const int code = Asc(c);
    if (code < 1 || static_cast<std::size_t>(code) > classes.size()) return kNoClass;
    return classes[code - 1];
}

// The upper-case base letter A to Z of c, 0 when c is no letter.
char BaseLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return c;
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
    if (u >= 0xC0) {
        const char base = kBaseLetters[u - 0xC0];
        return base == ' ' ? '\0' : base;
    }
    switch (u) {
        case 0x8A:  // S caron
        case 0x9A:
            return 'S';
        case 0x8C:  // OE
        case 0x9C:
            return 'O';
        case 0x8E:  // Z caron
        case 0x9E:
            return 'Z';
        case 0x9F:  // Y diaeresis
            return 'Y';
        default:
            return '\0';
    }
}

}  // namespace

void ComputeSoundex(std::string_view name, std::string& code) {
    code.assign(code.size(), '0');
    std::size_t i = 0;  // next position to fill, 0-based
    char lastClass = kNoClass;
    for (char c : name) {
        if (i >= code.size()) break;
        const char cls = SoundexClass(c);
        if (cls == kNoClass) {
            if (i == 0) continue;
            break;
        }
        if (i == 0) {
            // An entry that upper-cases the letter to nothing leaves the "0" in place.
            if (const std::optional<char> upper = UpperCaseInitial(c)) code[0] = *upper;
            i = 1;
            continue;
        }
        if (cls == '0' || cls == lastClass) continue;
        code[i++] = cls;
        lastClass = cls;
    }
}

std::string AmericanSoundex(std::string_view name) {
    std::string code;
    code.reserve(kAmericanLength);
    char last = '-';  // the digit a following letter must differ from to be coded
    for (const char c : name) {
        const char letter = BaseLetter(c);
        if (letter == '\0') continue;
        const char digit = kAmericanDigits[static_cast<std::size_t>(letter - 'A')];
        if (code.empty()) {
            code += letter;
            last = digit;
            continue;
        }
        if (digit == '-' || digit == last) continue;
        last = digit;
        if (digit == '0') continue;
        code += digit;
        if (code.size() == kAmericanLength) break;
    }
    if (code.empty()) code = "0";
    code.resize(kAmericanLength, '0');
    return code;
}

}  // namespace jqv
