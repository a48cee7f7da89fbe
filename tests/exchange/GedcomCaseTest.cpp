// Capitals into mixed case: word mode for names and places, sentence mode for notes.

#include <gtest/gtest.h>

#include <string>

#include "exchange/GedcomCase.h"

namespace jqv {
namespace {

struct CaseExample {
    const char* mode;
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
        CaseExample{"NAME", "JOHN PAUL SMITH", 7, "John Paul Smith", 13},
        CaseExample{"NAME", "O'BRIEN", 0, "O'Brien", 7},
        CaseExample{"NAME", "McDONALD", 0, "McDONALD", 2}, CaseExample{"NAME", "   ", 5, "   ", 0},
        CaseExample{"NAME", "MARY-ANN  ", 0, "Mary-Ann  ", 8},
        CaseExample{"TEXT", "BORN IN OHIO. MOVED WEST", 0, "Born in ohio. Moved west", 9},
        // The sentence runs on from the previous line: its first letter is lowered too.
        CaseExample{"TEXT", "AND SETTLED", 3, "and settled", 13},
        CaseExample{"TEXT", "WHY? NOBODY KNEW", 0, "Why? Nobody knew", 10},
        // Character 21 ends a sentence like the full stop.
        CaseExample{"TEXT", "ONE\x15TWO", 0, "One\x15Two", 3},
        // A small letter marks a text already in mixed case: the rest stays.
        CaseExample{"TEXT", "NOTE Of THE DAY", 0, "Note of THE DAY", 6},
        // The code page's accented capitals are letters, and lowered like A-Z.
        CaseExample{"NAME", "M\xDCLLER", 0, "M\xFCller", 6},
        CaseExample{"NAME", "\xC9MILE \x8A\x8COLA", 0, "\xC9mile \x8A\x9Cola", 10},
        // An accented small letter stops the conversion as a-z does.
        CaseExample{"NAME", "\xE9TIENNE", 0, "\xE9TIENNE", 1},
        // Digits and punctuation end a run of capitals.
        CaseExample{"NAME", "4TH STREET", 0, "4Th Street", 9}));

}  // namespace
}  // namespace jqv
