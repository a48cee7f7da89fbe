#pragma once
// The node work file's own state: the header of the file last opened or built,
// and one node and one generation-level record that the reads and writes move to and from it.

#include "charts/NodeWorkRecords.h"
#include "core/StateSlot.h"

namespace jqv {

struct NodeWorkState {
    NodeFileHeader NodeHeader;
    NodeRecord CurrentNode;
    NodeGenLevelRecord CurrentGenLevel;
};

namespace state_slots {
inline constinit StateSlot<NodeWorkState> NodeWork;
}  // namespace state_slots

// The node work file's header and record buffers: made on first use, fresh after each ResetState().
inline NodeWorkState& NodeWork() {
    return state_slots::NodeWork.Get();
}

}  // namespace jqv
