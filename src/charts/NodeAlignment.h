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
// The same pass right after a build, over the nodes the build made (by node number): they are
// taken from memory, with the same checks, and each node that differs from the file's is written
// once, consecutive ones together; with builtWritten false the file holds none of them yet. A
// pass that stops writes what it has so far, leaving the file as the pass over the file would.
bool AlignBuiltNodeWorkFile(std::int16_t alignmentState, std::vector<NodeRecord> built,
                            bool builtWritten, const std::function<void()>& refresh = {});

// The shift "between" asks for: the middle of first and last, halves to the even number, minus
// the parent's half-column.
std::int32_t ShiftBetween(std::int32_t first, std::int32_t last, std::int32_t parent);

}  // namespace jqv
