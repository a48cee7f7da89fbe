#include "charts/NodeAlignment.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "charts/NodeFileChecks.h"
#include "charts/NodeWorkFile.h"
#include "charts/NodeWorkState.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

// A half-column past the 16-bit field.
struct ColumnOverflow {};

struct LevelWork {
    std::int32_t First = 0;  // the level's node range, from its level record
    std::int32_t Last = 0;
    std::int32_t Current = 0;
    std::int32_t BlockStart = 0;
    std::int32_t BlockEnd = 0;
    std::int32_t LastUsed = -1;
    std::int32_t Ordinal = 0;
};

NodeFileHeader& Header() {
    return NodeWork().NodeHeader;
}

void BadNode() {
    throw RunTimeError(err::kBadRecordNumber);
}

// The level records 0 to hi GL: consecutive ranges that end at the last node.
std::vector<LevelWork> ReadLevels() {
    const NodeFileHeader& header = Header();
    std::vector<LevelWork> levels(static_cast<std::size_t>(header.HiGL) + 1);
    std::int32_t expectedFirst = 1;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        ReadNodeWorkRecord(NodeRecordKind::Level, static_cast<std::int32_t>(l));
        const NodeGenLevelRecord& record = NodeWork().CurrentGenLevel;
        if (!NodeLevelFollows(record, l, expectedFirst)) BadNode();
        levels[l].First = record.FirstNode;
        levels[l].Last = record.LastNode;
        expectedFirst = record.LastNode + 1;
    }
    if (expectedFirst != header.NodeCount + 2) BadNode();
    return levels;
}

class AlignmentPass {
public:
    // With built, the nodes are taken from and kept in built (by node number) instead of the
    // file; FlushChanged then writes those that differ from what the file holds.
    AlignmentPass(std::int16_t alignmentState, std::vector<LevelWork> levels,
                  std::vector<NodeRecord>* built, bool builtWritten)
        : state_(alignmentState), levels_(std::move(levels)), nodes_(built) {
        if (nodes_ != nullptr && builtWritten) onDisk_ = *nodes_;
    }

    void Run() {
        Header().HiHalfColumn = 0;
        std::size_t level = 0;
        LevelWork& root = levels_[0];
        root.Current = 1;
        root.BlockEnd = 1;
        root.Ordinal = 1;
        for (;;) {
            const NodeRecord node = Place(level);
            if (node.FirstChild > 0) {
                ++level;
                LevelWork& next = levels_[level];
                next.Current = node.FirstChild;
                next.BlockStart = next.LastUsed + 2;
                next.BlockEnd = node.FirstChild + node.ChildCount - 1;
                next.Ordinal = 1;
                continue;
            }
            if (!Climb(level)) return;
        }
    }

    const std::vector<LevelWork>& Levels() const { return levels_; }

    // Writes the nodes held in memory that differ from the file's, each run of consecutive
    // ones in one write, in node order. The pass moves no node once it flushes, so a flush
    // again after a failed write goes on from the node the failed write began with.
    void FlushChanged() {
        if (nodes_ == nullptr) return;
        const std::vector<NodeRecord>& nodes = *nodes_;
        const auto changed = [&](std::size_t number) {
            return number >= onDisk_.size() || nodes[number] != onDisk_[number];
        };
        std::size_t number = std::max<std::size_t>(flushedTo_, 1);
        while (number < nodes.size()) {
            if (!changed(number)) {
                ++number;
                continue;
            }
            std::size_t end = number + 1;
            while (end < nodes.size() && changed(end))
                ++end;
            flushedTo_ = number;
            WriteNodeWorkRecords(static_cast<std::int32_t>(number),
                                 std::span(nodes).subspan(number, end - number));
            number = end;
        }
        flushedTo_ = nodes.size();
    }

    // The half-column of a level's first node.
    std::int16_t FirstColumn(std::size_t level) {
        const std::int32_t first = levels_[level].First;
        if (nodes_ != nullptr)
            NodeWork().CurrentNode = At(first);
        else
            ReadNodeWorkRecord(NodeRecordKind::Node, first);
        return NodeWork().CurrentNode.HalfColumn;
    }

private:
    // Reads a node of the level and checks that it belongs to the tree there.
    NodeRecord ReadNode(std::int32_t number, std::size_t level, std::int32_t parent) {
        if (number < levels_[level].First || number > levels_[level].Last) BadNode();
        if (nodes_ == nullptr) ReadNodeWorkRecord(NodeRecordKind::Node, number);
        const NodeRecord& node = nodes_ != nullptr ? At(number) : NodeWork().CurrentNode;
        if (node.ParentNode != parent || node.HalfColumn < 1) BadNode();
        const std::size_t below = level + 1;
        const NodeLevelBounds bounds =
            below < levels_.size() ? NodeLevelBounds{levels_[below].First, levels_[below].Last}
                                   : NodeLevelBounds{};
        if (!NodeChildrenFit(node, number, below < levels_.size() ? &bounds : nullptr,
                             Header().AncestorFile()))
            BadNode();
        return node;
    }

    std::int32_t ParentOf(std::size_t level) const {
        return level == 0 ? 0 : levels_[level - 1].Current;
    }

    void RaiseHiColumn(std::int32_t column) {
        NodeFileHeader& header = Header();
        header.HiHalfColumn =
            static_cast<std::int16_t>(std::max<std::int32_t>(header.HiHalfColumn, column));
    }

    static std::int16_t CheckedColumn(std::int32_t column) {
        if (column > kLargestHalfColumn) throw ColumnOverflow{};
        return static_cast<std::int16_t>(column);
    }

    NodeRecord Place(std::size_t level) {
        LevelWork& work = levels_[level];
        NodeRecord node = ReadNode(work.Current, level, ParentOf(level));
        const std::int16_t column = CheckedColumn(work.LastUsed + 2);
        node.HalfColumn = column;
        work.LastUsed = column;
        RaiseHiColumn(column);
        // A realigned file gets its block marks anew.
        node.Flags = static_cast<std::int16_t>(node.Flags & ~(kFirstOfBlock | kLastOfBlock));
        if (work.Ordinal == 1) node.Flags = static_cast<std::int16_t>(node.Flags | kFirstOfBlock);
        Write(work.Current, node);
        return node;
    }

    // A node held in memory; one the build did not write stops the pass.
    NodeRecord& At(std::int32_t number) {
        if (number < 1 || static_cast<std::size_t>(number) >= nodes_->size()) BadNode();
        return (*nodes_)[static_cast<std::size_t>(number)];
    }

    void Write(std::int32_t number, const NodeRecord& node) {
        if (nodes_ != nullptr) {
            At(number) = node;
            return;
        }
        WriteToFile(number, node);
    }

    static void WriteToFile(std::int32_t number, const NodeRecord& node) {
        NodeWork().CurrentNode = node;
        WriteNodeWorkRecord(NodeRecordKind::Node, number);
    }

    // Moves on from a node without children: to its next sibling (true, level unchanged) or up
    // through completed blocks; false when the root is reached.
    bool Climb(std::size_t& level) {
        for (;;) {
            LevelWork& work = levels_[level];
            if (work.Current != work.BlockEnd) {
                ++work.Current;
                ++work.Ordinal;
                return true;
            }
            if (level == 0) return false;
            const std::int32_t first = work.BlockStart;
            const std::int32_t last = work.LastUsed;
            NodeRecord lastNode = ReadNode(work.Current, level, ParentOf(level));
            lastNode.Flags = static_cast<std::int16_t>(lastNode.Flags | kLastOfBlock);
            Write(work.Current, lastNode);
            --level;
            Shift(level, first, last);
        }
    }

    std::int32_t ShiftFor(std::int32_t first, std::int32_t last, std::int32_t parent) const {
        switch (state_) {
            case 2:
            case 6:
                return first - parent;
            case 4:
            case 8:
                return last - parent;
            case 3:
            case 7:
                return ShiftBetween(first, last, parent);
            default:
                if (parent < first) return first - parent;
                if (last < parent) return last - parent;
                return 0;
        }
    }

    // Moves the parent of a completed block, or the parent's subtree, by the alignment state.
    void Shift(std::size_t level, std::int32_t first, std::int32_t last) {
        LevelWork& work = levels_[level];
        const std::int32_t parentColumn = work.LastUsed;
        const std::int32_t n = ShiftFor(first, last, parentColumn);
        NodeRecord parent = ReadNode(work.Current, level, ParentOf(level));
        if (n > 0) {
            const std::int16_t column = CheckedColumn(parentColumn + n);
            parent.HalfColumn = column;
            work.LastUsed = column;
            RaiseHiColumn(column);
            if (work.Ordinal == 1) work.BlockStart = column;
            Write(work.Current, parent);
        } else if (n < 0) {
            MoveSubtree(level, work.Current, parent, -n);
        }
    }

    // Adds by to the half-column of every node below the parent, depth first.
    void MoveSubtree(std::size_t level, std::int32_t parentNumber, const NodeRecord& parent,
                     std::int32_t by) {
        struct Range {
            std::int32_t Next, End, Parent;
            std::size_t Level;
        };
        std::vector<Range> stack{{parent.FirstChild, parent.FirstChild + parent.ChildCount - 1,
                                  parentNumber, level + 1}};
        std::int32_t deepest = static_cast<std::int32_t>(level);
        std::int64_t steps = 0;
        const std::int64_t limit = static_cast<std::int64_t>(Header().NodeCount) + 1;
        while (!stack.empty()) {
            Range& range = stack.back();
            if (range.Next > range.End) {
                stack.pop_back();
                continue;
            }
            if (++steps > limit) BadNode();
            const std::int32_t number = range.Next++;
            const std::size_t at = range.Level;
            NodeRecord node = ReadNode(number, at, range.Parent);
            const std::int16_t column = CheckedColumn(node.HalfColumn + by);
            node.HalfColumn = column;
            Write(number, node);
            levels_[at].LastUsed = column;
            deepest = std::max(deepest, static_cast<std::int32_t>(at));
            if (node.FirstChild > 0)
                stack.push_back(
                    {node.FirstChild, node.FirstChild + node.ChildCount - 1, number, at + 1});
        }
        for (std::size_t l = level + 1; l <= static_cast<std::size_t>(deepest); ++l)
            RaiseHiColumn(levels_[l].LastUsed);
    }

    std::int16_t state_;
    std::vector<LevelWork> levels_;
    std::vector<NodeRecord>* nodes_ = nullptr;
    // With nodes_, the nodes as the file held them when the pass began; those past its end
    // were not in the file yet.
    std::vector<NodeRecord> onDisk_;
    // The nodes before this one are in the file as nodes_ holds them.
    std::size_t flushedTo_ = 0;
};

void WriteAlignmentState(std::int16_t alignmentState) {
    NodeFileHeader& header = Header();
    header.Flags = static_cast<std::uint8_t>((header.Flags & ~kAlignmentStateBits) |
                                             (alignmentState & kAlignmentStateBits));
    WriteNodeWorkRecord(NodeRecordKind::Header, 0);
}

// Each level record gets the half-columns of its first and last node.
void WriteLevelColumns(AlignmentPass& pass) {
    NodeWorkState& work = NodeWork();
    const std::vector<LevelWork>& levels = pass.Levels();
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const std::int16_t lowest = pass.FirstColumn(l);
        ReadNodeWorkRecord(NodeRecordKind::Level, static_cast<std::int32_t>(l));
        work.CurrentGenLevel.LowestHalfColumn = lowest;
        work.CurrentGenLevel.HighestHalfColumn = static_cast<std::int16_t>(levels[l].LastUsed);
        WriteNodeWorkRecord(NodeRecordKind::Level, static_cast<std::int32_t>(l));
    }
}

}  // namespace

std::int32_t ShiftBetween(std::int32_t first, std::int32_t last, std::int32_t parent) {
    const std::int32_t sum = first + last;
    std::int32_t middle = sum / 2;
    // sum is positive: an odd one lies half-way between middle and middle + 1.
    if (sum % 2 != 0 && middle % 2 != 0) ++middle;
    return middle - parent;
}

namespace {

// Writes what a stopped pass moved in memory; a write that fails is reported instead (false).
bool FlushedAfterStop(std::optional<AlignmentPass>& pass) {
    if (!pass) return true;
    try {
        pass->FlushChanged();
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        return false;
    }
    return true;
}

// The pass with the nodes from the file (built null) or from memory. A pass that stops leaves
// the nodes it moved so far in the file either way.
bool AlignNodes(std::int16_t alignmentState, std::vector<NodeRecord>* built, bool builtWritten,
                const std::function<void()>& refresh) {
    std::optional<AlignmentPass> pass;
    try {
        WriteAlignmentState(kNotAligned);
        if (refresh) refresh();
        ShowMessage("HBOXM008");
        pass.emplace(alignmentState, ReadLevels(), built, builtWritten);
        pass->Run();
        pass->FlushChanged();
        WriteAlignmentState(alignmentState);
        ShowMessage("HBOXM009");
        WriteLevelColumns(*pass);
        return true;
    } catch (const RunTimeError& e) {
        if (FlushedAfterStop(pass)) ShowErrorMessage("XXXXM030", e.Number(), e.Line());
    } catch (const ColumnOverflow&) {
        if (FlushedAfterStop(pass)) ShowMessage("HBOXM014");
    }
    return false;
}

}  // namespace

bool AlignNodeWorkFile(std::int16_t alignmentState, const std::function<void()>& refresh) {
    return AlignNodes(alignmentState, nullptr, false, refresh);
}

bool AlignBuiltNodeWorkFile(std::int16_t alignmentState, std::vector<NodeRecord> built,
                            bool builtWritten, const std::function<void()>& refresh) {
    return AlignNodes(alignmentState, &built, builtWritten, refresh);
}

}  // namespace jqv
