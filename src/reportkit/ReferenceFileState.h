#pragma once
// What the program holds of the open report reference file: its header, the report being
// written (or the first one read), the entry being written or read, the person positions and
// the references collected for the line being composed.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/StateSlot.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReferenceWriteBuffer.h"

namespace jqv {

constexpr int kMaxLineReferences = 100;

struct ReferenceFileState {
    ReferenceFileHeader FileHeader;
    ReferenceReportHeader CurrentReportEntry;
    // The offset of the running report's header: the file's end of data when it started.
    std::int32_t ReportOffset = 0;
    ReferenceEntry CurrentReference;
    // A text for the next report header or entry (a chart position); the program that sets it
    // clears it.
    std::string ReferenceText;
    // By person id (1 to the person count): the offset of the person's latest entry while
    // writing, of the first one after a read open; 0 none.
    std::vector<std::int32_t> PersonEntryPositions;
    // The references collected for the line being composed (entries 1 to LineReferenceCount).
    std::vector<std::int16_t> LineReferencePersons;
    std::vector<std::int16_t> LineReferenceKinds;
    // Links from the last entries of completed reports to the running report's first entries,
    // written only when the running report is completed: {entry offset, next offset}.
    std::vector<std::pair<std::int32_t, std::int32_t>> PendingLinks;
    // The running report's entries written since the last block went to the file.
    ReferenceWriteBuffer HeldWrites;
};

namespace state_slots {
inline constinit StateSlot<ReferenceFileState> References;
}  // namespace state_slots

// The open report reference file: made on first use, fresh after each ResetState().
inline ReferenceFileState& References() {
    return state_slots::References.Get();
}

}  // namespace jqv
