#pragma once
// Building the relationship work file of one base person: the ancestors generation by generation
// with their lineage numbers, then, when the descendant max GL is not 0, a descendant block for
// every ancestor record (the base person's alone when no ancestors are built). A person met again
// in a part is written once more as a repeat with a negative id, chained to the earlier record,
// and is not expanded again.
//
// The inputs are in WorkHeader: the options byte and the two max GLs (taken as 0 to 127). The
// kind only chooses the file (1 ancestors, 2 descendants, 3 relatives). WorkHeader keeps the
// counts of the build, which showStats (called after every record) may show as the progress.

#include <cstdint>
#include <functional>

namespace jqv {

// LastStatus -1 when the file was written with status 3. A family file or base person that
// cannot be read, or a "NEW" open that fails (a "no" to XXXXM002 included), writes nothing; a
// run-time error while building shows XXXXM032 and leaves the file at status 255. Every file
// and the message window are closed at the end.
void RWRKBuild(std::int16_t kind, std::int16_t baseId, const std::function<void()>& showStats = {});

}  // namespace jqv
