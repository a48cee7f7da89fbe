#include "exchange/GedcomCase.h"

#include "platform/Text.h"

namespace jqv {

namespace {

// The code page's capitals with their small letters: A-Z, the accented capitals and the three
// capitals of the 0x80-0x9F range (S caron, OE, Z caron) and Y diaeresis.
int SmallOfCapital(int code) {
    if (code >= 'A' && code <= 'Z') return code + 0x20;
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return code + 0x20;
    switch (code) {
        case 0x8A:
            return 0x9A;
        case 0x8C:
            return 0x9C;
        case 0x8E:
            return 0x9E;
        case 0x9F:
            return 0xFF;
        default:
            return 0;
    }
}

bool IsSmallLetter(int code) {
    if (code >= 'a' && code <= 'z') return true;
    if (code >= 0xDF && code <= 0xFF && code != 0xF7) return true;
    return code == 0x83 || code == 0x9A || code == 0x9C || code == 0x9E;
}

// The marks that end a sentence: full stop, question mark and the character of code 21.
bool EndsSentence(char c) {
    return c == '.' || c == '?' || Asc(c) == 21;
}

}  // namespace

void ConvertCapitalsToMixedCase(CaseConversion mode, std::string& text, std::int16_t& counter) {
    const bool sentences = mode == CaseConversion::Text;
    if (!sentences) counter = 0;
    const std::size_t end = RTrim(text).size();
    int run = 0;  // capitals in a row
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (EndsSentence(c)) {
            counter = 0;
            run = 0;
            continue;
        }
        if (c != ' ' && counter < INT16_MAX) ++counter;
        const int code = Asc(c);
        if (const int small = SmallOfCapital(code); small != 0) {
            ++run;
            if (run > 1 || (sentences && counter > 1)) text[i] = Chr(small);
        } else if (IsSmallLetter(code)) {
            return;
        } else {
            run = 0;
        }
    }
}

}  // namespace jqv
