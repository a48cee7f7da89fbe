#pragma once
// The line writer's buffer: each line of a transfer file is composed in it, so that a line costs
// no allocation once it has grown to the room of the longest line.

#include <string>

#include "core/StateSlot.h"

namespace jqv {

struct GedcomLineWriterState {
    // Its first bytes hold the line last composed, without its line end.
    std::string Line;
};

namespace state_slots {
inline constinit StateSlot<GedcomLineWriterState> GedcomLineWriter;
}  // namespace state_slots

inline GedcomLineWriterState& GedcomLineWriterBuffers() {
    return state_slots::GedcomLineWriter.Get();
}

}  // namespace jqv
