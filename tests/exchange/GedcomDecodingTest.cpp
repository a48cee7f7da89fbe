// The character sets of transfer files: what each gives in the code page and what it counts.

#include <gtest/gtest.h>

#include <string>

#include "exchange/GedcomDecoding.h"

namespace jqv {
namespace {

struct DecodingCase {
    const char* name;
    GedcomEncoding encoding;
    std::string bytes;
    std::string text;
    std::int32_t unmapped;
};

class DecodingTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(DecodingTest, GivesTheCodePageText) {
    const DecodingCase& c = GetParam();
    std::string out = "<";
    std::int32_t unmapped = 0;
    DecodeGedcomText(c.bytes, c.encoding, out, unmapped);
    EXPECT_EQ(out, "<" + c.text);
    EXPECT_EQ(unmapped, c.unmapped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodingTest,
    ::testing::Values(
        DecodingCase{"AnselComposedLetters", GedcomEncoding::Ansel,
                     "\xE1"
                     "a\xE2"
                     "E\xE3o\xE4n\xE8y\xE9s\xEA"
                     "A\xF0"
                     "c",
                     "\xE0\xC9\xF4\xF1\xFF\x9A\xC5\xE7", 0},
        DecodingCase{"AnselSpacingCharacters", GedcomEncoding::Ansel,
                     "\xA2\xB5\xB9\xC3\xC5\xC7\xCF\xC8", "\xD8\xE6\xA3\xA9\xBF\xDF\xDF\x80", 0},
        DecodingCase{"AnselWithoutACodePageLetter", GedcomEncoding::Ansel,
                     "\xA1\xE2"
                     "b\xE2\xE8"
                     "a\xE2\xAF\x80",
                     "?????", 5},
        DecodingCase{"Utf16Surrogates", GedcomEncoding::Utf16Le,
                     std::string("A\0\x3D\xD8\x00\xDE\x00\xDC"
                                 "B\0\x41",
                                 11),
                     "A??B?", 3},
        DecodingCase{"Utf16BigEndian", GedcomEncoding::Utf16Be, std::string("\0A\x20\xAC", 4),
                     "A\x80", 0},
        DecodingCase{"Utf8Truncated", GedcomEncoding::Utf8,
                     "\xE2\x82"
                     "A\xF0\x9F\x98\x80",
                     "?A?", 2},
        DecodingCase{"QuestionMarksAreNotCounted", GedcomEncoding::Utf8, "why?", "why?", 0},
        DecodingCase{"AsciiHighBytes", GedcomEncoding::Ascii, "a\x80\xFF", "a??", 2},
        DecodingCase{"CodePageAsItStands", GedcomEncoding::CodePage, "\x81\xE9", "\x81\xE9", 0},
        DecodingCase{"IbmPcLetters", GedcomEncoding::Cp437, "Fr\x82mont \x81\x84\x8E\x99\x9A\xE1",
                     "Fr\xE9mont \xFC\xE4\xC4\xD6\xDC\xDF", 0},
        DecodingCase{"IbmPcBoxCharactersHaveNoPlace", GedcomEncoding::Cp437, "a\xC4\xB3\x9E",
                     "a???", 3},
        DecodingCase{"MacintoshLetters", GedcomEncoding::MacRoman, "Fr\x8Emont \x80\x9F\xA7\xDB",
                     "Fr\xE9mont \xC4\xFC\xDF\x80", 0},
        DecodingCase{"MacintoshSignsWithoutPlace", GedcomEncoding::MacRoman, "\xF0\xB0", "??", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteOrderMarkTest, NamesTheEncodingAndItsLength) {
    std::size_t length = 9;
    EXPECT_EQ(ByteOrderMarkOf("\xEF\xBB\xBF"
                              "0",
                              length),
              GedcomEncoding::Utf8);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(ByteOrderMarkOf("\xFF\xFE"
                              "0",
                              length),
              GedcomEncoding::Utf16Le);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(ByteOrderMarkOf("\xFE\xFF", length), GedcomEncoding::Utf16Be);
    EXPECT_EQ(ByteOrderMarkOf("0 HEAD", length), GedcomEncoding::Automatic);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(ByteOrderMarkOf("\xEF\xBB", length), GedcomEncoding::Automatic);
}

TEST(MultiByteUtf8Test, TellsUtf8FromTheCodePage) {
    EXPECT_TRUE(IsMultiByteUtf8("Ren\xC3\xA9"));
    EXPECT_FALSE(IsMultiByteUtf8("Rene"));
    EXPECT_FALSE(IsMultiByteUtf8("Ren\xE9"));
    EXPECT_FALSE(IsMultiByteUtf8("\xC3\xA9\xE9"));
}

}  // namespace
}  // namespace jqv
