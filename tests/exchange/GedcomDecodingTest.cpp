// The character sets of transfer files: what each gives in the code page, what it counts as read
// with its base letter or as "?", and the line as written where it changed one.

#include <gtest/gtest.h>

#include <string>

#include "exchange/GedcomDecoding.h"
#include "platform/qt/QtUnicodeLetters.h"

namespace jqv {
namespace {

// One input and all that decoding it must leave: the text, the two counts and the line as written.
// A character that became "?" adds to unmapped, one that went out as its plain letter adds to
// baseLetters, so an n with an acute read as n moves only the second count.
struct DecodingCase {
    // The lambda that closes the table turns this into the test's name, so it must be unique and
    // hold only letters, digits and underscores, as gtest demands.
    const char* name;
    GedcomEncoding encoding;
    // A std::string and not a plain pointer because the UTF-16 cases hold zero bytes. Those cases
    // pass their length, such as the 11 of Utf16Surrogates, or the text would end at the first
    // zero.
    std::string bytes;
    std::string text;
    std::int32_t unmapped;
    std::int32_t baseLetters = 0;
    std::string asWritten = "";  // empty where the line is read as written
};

class DecodingTest : public ::testing::TestWithParam<DecodingCase> {
protected:
    // Runs before each case, so the Unicode letter support from Qt is in place by the time the
    // decoder is called.
    void SetUp() override { InstallQtUnicodeLetters(); }
};

TEST_P(DecodingTest, GivesTheCodePageText) {
    const DecodingCase& c = GetParam();
    // The text starts with a character of its own to show that the decoder appends to out and
    // keeps what is already there.
    std::string out = "<";
    GedcomLineChanges changes;
    DecodeGedcomText(c.bytes, c.encoding, out, changes);
    EXPECT_EQ(out, "<" + c.text);
    EXPECT_EQ(changes.Unmapped, c.unmapped);
    EXPECT_EQ(changes.BaseLetters, c.baseLetters);
    // A line that lost nothing must leave AsWritten empty. In a changed line only the lost
    // characters are spelled as <U+...>; those the code page has stay as its bytes.
    EXPECT_EQ(changes.AsWritten, c.asWritten);
}

// Many literals are cut in two because a hex escape takes in all hex digits that follow it:
// "\xE1a" would be read as one number, so the letter a needs a literal of its own. In ANSEL a mark
// stands before its letter, in UTF-8 after it. A broken sequence counts by what is given up: in
// Utf8Truncated the two bytes E2 82 before A make one "?", and the four bytes of U+1F600 another,
// hence 2. In Utf16Surrogates the pair, the lone low half and the odd last byte give 3.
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
        // Ł has no base letter; b with an acute keeps its b, a with acute and umlaut the
        // code page's a with acute; a mark before a byte that is no character goes with it.
        DecodingCase{"AnselWithoutACodePageLetter", GedcomEncoding::Ansel,
                     "\xA1\xE2"
                     "b\xE2\xE8"
                     "a\xE2\xAF\x80",
                     "?b\xE1??", 3, 2, "<U+0141>b<U+0301>\xE1<U+0308><U+FFFD><U+FFFD>"},
        DecodingCase{"AnselLettersWithABaseLetter", GedcomEncoding::Ansel,
                     "Zieli\xE2nski \xE9"
                     "Capek \xF1"
                     "A",
                     "Zielinski Capek A", 0, 3, "Zieli<U+0144>ski <U+010C>apek <U+0104>"},
        DecodingCase{"Utf8LettersWithABaseLetter", GedcomEncoding::Utf8,
                     "1 NAME Zieli\xC5\x84ski /\xC4\x8C\xC3\xADrkov\xC3\xA1/",
                     "1 NAME Zielinski /C\xEDrkov\xE1/", 0, 2,
                     "1 NAME Zieli<U+0144>ski /<U+010C>\xEDrkov\xE1/"},
        DecodingCase{"Utf8BaseAndMarkComposeFirst", GedcomEncoding::Utf8,
                     "Jose\xCC\x81 Zielin\xCC\x81ski", "Jos\xE9 Zielinski", 0, 1,
                     "Jos\xE9 Zieli<U+0144>ski"},
        DecodingCase{"Utf8OtherScriptsAndLettersWithoutBase", GedcomEncoding::Utf8,
                     "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xCE\x86\xCE\xBD\xCE\xBD\xCE\xB1 "
                     "\xC5\x81\xC3\xB3"
                     "d\xC5\xBA",
                     "???? ???? ?\xF3"
                     "dz",
                     9, 1,
                     "<U+0418><U+0432><U+0430><U+043D> <U+0386><U+03BD><U+03BD><U+03B1> "
                     "<U+0141>\xF3"
                     "d<U+017A>"},
        DecodingCase{"Utf16Surrogates", GedcomEncoding::Utf16Le,
                     std::string("A\0\x3D\xD8\x00\xDE\x00\xDC"
                                 "B\0\x41",
                                 11),
                     "A??B?", 3, 0, "A<U+1F600><U+FFFD>B<U+FFFD>"},
        DecodingCase{"Utf16BigEndian", GedcomEncoding::Utf16Be, std::string("\0A\x20\xAC", 4),
                     "A\x80", 0},
        DecodingCase{"Utf8Truncated", GedcomEncoding::Utf8,
                     "\xE2\x82"
                     "A\xF0\x9F\x98\x80",
                     "?A?", 2, 0, "<U+FFFD>A<U+1F600>"},
        DecodingCase{
            "Utf8CodePageLettersAmongLongRuns", GedcomEncoding::Utf8,
            "2 PLAC Z\xC3\xBCrich, Kanton Z\xC3\xBCrich, Schweiz und Liechtenstein \xC3\xA9",
            "2 PLAC Z\xFCrich, Kanton Z\xFCrich, Schweiz und Liechtenstein \xE9", 0},
        // Two-byte forms that are no letter: an overlong lead, a lead before a byte that is no
        // continuation or before the line's end; and a letter of two bytes the code page lacks.
        DecodingCase{"Utf8BrokenTwoByteForms", GedcomEncoding::Utf8,
                     "\xC1\xA9"
                     "a\xC3("
                     "b\xC3\xC3\xA9"
                     "c\xDF\xBF"
                     "d\xC3",
                     "??a?(b?\xE9"
                     "c?d?",
                     6, 0,
                     "<U+FFFD><U+FFFD>a<U+FFFD>(b<U+FFFD>\xE9"
                     "c<U+07FF>d<U+FFFD>"},
        DecodingCase{"QuestionMarksAreNotCounted", GedcomEncoding::Utf8, "why?", "why?", 0},
        DecodingCase{"AsciiHighBytes", GedcomEncoding::Ascii, "a\x80\xFF", "a??", 2, 0,
                     "a<U+FFFD><U+FFFD>"},
        DecodingCase{"CodePageAsItStands", GedcomEncoding::CodePage, "\x81\xE9", "\x81\xE9", 0},
        DecodingCase{"IbmPcLetters", GedcomEncoding::Cp437, "Fr\x82mont \x81\x84\x8E\x99\x9A\xE1",
                     "Fr\xE9mont \xFC\xE4\xC4\xD6\xDC\xDF", 0},
        DecodingCase{"IbmPcBoxCharactersHaveNoPlace", GedcomEncoding::Cp437, "a\xC4\xB3\x9E",
                     "a???", 3, 0, "a<U+2500><U+2502><U+20A7>"},
        DecodingCase{"MacintoshLetters", GedcomEncoding::MacRoman, "Fr\x8Emont \x80\x9F\xA7\xDB",
                     "Fr\xE9mont \xC4\xFC\xDF\x80", 0},
        DecodingCase{"MacintoshSignsWithoutPlace", GedcomEncoding::MacRoman, "\xF0\xB0", "??", 2, 0,
                     "<U+F8FF><U+221E>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteOrderMarkTest, NamesTheEncodingAndItsLength) {
    // Starts at a value no mark has, so the first check fails if the function leaves the length
    // alone.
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
    // Without a mark the length must be set to 0 and not keep the 2 of the call before, as a
    // caller would otherwise skip text that belongs to the file.
    EXPECT_EQ(ByteOrderMarkOf("0 HEAD", length), GedcomEncoding::Automatic);
    EXPECT_EQ(length, 0u);
    // Two of the three bytes of the UTF-8 mark are not a mark.
    EXPECT_EQ(ByteOrderMarkOf("\xEF\xBB", length), GedcomEncoding::Automatic);
}

TEST(MultiByteUtf8Test, TellsUtf8FromTheCodePage) {
    EXPECT_TRUE(IsMultiByteUtf8("Ren\xC3\xA9"));
    // Plain ASCII reads the same in both encodings and so is no evidence for UTF-8; the answer is
    // false.
    EXPECT_FALSE(IsMultiByteUtf8("Rene"));
    EXPECT_FALSE(IsMultiByteUtf8("Ren\xE9"));
    // One good sequence is not enough: C3 A9 is valid, but the lone E9 after it makes the whole
    // text fail.
    EXPECT_FALSE(IsMultiByteUtf8("\xC3\xA9\xE9"));
}

}  // namespace
}  // namespace jqv
