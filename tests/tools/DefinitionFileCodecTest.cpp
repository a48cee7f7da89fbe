// The header, directory entries and whole layouts of the table and message definition files.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/DefinitionFileHeader.h"
#include "core/MessageDefinitionFile.h"
#include "core/TableDefinitionFile.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {
namespace {

using namespace std::string_literals;

// Checks the codecs of the table and message definition files at three levels: the ten-byte
// header, single directory entries and stored messages against literal bytes, and whole files that
// are built, parsed and built again. The whole-file sources leave their counts and positions at 0,
// so the values found after parsing were worked out by the builder. The limit tests size the rows
// of a first table or group so that the second starts at a chosen byte. RunTimeErrorOf turns a
// thrown RunTimeError into its number, and 0 means that nothing was thrown.
int RunTimeErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& error) {
        return error.Number();
    }
    return 0;
}

TEST(DefFileHeaderTest, EncodesLittleEndianFieldsAndDecodesThemBack) {
    DefFileHeader header{"TDF", 0, 2, 0x0102, -1};
    const std::string bytes = EncodeDefFileHeader(header);
    // Three tag bytes, one version byte and three 16-bit numbers with the low byte first: 0x0102
    // becomes 02 01 and -1 becomes ff ff. The s suffix is needed because a plain literal would end
    // at its first zero byte.
    EXPECT_EQ(bytes, "TDF\0\x02\x00\x02\x01\xff\xff"s);

    const DefFileHeader back = DecodeDefFileHeader(bytes);
    EXPECT_EQ(back.Tag, "TDF");
    EXPECT_EQ(back.Version, 0);
    EXPECT_EQ(back.DirectoryCount, 2);
    EXPECT_EQ(back.EntryTotal, 0x0102);
    EXPECT_EQ(back.FileSize, -1);
}

TEST(DefFileHeaderTest, ShortHeaderIsInputPastEnd) {
    // The literal holds nine bytes, one short of a full header, so the last number has only its
    // low byte.
    EXPECT_EQ(RunTimeErrorOf([] { DecodeDefFileHeader("TDF\0\1\0\1\0\1"s); }),
              err::kInputPastEndOfFile);
}

TEST(TableDirectoryEntryTest, EncodesTwentyBytesWithTheNameFittedToEight) {
    TableDirectoryEntry entry{"ERRMSGS", 0x80, 40, 251, 60, 1, 3};
    const std::string bytes = EncodeTableDirectoryEntry(entry);
    // Eight name bytes and six 16-bit numbers make the twenty: 40 is 28 00, 251 is fb 00 and 60 is
    // 3c 00.
    EXPECT_EQ(bytes, "ERRMSGS \x80\0\x28\0\xfb\0\x3c\0\x01\0\x03\0"s);

    const TableDirectoryEntry back = DecodeTableDirectoryEntry(bytes);
    // The blank added to fill eight characters stays in the decoded name, so callers must compare
    // with a fitted name.
    EXPECT_EQ(back.Name, "ERRMSGS ");
    EXPECT_EQ(back.Flags, 0x80);
    EXPECT_EQ(back.EntryCount, 40);
    EXPECT_EQ(back.Position, 251);
    EXPECT_EQ(back.EntryLength, 60);
    EXPECT_EQ(back.KeyStart, 1);
    EXPECT_EQ(back.KeyLength, 3);
}

TEST(MessageGroupEntryTest, EncodesTenBytesAndDecodesThemBack) {
    MessageGroupEntry entry{"LIST", -2, 7, 300};
    const std::string bytes = EncodeMessageGroupEntry(entry);
    // Four code bytes and three 16-bit numbers: -2 is fe ff, and 300 is 0x012c, stored as 2c 01.
    EXPECT_EQ(bytes, "LIST\xfe\xff\x07\0\x2c\x01"s);

    const MessageGroupEntry back = DecodeMessageGroupEntry(bytes);
    EXPECT_EQ(back.GroupCode, "LIST");
    EXPECT_EQ(back.GroupWord, -2);
    EXPECT_EQ(back.MessageCount, 7);
    EXPECT_EQ(back.MessagePosition, 300);
}

TEST(StoredMessageTest, ComposesKeyFlagsAndTextAndSplitsThemAgain) {
    const StoredMessage message{"M002", 'Q', 'N', '1', "Replace [FILENAME]?"};
    const std::string stored = ComposeStoredMessage(message);
    // The layout is positional: four key characters, one character each for the two answer fields
    // and the digit, then the text from the eighth character to the end.
    EXPECT_EQ(stored, "M002QN1Replace [FILENAME]?");

    const StoredMessage back = SplitStoredMessage(stored);
    EXPECT_EQ(back.Key, "M002");
    EXPECT_EQ(back.AnswerFlag, 'Q');
    EXPECT_EQ(back.DefaultAnswer, 'N');
    EXPECT_EQ(back.AlertDigit, '1');
    EXPECT_EQ(back.Text, "Replace [FILENAME]?");
}

TEST(StoredMessageTest, ShortStoredMessageIsPaddedWithBlanks) {
    // Three characters do not even fill the key; the fixed seven-character front is filled with
    // blanks and nothing is left for the text.
    const StoredMessage back = SplitStoredMessage("M01");
    EXPECT_EQ(back.Key, "M01 ");
    EXPECT_EQ(back.AnswerFlag, ' ');
    EXPECT_EQ(back.DefaultAnswer, ' ');
    EXPECT_EQ(back.AlertDigit, ' ');
    EXPECT_EQ(back.Text, "");
}

// GCC 12 takes the std::string members of the sources built from braces here for ones it may
// destroy uninitialized (-Wmaybe-uninitialized); every member is initialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::vector<TableSource> SmallTables() {
    TableSource gender{{"GENDER", 0, 0, 0, 2, 1, 1}, {"1M", "2F", "3?"}};
    TableSource empty{{"UCTRAN", 5, 0, 0, 4, 1, 1}, {}};
    // An empty row and a 22-character row under an entry length of 3 show that rows keep their own
    // lengths and are neither cut nor padded to EntryLength.
    TableSource events{{"EVENTS", 0x81, 0, 0, 3, 2, 2}, {"", "BIRTH is longer than 3", "DTH"}};
    return {gender, empty, events};
}

TEST(TableDefinitionFileTest, BuildsHeaderDirectoryAndRowsThatParseBack) {
    const std::vector<TableSource> tables = SmallTables();
    const std::string file = BuildTableDefinitionFile(tables);

    DefFileHeader header;
    const std::vector<TableSource> back = ParseTableDefinitionFile(file, &header);
    EXPECT_EQ(header.Tag, "TDF");
    EXPECT_EQ(header.Version, 0);
    EXPECT_EQ(header.DirectoryCount, 3);
    // The total runs over all tables: 3 + 0 + 3 rows.
    EXPECT_EQ(header.EntryTotal, 6);
    EXPECT_EQ(header.FileSize, static_cast<std::int16_t>(file.size()));

    ASSERT_EQ(back.size(), 3u);
    // Positions count from 1. The header and three entries fill bytes 1 to 70, so the first row
    // starts at 71.
    EXPECT_EQ(back[0].Entry.Position, 10 + 3 * 20 + 1);
    EXPECT_EQ(back[1].Entry.Position, 0) << "a table without rows";
    // Each of the three GENDER rows takes a length byte and two characters, 9 bytes in all, so
    // EVENTS starts at 80; the empty table between them takes no room.
    EXPECT_EQ(back[2].Entry.Position, back[0].Entry.Position + 3 * 3);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i].Entry.Name);
        EXPECT_EQ(back[i].Entry.Name, Fit(tables[i].Entry.Name, 8));
        EXPECT_EQ(back[i].Entry.Flags, tables[i].Entry.Flags);
        // The source entry's own EntryCount is 0, so the expected value has to come from the
        // number of rows.
        EXPECT_EQ(back[i].Entry.EntryCount, static_cast<std::int16_t>(tables[i].Rows.size()));
        EXPECT_EQ(back[i].Entry.EntryLength, tables[i].Entry.EntryLength);
        EXPECT_EQ(back[i].Entry.KeyStart, tables[i].Entry.KeyStart);
        EXPECT_EQ(back[i].Entry.KeyLength, tables[i].Entry.KeyLength);
        EXPECT_EQ(back[i].Rows, tables[i].Rows);
    }
    // The parsed entries now carry counts, positions and padded names, yet building from them must
    // give the same bytes.
    EXPECT_EQ(BuildTableDefinitionFile(back), file);
}

TEST(TableDefinitionFileTest, EmptyFileHoldsOnlyTheHeader) {
    const std::string file = BuildTableDefinitionFile({});
    // Version, directory count and entry total are 0, and the size field holds 10, the length of
    // the header itself.
    EXPECT_EQ(file, "TDF\0\0\0\0\0\x0a\0"s);
    EXPECT_TRUE(ParseTableDefinitionFile(file).empty());
}

TEST(MessageDefinitionFileTest, BuildsHeaderDirectoryAndMessagesThatParseBack) {
    // The cases are a group with two messages, one with none, and one whose message holds a
    // carriage return and a bar, which must pass through unchanged.
    const std::vector<MessageGroupSource> groups{
        {{"XXXX", 0, 0, 0}, {"M000  0", "M002QN1Replace [FILENAME]?"}},
        {{"LIST", 0, 0, 0}, {}},
        {{"RELR", 3, 0, 0}, {"M001 \r2Done|and done"}},
    };
    const std::string file = BuildMessageDefinitionFile(groups);

    DefFileHeader header;
    const std::vector<MessageGroupSource> back = ParseMessageDefinitionFile(file, &header);
    EXPECT_EQ(header.Tag, "MDF");
    EXPECT_EQ(header.DirectoryCount, 3);
    EXPECT_EQ(header.EntryTotal, 3);
    EXPECT_EQ(header.FileSize, static_cast<std::int16_t>(file.size()));

    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].Entry.MessagePosition, 10 + 3 * 10 + 1);
    EXPECT_EQ(back[1].Entry.MessagePosition, 0);
    // The first group starts at 41. Its messages have 7 and 26 characters, each with a length byte
    // in front, which gives 8 + 27 bytes and puts the third group at 76.
    EXPECT_EQ(back[2].Entry.MessagePosition, 41 + 8 + 27);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(back[i].Entry.GroupCode, groups[i].Entry.GroupCode);
        EXPECT_EQ(back[i].Entry.GroupWord, groups[i].Entry.GroupWord);
        EXPECT_EQ(back[i].Entry.MessageCount, static_cast<std::int16_t>(groups[i].Messages.size()));
        EXPECT_EQ(back[i].Messages, groups[i].Messages);
    }
    EXPECT_EQ(BuildMessageDefinitionFile(back), file);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Rows of total encoded size `bytes` (each row a length byte and up to 255 bytes).
std::vector<std::string> RowsTaking(std::size_t bytes) {
    std::vector<std::string> rows;
    while (bytes > 0) {
        // Each round takes at least 1 byte, so take - 1 cannot wrap; a take of 1 gives an empty
        // row. For 300 bytes the rows have 255 and 43 characters: 256 + 44.
        const std::size_t take = std::min<std::size_t>(bytes, 256);
        rows.push_back(std::string(take - 1, 'x'));
        bytes -= take;
    }
    return rows;
}

// Two tables; the second begins right after `firstBytes` bytes of rows of the first.
// GCC 12 takes the std::string members of the sources built from braces here for ones it may
// destroy uninitialized (-Wmaybe-uninitialized); every member is initialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::vector<TableSource> TablesWithSecondAfter(std::size_t firstBytes) {
    return {{{"FIRST", 0, 0, 0, 255, 1, 1}, RowsTaking(firstBytes)},
            {{"SECOND", 0, 0, 0, 1, 1, 1}, {"y"}}};
}

TEST(TableDefinitionFileTest, TableMayBeginAtByte32767ButNotAfter) {
    // Header and two directory entries take 50 bytes.
    const std::string fits = BuildTableDefinitionFile(TablesWithSecondAfter(32767 - 50 - 1));
    // 50 bytes of header and directory plus 32716 bytes of rows put the second table at 32767, the
    // largest signed 16-bit number.
    EXPECT_EQ(ParseTableDefinitionFile(fits)[1].Entry.Position, 32767);
    // The file really has 32768 bytes, since the row "y" takes two from byte 32767 on. Only the
    // size field is capped; a position that does not fit is an error.
    EXPECT_EQ(DecodeDefFileHeader(fits).FileSize, 32767) << "the size is capped at 32767";

    EXPECT_EQ(RunTimeErrorOf([] { BuildTableDefinitionFile(TablesWithSecondAfter(32767 - 50)); }),
              err::kOverflow);
}

TEST(TableDefinitionFileTest, LargeCountsAndLongRowsAreRefused) {
    EXPECT_EQ(RunTimeErrorOf([] {
                  // A row's length is stored in one byte, so 255 characters is the most a row can
                  // have.
                  BuildTableDefinitionFile({{{"LONG", 0, 0, 0, 1, 1, 1}, {std::string(256, 'a')}}});
              }),
              err::kOverflow);
    EXPECT_EQ(RunTimeErrorOf([] {
                  // 32768 rows are one more than a signed 16-bit count can hold. The only table
                  // starts right after its directory, so its position cannot be the cause of the
                  // error.
                  BuildTableDefinitionFile(
                      {{{"MANY", 0, 0, 0, 1, 1, 1}, std::vector<std::string>(32768)}});
              }),
              err::kOverflow);
}

TEST(MessageDefinitionFileTest, GroupBeginningPastByte32767IsRefused) {
    const auto groupsWithSecondAfter = [](std::size_t firstBytes) {
        return std::vector<MessageGroupSource>{{{"XXXX", 0, 0, 0}, RowsTaking(firstBytes)},
                                               {{"LIST", 0, 0, 0}, {"M001  0"}}};
    };
    // Header and two directory entries take 30 bytes.
    const std::string fits = BuildMessageDefinitionFile(groupsWithSecondAfter(32767 - 30 - 1));
    // 30 + 32736 + 1 = 32767. The filler rows are not shaped like messages, and the parser still
    // takes them, as it does not check the text of a message.
    EXPECT_EQ(ParseMessageDefinitionFile(fits)[1].Entry.MessagePosition, 32767);
    EXPECT_EQ(
        RunTimeErrorOf([&] { BuildMessageDefinitionFile(groupsWithSecondAfter(32767 - 30)); }),
        err::kOverflow);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace
}  // namespace jqv
