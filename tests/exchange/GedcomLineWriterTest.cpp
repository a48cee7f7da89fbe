// The line writer: the spacing of each dialect against golden files, read back through the
// reader; mixed case by slot; control characters; counts; a failed write.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomLineWriter.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "exchange/GedcomTestEnvironment.h"
#include "exchange/GedcomText.h"
#include "platform/Channels.h"
#include "platform/Text.h"

namespace jqv {
namespace {

class LineWriterTest : public testing::GedcomTestEnvironment {
protected:
    // Opens OUT.GED for writing (a new file, chosen in the dialog).
    void OpenOutput() {
        Choose("OUT.GED");
        OpenGedcomFile(TransferFileMode::Write);
        ASSERT_EQ(state().LastStatus, -1);
    }
    void Write(std::int16_t level, const std::string& key, std::string_view xref,
               std::string_view value) {
        Gedcom().GedcomLevel = level;
        WriteGedcomLine(GedcomSlot(key), xref, value);
        ASSERT_EQ(state().LastStatus, -1) << key;
    }
    std::string Written() {
        CloseChannel(kGedcomChannel);
        return ReadFile("OUT.GED");
    }
};

struct RecordLines {
    int dialect;
    const char* person;  // the person's cross-reference
    const char* family;
};

class DialectLinesTest : public LineWriterTest,
                         public ::testing::WithParamInterface<RecordLines> {};

TEST_P(DialectLinesTest, WritesTheGoldenRecordLinesAndReadsThemBack) {
    const RecordLines& d = GetParam();
    LoadColumn(d.dialect, GedcomTagUse::Export);
    OpenOutput();
    Write(0, "H000", "", "");
    Write(0, "I000", d.person, "");
    Write(1, "I010", "", "John /Smith/   ");
    Write(0, "F000", d.family, "");
    Write(0, "T000", "", "");
    EXPECT_EQ(Written(), testing::GedcomFixture("RECORDS" + Decimal(d.dialect) + ".GED"));
    EXPECT_EQ(Gedcom().GedcomLineCount, 5);
    EXPECT_EQ(Gedcom().GedcomIndiCount, 1);
    EXPECT_EQ(Gedcom().GedcomFamCount, 1);

    LoadColumn(d.dialect, GedcomTagUse::Import);
    OpenForReading("OUT.GED");
    const GedcomModuleState& g = Gedcom();
    const std::vector<std::pair<std::string, std::int16_t>> expected = {
        {"H000", 0}, {"I000", 12}, {"I010", 0}, {"F000", 3}, {"T000", 0}};
    for (const auto& [key, xref] : expected) {
        ReadGedcomLine();
        EXPECT_EQ(g.GedcomLineTag, g.GedcomTagTable[GedcomSlot(key)]) << key;
        EXPECT_EQ(g.GedcomLineXref, xref) << key;
    }
    EXPECT_EQ(RTrim(g.GedcomLineValue), "");
    EXPECT_EQ(g.GedcomEndFlag, -1);
    EXPECT_EQ(g.GedcomIndiCount, 1);
    EXPECT_EQ(g.GedcomFamCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Dialects, DialectLinesTest,
                         ::testing::Values(RecordLines{1, "@I12@", "@F3@"},
                                           RecordLines{2, "@I12@", "@F3@"},
                                           RecordLines{3, "@12@", "@3@"},
                                           RecordLines{4, "@12@", "@M3@"},
                                           RecordLines{5, "@I12@", "@F3@"}),
                         [](const auto& info) { return "Dialect" + Decimal(info.param.dialect); });

TEST_F(LineWriterTest, ConvertsTheValuesOfTheSlotsThatTakeMixedCase) {
    LoadColumn(1, GedcomTagUse::Export);
    Gedcom().GedcomMixedCase = -1;
    OpenOutput();
    std::string place = "SPRINGFIELD, OHIO";
    Gedcom().GedcomLevel = 2;
    WriteGedcomLine(GedcomSlot("E006"), "", place);
    EXPECT_EQ(place, "Springfield, Ohio") << "the caller's text is converted";
    std::string note = "BORN IN OHIO. MOVED";
    Gedcom().GedcomSentenceCount = 0;
    WriteGedcomLine(GedcomSlot("N000"), "", note);
    std::string noteLine = "WEST IN 1850";  // a continuation line starts a new sentence
    WriteGedcomLine(GedcomSlot("N001"), "", noteLine);
    WriteGedcomLine(GedcomSlot("I010"), "", "JOHN /SMITH/");
    EXPECT_EQ(Written(),
              "2 PLAC Springfield, Ohio\r\n2 NOTE Born in ohio. Moved\r\n2 CONT West in 1850\r\n"
              "2 NAME JOHN /SMITH/\r\n");
}

TEST_F(LineWriterTest, WritesControlCharactersAsBlanksSoNoTextSplitsALine) {
    LoadColumn(1, GedcomTagUse::Export);
    OpenOutput();
    Write(1, "N000", "@X\n1@", "first\r\n0 @I9@ INDI\x7F\ttab");
    EXPECT_EQ(Written(), "1 @X 1@ NOTE first  0 @I9@ INDI \ttab\r\n");
}

class TextFormsTest : public LineWriterTest, public ::testing::WithParamInterface<int> {};

// The values put a byte of each kind before, at and after the edges of the eight- and four-byte
// words the writer passes whole, a text whose last word overlaps the bytes written before it, and
// a trailing control character after the trailing blanks are gone, and bytes that are not plain
// at the first and the last byte of texts of four to sixteen bytes, which go as two words.
TEST_P(TextFormsTest, WritesTheCodePageInUtf8InDialectOneAndAsItIsInTheOthers) {
    struct Case {
        std::string_view value, utf8;
    };
    const Case cases[] = {
        {"Caf\xE9", "Caf\xC3\xA9"},
        {"1234567\xE9", "1234567\xC3\xA9"},
        {"12345678\x80x", "12345678\xE2\x82\xACx"},
        {"abcdefghijklmno\x01p\x9F", "abcdefghijklmno p\xC5\xB8"},
        {"tail \x7F   ", "tail  "},
        {"\351abcdefghi", "\303\251abcdefghi"},
        {"a\351bcdef", "a\303\251bcdef"},
        {"abcdefg\351xy", "abcdefg\303\251xy"},
        {"\001bcd", " bcd"},
        {"abcde\351", "abcde\303\251"},
        {"\001bcdefgh", " bcdefgh"},
        {"abcdefghijklmno\351", "abcdefghijklmno\303\251"},
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abc", "abc"},
    };
    const int dialect = GetParam();
    LoadColumn(dialect, GedcomTagUse::Export);
    OpenOutput();
    std::string expected;
    for (const Case& c : cases) {
        Write(1, "N000", "", c.value);
        const std::string codePage = PrintableGedcomText(RTrim(c.value));
        expected += "1 NOTE " + (dialect == 1 ? std::string(c.utf8) : codePage) + "\r\n";
    }
    EXPECT_EQ(Written(), expected);
}

INSTANTIATE_TEST_SUITE_P(Dialects, TextFormsTest, ::testing::Values(1, 2));

TEST_F(LineWriterTest, AFailedWriteIsReportedAndSetsTheEndFlag) {
    LoadColumn(1, GedcomTagUse::Export);
    state().LastStatus = 5;
    Ui().AnswerEnter();
    WriteGedcomLine(GedcomSlot("H000"), "", "");  // channel 5 is not open
    EXPECT_EQ(Gedcom().GedcomEndFlag, -1);
    EXPECT_EQ(state().LastStatus, 5);
    EXPECT_EQ(Gedcom().GedcomLineCount, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"GDCMM042"});
}

}  // namespace
}  // namespace jqv
