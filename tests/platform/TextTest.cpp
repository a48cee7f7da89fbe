#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace jqv {
namespace {

// Right-trimming passes blanks eight at a time: every position of the last kept character
// within and across those words, and characters that differ from a blank in one bit only.
TEST(TextTest, RightTrimKeepsEverythingUpToTheLastCharacterThatIsNotABlank) {
    for (std::size_t length = 0; length <= 40; ++length) {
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

}  // namespace
}  // namespace jqv
