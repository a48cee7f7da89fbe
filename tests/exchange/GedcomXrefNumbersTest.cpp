// The cross-reference numbers of the import: numbers in order of first sight, through the
// growth of the table, the same number for a text seen again, none for an empty text or a text
// never seen, and none once the numbers are used up.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "exchange/GedcomImportRun.h"

namespace jqv {
namespace {

std::string XrefText(int n) {
    return "@I" + std::to_string(n) + "@";
}

TEST(GedcomXrefNumbersTest, TextsAreNumberedInOrderOfFirstSightAndFoundAgain) {
    GedcomXrefNumbers numbers;
    constexpr int kTexts = 5000;
    for (int n = 1; n <= kTexts; ++n)
        ASSERT_EQ(numbers.Number(XrefText(n)), n);
    EXPECT_EQ(numbers.Count(), kTexts);
    for (int n = kTexts; n >= 1; --n) {
        EXPECT_EQ(numbers.Number(XrefText(n)), n);
        EXPECT_EQ(numbers.Find(XrefText(n)), n);
        EXPECT_EQ(numbers.Text(static_cast<std::int16_t>(n)), XrefText(n));
    }
    // Texts alike but for their case or a leading zero are other texts.
    EXPECT_EQ(numbers.Find("@i1@"), 0);
    EXPECT_EQ(numbers.Find("@I01@"), 0);
    EXPECT_EQ(numbers.Find(""), 0);
    EXPECT_EQ(numbers.Number(""), 0);
    EXPECT_EQ(numbers.Text(0), "");
    EXPECT_EQ(numbers.Text(kTexts + 1), "");
    EXPECT_EQ(numbers.Count(), kTexts);
}

TEST(GedcomXrefNumbersTest, TextsOfEveryFormShareOneOrderOfNumbers) {
    GedcomXrefNumbers numbers;
    const std::string texts[] = {"@SUBM@", "@I7@",  "@I01@",      "@F7@",  "@I0@", "@7@",
                                 "@I 7@",  "@I8@",  "@I1234567@", "I9",    "@I@",  "@I7A@",
                                 "@i7@",   "@I9@@", "@@I10@",     "@I11@", "@",    "@@",
                                 "I7",     "I07",   "F7",         "7",     "I",    "I 8",
                                 "I12",    "i12",   "I12345678",  "SUBM"};
    std::int16_t n = 0;
    for (const std::string& text : texts)
        ASSERT_EQ(numbers.Number(text), ++n) << text;
    n = 0;
    for (const std::string& text : texts) {
        ++n;
        EXPECT_EQ(numbers.Find(text), n) << text;
        EXPECT_EQ(numbers.Number(text), n) << text;
        EXPECT_EQ(numbers.Text(n), text);
    }
    for (std::string_view unseen :
         {"@I1@", "@I70@", "@F8@", "@I00@", "@I12345678@", "@SUBM", "I1", "I70", "I012", "F8"})
        EXPECT_EQ(numbers.Find(unseen), 0) << unseen;
}

TEST(GedcomXrefNumbersTest, NoTextIsNumberedOnceTheNumbersAreUsedUp) {
    GedcomXrefNumbers numbers;
    EXPECT_EQ(numbers.Find("@F1@"), 0);
    for (int n = 1; n <= GedcomXrefNumbers::kLargest; ++n)
        ASSERT_EQ(numbers.Number(XrefText(n)), n);
    for (std::string_view late : {"@X1@", "@I40000@"}) {
        EXPECT_EQ(numbers.Number(late), 0) << late;
        EXPECT_EQ(numbers.Find(late), 0) << late;
    }
    EXPECT_EQ(numbers.Number(XrefText(GedcomXrefNumbers::kLargest)), GedcomXrefNumbers::kLargest);
    EXPECT_EQ(numbers.Find(XrefText(1)), 1);
    EXPECT_EQ(numbers.Count(), GedcomXrefNumbers::kLargest);
}

}  // namespace
}  // namespace jqv
