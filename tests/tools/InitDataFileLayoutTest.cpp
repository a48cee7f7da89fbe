// The init data file's directory gives every section's position: reading the file from there
// gives the section's first line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InitDataFileLayout.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {
namespace {

// Builds init data files from lists of sections and checks the byte positions in their directory.
// The directory stands before the sections it points to, so the number of digits in a position
// shifts the positions themselves, and filler lines are sized to bring that about. ReadDirectory
// turns a built file back into entries; ExpectPositionsRight reads the file at each of them, and
// SecondPosition uses them to reach the 32767 limit. Positions count from 1, so an offset into the
// string is one less.
struct DirectoryEntry {
    std::string Name;
    std::size_t Position = 0;
};

// Reads the directory the way the program does: the count, then NAME,position lines.
std::vector<DirectoryEntry> ReadDirectory(const std::string& file) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t end = file.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(file.substr(at, end - at));
        at = end + 2;
    }
    std::vector<DirectoryEntry> entries;
    // The count is taken from the file, so at() is used here and below: a count larger than the
    // number of lines throws instead of reading past the vector.
    const std::int64_t count = Val(lines.at(0));
    for (std::int64_t i = 1; i <= count; ++i) {
        const std::string& line = lines.at(static_cast<std::size_t>(i));
        const std::size_t comma = line.find(',');
        entries.push_back(
            {line.substr(0, comma), static_cast<std::size_t>(Val(line.substr(comma + 1)))});
    }
    return entries;
}

void ExpectPositionsRight(const std::vector<InitSectionSource>& sections) {
    const std::string file = BuildInitDataFile(sections);
    const std::vector<DirectoryEntry> directory = ReadDirectory(file);
    ASSERT_EQ(directory.size(), sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(sections[i].Name);
        EXPECT_EQ(directory[i].Name, sections[i].Name);
        // An empty section has no first line to compare, and front() on an empty vector is
        // undefined.
        if (sections[i].Lines.empty()) continue;
        const std::string first = sections[i].Lines.front() + "\r\n";
        // This has to stop the check, because a position of 0 would wrap in the subtraction on the
        // next line.
        ASSERT_GE(directory[i].Position, 1u);
        EXPECT_EQ(file.substr(directory[i].Position - 1, first.size()), first);
    }
}

TEST(InitDataFileLayoutTest, WritesCountDirectoryAndLinesWithCrLf) {
    const std::string file = BuildInitDataFile({{"A", {"x"}}, {"GROUPS", {"2", "XXXX", "LIST"}}});
    EXPECT_EQ(file, "2\r\nA,21\r\nGROUPS,24\r\nx\r\n2\r\nXXXX\r\nLIST\r\n");
}

TEST(InitDataFileLayoutTest, FileWithoutSectionsHoldsOnlyTheCount) {
    EXPECT_EQ(BuildInitDataFile({}), "0\r\n");
}

TEST(InitDataFileLayoutTest, PositionsPointAtEachSectionsFirstLine) {
    ExpectPositionsRight({{"FILES", {"1,FAMILY,F,JQVFAMLY.DAT", "2,NOTES,F,JQVNOTES.DAT"}},
                          {"GROUPS", {"1", "XXXX"}},
                          {"REPORTS", {"0"}},
                          {"SKEGTAB", {"1", "0", "1"}}});
}

// Sections sized so that the positions cross from 1 to 2, 3 to 4 and 4 to 5 digits; while
// they cross, the directory grows and pushes them further.
TEST(InitDataFileLayoutTest, PositionsStayRightWhileTheirDigitCountsGrow) {
    // With 980, three-digit positions would put A at 1018. That needs four digits, so the three
    // lines for A, B and C grow by a byte each and A ends up at 1021.
    for (std::size_t filler :
         {1u, 5u, 9u, 980u, 990u, 1000u, 9960u, 9970u, 9975u, 9980u, 9985u, 9990u, 9995u, 10000u}) {
        SCOPED_TRACE(filler);
        ExpectPositionsRight({{"FILLER", {std::string(filler, 'f')}},
                              {"A", {"first of A"}},
                              {"B", {"first of B"}},
                              {"C", {"first of C"}}});
    }
}

TEST(InitDataFileLayoutTest, EmptySectionSharesThePositionOfTheNext) {
    const std::string file = BuildInitDataFile({{"EMPTY", {}}, {"NEXT", {"n"}}, {"LAST", {}}});
    const std::vector<DirectoryEntry> directory = ReadDirectory(file);
    ASSERT_EQ(directory.size(), 3u);
    EXPECT_EQ(directory[0].Position, directory[1].Position);
    EXPECT_EQ(file.substr(directory[1].Position - 1), "n\r\n");
    // An empty last section points one past the final byte, as there is no later line whose
    // position it could share.
    EXPECT_EQ(directory[2].Position, file.size() + 1);
}

// The position of section B after a filler line of the given length.
std::size_t SecondPosition(std::size_t filler) {
    const std::string file = BuildInitDataFile({{"A", {std::string(filler, 'a')}}, {"B", {"b"}}});
    return ReadDirectory(file).at(1).Position;
}

TEST(InitDataFileLayoutTest, SectionMayBeginAtByte32767ButNotAfter) {
    // While the position keeps five digits, each filler byte moves B by one, so the shortfall can
    // simply be added: 32000 puts B at 32021, and 746 more bring it to 32767.
    const std::size_t filler = 32000 + (32767 - SecondPosition(32000));
    ASSERT_EQ(SecondPosition(filler), 32767u);
    try {
        SecondPosition(filler + 1);
        FAIL() << "a section at byte 32768 was accepted";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number(), err::kOverflow);
    }
}

}  // namespace
}  // namespace jqv
