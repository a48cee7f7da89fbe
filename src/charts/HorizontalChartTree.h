#pragma once
// The node work file read into memory for the horizontal box chart and the node file summary:
// per generation level its nodes in printed left-to-right order, with what a box needs of its
// parent. Every count, node number and half-column is checked against the header first.

#include <cstdint>
#include <vector>

#include "charts/NodeWorkRecords.h"

namespace jqv {

struct ChartNode {
    std::int32_t Half = 0;        // printed half-column
    std::int32_t ParentHalf = 0;  // printed half-column of the parent, 0 for the root
    std::int16_t Person = 0;
    std::int16_t ParentPerson = 0;
    std::int16_t ChildCount = 0;
    std::int16_t Flags = 0;  // as stored (ordinal or father/mother and link code)
    bool Repeat = false;     // first-child field negative
    bool FirstOfBlock = false;
    bool LastOfBlock = false;
    double Ahnentafel = 0;
};

struct ChartTree {
    NodeFileHeader Header;
    // Levels 0 to hi GL.
    std::vector<std::vector<ChartNode>> Levels;
    // Per level: first and last node, lowest and highest half-column as stored.
    std::vector<NodeGenLevelRecord> LevelRecords;
};

// Reads the node work file open on #5 (NodeHeader its header). Half-columns are mirrored for
// arrangement 2, and the block flags exchanged where only one is set. Every record is checked:
// the levels follow one another, and each node's half-column, person, parent, children and
// repeat fit the file. False, after XXXXM031, when a record cannot be read or fails a check.
bool ReadChartTree(ChartTree& tree, std::int16_t arrangement);

}  // namespace jqv
