#include "charts/NodeBuildChoices.h"

#include "charts/NodeWorkRecords.h"

namespace jqv {

std::int16_t AlignmentStateFor(NodeChartType chart, std::int16_t alignment) {
    std::int16_t s = 1;
    switch (alignment) {
        case kAlignFirst:
            s = 2;
            break;
        case kAlignLast:
            s = 4;
            break;
        case kAlignBetween:
            s = 3;
            break;
        default:
            return 1;
    }
    // The ancestor states over the father, between and over the mother.
    return chart == NodeChartType::Ancestor ? static_cast<std::int16_t>(s + 4) : s;
}

bool NodeFileSuitsChart(std::uint8_t flags, NodeChartType chart) {
    const bool ancestor = (flags & kAncestorNodeFile) != 0;
    const bool path = (flags & kFamilyPathNodeFile) != 0;
    switch (chart) {
        case NodeChartType::Ancestor:
            return ancestor;
        case NodeChartType::FamilyPath:
            return path && !ancestor;
        case NodeChartType::Descendant:
            return !ancestor;
    }
    return false;
}

}  // namespace jqv
