/*
 * Keeps one 16-bit mark per record in a work file on a fixed channel. Open creates the file filled
 * with zeros, so a cell reads as 0 until a Put changes it; Put and Get then reach a cell by its
 * record number, and Delete removes the file. Run-time errors end in one handler that sets
 * LastStatus.
 */
#include "utilities/OwnerMarkerFile.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "utilities/ValidationWorkFiles.h"

namespace jqv {

namespace {

constexpr std::string_view kFileName = "JQ$PTCK3";
constexpr std::int32_t kRecordsPerBlock = 100;
constexpr std::size_t kBlockBytes = 200;

// Record 1 starts at position 1 and record 100 at 199, the last cell of the first block.
std::int64_t CellPosition(std::int32_t recordNumber) {
    return std::int64_t{recordNumber} * 2 - 1;
}

std::string Cell(std::int16_t mark) {
    ByteWriter w;
    w.I16(mark);
    return w.Take();
}

void Create(std::int32_t recordCount) {
    CreateValidationWorkFile(kOwnerMarkerChannel, kFileName);
    const std::string zeros(kBlockBytes, '\0');
    // 250 records give 3 blocks and 100 give 2; a count of 0 or less still gives one.
    const std::int32_t blocks = std::max(recordCount, 0) / kRecordsPerBlock + 1;
    // The last block is written first, so the first write already extends the file to its full
    // length.
    for (std::int32_t b = blocks; b >= 1; --b)
        WriteBytes(kOwnerMarkerChannel, std::int64_t{b - 1} * kBlockBytes + 1, zeros);
}

}  // namespace

std::string OwnerMarkerFilePath() {
    return ValidationWorkFilePath(kFileName);
}

void AccessOwnerMarkerFile(OwnerMarkerAccess mode, std::int32_t recordNumber, std::int16_t& mark) {
    SharedState& s = state();
    s.LastStatus = -1;
    try {
        if (mode == OwnerMarkerAccess::Open) {
            Create(recordNumber);
        } else if (mode == OwnerMarkerAccess::Put) {
            WriteBytes(kOwnerMarkerChannel, CellPosition(recordNumber), Cell(mark));
        } else if (mode == OwnerMarkerAccess::Get) {
            // When the read fails, mark keeps the caller's value.
            mark = ByteReader(ReadBytes(kOwnerMarkerChannel, CellPosition(recordNumber), 2)).I16();
        } else if (mode == OwnerMarkerAccess::Delete) {
            DeleteValidationWorkFile(kOwnerMarkerChannel, kFileName);
        }
    } catch (const RunTimeError& e) {
        s.MessageVars.FILENAME = OwnerMarkerFilePath();
        ShowErrorMessage("XXXXM097", e.Number(), e.Line());
        s.LastStatus = 0;
    }
}

}  // namespace jqv
