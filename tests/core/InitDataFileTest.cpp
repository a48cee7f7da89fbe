/*
 * Writes small JQVWINIT.DAT files, opens sections of them by name and checks what each open leaves
 * behind. Opening "INIT" reads the directory, a count followed by pairs of name and position, into
 * the shared state and closes the channel. A later open by section name looks the name up there
 * and leaves the channel at that section's first item, so "INIT" has to come first. LastStatus
 * tells the outcome: -1 for success, 0 for failure.
 */
#include "core/InitDataFile.h"

#include "core/InitDataFileLayout.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class InitDataFileTest : public testing::TestEnvironment {
protected:
    void WriteInit(const std::string& bytes) { WriteFile("JQVWINIT.DAT", bytes); }
    // back() may not be called on an empty list, so a run that showed no message yields an empty
    // string.
    std::string LastShown() const {
        return Ui().Shown().empty() ? std::string() : Ui().Shown().back().text;
    }
};

TEST_F(InitDataFileTest, FindsASectionAndReadsItsFirstItem) {
    WriteInit(
        BuildInitDataFile({{"FILES", {"0,KEY0,F,A.NAM"}}, {"GROUPS", {"2", "XXXX", "LIST"}}}));
    OpenInitSection("INIT");
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().InitData.InitSectionCount, 2);
    EXPECT_FALSE(ChannelOpen(kInitChannel));

    OpenInitSection("GROUPS");
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(InputItem(kInitChannel), "2");
    EXPECT_EQ(InputItem(kInitChannel), "XXXX");
}

TEST_F(InitDataFileTest, LaterDuplicateWinsAndTrailingBlanksAreDropped) {
    // Hand-made directory: "A   " is found as "A"; the second "B" entry wins.
    const std::string body = "4\r\n\"A   \",33\r\nB,38\r\nB,43\r\nC,48\r\n";
    // Positions count from 1: the directory fills bytes 1 to 32, so the first section starts at
    // 33. Each section is three letters and a line end, 5 bytes, which puts the others at 38, 43
    // and 48. A change to the directory text moves them all.
    ASSERT_EQ(body.size(), 32u);
    WriteInit(body + "aaa\r\nbbb\r\nccc\r\nddd\r\n");
    OpenInitSection("INIT");
    ASSERT_EQ(state().LastStatus, -1);

    OpenInitSection("A");
    EXPECT_EQ(InputItem(kInitChannel), "aaa");
    OpenInitSection("B");
    EXPECT_EQ(InputItem(kInitChannel), "ccc");
}

TEST_F(InitDataFileTest, MissingSectionsAreReported) {
    WriteInit(BuildInitDataFile({{"FILES", {"1"}}}));
    struct Case {
        const char* name;
        bool readDirectory;
    } cases[] = {{"files", true}, {"NOPE", true}, {"FILES", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the directory read in the pass before; otherwise the last case, which reads none,
        // would still find FILES. The first case shows that upper and lower case differ in the
        // lookup.
        ResetState();
        if (c.readDirectory) OpenInitSection("INIT");
        Ui().Answer(13);
        OpenInitSection(c.name);
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_EQ(LastShown(), std::string("Unable to Locate DATA for ") + c.name + "...");
        // The file stays open at its beginning.
        EXPECT_TRUE(ChannelOpen(kInitChannel));
        EXPECT_EQ(ChannelPosition(kInitChannel), 1);
    }
}

TEST_F(InitDataFileTest, EmptyDirectoryReadsAndFindsNothing) {
    WriteInit("0\r\n");
    OpenInitSection("INIT");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().InitData.InitSectionCount, 0);
    Ui().Answer(13);
    OpenInitSection("FILES");
    EXPECT_EQ(state().LastStatus, 0);
}

TEST_F(InitDataFileTest, DamagedDirectoriesGiveTheFileErrorBox) {
    const std::string padding(40, 'x');
    const char* cases[] = {
        "1\r\nFILES,32768\r\n",  // a position past 16 bits
        "1\r\nFILES,900\r\n",    // a position past the end of the file
        "1\r\nFILES,0\r\n",      // a position before the file
        "3\r\nFILES,5\r\n",      // fewer entries than the count says
        "-1\r\n",                // a negative count
        "30000\r\nA,1\r\n",      // a count the file cannot hold
        "X\r\n",                 // a count that is not a number
    };
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        ResetState();
        // The check below wants exactly one box, so those of earlier passes have to go.
        Ui().Clear();
        WriteInit(std::string(bytes) + padding);
        OpenInitSection("INIT");
        EXPECT_EQ(state().LastStatus, 0);
        ASSERT_EQ(Ui().MessageBoxes().size(), 1u);
        EXPECT_EQ(Ui().MessageBoxes()[0], "Error Processing File JQVWINIT.DAT...");
        EXPECT_EQ(state().InitData.InitSectionCount, 0);
    }
}

TEST_F(InitDataFileTest, MissingFileGivesTheFileErrorBox) {
    OpenInitSection("INIT");
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().MessageBoxes().size(), 1u);
}

TEST_F(InitDataFileTest, EverySectionCallClosesOtherChannels) {
    WriteInit(BuildInitDataFile({{"FILES", {"1"}}}));
    WriteFile("OTHER.TXT", "x");
    // Channel 2 has no part in reading sections, so finding it closed shows that the call closes
    // more than its own channel.
    OpenChannel(2, "OTHER.TXT", OpenMode::Input);
    OpenInitSection("INIT");
    EXPECT_FALSE(ChannelOpen(2));
}

}  // namespace
}  // namespace jqv
