// Capitals into mixed case: word mode for names and places, sentence mode for notes.

#include <gtest/gtest.h>

#include <string>

#include "exchange/GedcomCase.h"

namespace jqv {
namespace {

struct CaseExample {
    CaseConversion mode;
    std::string text;
    std::int16_t counterIn;
    std::string expected;
    std::int16_t counterOut;
};

class MixedCaseTest : public ::testing::TestWithParam<CaseExample> {};

TEST_P(MixedCaseTest, ConvertsAsTheExamplesSay) {
    const CaseExample& e = GetParam();
    std::string text = e.text;
    std::int16_t counter = e.counterIn;
    ConvertCapitalsToMixedCase(e.mode, text, counter);
    EXPECT_EQ(text, e.expected);
    EXPECT_EQ(counter, e.counterOut);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, MixedCaseTest,
    ::testing::Values(
        CaseExample{CaseConversion::Name, "JOHN PAUL SMITH", 7, "John Paul Smith", 13},
        CaseExample{CaseConversion::Name, "O'BRIEN", 0, "O'Brien", 7},
        CaseExample{CaseConversion::Name, "McDONALD", 0, "McDONALD", 2},
        CaseExample{CaseConversion::Name, "   ", 5, "   ", 0},
        CaseExample{CaseConversion::Name, "MARY-ANN  ", 0, "Mary-Ann  ", 8},
        CaseExample{CaseConversion::Text, "BORN IN OHIO. MOVED WEST", 0, "Born in ohio. Moved west",
                    9},
        // The sentence runs on from the previous line: its first letter is lowered too.
        CaseExample{CaseConversion::Text, "AND SETTLED", 3, "and settled", 13},
        CaseExample{CaseConversion::Text, "WHY? NOBODY KNEW", 0, "Why? Nobody knew", 10},
        // Character 21 ends a sentence like the full stop.
        CaseExample{CaseConversion::Text, "ONE\x15TWO", 0, "One\x15Two", 3},
        // A small letter marks a text already in mixed case: the rest stays.
        CaseExample{CaseConversion::Text, "NOTE Of THE DAY", 0, "Note of THE DAY", 6},
        // The code page's accented capitals are letters, and lowered like A-Z.
        CaseExample{CaseConversion::Name, "M\xDCLLER", 0, "M\xFCller", 6},
        CaseExample{CaseConversion::Name, "\xC9MILE \x8A\x8COLA", 0, "\xC9mile \x8A\x9Cola", 10},
        // An accented small letter stops the conversion as a-z does.
        CaseExample{CaseConversion::Name, "\xE9TIENNE", 0, "\xE9TIENNE", 1},
        // Digits and punctuation end a run of capitals.
        CaseExample{CaseConversion::Name, "4TH STREET", 0, "4Th Street", 9}));

}  // namespace
}  // namespace jqv
