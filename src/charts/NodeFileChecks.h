#pragma once
// The checks of a node work file's records that every reader of the file makes: the levels
// follow one another and end at the last node, and each node's links name nodes of the levels
// beside it. A record that fails them is damage of the file, never followed.

#include <cstddef>
#include <cstdint>

#include "charts/NodeWorkRecords.h"
#include "platform/RunTimeError.h"

namespace jqv {

// The node range of a level, from its level record.
struct NodeLevelBounds {
    std::int32_t First = 0;
    std::int32_t Last = 0;
};

// True when the record of level l starts at expectedFirst, the node after the level above, and
// holds a node; level 0 holds the root alone.
bool NodeLevelFollows(const NodeGenLevelRecord& record, std::size_t level,
                      std::int32_t expectedFirst);

// True when the child links of node number fit: a repeat names an earlier node, and children
// lie in the level below (none below the last level), at most two in an ancestor file.
bool NodeChildrenFit(const NodeRecord& node, std::int32_t number, const NodeLevelBounds* below,
                     bool ancestorFile);

// XXXXM031 for the node work file with the error, LastStatus 0: the reader stops there.
void ReportNodeFileDamage(const RunTimeError& error);

}  // namespace jqv
