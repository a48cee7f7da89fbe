#pragma once
// The connector line of a generation level of the horizontal box chart: each node's part of
// the line (its role in its sibling block and the parent's-stem junction) is worked out once
// over the level's nodes in printed order; any stretch of the line is then drawn from the
// first node that reaches it, found by binary search, so a strip draws only what it shows and
// gets the same characters as the whole line cut to the strip.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/HorizontalChartTree.h"

namespace jqv {

enum class ConnectorRole : std::uint8_t { Only, First, Middle, Last };

struct ConnectorStep {
    ConnectorRole Role = ConnectorRole::Only;
    // Last node: where the block's parent's-stem junction goes, -1 for none.
    std::int64_t Junction = -1;
    // First and middle nodes: the index of the node that ends the block, -1 when none does.
    std::int32_t BlockLast = -1;
};

// Where the columns and stems lie: half-column starts as HalfColumnStart with ColumnWidth, a
// stem StemOffset characters after its half-column's start.
struct ConnectorGeometry {
    std::int32_t ColumnWidth = 17;
    std::int64_t StemOffset = 8;
    std::int64_t StartOf(std::int32_t half) const;
    std::int64_t StemOf(std::int32_t half) const { return StartOf(half) + StemOffset; }
};

// The steps of a level whose nodes are ordered by half-column.
std::vector<ConnectorStep> PlanConnector(const std::vector<ChartNode>& nodes,
                                         const ConnectorGeometry& geometry);

// The index of the first of the nodes (ordered by half-column) whose column reaches character
// from or beyond, by binary search; the nodes' count when none does.
std::size_t FirstNodeReaching(const std::vector<ChartNode>& nodes,
                              const ConnectorGeometry& geometry, std::int64_t from);
// The same found by walking on from start, a node at or before it (the FirstNodeReaching of a
// character before from): the walk passes only the nodes between the two.
std::size_t FirstNodeReachingAfter(const std::vector<ChartNode>& nodes,
                                   const ConnectorGeometry& geometry, std::int64_t from,
                                   std::size_t start);

// Draws the connector over line, which holds the chart characters from `from` on; lines are
// the line symbols by position 1 to 11.
void DrawConnector(const std::vector<ChartNode>& nodes, const std::vector<ConnectorStep>& plan,
                   const ConnectorGeometry& geometry, const std::array<char, 12>& lines,
                   bool rootOnTop, std::int64_t from, std::string& line);
// The same with first the FirstNodeReaching of the nodes and from, found already.
void DrawConnector(const std::vector<ChartNode>& nodes, const std::vector<ConnectorStep>& plan,
                   const ConnectorGeometry& geometry, const std::array<char, 12>& lines,
                   bool rootOnTop, std::int64_t from, std::size_t first, std::string& line);

}  // namespace jqv
