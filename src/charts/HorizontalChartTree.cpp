#include "charts/HorizontalChartTree.h"

#include <algorithm>

#include "charts/HorizontalChartLayout.h"
#include "charts/NodeFileChecks.h"
#include "charts/NodeWorkFile.h"
#include "charts/NodeWorkState.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// What a child needs of its parent node.
struct ParentOf {
    std::int32_t Half = 0;
    std::int16_t Person = 0;
};

[[noreturn]] void Damaged() {
    throw RunTimeError(err::kBadRecordNumber);
}

// The level records 0 to hi GL, each following the level above, the last ending at the last
// node.
std::vector<NodeGenLevelRecord> ReadLevels(const NodeFileHeader& h) {
    std::vector<NodeGenLevelRecord> levels;
    std::int32_t expectedFirst = 1;
    for (std::int16_t g = 0; g <= h.HiGL; ++g) {
        ReadNodeWorkRecord(NodeRecordKind::Level, g);
        const NodeGenLevelRecord& level = NodeWork().CurrentGenLevel;
        if (!NodeLevelFollows(level, static_cast<std::size_t>(g), expectedFirst)) Damaged();
        levels.push_back(level);
        expectedFirst = std::int32_t{level.LastNode} + 1;
    }
    if (expectedFirst != std::int32_t{h.NodeCount} + 2) Damaged();
    return levels;
}

}  // namespace

bool ReadChartTree(ChartTree& tree, std::int16_t arrangement) {
    tree.Header = NodeWork().NodeHeader;
    const NodeFileHeader& h = tree.Header;
    tree.Levels.clear();
    tree.LevelRecords.clear();
    try {
        if (h.HiGL < 0 || h.HiGL > h.MaxGL || h.HiHalfColumn < 1) Damaged();
        const std::vector<NodeGenLevelRecord> levels = ReadLevels(h);
        const std::int32_t lastNode = std::int32_t{h.NodeCount} + 1;
        const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
        std::vector<ParentOf> parents(static_cast<std::size_t>(lastNode) + 1);
        // By node: the node whose children it is, from that node's child range.
        std::vector<std::int32_t> parentNodes(parents.size(), 0);
        std::vector<NodeRecord> records;
        for (std::size_t g = 0; g < levels.size(); ++g) {
            const NodeGenLevelRecord& level = levels[g];
            const NodeLevelBounds below =
                g + 1 < levels.size()
                    ? NodeLevelBounds{levels[g + 1].FirstNode, levels[g + 1].LastNode}
                    : NodeLevelBounds{};
            std::vector<ChartNode> nodes;
            nodes.reserve(static_cast<std::size_t>(
                std::max<std::int32_t>(std::int32_t{level.LastNode} - level.FirstNode + 1, 0)));
            // The level's nodes come in one read where the file holds them all, else one at a
            // time, so that a short file fails where it did.
            const std::int32_t count = std::int32_t{level.LastNode} - level.FirstNode + 1;
            const bool held = ReadNodeWorkRecords(level.FirstNode, count, records);
            for (std::int32_t n = level.FirstNode; n <= level.LastNode; ++n) {
                if (!held) ReadNodeWorkRecord(NodeRecordKind::Node, n);
                const NodeRecord& r = held ? records[static_cast<std::size_t>(n - level.FirstNode)]
                                           : NodeWork().CurrentNode;
                const auto at = static_cast<std::size_t>(n);
                if (r.HalfColumn < 1 || r.HalfColumn > h.HiHalfColumn || r.Person < 1 ||
                    r.Person > persons || r.ParentNode != parentNodes[at] ||
                    !NodeChildrenFit(r, n, g + 1 < levels.size() ? &below : nullptr,
                                     h.AncestorFile()))
                    Damaged();
                // A repeat stands for the same person as the node it names.
                if (r.FirstChild < 0 &&
                    parents[static_cast<std::size_t>(-r.FirstChild)].Person != r.Person)
                    Damaged();
                for (std::int32_t c = r.FirstChild;
                     r.FirstChild > 0 && c < r.FirstChild + r.ChildCount; ++c)
                    parentNodes[static_cast<std::size_t>(c)] = n;
                ChartNode node{
                    .Half = ArrangedHalfColumn(r.HalfColumn, h.HiHalfColumn, arrangement),
                    .Person = r.Person,
                    .ChildCount = std::max<std::int16_t>(r.ChildCount, 0),
                    .Flags = r.Flags,
                    .Repeat = r.FirstChild < 0,
                    .FirstOfBlock = (r.Flags & kFirstOfBlock) != 0,
                    .LastOfBlock = (r.Flags & kLastOfBlock) != 0,
                    .Ahnentafel = r.Ahnentafel};
                if (arrangement == 2 && node.FirstOfBlock != node.LastOfBlock)
                    std::swap(node.FirstOfBlock, node.LastOfBlock);
                if (r.ParentNode != 0) {
                    const ParentOf& p = parents[static_cast<std::size_t>(r.ParentNode)];
                    node.ParentHalf = p.Half;
                    node.ParentPerson = p.Person;
                }
                parents[at] = {node.Half, node.Person};
                nodes.push_back(node);
            }
            // Nodes read in the order of their columns (an aligned file keeps them so) stay so.
            const auto byHalf = [](const ChartNode& a, const ChartNode& b) {
                return a.Half < b.Half;
            };
            if (!std::is_sorted(nodes.begin(), nodes.end(), byHalf))
                std::stable_sort(nodes.begin(), nodes.end(), byHalf);
            tree.Levels.push_back(std::move(nodes));
            tree.LevelRecords.push_back(level);
        }
    } catch (const RunTimeError& e) {
        ReportNodeFileDamage(e);
        return false;
    }
    return true;
}

}  // namespace jqv
