#pragma once
// What the node work file window hands to the builder: the chart, the persons, the build
// settings and which fields changed since the header was last loaded.

#include <cstdint>
#include <functional>

namespace jqv {

enum class NodeChartType : std::int16_t { Ancestor = 1, Descendant = 2, FamilyPath = 3 };

// The window's alignment list: 0 None, 1 Father or First Child, 2 Mother or Last Child,
// 3 Between.
inline constexpr std::int16_t kAlignNone = 0;
inline constexpr std::int16_t kAlignFirst = 1;
inline constexpr std::int16_t kAlignLast = 2;
inline constexpr std::int16_t kAlignBetween = 3;

// Changed flags.
inline constexpr std::int16_t kFileNameChanged = 1;
inline constexpr std::int16_t kIdChanged = 2;
inline constexpr std::int16_t kMaxGLChanged = 4;

inline constexpr std::int16_t kDefaultMaxGL = 99;

struct NodeBuildChoices {
    NodeChartType ChartType = NodeChartType::Descendant;
    std::int16_t BaseId = 0;  // the base person, or ID1 of a family path
    std::int16_t Id2 = 0;
    std::int16_t MaxGL = kDefaultMaxGL;
    std::int16_t Alignment = kAlignNone;
    bool Siblings = true;
    std::int16_t Changed = 0;
    // Called whenever the window's statistics should show NodeHeader again.
    std::function<void()> RefreshStatistics{};
};

// The alignment state the choice stands for in a file of the chart type.
std::int16_t AlignmentStateFor(NodeChartType chart, std::int16_t alignment);

// True when a file with these header flags may be drawn as the chart type: an ancestor chart
// needs an ancestor file, a family path chart a family path file, and the others no ancestor
// file.
bool NodeFileSuitsChart(std::uint8_t flags, NodeChartType chart);

}  // namespace jqv
