/*
 * Stores the requested kind in shared state, builds the node work file from the ids and fixed
 * choices, then judges the result by the header the shared node state holds.
 */
#include "jqvrun/NodeFileBuild.h"

#include "charts/NodeWorkBuilder.h"
#include "charts/NodeWorkState.h"
#include "core/SharedState.h"

namespace jqv::run {

bool BuildNodeFileForRun(const NodeRequest& node) {
    SharedState& s = state();
    s.Programs.NodeFileType = node.Kind;
    NodeBuildChoices choices{.ChartType = static_cast<NodeChartType>(node.Kind),
                             .BaseId = node.Id,
                             .Id2 = node.Id2,
                             .MaxGL = kDefaultMaxGL,
                             .Alignment = kAlignNone,
                             .Siblings = true,
                             .Changed = kIdChanged,
                             .RefreshStatistics = nullptr};
    BuildNodeWorkFile(choices);
    const NodeFileHeader& header = NodeWork().NodeHeader;
    // A complete status alone is not enough: an alignment state of 0 or kNotAligned also makes the
    // result false.
    return header.Status == kNodeFileComplete && header.AlignmentState() != 0 &&
           header.AlignmentState() != kNotAligned;
}

}  // namespace jqv::run
