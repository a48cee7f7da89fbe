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

}  // namespace
}  // namespace jqv
