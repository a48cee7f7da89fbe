#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace jqv {
namespace {

TEST(CodePageTest, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    // Only the byte 0x3F itself is a question mark.
    EXPECT_EQ(std::count(utf8.begin(), utf8.end(), '?'), 1);
}

struct Pair {
    std::string cp1252;
    std::string utf8;
};

void PrintTo(const Pair& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.cp1252);
}

class CodePageMappingTest : public ::testing::TestWithParam<Pair> {};

TEST_P(CodePageMappingTest, MapsBothWays) {
    EXPECT_EQ(Cp1252ToUtf8(GetParam().cp1252), GetParam().utf8);
    EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CodePageMappingTest,
    ::testing::Values(Pair{"Plain ASCII", "Plain ASCII"}, Pair{"\x80", "\xE2\x82\xAC"},
                      Pair{"\x8A\x9F", "\xC5\xA0\xC5\xB8"}, Pair{"\x99", "\xE2\x84\xA2"},
                      Pair{"\x93\x94", "\xE2\x80\x9C\xE2\x80\x9D"},
                      Pair{"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
                      Pair{"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
                      Pair{std::string("a\0b", 3), std::string("a\0b", 3)}));

TEST(CodePageTest, IbmPcAndMacintoshBytesAreTheirCharacters) {
    const struct {
        unsigned char byte;
        char32_t ibmPc;
        char32_t macintosh;
    } cases[] = {
        {'A', U'A', U'A'},      {0x80, 0x00C7, 0x00C4},  // the first high byte
        {0x82, 0x00E9, 0x00C7}, {0x8E, 0x00C4, 0x00E9},  // é of each
        {0xB3, 0x2502, 0x2265}, {0xDB, 0x2588, 0x20AC},  // box, euro
        {0xE1, 0x00DF, 0x00B7}, {0xFF, 0x00A0, 0x02C7},  // the last byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp437CodePoint(c.byte), c.ibmPc) << int{c.byte};
        EXPECT_EQ(MacRomanCodePoint(c.byte), c.macintosh) << int{c.byte};
    }
}

struct Unmappable {
    const char* name;
    std::string utf8;
    std::string cp1252;
};

void PrintTo(const Unmappable& c, std::ostream* os) {
    *os << c.name;
}

class CodePageUnmappableTest : public ::testing::TestWithParam<Unmappable> {};

TEST_P(CodePageUnmappableTest, BecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageUnmappableTest,
    ::testing::Values(Unmappable{"OutsideTheCodePage",
                                 "a\xE4\xB8\xAD"
                                 "b",
                                 "a?b"},
                      Unmappable{"C1ControlWithAGlyphInTheCodePage", "\xC2\x80", "?"},
                      Unmappable{"TruncatedSequence", "ab\xC3", "ab?"},
                      Unmappable{"TruncatedBeforeAnAsciiByte", "\xE2\x82z", "?z"},
                      Unmappable{"StrayContinuationByte", "\x80x", "?x"},
                      Unmappable{"OverlongForm", "\xC0\xAF", "??"},
                      Unmappable{"Surrogate", "\xED\xA0\x80", "???"},
                      Unmappable{"AboveUnicode", "\xF4\x90\x80\x80", "????"},
                      Unmappable{"FourByteCharacter", "\xF0\x9F\x98\x80", "?"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace jqv
