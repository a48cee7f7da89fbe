#pragma once
// Index generation: one sort key per person of the family file, the person ids sorted by key in
// segments that fit the key budget (SortKeyBudget), merged through the sort work file, and the
// order written to the current setup's index file.

#include <cstdint>
#include <functional>
#include "relations/IndexState.h"

namespace jqv {

// What a generation asks of the index window. Every member may be empty.
struct IndexWindowHooks {
    // Reads the key definition from the window into IndexKeyFields, IndexOptionsWord and
    // HusbandSurname.
    std::function<void()> ReadKeyDefinition;
    // Shows the progress frame in place of the option frames (statistics on), and hides it again
    // at the end.
    std::function<void()> ShowProgressFrame;
    std::function<void()> HideProgressFrame;
    // Shows the figures of Index() while the progress frame is up.
    std::function<void()> ShowProgress;
    // Shows the index name again, which checks the new file.
    std::function<void()> RefreshIndexName;
};

// Builds the index file from the key definition in state().Index (after the window's
// ReadKeyDefinition). Messages: INDXM001 no persons, INDXM003 done, INDXM004/INDXM008 and
// XXXXM004 for the work file, INDXM007 too little memory, INDXM006 and XXXXM071 errors. The
// family file and the work file are closed at the end, whatever happened. True when the index
// file was written.
bool GenerateIndexFile(const IndexWindowHooks& window = {});

// The segment size for n keys of length l under a key budget: everything in memory when the
// budget holds more than 32767 keys, else the keys it holds (rounded, halves to even), at most n.
std::int32_t SegmentSizeFor(std::int32_t n, std::int32_t l, std::int32_t budget);

}  // namespace jqv
