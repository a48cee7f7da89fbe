// A tag text tells the same text from another through every way it is written: set, fitted to
// a width, cleared, and for texts longer than its word.

#include <gtest/gtest.h>

#include <string>

#include "exchange/GedcomTagText.h"

namespace jqv {
namespace {

TEST(GedcomTagTextTest, SameTellsTextsApartHoweverTheyWereWritten) {
    struct Case {
        const char* Note;
        GedcomTagText A;
        GedcomTagText B;
        bool Same;
    };
    GedcomTagText fitted("XXXX");
    fitted.Fit("NOTE", 4);
    GedcomTagText padded;
    padded.Fit("NO", 4);
    GedcomTagText cut;
    cut.Fit("NOTES", 2);
    GedcomTagText cleared("NOTE");
    cleared.clear();
    GedcomTagText reset("NOTE");
    reset = std::string("BIRT");
    const Case cases[] = {
        {"set alike", "NOTE", "NOTE", true},
        {"set apart", "NOTE", "NOTA", false},
        {"a shorter text", "NOT", "NOTE", false},
        {"blanks count", "NO  ", "NO", false},
        {"fitted as one word", fitted, "NOTE", true},
        {"fitted with blanks", padded, "NO  ", true},
        {"fitted by a cut", cut, "NO", true},
        {"cleared", cleared, GedcomTagText(), true},
        {"set again", reset, "BIRT", true},
        {"set again, not its old text", reset, "NOTE", false},
        {"long, alike", "ABCDEFGHIJ", "ABCDEFGHIJ", true},
        {"long, apart after the word", "ABCDEFGHIJ", "ABCDEFGHIK", false},
        {"long, of other lengths", "ABCDEFGH", "ABCDEFGHI", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.A.Same(c.B), c.Same) << c.Note;
        EXPECT_EQ(c.B.Same(c.A), c.Same) << c.Note;
        EXPECT_EQ(c.A.Same(c.B), c.A.Text() == c.B.Text()) << c.Note;
    }
}

}  // namespace
}  // namespace jqv
