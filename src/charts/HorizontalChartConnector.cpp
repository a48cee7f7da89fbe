/*
 * Joins the siblings of one generation level by a horizontal line and draws any stretch of it.
 * PlanConnector walks the nodes once and stores one step per node; DrawConnector then reads nodes
 * and steps by the same index, so both must come from the same level and geometry. The two search
 * functions give the node where drawing may start, and drawing stops at the first node whose part
 * begins past the stretch. No state is kept between calls.
 */
#include "charts/HorizontalChartConnector.h"

#include <algorithm>

#include "charts/HorizontalChartLayout.h"

namespace jqv {

std::int64_t ConnectorGeometry::StartOf(std::int32_t half) const {
    return HalfColumnStart(half, ColumnWidth);
}

std::vector<ConnectorStep> PlanConnector(const std::vector<ChartNode>& nodes,
                                         const ConnectorGeometry& geometry) {
    std::vector<ConnectorStep> plan(nodes.size());
    bool inBlock = false;
    std::size_t blockFirst = 0;
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        const ChartNode& node = nodes[j];
        // Outside a block, a node with neither flag counts as first and last at once and becomes
        // Only; inside one it is neither, so Middle. A node flagged first while a block is open
        // starts a new block, and the nodes of the unfinished one keep BlockLast at -1.
        const bool first = node.FirstOfBlock || (!inBlock && !node.LastOfBlock);
        const bool last = node.LastOfBlock || (!inBlock && !node.FirstOfBlock);
        ConnectorStep& step = plan[j];
        // A last node with no block open (a damaged file) stands alone.
        if ((first && last) || (!first && !inBlock)) {
            step.Role = ConnectorRole::Only;
            inBlock = false;
        } else if (first) {
            step.Role = ConnectorRole::First;
            inBlock = true;
            blockFirst = j;
        } else if (!last) {
            step.Role = ConnectorRole::Middle;
        } else {
            step.Role = ConnectorRole::Last;
            inBlock = false;
            // The junction is stored on the last node alone, so the earlier ones point to it for a
            // drawing that stops in mid-block.
            for (std::size_t k = blockFirst; k < j; ++k)
                plan[k].BlockLast = static_cast<std::int32_t>(j);
            // The parent's stem gets its junction when it falls inside the block and on no
            // child's stem; stems are equal only for equal half-columns.
            const std::int32_t parentHalf = nodes[blockFirst].ParentHalf;
            if (parentHalf > 0) {
                const std::int64_t p = geometry.StemOf(parentHalf);
                const auto begin = nodes.begin() + static_cast<std::ptrdiff_t>(blockFirst);
                const auto end = nodes.begin() + static_cast<std::ptrdiff_t>(j) + 1;
                const bool onChild = std::find_if(begin, end, [&](const ChartNode& n) {
                                         return n.Half == parentHalf;
                                     }) != end;
                if (p > geometry.StemOf(nodes[blockFirst].Half) && p < geometry.StemOf(node.Half) &&
                    !onChild)
                    step.Junction = p;
            }
        }
    }
    return plan;
}

std::size_t FirstNodeReaching(const std::vector<ChartNode>& nodes,
                              const ConnectorGeometry& geometry, std::int64_t from) {
    const std::int64_t W = geometry.ColumnWidth;
    // Column starts must not decrease from node to node. With width 17, a column starting at 0
    // covers 0 to 16: it is passed over for from 17 but found for from 16.
    const auto first = std::partition_point(nodes.begin(), nodes.end(), [&](const ChartNode& n) {
        return geometry.StartOf(n.Half) + W <= from;
    });
    return static_cast<std::size_t>(first - nodes.begin());
}

std::size_t FirstNodeReachingAfter(const std::vector<ChartNode>& nodes,
                                   const ConnectorGeometry& geometry, std::int64_t from,
                                   std::size_t start) {
    const std::int64_t W = geometry.ColumnWidth;
    // The walk only goes forward, so a start beyond the right node would leave out nodes the
    // stretch shows.
    std::size_t first = std::min(start, nodes.size());
    while (first < nodes.size() && geometry.StartOf(nodes[first].Half) + W <= from)
        ++first;
    return first;
}

void DrawConnector(const std::vector<ChartNode>& nodes, const std::vector<ConnectorStep>& plan,
                   const ConnectorGeometry& geometry, const std::array<char, 12>& lines,
                   bool rootOnTop, std::int64_t from, std::string& line) {
    DrawConnector(nodes, plan, geometry, lines, rootOnTop, from,
                  FirstNodeReaching(nodes, geometry, from), line);
}

void DrawConnector(const std::vector<ChartNode>& nodes, const std::vector<ConnectorStep>& plan,
                   const ConnectorGeometry& geometry, const std::array<char, 12>& lines,
                   bool rootOnTop, std::int64_t from, std::size_t first, std::string& line) {
    const std::int64_t to = from + static_cast<std::int64_t>(line.size());
    const auto put = [&](std::int64_t at, char c) {
        if (at >= from && at < to) line[static_cast<std::size_t>(at - from)] = c;
    };
    // The end b is inclusive. With from 40 and a line of 10 characters, filling 17 to 50 writes 40
    // to 49.
    const auto fill = [&](std::int64_t a, std::int64_t b) {
        const std::int64_t first = std::max(a, from);
        const std::int64_t end = std::min(b + 1, to);
        if (first < end) std::fill_n(line.begin() + (first - from), end - first, lines[7]);
    };
    // Positions 2 and 9 swap roles with the direction: with the root on top 2 is the parent's
    // junction and 9 a middle child, otherwise the reverse.
    const char firstCorner = lines[rootOnTop ? 1 : 8];
    const char lastCorner = lines[rootOnTop ? 3 : 10];
    const char middle = lines[rootOnTop ? 9 : 2];
    const char parentJunction = lines[rootOnTop ? 2 : 9];
    const std::int64_t W = geometry.ColumnWidth;
    const std::size_t count = std::min(nodes.size(), plan.size());
    // Every part a node draws lies within its column or between it and the node before it.
    std::size_t j = std::min(first, count);
    std::int32_t openBlockLast = -1;
    for (; j < count; ++j) {
        const ChartNode& node = nodes[j];
        const ConnectorStep& step = plan[j];
        const std::int64_t start = geometry.StartOf(node.Half);
        const std::int64_t end = start + W - 1;
        const std::int64_t stem = geometry.StemOf(node.Half);
        const bool onParent = node.ParentHalf == node.Half;
        const bool joinsBefore =
            (step.Role == ConnectorRole::Middle || step.Role == ConnectorRole::Last) && j > 0;
        // A joined node also draws the gap back to its predecessor, even when that one lies
        // outside the stretch. For columns of width 17 starting at 0 and 34, the second fills from
        // 17 on.
        const std::int64_t previousEnd =
            joinsBefore ? geometry.StartOf(nodes[j - 1].Half) + W - 1 : start - 1;
        // Later parts begin further right still, so none of them can show. The test comes before
        // the reset below, which would otherwise forget the block left open by the node drawn
        // last.
        if (previousEnd + 1 >= to) break;
        openBlockLast = -1;
        switch (step.Role) {
            case ConnectorRole::Only:
                put(stem, lines[4]);
                break;
            case ConnectorRole::First:
                // The run goes in first and the stem symbol over it; the other order would erase
                // the stem.
                fill(stem, end);
                put(stem, onParent ? lines[6] : firstCorner);
                openBlockLast = step.BlockLast;
                break;
            case ConnectorRole::Middle:
                fill(previousEnd + 1, end);
                put(stem, onParent ? lines[11] : middle);
                openBlockLast = step.BlockLast;
                break;
            case ConnectorRole::Last:
                fill(previousEnd + 1, stem);
                put(stem, onParent ? lines[5] : lastCorner);
                // The junction may lie over an earlier sibling's run, so it is put once those runs
                // are in place.
                if (step.Junction >= 0) put(step.Junction, parentJunction);
                break;
        }
    }
    // A block that runs on past the stretch may still have its parent's junction inside it.
    if (openBlockLast >= 0 && static_cast<std::size_t>(openBlockLast) < count &&
        static_cast<std::size_t>(openBlockLast) >= j) {
        // Here j is the first node not drawn, so a block end at or after it has not put its
        // junction yet.
        const std::int64_t p = plan[static_cast<std::size_t>(openBlockLast)].Junction;
        if (p >= 0) put(p, parentJunction);
    }
}

}  // namespace jqv
