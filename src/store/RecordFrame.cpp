#include "store/RecordFrame.h"

#include <algorithm>
#include <array>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "store/AddressRecords.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

void NoteLinkedChange() {
    StoreState& store = Store();
    state().LastStatus = -1;
    store.PersonLinksChanged = -1;
    store.FamilyFileChanged = -1;
}

// Takes the record at the head of the free chain and moves the header copy's chain on; 0 when
// the head is no free record of the dataset.
std::int32_t TakeFreeChainHead(const RecordFrame& frame, DatasetHeader& header, std::size_t size) {
    const std::int32_t n = DecodeRecordNumber(header.FreeChainHead);
    if (!RecordInRange(frame.Header, n)) {
        ReportDamagedChain(frame.Slot, n);
        return 0;
    }
    const FreeLink link =
        frame.DecodeLink(ReadBytes(frame.Channel, RecordPosition(n, size), frame.LinkSize));
    // A live record at the head of the free chain must not be overwritten.
    if (link.RecordType != kFreeRecordType) {
        ReportDamagedChain(frame.Slot, n);
        return 0;
    }
    header.FreeChainHead = link.Next;
    header.FreeCount = static_cast<std::int16_t>(header.FreeCount - 1);
    return n;
}

// The record after the highest, raising the header copy's highest record; 0 when the dataset
// is full.
std::int32_t AppendRecordNumber(DatasetHeader& header) {
    const std::int32_t n = DecodeRecordNumber(header.HighestRecord) + 1;
    const RecordNumber stored = EncodeRecordNumber(n, 1);
    if (stored == 0) return 0;
    header.HighestRecord = stored;
    return n;
}

}  // namespace

void AllocateFramedRecord(const RecordFrame& frame) {
    SharedState& s = state();
    s.LastStatus = 0;
    const std::size_t size = frame.RecordSize();
    DatasetHeader header = frame.Header;
    // A free count without a head (a damaged header) appends: nothing is lost or overwritten.
    const bool reuse = header.FreeCount > 0 && header.FreeChainHead != 0;
    const std::int32_t n =
        reuse ? TakeFreeChainHead(frame, header, size) : AppendRecordNumber(header);
    if (n == 0) return;
    frame.StampAllocation(header);
    std::array<char, kLargestFramedRecord> room;
    const std::span<char> blank(room.data(), std::min(size, room.size()));
    frame.PutBlankRecord(EncodeRecordNumber(n, 1), blank);
    WriteBytes(frame.Channel, RecordPosition(n, size), {blank.data(), blank.size()});
    std::array<char, kDatasetHeaderSize> headerBytes;
    PutDatasetHeader(header, headerBytes.data());
    WriteBytes(frame.Channel, 1, {headerBytes.data(), headerBytes.size()});
    frame.Header = header;
    // The header now carries the change mark on disk: the close must stamp and clear it.
    Store().FamilyFileChanged = -1;
    // The blank record just written is the new current record; it is not read back.
    if (frame.TakeRecord({blank.data(), blank.size()})) s.LastStatus = -1;
}

void WriteFramedRecord(const RecordFrame& frame, std::int32_t n, bool writable,
                       std::size_t (*put)(std::span<char> room)) {
    SharedState& s = state();
    s.LastStatus = 0;
    if (state().FamilyFileOpen == 0 || !RecordInRange(frame.Header, n) || !writable) {
        SoundAlert(0);
        return;
    }
    const std::size_t size = frame.RecordSize();
    try {
        std::array<char, kLargestFramedRecord> room;
        const std::size_t length = put({room.data(), std::min(size, room.size())});
        WriteBytes(frame.Channel, RecordPosition(n, size), {room.data(), length});
        frame.MarkDataset();
    } catch (const RunTimeError& e) {
        ReportRecordError(frame.Slot, e);
        return;
    }
    NoteLinkedChange();
}

void FreeFramedRecord(const RecordFrame& frame, RecordNumber id) {
    SharedState& s = state();
    const std::int32_t n = DecodeRecordNumber(id);
    if (state().FamilyFileOpen == 0 || !RecordInRange(frame.Header, n)) {
        s.LastStatus = 0;
        return;
    }
    const std::size_t size = frame.RecordSize();
    try {
        const std::int64_t at = RecordPosition(n, size);
        const std::string bytes = ReadBytes(frame.Channel, at, frame.LinkSize);
        // A record already free stays as it is, and so does LastStatus.
        if (frame.DecodeLink(bytes).RecordType == kFreeRecordType) return;
        WriteBytes(frame.Channel, at, frame.FreedLink(bytes, frame.Header.FreeChainHead));
        frame.Header.FreeChainHead = EncodeRecordNumber(n, 1);
        frame.Header.FreeCount = static_cast<std::int16_t>(frame.Header.FreeCount + 1);
        frame.MarkDataset();
    } catch (const RunTimeError& e) {
        s.LastStatus = 0;
        ReportRecordError(frame.Slot, e);
        return;
    }
    NoteLinkedChange();
}

}  // namespace jqv
