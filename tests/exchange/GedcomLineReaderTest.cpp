// The line reader: line ends, blank lines, character sets and the split of each line into level,
// cross-reference, tag, pointer, suffix and value; exact byte positions; end and errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomInput.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomLineTape.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTestEnvironment.h"
#include "platform/Channels.h"
#include "platform/Text.h"

namespace jqv {
namespace {

// UTF-16 bytes of an ASCII-or-Latin text given as UTF-32 code points, with a byte-order mark.
std::string Utf16(const std::u32string& text, bool bigEndian) {
    // The mark names the byte order used below: FE FF when the high byte of each unit comes first,
    // FF FE when the low byte does.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto unit = [&](char32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        // The braced lists build strings of exactly two chars, so the zero high byte of an ASCII
        // letter is kept. A C string would end at it.
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    };
    for (char32_t cp : text) {
        // A code point past FFFF goes out as a surrogate pair. U+1F600 less 10000 is F600; its
        // upper bits 3D give D83D and its lower ten bits 200 give DE00.
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

// level|xref|tag|pointer|suffix|value of the line just read.
std::string Fields() {
    const GedcomModuleState& g = Gedcom();
    // RTrim takes the padding off the tag and the value, so the expected strings need no blanks up
    // to the field widths. The suffix is left untrimmed, which is why a line without one shows a
    // blank between the last two bars.
    return Decimal(g.GedcomLineLevel) + "|" + Decimal(g.GedcomLineXref) + "|" +
           RTrim(g.GedcomLineTag) + "|" + Decimal(g.GedcomLinePointer) + "|" +
           g.GedcomPointerSuffix + "|" + RTrim(g.GedcomLineValue);
}

// The texts of the parts the import reads of the line, each marked as missing where the line
// has no such part (an empty part it has is shown empty).
std::string PartTexts() {
    const GedcomModuleState& g = Gedcom();
    std::string parts;
    // The data pointer is asked because a missing part and an empty one compare equal as views. A
    // null pointer gives "-", a part that is there but empty gives "[]".
    for (const std::string_view part :
         {g.GedcomLineTagText, g.GedcomLineXrefText, g.GedcomLinePointerText, g.GedcomLineFullValue,
          g.GedcomLineValue})
        parts += part.data() == nullptr ? std::string("-") : "[" + std::string(part) + "]";
    return parts;
}

// One input file with what reading it must give. The last three members have defaults, so a case
// that needs the usual tag width, no named encoding and no lost characters stops after its fields.
struct ReaderCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> texts;   // GedcomLineText of each line
    std::vector<std::string> fields;  // Fields() of each line
    // Handed to UseReaderTable. The case with tags such as NA and FA sets 2, so that "1NA
    // John/Smith/" splits after two letters.
    std::size_t tagWidth = 4;
    // Set once the file is open. The cases that leave it Automatic rely on the byte-order mark or
    // on the bytes themselves.
    GedcomEncoding named = GedcomEncoding::Automatic;
    // The GedcomUnmappedCount expected at the end: characters that had no equal in the code page,
    // and bytes that were invalid in the file's encoding.
    std::int32_t unmapped = 0;
};

const std::string kHeadTrailer[] = {"0|0|HEAD|0| |", "1|0|SOUR|0| |X", "0|0|TRLR|0| |"};

// The two cases without a mark show that the encoding is chosen for the file, not the line. The
// bytes C3 98 are one letter where all the text is valid UTF-8, but two code page letters where a
// lone E9 stands in an earlier line. In the ANSEL case the unmapped A1 becomes a question mark,
// while the mark E5 vanishes before its letter; both are counted, hence 2.
std::vector<ReaderCase> Cases() {
    // Shared by the cases that differ in line ends or blank lines, since CR LF, LF, CR and LF CR
    // must each count as one end and give the same three lines.
    const std::vector<std::string> threeTexts = {"0 HEAD", "1 SOUR X", "0 TRLR"};
    const std::vector<std::string> threeFields(std::begin(kHeadTrailer), std::end(kHeadTrailer));
    // Numbers in references stop at 32766: @I32767@ gives 0, as does @IN12@ with its two letters.
    // After a pointer the value starts at the closing sign, so "@F12@" leaves "@" and "@5@*"
    // leaves "@*" with suffix "*". Values are cut at 100 characters, here 11 of "two blanks " and
    // 89 of the v's. A line of blanks is passed over, but one holding a single NUL is a line with
    // level 0.
    return {
        {"CrLf", "0 HEAD\r\n1 SOUR X\r\n0 TRLR\r\n", threeTexts, threeFields},
        {"Lf", "0 HEAD\n1 SOUR X\n0 TRLR\n", threeTexts, threeFields},
        {"Cr", "0 HEAD\r1 SOUR X\r0 TRLR\r", threeTexts, threeFields},
        {"LfCr", "0 HEAD\n\r1 SOUR X\n\r0 TRLR\n\r", threeTexts, threeFields},
        {"NoFinalLineEnd", "0 HEAD\r\n1 SOUR X\r\n0 TRLR", threeTexts, threeFields},
        {"BlankLinesArePassedOver",
         "\r\n   \r\n0 HEAD\r\n\r\n  \r\n1 SOUR X\r\n   \r\n0 TRLR\r\n  ", threeTexts, threeFields},
        {"LeadingBlanksStayInTheText",
         "0 HEAD\r\n   2 DATE 1850\r\n",
         {"0 HEAD", "   2 DATE 1850"},
         {"0|0|HEAD|0| |", "2|0|DATE|0| |1850"}},
        {"Utf8ByteOrderMark",
         "\xEF\xBB\xBF"
         "0 HEAD\r\n1 NAME Jos\xC3\xA9 /M\xC3\xBCller/\r\n",
         {"0 HEAD", "1 NAME Jos\xE9 /M\xFCller/"},
         {"0|0|HEAD|0| |", "1|0|NAME|0| |Jos\xE9 /M\xFCller/"}},
        {"Utf16LittleEndian",
         Utf16(U"0 HEAD\r\n1 NAME Zo\u00EB \u20AC\r\n", false),
         {"0 HEAD", "1 NAME Zo\xEB \x80"},
         {"0|0|HEAD|0| |", "1|0|NAME|0| |Zo\xEB \x80"}},
        {"Utf16BigEndianWithCharactersTheCodePageLacks",
         Utf16(U"0 HEAD\n1 NAME \u0141ukasz \U0001F600\n", true),
         {"0 HEAD", "1 NAME ?ukasz ?"},
         {"0|0|HEAD|0| |", "1|0|NAME|0| |?ukasz ?"},
         4,
         GedcomEncoding::Automatic,
         2},
        {"Utf8WithoutMark",
         "0 HEAD\r\n1 NAME Ren\xC3\xA9\r\n1 NAME \xC3\x98ye\r\n",
         {"0 HEAD", "1 NAME Ren\xE9", "1 NAME \xD8ye"},
         {"0|0|HEAD|0| |", "1|0|NAME|0| |Ren\xE9", "1|0|NAME|0| |\xD8ye"}},
        {"CodePageWithoutMark",
         "0 HEAD\r\n1 NAME Ren\xE9\r\n1 NAME \xC3\x98ye\r\n",
         {"0 HEAD", "1 NAME Ren\xE9", "1 NAME \xC3\x98ye"},
         {"0|0|HEAD|0| |", "1|0|NAME|0| |Ren\xE9", "1|0|NAME|0| |\xC3\x98ye"}},
        {"InvalidUtf8AfterAMark",
         "\xEF\xBB\xBF"
         "0 HEAD\r\n1 NAME A\x80"
         "B\xC3\r\n",
         {"0 HEAD", "1 NAME A?B?"},
         {"0|0|HEAD|0| |", "1|0|NAME|0| |A?B?"},
         4,
         GedcomEncoding::Automatic,
         2},
        {"AnselNamed",
         "0 HEAD\r\n1 NAME Jos\xE2"
         "e M\xE8uller \xA1odz \xE5"
         "a\r\n",
         {"0 HEAD", "1 NAME Jos\xE9 M\xFCller ?odz a"},
         {"0|0|HEAD|0| |", "1|0|NAME|0| |Jos\xE9 M\xFCller ?odz a"},
         4,
         GedcomEncoding::Ansel,
         2},
        {"AsciiNamed",
         "0 HEAD\r\n1 NAME Ren\xE9\r\n",
         {"0 HEAD", "1 NAME Ren?"},
         {"0|0|HEAD|0| |", "1|0|NAME|0| |Ren?"},
         4,
         GedcomEncoding::Ascii,
         1},
        {"TwoDigitLevelsAreReadWhole",
         "0 NOTE\r\n12 CONT x\r\n",
         {"0 NOTE", "12 CONT x"},
         {"0|0|NOTE|0| |", "12|0|CONT|0| |x"}},
        {"CrossReferences",
         "0 @I12@ INDI\r\n0 @12@INDI\r\n0 @I32766@ INDI\r\n0 @I32767@ INDI\r\n"
         "0 @IN12@ INDI\r\n0 @I1@\r\n",
         {"0 @I12@ INDI", "0 @12@INDI", "0 @I32766@ INDI", "0 @I32767@ INDI", "0 @IN12@ INDI",
          "0 @I1@"},
         {"0|12|INDI|0| |", "0|12|INDI|0| |", "0|32766|INDI|0| |", "0|0|INDI|0| |", "0|0|INDI|0| |",
          "0|1||0| |"}},
        {"Pointers",
         "0 @I1@ INDI\r\n1 FAMS @F12@\r\n1 FAMS @F13\r\n1 FA @5@*\r\n1 NOTE @N1@ more\r\n",
         {"0 @I1@ INDI", "1 FAMS @F12@", "1 FAMS @F13", "1 FA @5@*", "1 NOTE @N1@ more"},
         {"0|1|INDI|0| |", "1|0|FAMS|12| |@", "1|0|FAMS|13| |", "1|0|FA|5|*|@*",
          "1|0|NOTE|1| |@ more"}},
        {"JunkBeforeTheFirstZero",
         "xx\x01 0 HEAD\r\n1 SOUR X\r\n",
         {"xx\x01 0 HEAD", "1 SOUR X"},
         {"0|0|HEAD|0| |", "1|0|SOUR|0| |X"}},
        {"DialectFourRecordLine",
         "0@12@IN \r\n1NA John/Smith/\r\n1FA @3@*\r\n0TR \r\n",
         {"0@12@IN ", "1NA John/Smith/", "1FA @3@*", "0TR "},
         {"0|12|IN|0| |", "1|0|NA|0| |John/Smith/", "1|0|FA|3|*|@*", "0|0|TR|0| |"},
         2},
        {"LongValuesAndReferenceTexts",
         "0 @PERSON_12@ INDI\r\n1 NOTE  two blanks " + std::string(150, 'v') +
             "\r\n2 DATE @#DJULIAN@ 12 MAR 1850\r\n1 NAME \r\n",
         {"0 @PERSON_12@ INDI", "1 NOTE  two blanks " + std::string(150, 'v'),
          "2 DATE @#DJULIAN@ 12 MAR 1850", "1 NAME "},
         {"0|0|INDI|0| |", "1|0|NOTE|0| |two blanks " + std::string(89, 'v'),
          "2|0|DATE|0| |@ 12 MAR 1850", "1|0|NAME|0| |"}},
        {"LevelOnlyAndNuls",
         std::string("1\r\n0 HE\0AD x\r\n\0\r\n", 17),
         {"1", std::string("0 HE\0AD x", 9), std::string(1, '\0')},
         {"1|0||0| |", std::string("0|0|HE\0A|0| |x", 14), "0|0||0| |"}},
    };
}

// Runs each test once for every entry of Cases(). The tests call OpenCase first and then read,
// record or replay through the module state that Gedcom() returns.
class LineReaderTest : public testing::GedcomTestEnvironment,
                       public ::testing::WithParamInterface<ReaderCase> {
protected:
    // Writes the case's file and opens it for reading in the case's table and encoding.
    const ReaderCase& OpenCase() {
        const ReaderCase& c = GetParam();
        WriteFile("CASE.GED", c.bytes);
        UseReaderTable(c.tagWidth);
        OpenForReading("CASE.GED");
        // The named encoding is set after the open and before the first line is read, so it holds
        // for the whole file.
        SetGedcomEncoding(c.named);
        return c;
    }
};

// Reads the case's lines to the end and checks them; from the file, or, when replayed, from the
// lines a reading of the file kept before.
void ExpectLinesOfCase(const ReaderCase& c) {
    std::vector<std::string> texts, fields;
    // The end flag must be set together with the last line, even when blank lines follow it, or
    // this loop would add a line too many. The guard stops a reader that does not reach the end;
    // the cases have far fewer than 100 lines.
    for (int guard = 0; Gedcom().GedcomEndFlag == 0 && guard < 100; ++guard) {
        ReadGedcomLine();
        // A failed ASSERT leaves this function alone, not the test that called it, so a caller
        // goes on with its next step.
        ASSERT_EQ(state().LastStatus, -1);
        // The text is copied here because the next read replaces the line.
        texts.emplace_back(Gedcom().GedcomLineText);
        fields.push_back(Fields());
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(fields, c.fields);
    EXPECT_EQ(Gedcom().GedcomUnmappedCount, c.unmapped);
    // The count must be that of a single pass, also when the caller runs this check a second time
    // for the replay.
    EXPECT_EQ(Gedcom().GedcomLineCount, static_cast<std::int32_t>(c.texts.size()));
    ReadGedcomLine();
    EXPECT_EQ(state().LastStatus, 0) << "a read after the end";
}

TEST_P(LineReaderTest, SplitsEveryLine) {
    const ReaderCase& c = OpenCase();
    ExpectLinesOfCase(c);
}

TEST_P(LineReaderTest, GivesTheKeptLinesAgainAsReadingThemDid) {
    const ReaderCase& c = OpenCase();
    // Recording starts between the open and the first read, so the tape holds the file from its
    // first line.
    StartGedcomLineRecording();
    ExpectLinesOfCase(c);
    StopGedcomLineRecording();
    // Cleared so that the check after the replay sees what the replay counted. Left as it was, the
    // number from the first pass could hide a replay that counts nothing.
    Gedcom().GedcomUnmappedCount = 0;
    // The file is opened again without naming the case's encoding, so the ANSEL and ASCII cases
    // come out right just when the kept lines carry the converted texts.
    OpenForReading("CASE.GED");
    StartGedcomLineReplay();
    // Without this check the test would also pass if the lines were simply read from the file
    // again.
    EXPECT_TRUE(Gedcom().LineTape.Replaying);
    ExpectLinesOfCase(c);
}

// The parts of a kept line, their texts and which of them the line has, come again as reading
// the line gave them.
TEST_P(LineReaderTest, GivesThePartsOfTheKeptLinesAgainAsReadingThemDid) {
    // The case's expected lines are not needed here, as the first reading serves as the measure
    // for the replay.
    OpenCase();
    // Used for both passes, so the two lists are built in the same way and differ only if the
    // reader's parts do.
    const auto readParts = [] {
        std::vector<std::string> parts;
        for (int guard = 0; Gedcom().GedcomEndFlag == 0 && guard < 100; ++guard) {
            ReadGedcomLine();
            parts.push_back(PartTexts());
        }
        return parts;
    };
    StartGedcomLineRecording();
    const std::vector<std::string> read = readParts();
    StopGedcomLineRecording();
    Gedcom().GedcomLineCount = 0;
    OpenForReading("CASE.GED");
    StartGedcomLineReplay();
    ASSERT_TRUE(Gedcom().LineTape.Replaying);
    // PartTexts writes a missing part and an empty one differently, so a replay that turns one
    // into the other fails here.
    EXPECT_EQ(readParts(), read);
}

// The case name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, LineReaderTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

using ReaderTest = testing::GedcomTestEnvironment;

// The numeric fields give 0 for references they cannot hold, so the import needs the texts as
// well. This test checks both side by side on the same lines.
TEST_F(ReaderTest, KeepsTheReferenceTextsAndTheWholeValueForTheImport) {
    const std::string longValue(150, 'v');
    WriteFile("X.GED", "0 @PERSON_12@ INDI\r\n1 NOTE  two blanks " + longValue +
                           "\r\n2 DATE @#DJULIAN@ 12 MAR 1850\r\n");
    UseReaderTable(4);
    OpenForReading("X.GED");
    // A reference, not a copy, so each check below sees the line read just before it.
    const GedcomModuleState& g = Gedcom();
    ReadGedcomLine();
    EXPECT_EQ(g.GedcomLineXrefText, "PERSON_12");
    EXPECT_EQ(g.GedcomLineXref, 0);
    ReadGedcomLine();
    // One blank parts the tag from the value. The second blank belongs to the full value, while
    // GedcomLineValue drops it and is fitted to 100 characters.
    EXPECT_EQ(g.GedcomLineFullValue, " two blanks " + longValue);
    EXPECT_EQ(g.GedcomLineValue, Fit("two blanks " + longValue, 100));
    ReadGedcomLine();
    EXPECT_EQ(g.GedcomLinePointerText, "#DJULIAN");
    EXPECT_EQ(g.GedcomLinePointer, 0);
    // The full value starts at the opening sign of the pointer, unlike GedcomLineValue, which
    // starts at the closing one.
    EXPECT_EQ(g.GedcomLineFullValue, "@#DJULIAN@ 12 MAR 1850");
}

TEST_F(ReaderTest, ATextReadGivesTheLineAloneAndCountsNoRecord) {
    WriteFile("X.GED", "0 @I1@ INDI\r\n1 FAMS @F1@ x\r\n");
    UseReaderTable(4);
    OpenForReading("X.GED");
    const GedcomModuleState& g = Gedcom();
    ReadGedcomLineText();
    EXPECT_EQ(g.GedcomLineText, "0 @I1@ INDI");
    // The fields must be those of an empty line, not left from an earlier one, so nobody can take
    // them for parts of this text.
    EXPECT_EQ(Fields(), "0|0||0| |");
    EXPECT_TRUE(g.GedcomLineXrefText.empty());
    EXPECT_EQ(g.GedcomIndiCount, 0);
    ReadGedcomLineText();
    EXPECT_EQ(g.GedcomLineText, "1 FAMS @F1@ x");
    EXPECT_EQ(Fields(), "0|0||0| |");
    EXPECT_TRUE(g.GedcomLinePointerText.empty());
    // A text read still counts its line and sets the end flag, so the two kinds of read can be
    // mixed in one pass.
    EXPECT_EQ(g.GedcomLineCount, 2);
    EXPECT_EQ(g.GedcomEndFlag, -1);
}

// The texts of the lines read from here to the end, each read whole or, where text is set, as
// its text alone, with their reference texts.
std::vector<std::string> LinesToEnd(const std::vector<bool>& text = {}) {
    const GedcomModuleState& g = Gedcom();
    std::vector<std::string> lines;
    for (std::size_t n = 0; g.GedcomEndFlag == 0 && n < 100; ++n) {
        // Reads past the end of the vector are whole reads, so an empty vector means that every
        // line is read whole.
        if (n < text.size() && text[n])
            ReadGedcomLineText();
        else
            ReadGedcomLine();
        lines.push_back(std::string(g.GedcomLineText) + "|" + std::string(g.GedcomLineXrefText) +
                        "|" + std::string(g.GedcomLinePointerText) + "|" + Fields());
    }
    return lines;
}

TEST_F(ReaderTest, AReplayGoesOnInTheFileAfterTheKeptLinesAndForATextRead) {
    WriteFile("X.GED",
              "0 HEAD\r\n0 @I1@ INDI\r\n1 FAMS @F1@ x\r\n1 NAME J\xC3\xA9 /M/\r\n0 TRLR\r\n");
    UseReaderTable(4);
    OpenForReading("X.GED");
    // A plain reading of the whole file, against which both replays are measured.
    const std::vector<std::string> read = LinesToEnd();
    ASSERT_EQ(read.size(), 5U);
    struct Case {
        const char* name;
        std::size_t kept;        // the lines read while recording
        std::vector<bool> text;  // the reads of the replay that want the text alone
    };
    // The first case keeps three of the five lines, so the last two, one with a UTF-8 letter, must
    // come from the file after the tape ends. The second keeps all five and asks for the text
    // alone at the second read of the replay.
    const Case cases[] = {{"PastTheKeptLines", 3, {}}, {"ATextRead", 5, {false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenForReading("X.GED");
        StartGedcomLineRecording();
        for (std::size_t n = 0; n < c.kept; ++n)
            ReadGedcomLine();
        StopGedcomLineRecording();
        OpenForReading("X.GED");
        // One line is read from the file before the replay starts, so the replay must go on with
        // the second kept line and not with the first. That is why the expected list begins at
        // read's second entry.
        ReadGedcomLine();
        StartGedcomLineReplay();
        ASSERT_TRUE(Gedcom().LineTape.Replaying);
        std::vector<std::string> expected(read.begin() + 1, read.end());
        // Line three of the file is the second of the replay. Read as text alone it has no
        // reference texts and empty fields, though the tape holds its parts.
        if (c.text.size() > 1) expected[1] = "1 FAMS @F1@ x|||0|0||0| |";
        EXPECT_EQ(LinesToEnd(c.text), expected);
        EXPECT_EQ(Gedcom().GedcomLineCount, 5);
    }
}

TEST_F(ReaderTest, CutsALineAtTheBoundAndGoesOnAtTheNextLine) {
    WriteFile("X.GED", "1 NOTE " + std::string(200000, 'x') + "\r\n0 TRLR\r\n");
    UseReaderTable(4);
    OpenForReading("X.GED");
    ReadGedcomLine();
    EXPECT_EQ(Gedcom().GedcomLineText.size(), kGedcomLineBound);
    // The rest of the long line must be dropped, not given as a line of its own, so this read has
    // to find the trailer.
    ReadGedcomLine();
    EXPECT_EQ(Gedcom().GedcomLineText, "0 TRLR");
    EXPECT_EQ(Gedcom().GedcomEndFlag, -1);
}

TEST_F(ReaderTest, LinesAcrossTheBufferAndLongerThanItKeepTheirTextsAndPositions) {
    // More than two buffers of lines of many lengths, some with UTF-8 letters and one longer
    // than the buffer, so lines, characters and the look at the next line lie across every
    // refill; the line's texts must still be its own after the look ahead.
    std::string bytes = "0 HEAD\r\n";
    std::vector<std::string> texts = {"0 HEAD"};
    // Positions count from 1, so after the eight bytes of "0 HEAD" and its line end the next line
    // starts at 9.
    std::vector<std::int64_t> positions = {9};
    for (int i = 0; i < 3000; ++i) {
        std::string text = "1 NOTE " + std::string(static_cast<std::size_t>(i * 37 % 500), 'n');
        if (i % 7 == 0) text += " Jos\xC3\xA9";
        if (i == 1500) text = "1 NOTE " + std::string(300000, 'x');
        bytes += text + (i % 3 == 0 ? "\n" : i % 5 == 0 ? "\r\n  \r\n" : "\r\n");
        // Taken after a blank line has been added as well, since the reader passes over it and
        // stands at the next line with text.
        positions.push_back(static_cast<std::int64_t>(bytes.size()) + 1);
        // The file keeps the two UTF-8 bytes, but the expected text has the one code page byte.
        // This must follow the lines that build the bytes and the position.
        if (i % 7 == 0) text.replace(text.size() - 2, 2, "\xE9");
        texts.push_back(text.substr(0, kGedcomLineBound));
    }
    // Guards the test itself: if the lines were made shorter, the file might no longer reach
    // across several refills.
    ASSERT_GT(bytes.size(), 2U * 256 * 1024 + 300000);
    WriteFile("X.GED", bytes);
    UseReaderTable(4);
    OpenForReading("X.GED");
    const GedcomModuleState& g = Gedcom();
    std::vector<std::string> read;
    std::vector<std::int64_t> readPositions;
    for (int guard = 0; g.GedcomEndFlag == 0 && guard < 4000; ++guard) {
        ReadGedcomLine();
        read.emplace_back(g.GedcomLineText);
        readPositions.push_back(GedcomReadPosition());
        // Views the copy in the list, valid until the next emplace_back may move the strings.
        const std::string_view text = read.back();
        if (guard == 0) continue;
        EXPECT_EQ(g.GedcomLineFullValue, text.substr(std::min<std::size_t>(7, text.size())));
        EXPECT_EQ(RTrim(g.GedcomLineTag), "NOTE");
    }
    EXPECT_EQ(read, texts);
    EXPECT_EQ(readPositions, positions);
    // A letter torn apart at a refill would show up here as unmapped bytes.
    EXPECT_EQ(g.GedcomUnmappedCount, 0);
}

TEST_F(ReaderTest, CountsIndiAndFamRecordsOnlyWithAFiller) {
    WriteFile("X.GED", "0 @I1@ INDI\r\n1 NAME x\r\n0 @F1@ FAM\r\n0 @I2@ INDI\r\n0 TRLR\r\n");
    UseReaderTable(4);
    OpenForReading("X.GED");
    ReadToEnd();
    EXPECT_EQ(Gedcom().GedcomIndiCount, 2);
    EXPECT_EQ(Gedcom().GedcomFamCount, 1);

    Gedcom().GedcomTagTable[0].clear();  // as the listing does
    OpenForReading("X.GED");
    // The same file is read through again with slot 0 empty, and the counts must stay at 2 and 1.
    ReadToEnd();
    EXPECT_EQ(Gedcom().GedcomIndiCount, 2);
    EXPECT_EQ(Gedcom().GedcomFamCount, 1);
}

TEST_F(ReaderTest, GivesExactBytePositionsAndReturnsToThem) {
    const std::string bytes =
        "\xEF\xBB\xBF"
        "0 HEAD\r\n\r\n1 CHAR UTF-8\n\r0 @I1@ INDI\r0 TRLR\r\n";
    WriteFile("X.GED", bytes);
    UseReaderTable(4);
    OpenForReading("X.GED");
    std::vector<std::int64_t> positions = {GedcomReadPosition()};
    for (int i = 0; i < 4; ++i) {
        ReadGedcomLine();
        positions.push_back(GedcomReadPosition());
    }
    // The mark takes 3 bytes, so the first line is at 4. It ends 8 bytes on and the blank line
    // takes 2 more, giving 14; 12 characters and LF CR give 28; 11 and a lone CR give 40. After
    // the last line the position is one past the file.
    EXPECT_EQ(positions, (std::vector<std::int64_t>{4, 14, 28, 40,
                                                    static_cast<std::int64_t>(bytes.size()) + 1}));
    SeekGedcomFile(28);
    // Going back must clear the end flag that the last read set, or a loop on that flag would stop
    // at once.
    EXPECT_EQ(Gedcom().GedcomEndFlag, 0);
    ReadGedcomLine();
    EXPECT_EQ(Gedcom().GedcomLineText, "0 @I1@ INDI");
    SeekGedcomFile(static_cast<std::int64_t>(bytes.size()) + 1);
    // A seek to one past the last byte sets the flag by itself, without a read.
    EXPECT_EQ(Gedcom().GedcomEndFlag, -1);
}

TEST_F(ReaderTest, PositionsInAUtf16FileCountItsBytes) {
    WriteFile("X.GED", Utf16(U"0 HEAD\r\n1 SOUR X\r\n", false));
    UseReaderTable(4);
    OpenForReading("X.GED");
    EXPECT_EQ(GedcomReadPosition(), 3);
    ReadGedcomLine();
    // "0 HEAD" and its CR LF are 8 units of 2 bytes each, after a mark of 2 bytes.
    EXPECT_EQ(GedcomReadPosition(), 3 + 16);
    // The seek lands behind the mark, so the reader has to remember the encoding it found at the
    // open.
    SeekGedcomFile(3);
    ReadGedcomLine();
    EXPECT_EQ(Gedcom().GedcomLineText, "0 HEAD");
}

TEST_F(ReaderTest, AnEscAnswerReadsNothing) {
    WriteFile("X.GED", "0 HEAD\r\n1 SOUR X\r\n");
    UseReaderTable(4);
    OpenForReading("X.GED");
    ReadGedcomLine();
    state().AnswerText = "\x1b";
    // The 7 is neither the -1 of a good read nor the 0 of a failed one, so any change to the
    // status shows.
    state().LastStatus = 7;
    ReadGedcomLine();
    EXPECT_EQ(state().LastStatus, 7);
    EXPECT_EQ(Gedcom().GedcomLineLevel, 0);
    EXPECT_EQ(Gedcom().GedcomLineText, "0 HEAD");
}

TEST_F(ReaderTest, AReadErrorIsReportedAndEndsTheFile) {
    std::string bytes;
    // The lines come to 368,890 bytes, more than the 262,144 of one buffer, so a refill is still
    // due after the first read.
    for (int i = 0; i < 20000; ++i)
        bytes += "1 NOTE line " + Decimal(i) + "\r\n";
    WriteFile("X.GED", bytes);
    UseReaderTable(4);
    OpenForReading("X.GED");
    ReadGedcomLine();
    CloseChannel(kGedcomChannel);  // the bytes not yet read can no longer be read
    // Answers the message in advance, as the read that meets the error waits for a key.
    Ui().AnswerEnter();
    int reads = 1;
    while (Gedcom().GedcomEndFlag == 0 && reads < 30000) {
        ReadGedcomLine();
        ++reads;
    }
    // Lines already in the buffer may still be given, but the end must come before all 20000 are
    // read.
    EXPECT_LT(reads, 20000);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"GDCMM039"});
    ReadGedcomLine();
    EXPECT_EQ(state().LastStatus, 0);
}

}  // namespace
}  // namespace jqv
