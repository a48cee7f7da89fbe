#pragma once
// The ancestor chart program's state from a PRINT call to the end of its run: the node position
// table of both layouts, the 63 x 160 page image and the six line symbols.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/StateSlot.h"

namespace jqv {

inline constexpr int kChartNodeCount = 33;
inline constexpr int kSpouseNode = 33;
inline constexpr int kPageImageLines = 63;
inline constexpr int kPageImageWidth = 160;

struct ChartNodePosition {
    std::int16_t Column = 0;  // 1-based column of the node's connector
    std::int16_t Row = 0;     // 0-based image line of its horizontal rule
};

struct AncestorChartState {
    // Nodes[format][node], format 1 or 2, node 1 to 33 (index 0 unused in both).
    std::array<std::array<ChartNodePosition, kChartNodeCount + 1>, 3> Nodes{};
    std::vector<std::string> PageImage;
    // 1 horizontal, 2 right tee, 3 vertical, 4 top-left corner, 5 bottom-left corner, 6 cross
    // (index 0 unused).
    std::string LineSymbols = std::string(7, ' ');
};

namespace state_slots {
inline constinit StateSlot<AncestorChartState> AncestorChart;
}  // namespace state_slots

// The ancestor chart's run: made on first use, fresh after each ResetState().
inline AncestorChartState& AncestorChart() {
    return state_slots::AncestorChart.Get();
}

}  // namespace jqv
