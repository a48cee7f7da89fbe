#pragma once
// The relationship work file's own state: the header of the file last opened or
// built, the records the reader left, and the path from the block's root to the record last
// returned.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/StateSlot.h"
#include "relations/RelationshipWorkRecords.h"

namespace jqv {

struct RelationshipWorkState {
    RelWorkHeader WorkHeader;
    // The path of the work file last opened or created, for the reader's error message: by the
    // time a read fails, [FILENAME] may name another file (the report output).
    std::string WorkFilePath;
    // Set once the reader has reported a read error (XXXXM031) since the file was opened: a run
    // that met one has not done its work, whatever it printed.
    bool ReadFailed = false;
    // The bytes of the file opened for reading, read in one piece at the open, and the opening
    // of channel #5 that holds them: records are taken from them while the channel still holds
    // that opening. FileBytesOpening is 0 when they are not held (the read failed, or the file
    // was not opened for reading). The bytes are never changed once read, so copies of the state
    // share them.
    std::shared_ptr<const char[]> FileBytes;
    std::size_t FileSize = 0;
    std::uint64_t FileBytesOpening = 0;
    RelAncestorRecord CurrentAncestorRecord;
    // The ancestor generation being walked. While walking, the reader keeps in its Previous
    // word the number of records of the generation already returned.
    RelGenLevelRecord CurrentAncestorLevel;
    RelGenLevelRecord CurrentDescendantLevel;
    RelDescendantRecord CurrentDescendantRecord;
    // Indexed by depth, 0 to the header's highest depth + 1. RelPathCodes(k) is the ordinal +
    // 256 times the flags and RelPathChildCounts(k) the child count of the path's record at depth
    // k; RelPathRecords(k) is the position of the path's record at depth k - 1.
    std::vector<std::int16_t> RelPathCodes;
    std::vector<std::int16_t> RelPathChildCounts;
    std::vector<std::int32_t> RelPathRecords;
    // The records returned since the last "BASE", and the most the open file can hold: a walk
    // that goes on longer goes round a loop of a damaged file.
    std::int64_t RecordsWalked = 0;
    std::int64_t WalkLimit = 0;
    // The persons with a record of their own in the file last built, by person id (1 for one),
    // kept by a build that met no damage and wrote only records that a walk of the file returns,
    // for the selection of the file's persons that follows the build; emptied at every build and
    // when taken. The bytes the build wrote are kept with them up to the next open, which holds
    // the persons for its opening (BuiltPersonsOpening) only when it read those very bytes.
    std::vector<std::uint8_t> BuiltPersons;
    std::string BuiltBytes;
    std::uint64_t BuiltPersonsOpening = 0;
    // -1 while the work file window shows the statistics of a file that opened or was built.
    std::int16_t WorkFileValid = 0;
};

namespace state_slots {
inline constinit StateSlot<RelationshipWorkState> RelationshipWork;
}  // namespace state_slots

// The relationship work file last opened or built: made on first use, fresh after each
// ResetState().
inline RelationshipWorkState& RelationshipWork() {
    return state_slots::RelationshipWork.Get();
}

}  // namespace jqv
