#include "charts/HorizontalChartTree.h"

#include <algorithm>

#include "charts/HorizontalChartLayout.h"
#include "charts/NodeWorkFile.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

// What a child needs of its parent node.
struct ParentOf {
    std::int32_t Half = 0;
    std::int16_t Person = 0;
};

}  // namespace

bool ReadChartTree(ChartTree& tree, std::int16_t arrangement) {
    SharedState& s = state();
    tree.Header = s.NodeWork.NodeHeader;
    const NodeFileHeader& h = tree.Header;
    tree.Levels.clear();
    tree.LevelRecords.clear();
    if (h.HiGL < 0 || h.HiGL > h.MaxGL || h.HiHalfColumn < 1) return false;
    const std::int32_t lastNode = std::int32_t{h.NodeCount} + 1;
    std::vector<ParentOf> parents(static_cast<std::size_t>(std::max(lastNode, 0)) + 1);
    try {
        for (std::int16_t g = 0; g <= h.HiGL; ++g) {
            ReadNodeWorkRecord("GLREC", g);
            NodeGenLevelRecord level = s.NodeWork.CurrentGenLevel;
            std::vector<ChartNode> nodes;
            const std::int32_t first = std::max<std::int32_t>(level.FirstNode, 1);
            const std::int32_t last = std::min<std::int32_t>(level.LastNode, lastNode);
            for (std::int32_t n = first; n <= last; ++n) {
                ReadNodeWorkRecord("NODEREC", n);
                const NodeRecord& r = s.NodeWork.CurrentNode;
                if (r.HalfColumn < 1 || r.HalfColumn > h.HiHalfColumn) continue;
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
                // Only a node of the level above can be a parent.
                if (g > 0 && r.ParentNode >= 1 && r.ParentNode < first) {
                    const ParentOf& p = parents[static_cast<std::size_t>(r.ParentNode)];
                    node.ParentHalf = p.Half;
                    node.ParentPerson = p.Person;
                }
                parents[static_cast<std::size_t>(n)] = {node.Half, node.Person};
                nodes.push_back(node);
            }
            std::stable_sort(
                nodes.begin(), nodes.end(),
                [](const ChartNode& a, const ChartNode& b) { return a.Half < b.Half; });
            tree.Levels.push_back(std::move(nodes));
            tree.LevelRecords.push_back(level);
        }
    } catch (const RunTimeError&) {
        return false;
    }
    return true;
}

}  // namespace jqv
