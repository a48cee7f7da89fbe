// Damaged table and message definition files are refused with a run-time error, never read out
// of bounds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MessageDefinitionFile.h"
#include "core/TableDefinitionFile.h"
#include "platform/Bytes.h"
#include "platform/RunTimeError.h"

namespace jqv {
namespace {

// A file of two tables (or groups) with rows, as the tests damage it.
std::string GoodTableFile() {
    return BuildTableDefinitionFile({{{"GENDER", 0, 0, 0, 2, 1, 1}, {"1M", "2F"}},
                                     {{"SINGLKEY", 0, 0, 0, 3, 1, 2}, {"01Y", "02N", "03Q"}}});
}

// GCC 12 takes the std::string members of the sources built from braces here for ones it may
// destroy uninitialized (-Wmaybe-uninitialized); every member is initialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::string GoodMessageFile() {
    return BuildMessageDefinitionFile({{{"XXXX", 0, 0, 0}, {"M000  0Ready", "M001QY0Go on?"}},
                                       {{"LIST", 0, 0, 0}, {"M005  1Done"}}});
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

int ParseError(const std::function<void()>& parse) {
    try {
        parse();
    } catch (const RunTimeError& error) {
        return error.Number();
    }
    return 0;
}

// Overwrites the signed 16-bit number at a byte offset.
std::string WithNumber(std::string file, std::size_t offset, std::int16_t value) {
    ByteWriter out;
    out.I16(value);
    file.replace(offset, 2, out.Bytes());
    return file;
}

TEST(DamagedDefinitionFileTest, EveryTruncationIsInputPastEnd) {
    const std::string tables = GoodTableFile();
    for (std::size_t size = 0; size < tables.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ParseError([&] { ParseTableDefinitionFile(tables.substr(0, size)); }),
                  err::kInputPastEndOfFile);
    }
    const std::string messages = GoodMessageFile();
    for (std::size_t size = 0; size < messages.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ParseError([&] { ParseMessageDefinitionFile(messages.substr(0, size)); }),
                  err::kInputPastEndOfFile);
    }
}

TEST(DamagedDefinitionFileTest, WrongTagIsTypeMismatch) {
    std::string tables = GoodTableFile();
    tables[0] = 'M';
    EXPECT_EQ(ParseError([&] { ParseTableDefinitionFile(tables); }), err::kTypeMismatch);
    EXPECT_EQ(ParseError([] { ParseMessageDefinitionFile(GoodTableFile()); }), err::kTypeMismatch);
    EXPECT_EQ(ParseError([] { ParseTableDefinitionFile(GoodMessageFile()); }), err::kTypeMismatch);
}

// A number of the file replaced by one that lies.
struct Lie {
    const char* What;
    std::size_t Offset;
    std::int16_t Value;
};

void PrintTo(const Lie& lie, std::ostream* out) {
    *out << lie.What;
}

class LyingTableFileTest : public ::testing::TestWithParam<Lie> {};

// Offsets: header 4 count, 6 total; first entry at 10 (count at +10, position at +12); the
// directory ends at 50 and the file has 50 + 6 + 12 = 68 bytes.
INSTANTIATE_TEST_SUITE_P(
    Lies, LyingTableFileTest,
    ::testing::Values(
        Lie{"negative directory count", 4, -1}, Lie{"directory past the end", 4, 3},
        Lie{"huge directory count", 4, 32767}, Lie{"negative entry total", 6, -5},
        Lie{"entry total beyond the bytes", 6, 30000}, Lie{"negative entry count", 20, -1},
        Lie{"entry count running past the end", 20, 3 + 3},
        Lie{"entry count beyond the bytes", 20, 32767}, Lie{"position inside the header", 22, 5},
        Lie{"position at the directory's last byte", 22, 50}, Lie{"position past the end", 22, 69},
        Lie{"negative position", 22, -3}, Lie{"second position past the end", 42, 32767}),
    [](const ::testing::TestParamInfo<Lie>& info) {
        std::string name = info.param.What;
        for (char& c : name) {
            if (c == ' ' || c == '\'') c = '_';
        }
        return name;
    });

TEST_P(LyingTableFileTest, IsInputPastEnd) {
    const std::string good = GoodTableFile();
    ASSERT_EQ(good.size(), 68u);
    const std::string file = WithNumber(good, GetParam().Offset, GetParam().Value);
    EXPECT_EQ(ParseError([&] { ParseTableDefinitionFile(file); }), err::kInputPastEndOfFile);
}

TEST(DamagedDefinitionFileTest, LyingMessageDirectoryIsInputPastEnd) {
    // Directory entries at 10 and 20 (count at +6, position at +8); it ends at 30, the file at 69.
    const std::string good = GoodMessageFile();
    ASSERT_EQ(good.size(), 69u);
    for (const Lie& lie :
         {Lie{"count", 16, -1}, Lie{"count", 16, 200}, Lie{"position", 18, 30},
          Lie{"position", 18, -30}, Lie{"position", 28, 5000}, Lie{"groups", 4, 6}}) {
        SCOPED_TRACE(lie.Offset);
        const std::string file = WithNumber(good, lie.Offset, lie.Value);
        EXPECT_EQ(ParseError([&] { ParseMessageDefinitionFile(file); }), err::kInputPastEndOfFile);
    }
}

TEST(DamagedDefinitionFileTest, PositionZeroReadsAsATableWithoutRows) {
    const std::string file = WithNumber(GoodTableFile(), 22, 0);
    const std::vector<TableSource> tables = ParseTableDefinitionFile(file);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_TRUE(tables[0].Rows.empty());
    EXPECT_EQ(tables[1].Rows.size(), 3u);
}

}  // namespace
}  // namespace jqv
