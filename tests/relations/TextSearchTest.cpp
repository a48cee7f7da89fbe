// The rule patterns: plain and whole-text matches, negation, the lower-case retry and the
// Soundex match with its full and shortened codes.

#include "relations/TextSearch.h"

#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using TextSearchTest = testing::StoreTestEnvironment;

struct SearchCase {
    const char* pattern;
    std::string text;
    bool match;
};

TEST_F(TextSearchTest, PatternsMatchAsTheirPrefixesSay) {
    // An "S" at position 29 that does not match lets the one at 30 be tried; one at 30 is the
    // last tried.
    const std::string sAt29 = std::string(28, 'A') + "SSMITH";
    const std::string sAt30 = std::string(29, 'A') + "SA SMITH";
    const SearchCase cases[] = {
        // Plain: anywhere in the text, case counting.
        {"SMI", "SMITH", true},
        {"MIT", "SMITH", true},
        {"SMI", "JONES", false},
        {"smi", "SMITH", false},
        {"SMITH JR", "SMITH", false},
        // "=": the whole text.
        {"=SMITH", "SMITH", true},
        {"=SMITH", "SMITHSON", false},
        {"=", "", true},
        {"=", "Anna", false},
        // "#": the opposite.
        {"#SMI", "SMITH", false},
        {"#SMI", "JONES", true},
        {"#=", "", false},
        {"#=", "Anna", true},
        {"#=SMITH", "SMITH", false},
        // "^": once more with the first letter in lower case.
        {"^Smi", "smith", true},
        {"Smi", "smith", false},
        {"^smith", "SMITH", false},
        {"^=Smith", "smith", false},
        {"#^Smi", "smith", false},
        // Only a letter A to Z is lowered: "^1950" never looks for "Q950".
        {"^1950", "Q950", false},
        {"^1950", "q950", false},
        {"^1950", "born 1950", true},
        // Prefixes count only in their order.
        {"^#SMI", "SMITH", false},
        {"^#SMI", "#SMITH", true},
        {"=#", "#", true},
        // "~": a word with the same Soundex code, as long as the pattern.
        {"~SMITH", "SMYTH", true},
        {"~SMITH", "JOHN SMYTHE", true},
        {"~SMITH", "SCHMIDT", false},
        {"~SMITH", "JONES", false},
        {"~ROBERT", "RUPERT", true},
        {"~SMITH", "smith", false},
        {"^~SMITH", "smith", true},
        {"^~SMITH", "Anna smyth", true},
        // L characters are coded: "SMITHS" of SMITHSON codes S532.
        {"~SMITH", "SMITHSON", false},
        // "^^": the code without its trailing zeros (S53, L).
        {"^^~SMITH", "SMITHSON", true},
        {"~LEE", "LEONARD", false},
        {"^^~LEE", "LEONARD", true},
        {"^^~LEE", "leonard", true},
        {"^^~LEE", "ANNA", false},
        {"#~SMITH", "JONES", true},
        {"#~SMITH", "SMYTH", false},
        // Occurrences up to position 30 are tried.
        {"~SMITH", sAt29, true},
        {"~SMITH", sAt30, false},
    };
    SearchBuffers buffers;
    for (const SearchCase& c : cases) {
        EXPECT_EQ(MatchPattern(buffers, c.pattern, c.text), c.match)
            << '"' << c.pattern << "\" in \"" << c.text << '"';
        EXPECT_EQ(state().LastStatus, c.match ? -1 : 0) << c.pattern;
    }
}

TEST_F(TextSearchTest, BuffersAreReadWithinTheirWidth) {
    SearchBuffers buffers;
    // A pattern that fills the buffer: the Soundex windows end at the buffer's end.
    buffers.PatternBuffer = "^^~S" + std::string(kSearchBufferWidth - 4, 'X');
    buffers.TextBuffer = std::string(kSearchBufferWidth - 1, 'A') + "S";
    EXPECT_FALSE(TEXTSearch(buffers));
    // Shorter buffers than usual are read as they stand.
    buffers.PatternBuffer = "~S";
    buffers.TextBuffer = "S";
    EXPECT_TRUE(TEXTSearch(buffers));
    buffers.PatternBuffer = "";
    buffers.TextBuffer = "";
    EXPECT_TRUE(TEXTSearch(buffers));  // one blank in one blank
}

}  // namespace
}  // namespace jqv
