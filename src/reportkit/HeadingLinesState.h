#pragma once
// The rooms in which the heading lines are filled in and laid out, kept for the whole run, so
// that a page's headings and footers allocate nothing, and the lines as they were last laid out.

#include <cstdint>
#include <string>
#include <vector>

#include "core/StateSlot.h"
#include "reportkit/ReportVariables.h"

namespace jqv {

// A heading line as it was last filled in and laid out, with the values it took: a page whose
// line would take the same values prints the same line, without filling it in again.
struct FilledHeadingLine {
    bool Known = false;
    std::string Heading;  // the line with its head, its literal mask, and the widths it had
    std::string Literal;
    std::size_t Length = 0;
    std::int16_t Width = 0;
    FilledValues Values;
    MarkedText Filled;  // the line filled in, before its layout
    std::string Laid;
    std::size_t LaidEnd = 0;  // where the text of Laid ends
    // A line whose values change from page to page in length (a subject's name) is filled in
    // anew each time; one whose values keep their lengths (a page number) is refreshed in place.
    int Reused = 0;
    int Refilled = 0;
    bool Changing = false;
};

struct HeadingLinesState {
    MarkedText Text;
    MarkedText Pass;
    std::string Value;
    FilledValues Fresh;
    ValueSpots Spots;
    // By the line's number in the report's heading lines; forgotten when a report begins.
    std::vector<FilledHeadingLine> Filled;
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
