// The node work file's records, its open in every mode against missing, unfinished, foreign and
// good files, the record positions byte by byte, and the written date of every write.

#include "charts/NodeWorkFile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/ChartFixture.h"
#include "charts/NodeWorkRecords.h"
#include "charts/NodeWorkState.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "store/StoreState.h"
#include "support/ModeWordOutput.h"

namespace jqv {
namespace {

// Opens node files prepared byte by byte and checks status, messages and content. Reads and writes
// work through the shared state of NodeWork(): opening loads its header, which decides where
// records lie, and single records pass through its current level and current node.
class NodeWorkFileTest : public testing::ChartTest {
protected:
    // A complete file of one root node, stamped with the family file's stamp.
    std::string GoodFile() const {
        // MaxGL and NodeCount stay 0, which means one level record and the root alone: 37 + 12 +
        // 12 = 61 bytes. The tests for damaged headers rely on this exact size.
        NodeFileHeader header{.Status = kNodeFileComplete, .Flags = 3};
        header.Stamp = Store().NameHeader.Created;
        header.BaseId = 1;
        header.HiHalfColumn = 1;
        return EncodeNodeFileHeader(header) +
               EncodeNodeGenLevelRecord({.FirstNode = 1, .LastNode = 1}) +
               EncodeNodeRecord({.Person = 1, .HalfColumn = 1}, false);
    }
};

TEST(NodeWorkRecordsTest, EachRecordRoundTripsThroughItsCodec) {
    // Nearly all values differ from one another, so two fields swapped in the codec would show up.
    // Negative and near-limit values check sign and width.
    const NodeFileHeader header{.Status = 255,
                                .Flags = 0x35,
                                .Lines = 0x12,
                                .WrittenYear = 2026,
                                .WrittenMonthDay = 615,
                                .Stamp = {1999, 1231, 2359},
                                .Id1 = 7,
                                .Id2 = -2,
                                .MaxGL = 99,
                                .HiGL = 12,
                                .BaseId = 300,
                                .NodeCount = 32766,
                                .HiHalfColumn = 32767,
                                .Path1Length = 4,
                                .Path2Length = 200};
    EXPECT_EQ(EncodeNodeFileHeader(header).size(), kNodeFileHeaderSize);
    EXPECT_EQ(DecodeNodeFileHeader(EncodeNodeFileHeader(header)), header);
    const NodeGenLevelRecord level{3, 10, 20, 5, 41, 0};
    EXPECT_EQ(EncodeNodeGenLevelRecord(level).size(), kNodeGenLevelRecordSize);
    EXPECT_EQ(DecodeNodeGenLevelRecord(EncodeNodeGenLevelRecord(level)), level);
    const NodeRecord node{4, 0x301, 12, 9, -3, 2, 1234567.0};
    EXPECT_EQ(EncodeNodeRecord(node, true).size(), kAncestorNodeRecordSize);
    EXPECT_EQ(DecodeNodeRecord(EncodeNodeRecord(node, true), true), node);
    NodeRecord plain = node;
    // The plain record has no room for this number, so it reads back as 0.
    plain.Ahnentafel = 0;
    EXPECT_EQ(EncodeNodeRecord(node, false).size(), kNodeRecordSize);
    EXPECT_EQ(DecodeNodeRecord(EncodeNodeRecord(node, false), false), plain);
    // Twelve bytes are a full plain record but too short for an ancestor record, which needs 20.
    EXPECT_THROW(DecodeNodeRecord(std::string(12, '\0'), true), RunTimeError);
}

enum class FileState { Missing, BeingBuilt, OtherStamp, Good };

TEST_F(NodeWorkFileTest, OpensOnlyCompleteFilesOfThisFamilyFileInEveryMode) {
    struct Case {
        FileState file;
        bool quiet;
        int answer;  // the key given to the one question, 0 when none is asked
        std::vector<std::string> codes;
        std::int16_t status;
    };
    // The read and write modes behave alike; "NEW" asks before it replaces any existing file.
    const std::vector<Case> reading = {
        {FileState::Missing, false, 27, {"XXXXM029"}, 0},
        {FileState::Missing, true, 0, {}, 0},
        {FileState::BeingBuilt, false, 13, {"XXXXM033"}, 0},
        {FileState::BeingBuilt, true, 0, {}, 0},
        {FileState::OtherStamp, false, 13, {"XXXXM034"}, 0},
        {FileState::OtherStamp, true, 0, {}, 0},
        {FileState::Good, false, 0, {}, -1},
        {FileState::Good, true, 0, {}, -1},
    };
    // When creating, the state of the old file makes no difference: its mere existence brings up
    // the question, and quiet mode does not suppress it. N leaves the status at 0, Y gives -1.
    const std::vector<Case> creating = {
        {FileState::Missing, false, 0, {}, -1},
        {FileState::Missing, true, 0, {}, -1},
        {FileState::BeingBuilt, false, 'N', {"XXXXM002"}, 0},
        {FileState::BeingBuilt, true, 'Y', {"XXXXM002"}, -1},
        {FileState::OtherStamp, false, 'Y', {"XXXXM002"}, -1},
        {FileState::OtherStamp, true, 'N', {"XXXXM002"}, 0},
        {FileState::Good, false, 'N', {"XXXXM002"}, 0},
        {FileState::Good, true, 'Y', {"XXXXM002"}, -1},
    };
    const struct {
        NodeWorkFileMode mode;
        const char* word;
    } modes[] = {{NodeWorkFileMode::New, "NEW"},
                 {NodeWorkFileMode::Read, "READ"},
                 {NodeWorkFileMode::Write, "WRITE"},
                 {NodeWorkFileMode::Update, "UPDT"}};
    for (const auto& [mode, word] : modes) {
        const bool create = mode == NodeWorkFileMode::New;
        for (const Case& c : create ? creating : reading) {
            // For example, "READQ file 2" names a quiet open for reading of a file with another
            // stamp.
            const std::string where = std::string(word) + (c.quiet ? "Q" : "") + " file " +
                                      std::to_string(static_cast<int>(c.file));
            std::string bytes = GoodFile();
            // Byte 2 holds the status and byte 13 belongs to the stamp. A change of one in the
            // stamp is enough to make the file foreign.
            if (c.file == FileState::BeingBuilt) bytes[2] = static_cast<char>(kNodeFileBeingBuilt);
            if (c.file == FileState::OtherStamp) bytes[13] = static_cast<char>(bytes[13] + 1);
            // The round before may have left a file, and the missing case needs there to be none.
            std::filesystem::remove(std::filesystem::path(testing::kNodeFileName));
            if (c.file != FileState::Missing) WriteNodeFile(bytes);
            Ui().Clear();
            if (c.answer != 0) Ui().Answer(c.answer);

            OpenNodeWorkFile(ModeWord(mode, c.quiet));
            EXPECT_EQ(state().LastStatus, c.status) << where;
            EXPECT_EQ(Ui().ShownCodes(), c.codes) << where;
            // A refused open must not leave the channel open, or the next open would find it in
            // use.
            EXPECT_EQ(ChannelOpen(kNodeWorkChannel), c.status == -1) << where;
            CloseNodeWorkChannel();
            EXPECT_TRUE(Ui().AllAnswersUsed()) << where;
            if (create && c.status == -1) {
                // A new file holds only a header being built, stamped with the family file.
                const NodeFileHeader h = DecodeNodeFileHeader(NodeFileBytes());
                // Even where a longer file was replaced, nothing of it may remain behind the 37
                // bytes of the header.
                EXPECT_EQ(NodeFileBytes().size(), kNodeFileHeaderSize) << where;
                EXPECT_EQ(h.Status, kNodeFileBeingBuilt) << where;
                EXPECT_EQ(h.Flags, 0) << where;
                EXPECT_EQ(h.Stamp, Store().NameHeader.Created) << where;
                EXPECT_EQ(h.WrittenYear, 2026) << where;
                EXPECT_EQ(h.WrittenMonthDay, 615) << where;
            } else if (c.file != FileState::Missing) {
                // Neither a refusal, an answer of N nor a successful open of an existing file may
                // change its bytes, whatever the mode.
                EXPECT_EQ(NodeFileBytes(), bytes) << where;
            }
            if (!create && c.status == -1) {
                // A successful open also loads the header into the shared state, where later
                // record reads and writes look for it.
                EXPECT_EQ(NodeWork().NodeHeader, DecodeNodeFileHeader(bytes)) << where;
            }
        }
    }
}

TEST_F(NodeWorkFileTest, AMissingFileIsLookedForAgainUntilEsc) {
    // The file appears while the first message is being answered with Enter, so the second look
    // finds it and no further message comes up.
    Ui().Answer(13, [this] { WriteNodeFile(GoodFile()); });
    OpenNodeWorkFile(NodeWorkFileMode::Read);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM029"});
}

TEST_F(NodeWorkFileTest, HeadersThatDoNotFitTheFileAreRefused) {
    struct Case {
        const char* what;
        std::size_t at;
        std::int16_t value;
    };
    // Offsets 25, 27 and 31 hold max GL, hi GL and the node count. The good file has max GL 0, so
    // a hi GL of 1 is already too high. A node count of 1 means two nodes, or 73 bytes, and the
    // file has 61.
    const Case cases[] = {
        {"max GL above 100", 25, 101},       {"max GL negative", 25, -1},
        {"hi GL above max GL", 27, 1},       {"hi GL negative", 27, -1},
        {"more nodes than the file", 31, 1}, {"node count negative", 31, -1},
    };
    for (const Case& c : cases) {
        std::string bytes = GoodFile();
        // The writer puts the value in the byte order of the file, so negative values need no
        // special care.
        ByteWriter w;
        w.I16(c.value);
        bytes.replace(c.at, 2, w.Bytes());
        WriteNodeFile(bytes);
        // One loud and one quiet open cover both kinds of refusal: with the message and its key,
        // or with the status alone.
        for (const ModeWord<NodeWorkFileMode> mode :
             {ModeWord(NodeWorkFileMode::Read), Quietly(NodeWorkFileMode::Update)}) {
            Ui().Clear();
            if (!mode.Quiet) Ui().AnswerEnter();
            OpenNodeWorkFile(mode);
            EXPECT_EQ(state().LastStatus, 0) << c.what << ' ' << mode;
            const std::vector<std::string> expected =
                !mode.Quiet ? std::vector<std::string>{"XXXXM033"} : std::vector<std::string>{};
            EXPECT_EQ(Ui().ShownCodes(), expected) << c.what << ' ' << mode;
            EXPECT_EQ(NodeFileBytes(), bytes) << c.what;
        }
    }
    // The header takes 37 bytes, so 20 cut it off in the middle.
    WriteNodeFile(GoodFile().substr(0, 20));
    OpenNodeWorkFile(Quietly(NodeWorkFileMode::Read));
    EXPECT_EQ(state().LastStatus, 0) << "a file shorter than its header";
}

TEST_F(NodeWorkFileTest, NodeRecordsLieAfterTheLevelRecordsOfMaxGL) {
    for (const bool ancestor : {true, false}) {
        std::filesystem::remove(std::filesystem::path(testing::kNodeFileName));
        OpenNodeWorkFile(NodeWorkFileMode::New);
        ASSERT_EQ(state().LastStatus, -1);
        NodeWorkState& work = NodeWork();
        // Setting MaxGL and the flags in memory is enough, since positions are worked out from the
        // shared header. They have to be set before the first record is written.
        work.NodeHeader.MaxGL = 3;
        work.NodeHeader.Flags = ancestor ? kAncestorNodeFile : 0;
        // The two bytes of each marker value differ, so the checks show the byte order as well as
        // the place.
        work.CurrentGenLevel = {.GL = 3, .FirstNode = 0x2211};
        // Levels 0 to 2 are not written, yet level 3 must still go to its own place and leave room
        // for them.
        WriteNodeWorkRecord(NodeRecordKind::Level, 3);
        work.CurrentNode = {.ParentNode = 0x4433, .Ahnentafel = 1.0};
        WriteNodeWorkRecord(NodeRecordKind::Node, 1);
        work.CurrentNode = {.ParentNode = 0x6655, .Ahnentafel = 2.0};
        WriteNodeWorkRecord(NodeRecordKind::Node, 2);
        CloseNodeWorkChannel();

        const std::string bytes = NodeFileBytes();
        // An ancestor record is a plain one of 12 bytes followed by an 8-byte floating-point
        // number.
        const std::size_t step = ancestor ? 20 : 12;
        // The header and four level records take 37 + 4 * 12 = 85 bytes, so the file has 125 bytes
        // with ancestor records and 109 with plain ones.
        ASSERT_EQ(bytes.size(), 85 + 2 * step);
        // 1-based positions: level 3 at 74, node 1 at 86, node 2 one record later.
        EXPECT_EQ(bytes.substr(73, 4), std::string("\x03\x00\x11\x22", 4));
        EXPECT_EQ(bytes.substr(85, 2), "\x33\x44");
        EXPECT_EQ(bytes.substr(85 + step, 2), "\x55\x66");
        if (ancestor) {
            // This is 1.0 as an IEEE double, low byte first. The length is given because the
            // literal contains zero bytes, which would otherwise end it at once.
            EXPECT_EQ(bytes.substr(85 + 12, 8), std::string("\0\0\0\0\0\0\xf0\x3f", 8));
        }
    }
}

TEST_F(NodeWorkFileTest, EveryWriteDatesTheHeaderToday) {
    for (const NodeRecordKind kind :
         {NodeRecordKind::Header, NodeRecordKind::Level, NodeRecordKind::Node}) {
        WriteNodeFile(GoodFile());
        OpenNodeWorkFile(NodeWorkFileMode::Update);
        ASSERT_EQ(state().LastStatus, -1);
        NodeWorkState& work = NodeWork();
        // The date is cleared in memory after the open, so the values found later can only come
        // from the write.
        work.NodeHeader.WrittenYear = 0;
        work.NodeHeader.WrittenMonthDay = 0;
        work.CurrentNode = {.Person = 1, .HalfColumn = 1};
        // Nodes are numbered from 1 and levels from 0.
        WriteNodeWorkRecord(kind, kind == NodeRecordKind::Node ? 1 : 0);
        EXPECT_EQ(work.NodeHeader.WrittenYear, 2026) << static_cast<int>(kind);
        EXPECT_EQ(work.NodeHeader.WrittenMonthDay, 615) << static_cast<int>(kind);
        // The write above is checked by the date in memory; writing the header then shows that the
        // same date reaches the disk.
        WriteNodeWorkRecord(NodeRecordKind::Header, 0);
        CloseNodeWorkChannel();
        const NodeFileHeader h = DecodeNodeFileHeader(NodeFileBytes());
        EXPECT_EQ(h.WrittenYear, 2026) << static_cast<int>(kind);
        EXPECT_EQ(h.WrittenMonthDay, 615) << static_cast<int>(kind);
    }
}

TEST_F(NodeWorkFileTest, RecordsOutsideTheFileAreRefusedWithoutTouchingIt) {
    WriteNodeFile(GoodFile());
    OpenNodeWorkFile(NodeWorkFileMode::Update);
    ASSERT_EQ(state().LastStatus, -1);
    // The file has one node and one level, so the valid numbers are node 1 and level 0. These
    // calls try one past each end that matters, for reading and for writing.
    EXPECT_THROW(ReadNodeWorkRecord(NodeRecordKind::Node, 2), RunTimeError);
    EXPECT_THROW(ReadNodeWorkRecord(NodeRecordKind::Node, 0), RunTimeError);
    EXPECT_THROW(ReadNodeWorkRecord(NodeRecordKind::Level, 1), RunTimeError);
    EXPECT_THROW(WriteNodeWorkRecord(NodeRecordKind::Level, -1), RunTimeError);
    ReadNodeWorkRecord(static_cast<NodeRecordKind>(-1), 1);  // no kind it knows
    CloseNodeWorkChannel();
    // Neither the failed calls nor the unknown kind may have dated the header or made the file
    // longer.
    EXPECT_EQ(NodeFileBytes(), GoodFile());
}

TEST_F(NodeWorkFileTest, ARangeOfNodesComesInOneReadOnlyWhereTheFileHoldsItWhole) {
    for (const bool ancestor : {true, false}) {
        NodeFileHeader header{.Status = kNodeFileComplete, .Flags = 3};
        if (ancestor) header.Flags |= kAncestorNodeFile;
        header.Stamp = Store().NameHeader.Created;
        header.BaseId = 1;
        header.HiHalfColumn = 2;
        // Two nodes besides the root make three records, matching the last node of the level
        // record.
        header.NodeCount = 2;
        std::string bytes = EncodeNodeFileHeader(header) +
                            EncodeNodeGenLevelRecord({.FirstNode = 1, .LastNode = 3});
        for (std::int16_t n = 1; n <= 3; ++n)
            bytes += EncodeNodeRecord({.ParentNode = static_cast<std::int16_t>(n - 1),
                                       .Person = n,
                                       .HalfColumn = n,
                                       .Ahnentafel = static_cast<double>(n)},
                                      ancestor);
        WriteNodeFile(bytes);
        OpenNodeWorkFile(NodeWorkFileMode::Read);
        ASSERT_EQ(state().LastStatus, -1) << ancestor;

        std::vector<NodeRecord> read;
        // The arguments are the first node and how many to read, so this asks for nodes 2 and 3.
        ASSERT_TRUE(ReadNodeWorkRecords(2, 2, read)) << ancestor;
        ASSERT_EQ(read.size(), 2u);
        // The last node of the range becomes the current node, just as if the nodes had been read
        // one by one.
        EXPECT_EQ(NodeWork().CurrentNode, read.back());
        for (std::int32_t n = 2; n <= 3; ++n) {
            ReadNodeWorkRecord(NodeRecordKind::Node, n);
            // The range starts at node 2, so node n is at index n - 2.
            EXPECT_EQ(read[static_cast<std::size_t>(n - 2)], NodeWork().CurrentNode) << n;
        }
        // Past the last record, before the first or no records at all: nothing is read.
        for (const auto& [first, count] : {std::pair{2, 3}, std::pair{0, 2}, std::pair{1, 0}}) {
            // Three nodes from 2 would need a node 4. The vector still holds two records from the
            // read above, so a refusal has to empty it as well as return false.
            EXPECT_FALSE(ReadNodeWorkRecords(first, count, read)) << first << " " << count;
            EXPECT_TRUE(read.empty());
        }
        CloseNodeWorkChannel();
    }
}

}  // namespace
}  // namespace jqv
