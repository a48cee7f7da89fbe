#pragma once
// The rooms in which the heading lines are filled in and laid out, kept for the whole run, so
// that a page's headings and footers allocate nothing.

#include <string>

#include "core/StateSlot.h"
#include "reportkit/ReportVariables.h"

namespace jqv {

struct HeadingLinesState {
    MarkedText Text;
    MarkedText Pass;
    std::string Value;
    // True while a line is being filled in the rooms: a line filled meanwhile gets its own.
    bool InUse = false;
};

namespace state_slots {
inline constinit StateSlot<HeadingLinesState> HeadingLines;
}  // namespace state_slots

inline HeadingLinesState& HeadingLinesKept() {
    return state_slots::HeadingLines.Get();
}

}  // namespace jqv
