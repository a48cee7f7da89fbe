#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace jqv {
namespace {

// Right-trimming passes blanks 64, sixteen and eight at a time: every position of the last kept
// character within and across those blocks, and characters that differ from a blank in one bit
// only.
TEST(TextTest, RightTrimKeepsEverythingUpToTheLastCharacterThatIsNotABlank) {
    for (std::size_t length = 0; length <= 150; ++length) {
        for (std::size_t last = 0; last < length; ++last) {
            for (const char c : {'x', '\0', '!', '\xa0', '\t'}) {
                std::string text(length, ' ');
                text[last] = c;
                if (last > 3) text[1] = 'y';
                const std::string_view kept = RTrimView(text);
                ASSERT_EQ(kept.size(), last + 1) << length << " " << last << " " << int(c);
                EXPECT_EQ(kept.data(), text.data());
                EXPECT_EQ(RTrim(text), text.substr(0, last + 1));
            }
        }
        EXPECT_TRUE(RTrimView(std::string(length, ' ')).empty());
    }
}

TEST(TextTest, DecimalWritesTheDigitsWithASignOnlyForNegativeValues) {
    const std::pair<std::int64_t, std::string_view> cases[] = {{0, "0"},
                                                               {7, "7"},
                                                               {-7, "-7"},
                                                               {10, "10"},
                                                               {65534, "65534"},
                                                               {-32768, "-32768"},
                                                               {INT64_MAX, "9223372036854775807"},
                                                               {INT64_MIN, "-9223372036854775808"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Decimal(value), text);
}

// Fitting cuts or pads to the width, whether it makes a new text, writes over one or appends.
TEST(TextTest, FittingCutsOrPadsToTheWidth) {
    struct Case {
        std::string text;
        std::size_t width;
        std::string fitted;
    };
    const Case cases[] = {{"SMITH", 8, "SMITH   "},
                          {"SMITHSON", 5, "SMITH"},
                          {"ab", 2, "ab"},
                          {"", 3, "   "},
                          {"abc", 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(Fit(c.text, c.width), c.fitted) << c.text;
        std::string over = "longer than any of them";
        FitInto(over, c.text, c.width);
        EXPECT_EQ(over, c.fitted) << c.text;
        std::string after = "x:";
        AppendFitted(after, c.text, c.width);
        EXPECT_EQ(after, "x:" + c.fitted) << c.text;
    }
}

// Trimming on both sides leaves only the text between the first and the last character that is
// not a blank; a text of blanks is blank.
TEST(TextTest, TrimmingOnBothSidesAndBlankTexts) {
    struct Case {
        std::string text;
        std::string leftTrimmed;
        std::string trimmed;
    };
    const Case cases[] = {{"  Mary Ann  ", "Mary Ann  ", "Mary Ann"},
                          {"Mary", "Mary", "Mary"},
                          {"   ", "", ""},
                          {"", "", ""},
                          {std::string(" \0 ", 3), std::string("\0 ", 2), std::string("\0", 1)},
                          {"\tx ", "\tx ", "\tx"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TrimView(c.text), c.trimmed) << c.text;
        EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
        EXPECT_EQ(LTrim(c.text), c.leftTrimmed) << c.text;
        EXPECT_EQ(IsBlank(c.text), c.trimmed.empty()) << c.text;
    }
}

// The search for a run of blanks looks at sixteen characters at a time: runs at every position
// within and across those steps, runs too short, and runs longer than a step, against a plain
// character by character search.
TEST(TextTest, TheFirstRunOfBlanksIsFoundWhereverItStands) {
    const auto plain = [](std::string_view text, std::size_t from, std::size_t n) {
        for (std::size_t at = from; at + n <= text.size(); ++at) {
            if (text.substr(at, n).find_first_not_of(' ') == std::string_view::npos) return at;
        }
        return std::string_view::npos;
    };
    for (std::size_t length = 0; length <= 48; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (std::size_t width = 1; width <= 3; ++width) {
                // Single blanks everywhere, and one run of width blanks at at.
                std::string text(length, 'x');
                for (std::size_t k = 1; k < length; k += 2)
                    text[k] = ' ';
                for (std::size_t k = at; k < std::min(length, at + width); ++k)
                    text[k] = ' ';
                for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
                    for (std::size_t from : {std::size_t{0}, at / 2, at}) {
                        EXPECT_EQ(FindBlanks(text, from, n), plain(text, from, n))
                            << text << " from " << from << " n " << n;
                    }
                }
            }
        }
    }
    const std::string wide = "a" + std::string(20, ' ') + "b" + std::string(17, ' ');
    EXPECT_EQ(FindBlanks(wide, 0, 17), 1u);
    EXPECT_EQ(FindBlanks(wide, 5, 17), 22u);
    EXPECT_EQ(FindBlanks(wide, 5, 18), std::string_view::npos);
    EXPECT_EQ(FindBlanks(wide, 2, 18), 2u);
    EXPECT_EQ(FindBlanks(wide, 0, 0), 0u);
    EXPECT_EQ(FindBlanks(wide, wide.size(), 0), wide.size());
    EXPECT_EQ(FindBlanks(wide, wide.size() + 1, 0), std::string_view::npos);
    EXPECT_EQ(FindBlanks(wide, wide.size(), 1), std::string_view::npos);
}

}  // namespace
}  // namespace jqv
