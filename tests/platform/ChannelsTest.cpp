/*
 * Tests numbered file channels by writing files to a T: drive with the fixture's helpers, opening
 * them through OpenChannel and comparing what the channel calls return with the bytes on disk. A
 * channel is nothing but a number that OpenChannel, the reads and writes and CloseChannel share,
 * so a test must close a number before it opens it again. Positions count from 1, while the
 * strings compared count from 0, hence the many "+ 1". Text input and output come first, then
 * binary reads and writes, writes held in memory, and last the error numbers. Failing calls are
 * wrapped in ErrorNumberOf, which turns the thrown error into a number to compare.
 */
#include "platform/Channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ErrorNumber.h"
#include "TempDrive.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "support/FileSizeLimit.h"

namespace jqv {
namespace {

using testing::FileSizeLimit;

using test::ErrorNumberOf;

class ChannelsTest : public test::TempDriveTest {
protected:
    // Opens T:\IN.TXT holding content on channel 1 for text input.
    void OpenInput(std::string_view content) {
        // The file has to be complete before the open, since OpenMode::Input on a missing file
        // fails.
        WriteFile("IN.TXT", content);
        OpenChannel(1, "T:\\IN.TXT", OpenMode::Input);
    }

    // Gathers items until the channel throws; that the error is the one for the end of the file is
    // checked here, so callers compare just the list. Any other run-time error fails the test but
    // still ends the loop with the items read so far.
    std::vector<std::string> AllItems(int channel) {
        std::vector<std::string> items;
        // The cap of 100 ends the loop if a faulty reader kept giving items without reaching the
        // end; the longest list expected here has four.
        while (items.size() < 100) {
            try {
                items.push_back(InputItem(channel));
            } catch (const RunTimeError& e) {
                EXPECT_EQ(e.Number(), err::kInputPastEndOfFile);
                break;
            }
        }
        return items;
    }

    // Reads channel's file record after record of 100 bytes, front to back, as a dataset is read,
    // each compared with its part of content.
    static void ExpectRecordsRead(int channel, std::string_view content) {
        std::array<char, 100> scratch;
        // Stops at the last whole record, so a tail shorter than 100 bytes would go unread;
        // contents passed in are multiples of 100 long.
        for (std::size_t start = 0; start + 100 <= content.size(); start += 100) {
            // The view may lie in scratch, which the next read is free to overwrite, so it is
            // compared before the loop goes on.
            const std::string_view record =
                ReadBytesView(channel, static_cast<std::int64_t>(start) + 1, scratch);
            // Leaves at the first difference: with 7000 records in a file, one shifted block would
            // otherwise flood the output with failures.
            if (record != content.substr(start, 100)) {
                ADD_FAILURE() << "record at " << start;
                return;
            }
        }
    }
};

// One text file and the items it must give. The name becomes part of the test's name, so it may
// hold letters and digits but no blanks or punctuation.
struct ItemsCase {
    const char* name;
    std::string content;
    std::vector<std::string> items;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ItemsCase; without it a failure would show the struct as raw bytes.
void PrintTo(const ItemsCase& c, std::ostream* os) {
    *os << c.name;
}

class FreeFormatItemsTest : public ChannelsTest, public ::testing::WithParamInterface<ItemsCase> {};

// AllItems has already run into the end when AtEndOfFile is asked, so this also checks that the
// failed read leaves the channel open and at its end.
TEST_P(FreeFormatItemsTest, ReadsTheItemsThenReportsTheEnd) {
    OpenInput(GetParam().content);
    EXPECT_EQ(AllItems(1), GetParam().items);
    EXPECT_TRUE(AtEndOfFile(1));
}

// The cases fix where an item ends. A line end straight after a comma adds no item, so "a,\r\nb"
// gives a and b, yet a blank line gives an empty one, so "a\r\n\r\nb" gives three. Quotes count
// just at the start of an item, and an unclosed quote stops at the line end instead of swallowing
// the next line.
INSTANTIATE_TEST_SUITE_P(
    Items, FreeFormatItemsTest,
    ::testing::Values(
        ItemsCase{"CommasAndCrLf", "a,b,c\r\nd\r\n", {"a", "b", "c", "d"}},
        ItemsCase{"LfLineEnds", "a\nb,c\n", {"a", "b", "c"}},
        ItemsCase{"LastLineWithoutLineEnd", "a\r\nlast", {"a", "last"}},
        ItemsCase{"BlanksAndTabsTrimmed", "  a  ,\tb c\t\r\n", {"a", "b c"}},
        ItemsCase{"QuotedKeepsCommasAndBlanks", "\"x, y\",\"  z  \"\r\n", {"x, y", "  z  "}},
        ItemsCase{
            "BlanksAfterClosingQuote", "\"q\"   ,next\r\n\"r\"  \r\n7", {"q", "next", "r", "7"}},
        ItemsCase{"QuotesInsideUnquotedItemStay", "say \"hi\" now,x", {"say \"hi\" now", "x"}},
        ItemsCase{"EmptyItemBetweenCommas", "a,,b\r\n", {"a", "", "b"}},
        ItemsCase{"EmptyQuotedItem", "\"\",b", {"", "b"}},
        ItemsCase{"LineEndAfterCommaIsNoItem", "a,\r\nb,\nc\r\n", {"a", "b", "c"}},
        ItemsCase{"BlanksBeforeLineEndAfterComma", "a,  \r\nb", {"a", "b"}},
        ItemsCase{"BlankLineIsAnEmptyItem", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        ItemsCase{"TrailingCommaAtEndOfFile", "a,b,", {"a", "b"}},
        ItemsCase{"UnclosedQuoteEndsAtLineEnd", "\"open\r\nnext", {"open", "next"}},
        ItemsCase{"LoneCrIsALineEnd", "a\rb", {"a", "b"}},
        ItemsCase{"CodePageBytesKept", "Caf\xE9,\x80\r\n", {"Caf\xE9", "\x80"}},
        ItemsCase{"EmptyFile", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelsTest, LineInputReturnsWholeLinesWithoutLineEnds) {
    // Mixes CR LF, a bare LF and a last line with no line end; the empty second line must come
    // back as "" and not be skipped.
    OpenInput("first, with comma\r\n\r\nsecond\nlast");
    EXPECT_EQ(LineInput(1), "first, with comma");
    EXPECT_EQ(LineInput(1), "");
    EXPECT_EQ(LineInput(1), "second");
    // Three lines are read but "last" is still to come, so the end must not be reported early.
    EXPECT_FALSE(AtEndOfFile(1));
    EXPECT_EQ(LineInput(1), "last");
    EXPECT_TRUE(AtEndOfFile(1));
    EXPECT_EQ(ErrorNumberOf([] { LineInput(1); }), err::kInputPastEndOfFile);
}

TEST_F(ChannelsTest, SeekingATextChannelMakesTheNextItemStartThere) {
    OpenInput("alpha,beta\r\ngamma\r\n");
    // In "alpha,beta" the comma is byte 6, so byte 7 is the b of beta.
    SeekChannel(1, 7);
    EXPECT_EQ(InputItem(1), "beta");
    // beta takes bytes 7 to 10 and CR LF bytes 11 and 12. Reading the item also consumes its line
    // end, which puts the position at 13, the g of gamma.
    EXPECT_EQ(ChannelPosition(1), 13);
    EXPECT_EQ(InputItem(1), "gamma");
    SeekChannel(1, 1);
    EXPECT_EQ(ChannelPosition(1), 1);
    EXPECT_EQ(InputItem(1), "alpha");
    // A seek into the middle of an item is allowed: reading simply starts at byte 3, giving "pha".
    SeekChannel(1, 3);
    EXPECT_EQ(LineInput(1), "pha,beta");
}

TEST_F(ChannelsTest, LongFileReadsAcrossItsBufferAndSeeksBackToAnyLine) {
    std::string content;
    for (int i = 0; i < 20000; ++i)
        content += "\"item " + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
    // The lines come to about 378,000 bytes, long enough for reading to refill its buffer many
    // times with items lying across the joins.
    OpenInput(content);
    std::vector<std::int64_t> starts;
    for (int i = 0; i < 20000; ++i) {
        // The position before an item is the start of its line because the previous item took its
        // line end along; the seeks below depend on that.
        starts.push_back(ChannelPosition(1));
        ASSERT_EQ(InputItem(1), "item " + std::to_string(i));
        ASSERT_EQ(InputItem(1), std::to_string(i));
    }
    EXPECT_TRUE(AtEndOfFile(1));
    // The order mixes long jumps back and forth with two neighbouring lines, so both refilling the
    // buffer and moving within it are exercised.
    for (int i : {19999, 0, 12345, 12346, 3}) {
        SeekChannel(1, starts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(LineInput(1), "\"item " + std::to_string(i) + "\"," + std::to_string(i));
    }
}

TEST_F(ChannelsTest, OutputWritesCrLfLinesAndAppendAddsAtTheEnd) {
    OpenChannel(2, "T:\\OUT.TXT", OpenMode::Output);
    PrintText(2, "a,");
    PrintLine(2, "b");
    // "a," and "b" with CR LF make 5 bytes, and the position names the next byte to be written, 6.
    EXPECT_EQ(ChannelPosition(2), 6);
    CloseChannel(2);
    OpenChannel(2, "T:\\OUT.TXT", OpenMode::Append);
    // Append starts one past the existing 5 bytes, even before anything is printed.
    EXPECT_EQ(ChannelPosition(2), 6);
    PrintLine(2, "c");
    CloseChannel(2);
    EXPECT_EQ(ReadFile("OUT.TXT"), "a,b\r\nc\r\n");
    // Opening for output empties an existing file at once; no print is needed for the old text to
    // go.
    OpenChannel(2, "T:\\OUT.TXT", OpenMode::Output);
    CloseChannel(2);
    EXPECT_EQ(ReadFile("OUT.TXT"), "");
}

TEST_F(ChannelsTest, LinesLongerThanTheOutputBufferGoOutWhole) {
    const std::string margin(70000, ' ');
    const std::string longLine(300000, 'x');
    OpenChannel(2, "T:\\OUT.TXT", OpenMode::Output);
    PrintLine(2, "a");
    // The middle argument asks for that many blanks ahead of the text, which the expected file
    // spells out as margin.
    PrintLine(2, margin.size(), "b");
    PrintText(2, longLine);
    PrintLine(2, "c");
    // The terms are the three lines with their CR LF: 1 + 2, 70000 + 1 + 2 and 300000 + 1 + 2
    // bytes. The last 1 is there because positions start at 1.
    EXPECT_EQ(ChannelPosition(2), 3 + 70003 + 300003 + 1);
    CloseChannel(2);
    EXPECT_EQ(ReadFile("OUT.TXT"), "a\r\n" + margin + "b\r\n" + longLine + "c\r\n");
}

TEST_F(ChannelsTest, ALinePutInTheRoomOfThePendingTextGoesOutAsPrintLineWritesIt) {
    OpenChannel(2, "T:\\OUT.TXT", OpenMode::Output);
    PrintLine(2, "a");
    // Asks for room for up to 16 bytes directly in the pending text, so the caller can build a
    // line in place without a copy.
    char* const at = LineRoom(2, 16);
    ASSERT_NE(at, nullptr);
    std::memcpy(at, "bc\r\n", 4);
    // Tells how many of the 16 bytes were really filled, line end included. Just those 4 count, so
    // the position becomes 3 + 4 + 1 = 8.
    EndLineInRoom(2, 4);
    EXPECT_EQ(ChannelPosition(2), 8);
    // More than the pending text ever holds, a line no open channel takes.
    EXPECT_EQ(LineRoom(2, 1 << 20), nullptr);
    // A closed channel gives null here instead of an error, and so does the binary channel below;
    // a caller must be ready to fall back to PrintLine.
    EXPECT_EQ(LineRoom(3, 4), nullptr);
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    EXPECT_EQ(LineRoom(4, 4), nullptr);
    // Refused requests for room must leave the pending text as it was, so the next line follows
    // directly on "bc".
    PrintLine(2, "d");
    CloseChannel(2);
    EXPECT_EQ(ReadFile("OUT.TXT"), "a\r\nbc\r\nd\r\n");
}

TEST_F(ChannelsTest, AppendCreatesAMissingFile) {
    OpenChannel(3, "T:\\NEW.TXT", OpenMode::Append);
    PrintLine(3, "x");
    CloseChannel(3);
    EXPECT_EQ(ReadFile("NEW.TXT"), "x\r\n");
}

TEST_F(ChannelsTest, BinaryReadsAndWritesAtOneBasedPositions) {
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    WriteBytes(4, 1, "ABCDEF");
    // Reading 2 bytes at position 2 leaves the channel at 4, which is where the write without a
    // position must land: "zz" replaces D and E.
    EXPECT_EQ(ReadBytes(4, 2, 2), "BC");
    WriteBytesHere(4, "zz");
    EXPECT_EQ(ChannelPosition(4), 6);
    EXPECT_EQ(ReadBytes(4, 1, 6), "ABCzzF");
    // The channel stands at 7, past the last byte, and reading nothing there is still no error.
    EXPECT_EQ(ReadBytesHere(4, 0), "");
    SeekChannel(4, 3);
    EXPECT_EQ(ReadBytesHere(4, 2), "Cz");
    EXPECT_EQ(ChannelLength(4), 6);
    EXPECT_FALSE(AtEndOfFile(4));
    SeekChannel(4, 7);
    // Position 7 in a 6-byte file is one past the last byte, the first position that counts as the
    // end.
    EXPECT_TRUE(AtEndOfFile(4));
}

TEST_F(ChannelsTest, WritingPastTheEndExtendsTheFile) {
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    WriteBytes(4, 1, "AB");
    // Leaves positions 3 to 5 unwritten; they must read as zero bytes, both through the channel
    // and in the file.
    WriteBytes(4, 6, "XY");
    EXPECT_EQ(ChannelLength(4), 7);
    // The length is given because a string built from the bare literal would stop at the first
    // zero byte.
    EXPECT_EQ(ReadBytes(4, 1, 7), std::string("AB\0\0\0XY", 7));
    CloseChannel(4);
    EXPECT_EQ(ReadFile("DATA.BIN"), std::string("AB\0\0\0XY", 7));
}

TEST_F(ChannelsTest, RecordsReadAnywhereMatchTheFileAcrossItsBlocks) {
    std::string content;
    // The pattern repeats after 26 bytes, and no power of two is a multiple of 26, so a read that
    // is off by a block of such a size shows different letters.
    for (int i = 0; i < 700000; ++i)
        content += static_cast<char>('A' + (i * 7) % 26);
    WriteFile("DATA.BIN", content);
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::BinaryRead);
    // The starts lie on and just before powers of two and close to the end, out of order, so reads
    // cross block borders and jump backwards.
    for (std::size_t start : {0, 4090, 32767, 32768, 65530, 131072, 699990, 100, 32760}) {
        for (std::size_t count : {1, 10, 300, 5000, 40000}) {
            if (start + count > content.size()) continue;
            EXPECT_EQ(ReadBytes(4, static_cast<std::int64_t>(start) + 1, count),
                      content.substr(start, count))
                << start << " " << count;
        }
    }
    // Record after record, as a dataset is read from front to back (the reads run ahead).
    ExpectRecordsRead(4, content);
    EXPECT_EQ(ReadBytes(4, 1, content.size()), content);
    std::array<char, 100> scratch;
    // The record would cover 699951 to 700050, and half of it lies past byte 700000. A record that
    // is partly there is an error, not a short read.
    EXPECT_EQ(ErrorNumberOf([&] { ReadBytesView(4, 699951, scratch); }), err::kInputPastEndOfFile);
}

TEST_F(ChannelsTest, RecordsReadOnPastTheLengthAtTheOpenWhenTheFileGrewSince) {
    std::string content;
    for (int i = 0; i < 400000; ++i)
        content += static_cast<char>('a' + (i * 11) % 26);
    // The channel opens on the first 40000 bytes, so a length remembered from the open would make
    // the records after that fail.
    WriteFile("DATA.BIN", content.substr(0, 40000));
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::BinaryRead);
    std::array<char, 100> scratch;
    // Reads once before the file grows, so the channel may already have part of the short file in
    // memory.
    EXPECT_EQ(ReadBytesView(4, 1, scratch), std::string_view(content).substr(0, 100));
    // Grown by other means while the channel is open.
    WriteFile("DATA.BIN", content);
    ExpectRecordsRead(4, content);
    EXPECT_EQ(ErrorNumberOf([&] { ReadBytesView(4, 399951, scratch); }), err::kInputPastEndOfFile);
}

TEST_F(ChannelsTest, ReadsSeeWritesMadeAfterThem) {
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    WriteBytes(4, 1, std::string(5000, 'a'));
    OpenChannel(5, "T:\\DATA.BIN", OpenMode::BinaryRead);
    EXPECT_EQ(ReadBytes(5, 10, 3), "aaa");
    EXPECT_EQ(ReadBytes(4, 4999, 2), "aa");
    WriteBytes(4, 10, "xyz");
    // Both channels read this place before the write, so an answer from bytes kept by the earlier
    // read would still be "aaa".
    EXPECT_EQ(ReadBytes(4, 10, 3), "xyz");
    EXPECT_EQ(ReadBytes(5, 10, 3), "xyz");
    // The end of the file moves with a write far past it, also for the block that held the old
    // end and that the write did not touch.
    WriteBytes(4, 9001, "end");
    // Positions 4999 and 5000 are the last written a's; the two after them lie in the gap before
    // 9001 and must now read as zeros instead of failing.
    EXPECT_EQ(ReadBytes(4, 4999, 4), std::string("aa\0\0", 4));
    EXPECT_EQ(ReadBytes(5, 8999, 5), std::string("\0\0end", 5));
    WriteBytes(4, 200001, "far");
    EXPECT_EQ(ReadBytes(5, 9002, 4), std::string("nd\0\0", 4));
    EXPECT_EQ(ReadBytes(5, 199999, 5), std::string("\0\0far", 5));
}

// Writes to a model of the file and to the channel alike, and checks the channel against it.
class HeldFile {
public:
    explicit HeldFile(int channel) : channel_(channel) {}
    void Write(std::size_t at, const std::string& bytes) {
        // Fills a gap with zero bytes first, as the channel does when a write starts past the end;
        // otherwise the replace could start past the model's end and throw.
        if (model_.size() < at + bytes.size()) model_.resize(at + bytes.size(), '\0');
        model_.replace(at, bytes.size(), bytes);
        WriteBytes(channel_, static_cast<std::int64_t>(at) + 1, bytes);
    }
    void ExpectRead(std::size_t at, std::size_t count) const {
        // Ranges past the model's end are skipped, not expected to fail, so callers may pass
        // random places and sizes.
        if (at + count > model_.size()) return;
        EXPECT_EQ(ReadBytes(channel_, static_cast<std::int64_t>(at) + 1, count),
                  model_.substr(at, count))
            << at << " " << count;
    }
    const std::string& Model() const { return model_; }

private:
    int channel_;
    std::string model_;
};

TEST_F(ChannelsTest, HeldWritesAreReadBackAndReachTheFileAsWritten) {
    std::string start;
    for (int i = 0; i < 300000; ++i)
        start += static_cast<char>('a' + i % 23);
    WriteFile("DATA.BIN", start);
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    HoldChannelWrites(4);
    HeldFile file(4);
    // Writes what the file already holds: this fills the model and sends the same bytes through
    // the holding channel.
    file.Write(0, start);
    // Records here and there across more blocks than memory holds, past the end with gaps,
    // large writes and small ones, each read back at once and some again later.
    std::uint32_t seed = 7;
    // A small generator with a fixed seed, so a failure repeats exactly on the next run. The
    // unsigned product wraps, which is well defined, and the shift drops the low bits, the least
    // random ones of such a sequence.
    auto next = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int i = 0; i < 3000; ++i) {
        // One write in 50 may land as far as 9,000,000, the others below 6,000,000, so the file
        // now and then grows with a gap.
        const std::size_t at = next(i % 50 == 0 ? 9000000 : 6000000);
        const std::size_t size = i % 97 == 0 ? 70000 : 1 + next(400);
        file.Write(at, std::string(size, static_cast<char>('A' + i % 26)));
        file.ExpectRead(at, size);
        // Looks at another random place, often written long ago, whose bytes may have left memory
        // and come back since.
        file.ExpectRead(next(static_cast<std::uint32_t>(file.Model().size())), 1 + next(3000));
        if (i % 1000 == 999) {
            // The length is asked before the flush, so it has to count writes that have not
            // reached the file yet.
            EXPECT_EQ(ChannelLength(4), static_cast<std::int64_t>(file.Model().size()));
            FlushChannel(4);
            EXPECT_EQ(ReadFile("DATA.BIN"), file.Model());
        }
    }
    // The offset counts from 0, so this leaves a gap of 5 zero bytes before "end".
    file.Write(file.Model().size() + 5, "end");
    // FileLength goes by the path and not the channel, yet it must agree with the model with no
    // flush in between.
    EXPECT_EQ(FileLength("T:\\DATA.BIN"), static_cast<std::int64_t>(file.Model().size()));
    EXPECT_EQ(ReadBytes(4, 1, file.Model().size()), file.Model());
    CloseChannel(4);
    EXPECT_EQ(ReadFile("DATA.BIN"), file.Model());
}

TEST_F(ChannelsTest, AnotherChannelOnTheFileSeesHeldWrites) {
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    HoldChannelWrites(4);
    WriteBytes(4, 1, std::string(5000, 'a'));
    OpenChannel(5, "T:\\DATA.BIN", OpenMode::Binary);
    EXPECT_EQ(ReadBytes(5, 4999, 2), "aa");
    OpenChannel(6, "T:\\DATA.BIN", OpenMode::Binary);
    // Asks for holding while two other channels have the file open; the exchanges below require
    // its writes to be visible to them all the same.
    HoldChannelWrites(6);
    EXPECT_EQ(ReadBytes(6, 100, 2), "aa");
    EXPECT_EQ(ReadBytes(4, 100, 2), "aa");
    // Writes through one channel and reads the same place through the other with no flush or close
    // in between.
    const auto expectSeen = [](int writer, int reader, std::int64_t position, std::string bytes) {
        WriteBytes(writer, position, bytes);
        EXPECT_EQ(ReadBytes(reader, position, bytes.size()), bytes) << writer << " to " << reader;
    };
    // While they are open, each reads what another writes, also after a third one closes.
    expectSeen(4, 5, 10, "xyz");
    expectSeen(5, 4, 20, "uvw");
    CloseChannel(5);
    expectSeen(4, 6, 100, "xy");
    expectSeen(6, 4, 200, "uv");
    CloseChannel(6);
    // Alone on the file again, the channel holds its writes until they are needed.
    WriteBytes(4, 300, "st");
    // The file still shows the old bytes at positions 300 and 301, which proves the write is being
    // held.
    EXPECT_EQ(ReadFile("DATA.BIN").substr(299, 2), "aa");
    WriteBytes(4, 40001, "far");
    EXPECT_EQ(ChannelLength(4), 40003);
    OpenChannel(5, "T:\\DATA.BIN", OpenMode::BinaryRead);
    // Opening a second channel must bring the held bytes into view: one old a at 299, then "st".
    EXPECT_EQ(ReadBytes(5, 299, 3), "ast");
    EXPECT_EQ(ReadBytes(5, 39999, 5), std::string("\0\0far", 5));
}

TEST_F(ChannelsTest, ACutDropsTheEndEvenWhileWritesAreHeld) {
    // Runs the same steps with and without holding; the outcome must not differ.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "written through");
        WriteFile("DATA.BIN", std::string(300, 'a'));
        OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
        if (held) HoldChannelWrites(4);
        WriteBytes(4, 301, std::string(100, 'b'));
        EXPECT_EQ(ReadBytes(4, 391, 10), std::string(10, 'b'));
        // Keeps the first 300 bytes, so the b's are dropped whether they are in the file or still
        // in memory.
        CutChannel(4, 300);
        EXPECT_EQ(ChannelLength(4), 300);
        EXPECT_EQ(ErrorNumberOf([] { ReadBytes(4, 300, 2); }), err::kInputPastEndOfFile);
        // What follows the cut is written anew, not the bytes cut off.
        WriteBytes(4, 311, "c");
        // Position 300 is the last a, 301 to 310 must be zeros and not the b's that once stood
        // there, and 311 is the c.
        EXPECT_EQ(ReadBytes(4, 300, 12), std::string("a", 1) + std::string(10, '\0') + "c");
        // The file is 311 bytes long now; a cut may not lengthen it, so 400 is refused.
        EXPECT_EQ(ErrorNumberOf([] { CutChannel(4, 400); }), err::kBadRecordNumber);
        CloseChannel(4);
        EXPECT_EQ(ReadFile("DATA.BIN"), std::string(300, 'a') + std::string(10, '\0') + "c");
    }
}

TEST_F(ChannelsTest, AHeldWriteGoesOutWithoutTheBytesAroundIt) {
    WriteFile("DATA.BIN", std::string(1000, 'a'));
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    HoldChannelWrites(4);
    // Brings the start of the file into memory, so the coming write changes a block that is
    // already held.
    EXPECT_EQ(ReadBytes(4, 1, 10), "aaaaaaaaaa");
    // Changed by other means while the channel holds the block in memory.
    WriteFile("DATA.BIN", std::string(500, 'a') + std::string(500, 'b'));
    WriteBytes(4, 1, "xy");
    CloseChannel(4);
    // Just the two changed bytes may go out. Writing back the whole block as read would turn the
    // 500 b's into a's again.
    EXPECT_EQ(ReadFile("DATA.BIN"), "xy" + std::string(498, 'a') + std::string(500, 'b'));
}

TEST_F(ChannelsTest, AHeldWriteThatFindsNoRoomIsReportedByTheWriteOrAtTheClose) {
    for (const bool flush : {false, true}) {
        OpenChannel(4, "T:\\FULL.BIN", OpenMode::Binary);
        HoldChannelWrites(4);
        // Zero means no error yet. The steps below are tried in turn until one reports, since a
        // held write may fail at once or when it is finally sent out.
        int failure = 0;
        {
            // The first write fits into 100000 bytes, the second would reach 110000. The inner
            // block ends the limit before the clean-up below.
            const FileSizeLimit limit(100000);
            WriteBytes(4, 1, std::string(90000, 'a'));
            failure = ErrorNumberOf([] { WriteBytes(4, 90001, std::string(20000, 'b')); });
            if (failure == 0 && flush) failure = ErrorNumberOf([] { FlushChannel(4); });
            if (failure == 0) failure = ErrorNumberOf([] { CloseChannel(4); });
        }
        EXPECT_EQ(failure, err::kDiskFull) << flush;
        // Repeated because the channel may still be open when the write or the flush reported the
        // failure; if it is closed already, this does nothing.
        CloseChannel(4);
        EXPECT_FALSE(ChannelOpen(4));
        // Lets the second pass start without the partly written file.
        DeleteFile("T:\\FULL.BIN");
    }
}

TEST_F(ChannelsTest, ReadingPastTheEndThrows62) {
    WriteFile("DATA.BIN", "12345");
    OpenChannel(5, "T:\\DATA.BIN", OpenMode::BinaryRead);
    EXPECT_EQ(ReadBytes(5, 4, 2), "45");
    // Positions 4 to 6 of a 5-byte file: one byte too many is enough to fail the whole read.
    EXPECT_EQ(ErrorNumberOf([] { ReadBytes(5, 4, 3); }), err::kInputPastEndOfFile);
    EXPECT_EQ(ErrorNumberOf([] { ReadBytes(5, 9, 1); }), err::kInputPastEndOfFile);
    // A damaged length asking for far more than the file holds fails without reading.
    EXPECT_EQ(ErrorNumberOf([] { ReadBytes(5, 1, std::size_t{1} << 40); }),
              err::kInputPastEndOfFile);
    // The failed reads must leave the channel usable, and reading up to the very last byte is
    // fine.
    EXPECT_EQ(ReadBytes(5, 1, 5), "12345");
}

// One way to disturb the block between two reads, and the result of the second. The change is a
// plain function pointer, so the lambdas can capture nothing and name channel 4 themselves; bytes
// is ignored when error is not 0.
struct HeldReadCase {
    const char* name;
    void (*change)();  // what happens between the first read and the second
    std::int64_t position;
    std::string bytes;  // what the second read sees when it succeeds
    int error;
};

void PrintTo(const HeldReadCase& c, std::ostream* os) {
    *os << c.name;
}

class HeldReadsTest : public ChannelsTest, public ::testing::WithParamInterface<HeldReadCase> {};

// A read from the block in memory that the channel's last read came from, after what may have
// changed or dropped that block.
TEST_P(HeldReadsTest, ReadFromTheHeldBlockAfterAChange) {
    const HeldReadCase& c = GetParam();
    WriteFile("DATA.BIN", std::string(1000, 'a'));
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    std::array<char, 3> scratch{};
    // Reads positions 11 to 13, which makes their block the one the next read may be served from.
    EXPECT_EQ(ReadBytesView(4, 11, scratch), "aaa");
    c.change();
    std::string seen;
    // The view is copied into a string inside the call, so the comparison does not depend on how
    // long the view stays valid.
    EXPECT_EQ(ErrorNumberOf([&] { seen = ReadBytesView(4, c.position, scratch); }), c.error);
    if (c.error == 0) {
        EXPECT_EQ(seen, c.bytes);
        EXPECT_EQ(ChannelPosition(4), c.position + 3);
    }
}

// The file has 1000 bytes and a read takes 3, so 998 is the last start that works and 999 fails. A
// cut to 11 bytes keeps position 11 but drops 12 and 13, so that read fails too. Closing and
// reopening must each give their own error, not the bytes still in memory.
INSTANTIATE_TEST_SUITE_P(
    Changes, HeldReadsTest,
    ::testing::Values(
        HeldReadCase{"Unchanged", [] {}, 998, "aaa", 0},
        HeldReadCase{"WrittenThrough", [] { WriteBytes(4, 12, "x"); }, 11, "axa", 0},
        HeldReadCase{"WrittenHeld",
                     [] {
                         HoldChannelWrites(4);
                         WriteBytes(4, 12, "x");
                     },
                     11, "axa", 0},
        HeldReadCase{"WrittenByAnotherChannel",
                     [] {
                         // Channel 4 has to notice a write it did not make itself.
                         OpenChannel(5, "T:\\DATA.BIN", OpenMode::Binary);
                         WriteBytes(5, 12, "x");
                     },
                     11, "axa", 0},
        HeldReadCase{"CutBeforeIt", [] { CutChannel(4, 11); }, 11, "", err::kInputPastEndOfFile},
        HeldReadCase{"PastTheEnd", [] {}, 999, "", err::kInputPastEndOfFile},
        HeldReadCase{"PositionZero", [] {}, 0, "", err::kBadRecordNumber},
        HeldReadCase{"Closed", [] { CloseChannel(4); }, 11, "", err::kBadFileNameOrNumber},
        HeldReadCase{"ReopenedForText",
                     [] {
                         CloseChannel(4);
                         OpenChannel(4, "T:\\DATA.BIN", OpenMode::Input);
                     },
                     11, "", err::kBadFileMode}),
    [](const auto& info) { return std::string(info.param.name); });

// The headless runner tells a run that wrote nothing from one that did by two readings.
TEST_F(ChannelsTest, CountsTheBytesWrittenThroughTextAndBinaryChannelsButNotReads) {
    // Differences are taken from this reading, so bytes counted before this test do not matter.
    const std::uint64_t before = ChannelBytesWritten();
    OpenChannel(4, "T:\\OUT.TXT", OpenMode::Output);
    PrintLine(4, "abc");
    CloseChannel(4);
    // "abc" with its CR LF is 5 bytes; the 6 binary bytes below bring the total to 11, and the two
    // reads add nothing.
    EXPECT_EQ(ChannelBytesWritten() - before, 5u);
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    WriteBytes(4, 1, "ABCDEF");
    ReadBytes(4, 1, 6);
    CloseChannel(4);
    OpenChannel(4, "T:\\OUT.TXT", OpenMode::Input);
    LineInput(4);
    EXPECT_EQ(ChannelBytesWritten() - before, 11u);
}

TEST_F(ChannelsTest, BinaryKeepsExistingContent) {
    WriteFile("DATA.BIN", "12345");
    OpenChannel(4, "T:\\DATA.BIN", OpenMode::Binary);
    // Replaces the fifth byte alone; a binary open must not empty the file as an output open does.
    WriteBytes(4, 5, "x");
    CloseChannel(4);
    EXPECT_EQ(ReadFile("DATA.BIN"), "1234x");
}

TEST_F(ChannelsTest, OpenFindsTheFileWithoutRegardToCase) {
    const auto path = WriteFile("Family/Smith.Nam", "x");
    OpenChannel(1, "T:\\FAMILY\\SMITH.NAM", OpenMode::Input);
    // The host path carries the spelling found on disk, not the capitals given to OpenChannel.
    EXPECT_EQ(ChannelHostPath(1), path.string());
    EXPECT_EQ(InputItem(1), "x");
}

TEST_F(ChannelsTest, ChannelNumbersOutsideOneToSevenThrow52) {
    EXPECT_EQ(ErrorNumberOf([] { OpenChannel(0, "T:\\A.TXT", OpenMode::Output); }),
              err::kBadFileNameOrNumber);
    EXPECT_EQ(ErrorNumberOf([] { OpenChannel(8, "T:\\A.TXT", OpenMode::Output); }),
              err::kBadFileNameOrNumber);
    // Asking about a number out of range answers false and does not throw, unlike opening it.
    EXPECT_FALSE(ChannelOpen(8));
}

TEST_F(ChannelsTest, ClosedChannelThrows52AndClosingItAgainDoesNothing) {
    EXPECT_EQ(ErrorNumberOf([] { InputItem(6); }), err::kBadFileNameOrNumber);
    EXPECT_EQ(ErrorNumberOf([] { WriteBytes(6, 1, "x"); }), err::kBadFileNameOrNumber);
    // ErrorNumberOf gives 0 when nothing is thrown, so closing channel 6, which was not opened
    // here, is accepted.
    EXPECT_EQ(ErrorNumberOf([] { CloseChannel(6); }), 0);
}

TEST_F(ChannelsTest, OpeningAnOpenChannelThrows55) {
    OpenChannel(2, "T:\\A.TXT", OpenMode::Output);
    EXPECT_TRUE(ChannelOpen(2));
    // The refusal is about the channel number, not the file: B.TXT is a different file from the
    // one open.
    EXPECT_EQ(ErrorNumberOf([] { OpenChannel(2, "T:\\B.TXT", OpenMode::Output); }),
              err::kFileAlreadyOpen);
    CloseChannel(2);
    EXPECT_FALSE(ChannelOpen(2));
}

// An open that must fail, with the number expected; both tests below run on the same list, one
// throwing and one returning the number.
struct OpenErrorCase {
    const char* name;
    const char* path;
    OpenMode mode;
    int error;
};

void PrintTo(const OpenErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenErrorsTest : public ChannelsTest, public ::testing::WithParamInterface<OpenErrorCase> {};

TEST_P(OpenErrorsTest, ThrowsTheClassicNumber) {
    // The cases that open a folder as if it were a file need SUB to exist, or they would meet a
    // different error.
    MakeFolder("SUB");
    const OpenErrorCase& c = GetParam();
    EXPECT_EQ(ErrorNumberOf([&] { OpenChannel(1, c.path, c.mode); }), c.error);
    // A failed open must leave the number free for the next try.
    EXPECT_FALSE(ChannelOpen(1));
}

// A failure to open the file is given as its number; one found before the file is looked for
// (a drive that is not there) is thrown as OpenChannel throws it.
TEST_P(OpenErrorsTest, TryingToOpenGivesTheSameNumber) {
    MakeFolder("SUB");
    const OpenErrorCase& c = GetParam();
    int given = 0;
    // If the call throws, the assignment does not happen and given stays 0, so at the check below
    // the number comes from whichever way reported it.
    const int thrown = ErrorNumberOf([&] { given = TryOpenChannel(1, c.path, c.mode); });
    EXPECT_EQ(given != 0 ? given : thrown, c.error);
    EXPECT_FALSE(given != 0 && thrown != 0);
    EXPECT_FALSE(ChannelOpen(1));
}

// A missing file is an error for the modes that read, while a missing folder fails for writing as
// well, with a number of its own. The drive Q: has nothing behind it, which is found before any
// file is looked for.
INSTANTIATE_TEST_SUITE_P(
    Errors, OpenErrorsTest,
    ::testing::Values(
        OpenErrorCase{"InputMissingFile", "T:\\NONE.TXT", OpenMode::Input, err::kFileNotFound},
        OpenErrorCase{"BinaryReadMissingFile", "T:\\NONE.BIN", OpenMode::BinaryRead,
                      err::kFileNotFound},
        OpenErrorCase{"InputMissingFolder", "T:\\NODIR\\A.TXT", OpenMode::Input,
                      err::kPathNotFound},
        OpenErrorCase{"OutputMissingFolder", "T:\\NODIR\\A.TXT", OpenMode::Output,
                      err::kPathNotFound},
        OpenErrorCase{"BinaryMissingFolder", "T:\\NODIR\\A.BIN", OpenMode::Binary,
                      err::kPathNotFound},
        OpenErrorCase{"FolderAsFile", "T:\\SUB", OpenMode::Input, err::kPathFileAccessError},
        OpenErrorCase{"FolderAsOutput", "T:\\SUB", OpenMode::Output, err::kPathFileAccessError},
        OpenErrorCase{"FolderAsAppend", "T:\\SUB", OpenMode::Append, err::kPathFileAccessError},
        OpenErrorCase{"FolderAsBinary", "T:\\SUB", OpenMode::Binary, err::kPathFileAccessError},
        OpenErrorCase{"FolderAsReadOnlyBinary", "T:\\SUB", OpenMode::BinaryRead,
                      err::kPathFileAccessError},
        OpenErrorCase{"FolderAsNewBinary", "T:\\SUB", OpenMode::BinaryNew,
                      err::kPathFileAccessError},
        OpenErrorCase{"UnmappedDrive", "Q:\\A.TXT", OpenMode::Output, err::kDeviceUnavailable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelsTest, OperationsOutsideTheChannelsModeThrow) {
    WriteFile("A.TXT", "a");
    OpenChannel(1, "T:\\A.TXT", OpenMode::Input);
    OpenChannel(2, "T:\\A.BIN", OpenMode::Binary);
    OpenChannel(3, "T:\\A.TXT", OpenMode::BinaryRead);
    EXPECT_EQ(ErrorNumberOf([] { ReadBytes(1, 1, 1); }), err::kBadFileMode);
    EXPECT_EQ(ErrorNumberOf([] { PrintLine(1, "x"); }), err::kBadFileMode);
    EXPECT_EQ(ErrorNumberOf([] { InputItem(2); }), err::kBadFileMode);
    // Channel 3 is binary, so the mode fits the call, but it was opened for reading; that gives
    // the access error and not the bad mode one.
    EXPECT_EQ(ErrorNumberOf([] { WriteBytes(3, 1, "x"); }), err::kPathFileAccessError);
    // Positions start at 1, so 0 is refused even on a channel that can seek.
    EXPECT_EQ(ErrorNumberOf([] { SeekChannel(2, 0); }), err::kBadRecordNumber);
}

TEST_F(ChannelsTest, CloseAllChannelsClosesEveryChannel) {
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel)
        OpenChannel(channel, "T:\\F" + std::to_string(channel) + ".TXT", OpenMode::Output);
    // One call has to close the whole range; each number was opened on a file of its own, F1.TXT
    // and so on.
    CloseAllChannels();
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel)
        EXPECT_FALSE(ChannelOpen(channel));
}

}  // namespace
}  // namespace jqv
