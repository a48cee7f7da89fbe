// The alignment pass on small trees written straight into a node work file: the half-columns
// each alignment state gives, the sibling block marks, the level records, and damaged trees.

#include "charts/NodeAlignment.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/ChartFixture.h"
#include "charts/NodeWorkFile.h"
#include "charts/NodeWorkRecords.h"
#include "core/SharedState.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

// The base lies far below any child count used here, so one int per node can hold either a count
// or the number of the node it repeats.
constexpr int kRepeat = -1000;  // kRepeat - n: a repeat of node n

// A node file of a tree given as the child counts of its nodes in node order (breadth first,
// as the builder numbers them); the columns are still the ordinals within each level.
std::string TreeFile(const std::vector<int>& counts, bool ancestor) {
    NodeFileHeader header{
        .Status = kNodeFileComplete,
        .Flags = static_cast<std::uint8_t>(kNotAligned | (ancestor ? kAncestorNodeFile : 0))};
    // The stamp must equal that of the open family file, and the status must be complete, or
    // OpenNodeWorkFile refuses the file before the pass can start.
    header.Stamp = Store().NameHeader.Created;
    // The arrays are indexed by node number, so slot 0 stays unused. The positive counts must add
    // up to counts.size() - 1: {3, 2, 1, 0, 0, 0, 0} hands out the numbers 2 to 7 for six
    // children. A larger sum would write past the end of level and parent, and a smaller one would
    // leave nodes without a parent.
    std::vector<int> level(counts.size() + 1, 0);
    std::vector<int> parent(counts.size() + 1, 0);
    std::vector<int> first(counts.size() + 1, 0);
    int next = 2;
    for (std::size_t i = 1; i <= counts.size(); ++i) {
        // A repeat is stored as a negative count and takes no child numbers.
        const int count = counts[i - 1] > 0 ? counts[i - 1] : 0;
        if (count > 0) first[i] = next;
        for (int c = 0; c < count; ++c, ++next) {
            level[static_cast<std::size_t>(next)] = level[i] + 1;
            parent[static_cast<std::size_t>(next)] = static_cast<int>(i);
        }
    }
    // Numbering is breadth first, so the last node lies in the deepest level. MaxGL gets the same
    // value because the node records start behind MaxGL + 1 level records, which is how many are
    // written below.
    header.HiGL = static_cast<std::int16_t>(level[counts.size()]);
    header.MaxGL = header.HiGL;
    // NodeCount leaves out the root, which is why the loops over a file run to NodeCount + 1.
    header.NodeCount = static_cast<std::int16_t>(counts.size() - 1);
    std::string bytes = EncodeNodeFileHeader(header);
    std::vector<int> ordinal(counts.size() + 1, 0);
    // The nodes of a level have consecutive numbers, so the first and last match bound it. For {3,
    // 2, 1, 0, 0, 0, 0} level 1 covers nodes 2 to 4, which get the ordinals 1 to 3.
    for (int g = 0; g <= header.HiGL; ++g) {
        int lo = 0, hi = 0;
        for (std::size_t i = 1; i <= counts.size(); ++i) {
            if (level[i] != g) continue;
            if (lo == 0) lo = static_cast<int>(i);
            hi = static_cast<int>(i);
            ordinal[i] = hi - lo + 1;
        }
        // The level records have to go in before the nodes, in level order, because a record is
        // found by its computed position. The columns are still ordinals here, and the pass has to
        // replace them with half-columns.
        bytes +=
            EncodeNodeGenLevelRecord({.GL = static_cast<std::int16_t>(g),
                                      .FirstNode = static_cast<std::int16_t>(lo),
                                      .LastNode = static_cast<std::int16_t>(hi),
                                      .LowestHalfColumn = 1,
                                      .HighestHalfColumn = static_cast<std::int16_t>(hi - lo + 1)});
    }
    for (std::size_t i = 1; i <= counts.size(); ++i) {
        const int count = counts[i - 1];
        NodeRecord node{.ParentNode = static_cast<std::int16_t>(parent[i]),
                        .Person = static_cast<std::int16_t>(i),
                        .HalfColumn = static_cast<std::int16_t>(ordinal[i]),
                        .FirstChild = static_cast<std::int16_t>(first[i]),
                        .ChildCount = static_cast<std::int16_t>(count > 0 ? count : 0)};
        // A repeat points back with a negative first child: kRepeat - 2 is -1002, kRepeat - count
        // gives 2 again, and FirstChild becomes -2.
        if (count <= kRepeat) node.FirstChild = static_cast<std::int16_t>(-(kRepeat - count));
        bytes += EncodeNodeRecord(node, ancestor);
    }
    return bytes;
}

// Runs the alignment pass on a file written by the test and reads the result back from disk, so
// the checks cover what was stored and not what the pass holds in memory.
class NodeAlignmentTest : public testing::ChartTest {
protected:
    // Aligns the file and returns the half-columns of its nodes in node order.
    std::vector<int> Align(const std::string& file, std::int16_t alignmentState,
                           bool expectDone = true) {
        // This replaces whatever an earlier call left, so a second pass over an already aligned
        // file cannot go through Align and has to open the file itself.
        WriteNodeFile(file);
        OpenNodeWorkFile(Quietly(NodeWorkFileMode::Update));
        // A status of -1 means the file was opened; 0 would mean it was refused and there is
        // nothing to align.
        EXPECT_EQ(state().LastStatus, -1);
        EXPECT_EQ(AlignNodeWorkFile(alignmentState), expectDone);
        // The channel is closed before the file's bytes are read back.
        CloseNodeWorkChannel();
        return Columns();
    }
    std::vector<int> Columns() const {
        const std::string bytes = NodeFileBytes();
        const NodeFileHeader h = DecodeNodeFileHeader(bytes);
        std::vector<int> columns;
        for (std::int32_t i = 1; i <= h.NodeCount + 1; ++i) {
            // NodeRecordPosition counts bytes from 1, while string offsets start at 0. The record
            // length depends on whether this is an ancestor file, so the decoder has to be told.
            const auto at = static_cast<std::size_t>(NodeRecordPosition(h, i) - 1);
            columns.push_back(
                DecodeNodeRecord(std::string_view(bytes).substr(at), h.AncestorFile()).HalfColumn);
        }
        return columns;
    }
    NodeFileHeader Header() const { return DecodeNodeFileHeader(NodeFileBytes()); }
    // The file's nodes by number, as a build that wrote them holds them.
    static std::vector<NodeRecord> Nodes(const std::string& file) {
        const NodeFileHeader h = DecodeNodeFileHeader(file);
        // One empty record fills slot 0, so that nodes[n] is node n.
        std::vector<NodeRecord> nodes(1);
        for (std::int32_t i = 1; i <= h.NodeCount + 1; ++i) {
            const auto at = static_cast<std::size_t>(NodeRecordPosition(h, i) - 1);
            nodes.push_back(DecodeNodeRecord(std::string_view(file).substr(at), h.AncestorFile()));
        }
        return nodes;
    }
    // The file and the messages after a pass over the nodes in the file or in memory.
    std::pair<std::string, std::vector<std::string>> AlignedBytes(const std::string& file,
                                                                  std::int16_t alignmentState,
                                                                  bool fromMemory, bool stops) {
        // The file is written anew on each call, so a pass over the file and one over memory start
        // from the same bytes.
        WriteNodeFile(file);
        Ui().Clear();
        // The message about a damaged tree waits for a key. It must be queued before the pass
        // runs.
        if (stops) Ui().AnswerEnter();
        OpenNodeWorkFile(Quietly(NodeWorkFileMode::Update));
        EXPECT_EQ(state().LastStatus, -1);
        // The nodes come from the bytes just written, so memory and file agree when the pass
        // begins.
        if (fromMemory)
            AlignBuiltNodeWorkFile(alignmentState, Nodes(file), true);
        else
            AlignNodeWorkFile(alignmentState);
        CloseNodeWorkChannel();
        return {NodeFileBytes(), Ui().ShownCodes()};
    }
};

TEST_F(NodeAlignmentTest, EachStatePlacesTheTreesAsLaidOutByHand) {
    struct Case {
        const char* what;
        std::vector<int> counts;
        bool ancestor;
        std::int16_t alignment;
        std::vector<int> columns;
    };
    const std::vector<int> chain{1, 1, 1, 0};
    const std::vector<int> pair{2, 0, 0};
    // The root's third child has a child placed far left of it, which has a child of its own.
    const std::vector<int> latePair{4, 0, 0, 1, 1, 1, 0, 0};
    // The root's second child already lies between its first and last child.
    const std::vector<int> wideMiddle{3, 0, 3, 0, 0, 0, 0};
    // Centred parents land on even half-columns and make a half for the root.
    const std::vector<int> halves{3, 2, 1, 0, 0, 0, 0};
    // In an ancestor file the "children" of a node are its parents. The four nodes of the last
    // level stand at 1, 3, 5 and 7. Centring puts nodes 2 and 3 at 2 and 6 and the root at 4; over
    // the first parent they stand at 1 and 5 with the root at 1; over the second at 3 and 7 with
    // the root at 7.
    const std::vector<int> pedigree{2, 2, 2, 0, 0, 0, 0};
    // The child of the root's last child is a repeat of the root's first child.
    const std::vector<int> repeat{3, 0, 0, 1, kRepeat - 2};
    // Neighbours without a shift are two half-columns apart, so ordinal k becomes 2k - 1. In
    // "halves to even" node 2 stands between 1 and 3 at 2, node 3 over its one child at 5 and node
    // 4 at 7, so the root falls on (2 + 7) / 2 = 4.5 and gets 4. In "late pair" node 6 is first in
    // its level but moves from 1 to 5 to stand under node 4; node 7 then stands at 7 and node 8
    // follows to 5.
    const Case cases[] = {
        {"chain, none", chain, false, 1, {1, 1, 1, 1}},
        {"chain, first child", chain, false, 2, {1, 1, 1, 1}},
        {"chain, between", chain, false, 3, {1, 1, 1, 1}},
        {"chain, last child", chain, false, 4, {1, 1, 1, 1}},
        {"pair, between", pair, false, 3, {2, 1, 3}},
        {"pair, first child", pair, false, 2, {1, 1, 3}},
        {"pair, last child", pair, false, 4, {3, 1, 3}},
        {"pair, none", pair, false, 1, {1, 1, 3}},
        {"late pair, first child", latePair, false, 2, {1, 1, 3, 5, 7, 5, 7, 5}},
        {"late pair, last child", latePair, false, 4, {7, 1, 3, 5, 7, 5, 7, 5}},
        {"wide middle, none", wideMiddle, false, 1, {1, 1, 3, 5, 1, 3, 5}},
        {"wide middle, between", wideMiddle, false, 3, {3, 1, 3, 5, 1, 3, 5}},
        {"halves to even, between", halves, false, 3, {4, 2, 5, 7, 1, 3, 5}},
        {"pedigree, between", pedigree, true, 7, {4, 2, 6, 1, 3, 5, 7}},
        {"pedigree, over the father", pedigree, true, 6, {1, 1, 5, 1, 3, 5, 7}},
        {"pedigree, over the mother", pedigree, true, 8, {7, 3, 7, 1, 3, 5, 7}},
        {"repeat, first child", repeat, false, 2, {1, 1, 3, 5, 5}},
        {"repeat, between", repeat, false, 3, {3, 1, 3, 5, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Align(TreeFile(c.counts, c.ancestor), c.alignment), c.columns) << c.what;
        const NodeFileHeader h = Header();
        EXPECT_EQ(h.AlignmentState(), c.alignment) << c.what;
        // The header's highest half-column is taken over the whole tree, not just the last level:
        // in "halves to even" it is 7, from a childless node in level 1.
        EXPECT_EQ(h.HiHalfColumn, *std::max_element(c.columns.begin(), c.columns.end())) << c.what;
    }
}

TEST_F(NodeAlignmentTest, SiblingBlocksAreMarkedAndLevelsGetTheirColumns) {
    // With state 3 the level records must change from ordinals to the lowest and highest
    // half-column: level 1 was written as 1 to 3 and must read 2 to 7.
    Align(TreeFile({3, 2, 1, 0, 0, 0, 0}, false), 3);
    const std::string dump = testing::DumpNodeFile(NodeFileBytes());
    // In the flags 0x100 marks the first of a sibling block and 0x200 the last, so the only child,
    // node 7, carries both and the middle child, node 3, neither. The root has 0x100 alone.
    EXPECT_EQ(dump,
              "header W kind 6 status 0 flags 3 lines 0 written 2026/615 ids 0,0 maxGL 2 hiGL 2 "
              "base 0 nodes 6 hiColumn 7 paths 0,0\n"
              "level 0 nodes 1-1 columns 4-4\n"
              "level 1 nodes 2-4 columns 2-7\n"
              "level 2 nodes 5-7 columns 1-5\n"
              "node 1 parent 0 flags 0x100 person 1 column 4 first 2 count 3\n"
              "node 2 parent 1 flags 0x100 person 2 column 2 first 5 count 2\n"
              "node 3 parent 1 flags 0x0 person 3 column 5 first 7 count 1\n"
              "node 4 parent 1 flags 0x200 person 4 column 7 first 0 count 0\n"
              "node 5 parent 2 flags 0x100 person 5 column 1 first 0 count 0\n"
              "node 6 parent 2 flags 0x200 person 6 column 3 first 0 count 0\n"
              "node 7 parent 3 flags 0x300 person 7 column 5 first 0 count 0\n");
    // Aligning again with another state starts from scratch, marks included.
    Align(TreeFile({3, 2, 1, 0, 0, 0, 0}, false), 2);
    const std::vector<int> fresh = Columns();
    const std::string freshBytes = NodeFileBytes();
    // The file is aligned with state 3 first and then, opened by hand so that it is not rewritten,
    // with state 2. The bytes must equal those of a pass with state 2 over an unaligned file, so
    // no column or mark of the first pass may survive.
    Align(TreeFile({3, 2, 1, 0, 0, 0, 0}, false), 3);
    OpenNodeWorkFile(Quietly(NodeWorkFileMode::Update));
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(AlignNodeWorkFile(2));
    CloseNodeWorkChannel();
    EXPECT_EQ(NodeFileBytes(), freshBytes);
}

TEST_F(NodeAlignmentTest, ADamagedTreeStopsThePassInsideTheFile) {
    struct Case {
        const char* what;
        std::size_t node;    // the node patched
        std::size_t offset;  // the field
        std::int16_t value;
    };
    // Offsets within a node record are 0 for the parent, 6 for the half-column, 8 for the first
    // child and 10 for the child count. In the sound tree node 2 has children 5 and 6; a count of
    // 4 would claim nodes 5 to 8, though the last node is 7. A repeat may only point to an earlier
    // node, so -6 and -4 in node 4 are both refused.
    const Case cases[] = {
        {"children past the next level", 2, 10, 4},
        {"first child in its own level", 2, 8, 3},
        {"a parent that is not the node above", 5, 0, 3},
        {"a repeat of a later node", 4, 8, -6},
        {"a repeat of itself", 4, 8, -4},
        {"no column", 3, 6, 0},
        {"first child without a count", 3, 10, 0},
    };
    const std::string good = TreeFile({3, 2, 1, 0, 0, 0, 0}, false);
    const auto firstNode =
        static_cast<std::size_t>(NodeRecordPosition(DecodeNodeFileHeader(good), 1) - 1);
    for (const Case& c : cases) {
        std::string bytes = good;
        // Node numbers start at 1. With three level records the first node lies at offset 73, so
        // the child count of node 2 is at 73 + 12 + 10 = 95.
        const std::size_t at = firstNode + (c.node - 1) * kNodeRecordSize + c.offset;
        // Fields are stored low byte first, so -6 goes in as FA FF.
        bytes[at] = static_cast<char>(c.value & 0xFF);
        bytes[at + 1] = static_cast<char>((c.value >> 8) & 0xFF);
        Ui().Clear();
        Ui().AnswerEnter();
        Align(bytes, 3, false);
        // HBOXM008 also appears in a pass that succeeds, but HBOXM009, which ends such a pass,
        // must be absent here.
        EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"HBOXM008", "XXXXM030"})) << c.what;
        EXPECT_EQ(NodeFileBytes().size(), bytes.size()) << c.what;
        // Columns may already have been rewritten when the pass stops, so the header must go on
        // saying that the file is not aligned.
        EXPECT_EQ(Header().AlignmentState(), kNotAligned) << c.what;
    }
    // An ancestor node has at most two parents.
    std::string three = TreeFile({3, 0, 0, 0}, true);
    Ui().Clear();
    Ui().AnswerEnter();
    Align(three, 7, false);
    EXPECT_TRUE(Ui().WasShown("XXXXM030"));
}

TEST_F(NodeAlignmentTest, ALevelWiderThanTheColumnFieldStopsThePass) {
    std::vector<int> wide(16386, 0);
    wide[0] = 16385;  // the last child would need half-column 32,769
    // No key is queued, because this message does not wait for one.
    Align(TreeFile(wide, false), 1, false);
    EXPECT_TRUE(Ui().WasShown("HBOXM014"));
    EXPECT_EQ(Header().AlignmentState(), kNotAligned);
    // One child fewer just fits: the last of 16,384 children stands at 2 * 16,384 - 1 = 32,767,
    // the largest value of a 16-bit field.
    wide.pop_back();
    wide[0] = 16384;
    Ui().Clear();
    const std::vector<int> columns = Align(TreeFile(wide, false), 1);
    EXPECT_EQ(columns.back(), 32767);
}

TEST_F(NodeAlignmentTest, NodesHeldInMemoryGiveTheFileThePassOverTheFileGives) {
    std::string damaged = TreeFile({3, 2, 1, 0, 0, 0, 0}, false);
    // Node 5's parent made node 3: the pass stops there with nodes moved before it.
    const auto fifth =
        static_cast<std::size_t>(NodeRecordPosition(DecodeNodeFileHeader(damaged), 5) - 1);
    // This changes the low byte of node 5's parent from 2 to 3; the high byte is 0 already.
    damaged[fifth] = 3;
    std::vector<int> wide(16386, 0);
    wide[0] = 16385;
    struct Case {
        const char* what;
        std::string file;
        std::int16_t alignment;
        bool stops = false;
    };
    const Case cases[] = {
        {"between", TreeFile({3, 2, 1, 0, 0, 0, 0}, false), 3},
        {"late pair, last child", TreeFile({4, 0, 0, 1, 1, 1, 0, 0}, false), 4},
        {"pedigree, between", TreeFile({2, 2, 2, 0, 0, 0, 0}, true), 7},
        {"repeat, first child", TreeFile({3, 0, 0, 1, kRepeat - 2}, false), 2},
        {"damaged", damaged, 3, true},
        {"too wide", TreeFile(wide, false), 1},
    };
    // Whole files are compared, so a pass that stops must also leave the same partial result
    // either way, and show the same messages in the same order.
    for (const Case& c : cases) {
        const auto fromFile = AlignedBytes(c.file, c.alignment, false, c.stops);
        const auto fromMemory = AlignedBytes(c.file, c.alignment, true, c.stops);
        EXPECT_EQ(fromMemory.first, fromFile.first) << c.what;
        EXPECT_EQ(fromMemory.second, fromFile.second) << c.what;
    }
}

}  // namespace
}  // namespace jqv
