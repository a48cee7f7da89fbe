#pragma once
// The alignment pass: gives every node of the open node work file its final half-column, depth
// first, placing each node at the next free position of its level and then moving it, or its
// subtree, over its children as the alignment state asks. Nodes are read and rewritten one at a
// time; only a few values per generation level are held.

#include <cstdint>
#include <functional>
#include <vector>

#include "charts/NodeWorkRecords.h"

namespace jqv {

// Aligns the node work file open on #5 (NodeHeader its header) with state 1 to 8. The header
// shows state 5 on disk until the pass ends. A node that does not fit the file's tree stops the
// pass with XXXXM030 (error 63) and a half-column past 16 bits with HBOXM014; then false, the
// file left at state 5. refresh, when given, is called after the header is first written.
bool AlignNodeWorkFile(std::int16_t alignmentState, const std::function<void()>& refresh = {});
// The same pass right after a build, over the nodes the build wrote (by node number, exactly as
// written): they are taken from memory, with the same checks, and only the nodes the pass
// changes are written, each once; a pass that stops writes what it changed so far.
bool AlignBuiltNodeWorkFile(std::int16_t alignmentState, std::vector<NodeRecord> built,
                            const std::function<void()>& refresh = {});

// The shift "between" asks for: the middle of first and last, halves to the even number, minus
// the parent's half-column.
std::int32_t ShiftBetween(std::int32_t first, std::int32_t last, std::int32_t parent);

}  // namespace jqv
