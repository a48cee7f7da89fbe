#pragma once
// Builds the node work file of a chart: the ancestors or descendants of a base person, or the
// family path that joins two persons through their nearest common ancestor, level by level,
// and then aligns it. Only per-level and per-person values are held; nodes are written and
// reread in the file.

#include "charts/NodeBuildChoices.h"

namespace jqv {

// The window's BUILD: rebuilds (or only realigns, after HBOXM004) the file named in
// FileNameTable slot 8. NodeHeader holds its header afterwards, and the family file is closed,
// which closes every file. The changed flags are cleared when an alignment pass ends.
void BuildNodeWorkFile(NodeBuildChoices& choices);

}  // namespace jqv
