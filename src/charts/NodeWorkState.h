#pragma once
// The node work file's part of the shared state: the header of the file last opened or built,
// and one node and one generation-level record that the reads and writes move to and from it.

#include "charts/NodeWorkRecords.h"

namespace jqv {

struct NodeWorkState {
    NodeFileHeader NodeHeader;
    NodeRecord CurrentNode;
    NodeGenLevelRecord CurrentGenLevel;
};

}  // namespace jqv
