// The flowing-text builder: where each item goes, and what becomes of the blanks inside and
// around it.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "reports/FlowingText.h"

namespace jqv {
namespace {

// One paragraph to build: the calls that place its items, and the exact text expected from them,
// blanks included.
struct BuildCase {
    const char* Name;
    std::function<void(FlowingText&)> Build;
    const char* Text;
};

TEST(FlowingText, EachItemGoesAfterTheOnesBeforeItWithItsBlanksSqueezed) {
    const BuildCase cases[] = {
        {"a padded date and a place with a run of blanks stay whole",
         [](FlowingText& w) {
             // The comma and the leading blank of " in" are kept as given, while the date and
             // place each get one blank before them and have their inner runs reduced to one.
             w.Put(", born");
             w.PutAfterBlank("17 Dec  942");
             w.Put(" in");
             w.PutAfterBlank("Saint    Denis");
             w.Put(",");
         },
         ", born 17 Dec 942 in Saint Denis,"},
        {"a fixed-width value loses its leading blanks after a label",
         [](FlowingText& w) { w.PutLabelled("died", "       1950"); }, "died 1950"},
        {"a blank item places nothing",
         [](FlowingText& w) {
             // The blank item must not leave its separating blank behind, or the result would be
             // "Ann ,".
             w.Put("Ann");
             w.PutAfterBlank("   ");
             w.Put("");
             w.Put(",");
         },
         "Ann,"},
        {"an item at a column, the next directly after it",
         [](FlowingText& w) {
             // Columns count from 1, so column 5 puts four blanks before the M.
             w.PutAt(5, "M");
             w.Put("x");
         },
         "    Mx"},
        {"the next item after a blank, or at the start with none",
         [](FlowingText& w) {
             // The first call finds an empty paragraph and adds no blank; the second adds one.
             w.PutNext("one");
             w.PutNext("two");
         },
         "one two"},
        {"skipped columns stay free",
         [](FlowingText& w) {
             w.Put("a");
             w.Skip(2);
             w.Put("b");
         },
         "a  b"},
        {"a whole text keeps its blanks",
         [](FlowingText& w) {
             // Unlike the other items, this one keeps its double blank, and the item after it
             // still gets a single blank.
             w.PutWhole(1, "(i,  ii)");
             w.PutAfterBlank("x");
         },
         "(i,  ii) x"},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new builder for each case, since placement depends on what is already there.
        FlowingText w;
        c.Build(w);
        EXPECT_EQ(w.Text(), c.Text);
    }
}

// Leading blanks stay, inner runs become one blank and trailing blanks go; an item of blanks alone
// becomes empty. In "abcdefg  hij" the run sits at offsets 7 and 8, on both sides of an
// eight-character boundary. Bytes of value A0 are not blanks and must come through unchanged.
TEST(FlowingText, AnItemKeepsItsLeadingBlanksAndSqueezesTheRest) {
    const struct {
        const char* Item;
        const char* Printed;
    } cases[] = {
        {"", ""},
        {"    ", ""},
        {"x", "x"},
        {"  in", "  in"},
        {"  Saint    Denis   ", "  Saint Denis"},
        {"a b  c   d", "a b c d"},
        {"17 Dec  942          ", "17 Dec 942"},
        // Runs of blanks where the text is looked at eight characters at a time: inside the
        // first eight, across their end, in the last eight, and none in a long item.
        {"abcdef  ghijklmnop", "abcdef ghijklmnop"},
        {"abcdefg  hij", "abcdefg hij"},
        {"abcdefghijklmnopqrs  t", "abcdefghijklmnopqrs t"},
        {"a b c d e f g h i j k l m n o p", "a b c d e f g h i j k l m n o p"},
        {"\xA0\xA0 \xA0 \xA0\xA0 \xA0\xA0\xA0 x", "\xA0\xA0 \xA0 \xA0\xA0 \xA0\xA0\xA0 x"},
    };
    // Shared by all cases on purpose: each call must replace what the string held, even when the
    // new item is empty.
    std::string room = "text left from the item before";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        EXPECT_EQ(FlowingItem(c.Item), c.Printed);
        FlowingItemInto(room, c.Item);
        EXPECT_EQ(room, c.Printed);
    }
}

// Being empty and being at the start are separate: placing blanks at column 4 adds no text, yet
// the paragraph no longer counts as at its start.
TEST(FlowingText, OnlyBlanksLeaveTheParagraphEmpty) {
    FlowingText w;
    EXPECT_TRUE(w.Empty());
    EXPECT_TRUE(w.AtStart());
    w.PutAt(4, "  ");
    EXPECT_TRUE(w.Empty());
    EXPECT_FALSE(w.AtStart());
    w.Put("x");
    EXPECT_FALSE(w.Empty());
}

}  // namespace
}  // namespace jqv
