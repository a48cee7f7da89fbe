#pragma once
// The tree walker of the vertical box chart: level by level, which person's box comes next,
// walking the family file down the child chains (descendants) or up the parent links
// (ancestors).

#include <cstdint>

#include "charts/VerticalBoxChartState.h"

namespace jqv {

inline constexpr std::int16_t kWalkStart = 0;
inline constexpr std::int16_t kWalkNext = 1;

// Request 0 sets up person (the base) at level 0 and the chain of first descendants or
// ancestors below it. Request 1 moves the finished level on, or frees it and continues towards
// the base. On return level is the deepest level that was set up in this call (or the level
// asked for): the renderer goes on with the level after it. The results are the chart's level
// tables; the person argument is the base for request 0 and not used after the call.
void NextBoxPerson(std::int16_t request, std::int16_t& person, std::int16_t& level);

}  // namespace jqv
