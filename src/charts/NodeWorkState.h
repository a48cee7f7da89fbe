#pragma once
// The node work file's own state: the header of the file last opened or built,
// and one node and one generation-level record that the reads and writes move to and from it.

#include <cstdint>

#include "charts/NodeWorkRecords.h"
#include "core/StateSlot.h"

namespace jqv {

struct NodeWorkState {
    NodeFileHeader NodeHeader;
    NodeRecord CurrentNode;
    NodeGenLevelRecord CurrentGenLevel;
    // The date the writes stamp into the header, read from the clock by every header write and
    // by the first write after an open; false until then.
    bool WriteDateRead = false;
    std::int16_t WriteYear = 0;
    std::int16_t WriteMonthDay = 0;
};

namespace state_slots {
inline constinit StateSlot<NodeWorkState> NodeWork;
}  // namespace state_slots

// The node work file's header and record buffers: made on first use, fresh after each ResetState().
inline NodeWorkState& NodeWork() {
    return state_slots::NodeWork.Get();
}

}  // namespace jqv
