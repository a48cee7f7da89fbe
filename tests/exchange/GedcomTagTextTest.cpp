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
    const auto Tag = [](const char* text) { return GedcomTagText(text); };
    // The four X characters give Fit old text to replace, so a leftover from the constructor would
    // make this value differ from a fresh "NOTE".
    GedcomTagText fitted("XXXX");
    fitted.Fit("NOTE", 4);
    GedcomTagText padded;
    // Fit pads a short text with blanks: "NO" at width 4 must equal "NO  " and differ from plain
    // "NO", since blanks count.
    padded.Fit("NO", 4);
    GedcomTagText cut;
    cut.Fit("NOTES", 2);
    // Clearing must leave nothing of "NOTE" that a comparison with a default-built value could
    // still see.
    GedcomTagText cleared("NOTE");
    cleared.clear();
    GedcomTagText reset("NOTE");
    reset = std::string("BIRT");
    const Case cases[] = {
        {"set alike", Tag("NOTE"), Tag("NOTE"), true},
        {"set apart", Tag("NOTE"), Tag("NOTA"), false},
        {"a shorter text", Tag("NOT"), Tag("NOTE"), false},
        {"blanks count", Tag("NO  "), Tag("NO"), false},
        {"fitted as one word", fitted, Tag("NOTE"), true},
        {"fitted with blanks", padded, Tag("NO  "), true},
        {"fitted by a cut", cut, Tag("NO"), true},
        {"cleared", cleared, GedcomTagText(), true},
        {"set again", reset, Tag("BIRT"), true},
        {"set again, not its old text", reset, Tag("NOTE"), false},
        {"long, alike", Tag("ABCDEFGHIJ"), Tag("ABCDEFGHIJ"), true},
        {"long, apart after the word", Tag("ABCDEFGHIJ"), Tag("ABCDEFGHIK"), false},
        {"long, of other lengths", Tag("ABCDEFGH"), Tag("ABCDEFGHI"), false},
    };
    // Same is asked in both directions and then held against plain equality of the two Text()
    // results. The last check keeps the quick comparison and the readable text from drifting
    // apart, whatever the table expects.
    for (const Case& c : cases) {
        EXPECT_EQ(c.A.Same(c.B), c.Same) << c.Note;
        EXPECT_EQ(c.B.Same(c.A), c.Same) << c.Note;
        EXPECT_EQ(c.A.Same(c.B), c.A.Text() == c.B.Text()) << c.Note;
    }
}

}  // namespace
}  // namespace jqv
