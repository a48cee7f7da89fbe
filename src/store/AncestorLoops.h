#pragma once
// Persons who are their own ancestors: the father and mother links of the name dataset that go
// round a loop back to a person. The chains of such a file may each be whole and agree with the
// parent links, so no chain walk meets a repeat; a walk down the children comes back to where it
// started.

#include <cstdint>
#include <vector>

#include "store/StoreState.h"

namespace jqv {

// The persons of the open family file who stand on a loop of parent links (a person their own
// ancestor), in the order of their ids. Reads the parent links of every person the name dataset
// holds up to its count; a record that cannot be read adds no link. The current-record buffers
// and LastStatus stay as they were, and nothing is reported.
std::vector<std::int32_t> PersonsOnAncestorLoops();

// The walks down a family file's children call this for each person they come to: during a
// program's run, with the family file open for reading only, a person on a loop of parent links
// is damage, shown as a damaged chain of the persons (XXXXM057, once for the run) and counted.
// The loops are looked for once while the file stays open. Elsewhere it does nothing.
inline void NoticeAncestorLoopAt(std::int32_t person);

namespace ancestor_loops {
// NoticeAncestorLoopAt where the marks may name someone: not read yet, or a file with a loop.
void NoticeAt(std::int32_t person);
}  // namespace ancestor_loops

inline void NoticeAncestorLoopAt(std::int32_t person) {
    // Called for every person a walk visits: once the marks are read, a file without a loop has
    // nothing to notice, watched or not, and that is seen here.
    const StoreState& store = Store();
    if (store.AncestorLoopsRead && store.AncestorLoopMarks.empty()) return;
    ancestor_loops::NoticeAt(person);
}

// NoticeAncestorLoopAt for the first person on a loop, for a run that reads the whole file.
void NoticeAncestorLoops();

}  // namespace jqv
