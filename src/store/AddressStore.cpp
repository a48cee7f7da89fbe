#include "store/AddressStore.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "store/Datasets.h"
#include "store/FamilyFile.h"
#include "store/StoreErrors.h"

namespace jqv {

namespace {

constexpr int kAddressSlot = 2;
constexpr std::int16_t kLowByte = 0xFF;
// A blank short-format record keeps its three telephone numbers as zeros.
constexpr std::size_t kShortBlankZeros = 24;

// Takes the format from the header's version word and gives the record size.
std::size_t TakeFormat() {
    StoreState& store = state().Store;
    store.LongAddressFormat = static_cast<std::int16_t>(store.AddressHeader.Version & kLowByte);
    return AddressRecordSize();
}

std::int64_t AddressPosition(std::int32_t n, std::size_t size) {
    return std::int64_t{n} * static_cast<std::int64_t>(size) + 1;
}

bool InRange(std::int32_t n) {
    return n > 0 && n <= DecodeRecordNumber(state().Store.AddressHeader.HighestRecord);
}

// Reads record n (prefix and body) into the address buffers.
void ReadIntoBuffers(std::int32_t n, std::size_t size) {
    StoreState& store = state().Store;
    const std::string bytes = ReadBytes(kAddressChannel, AddressPosition(n, size), size);
    const std::string_view body = std::string_view(bytes).substr(kAddressPrefixSize);
    AddressRecordPrefix prefix = DecodeAddressPrefix(bytes);
    if (store.LongAddressFormat != 0) {
        store.CurrentLongAddress = DecodeLongAddressBody(body);
    } else {
        store.CurrentShortAddress = DecodeShortAddressBody(body);
    }
    store.CurrentAddressPrefix = prefix;
}

std::string BlankRecord(RecordNumber stored, std::size_t size) {
    AddressRecordPrefix prefix;
    prefix.OwnNumber = stored;
    std::string bytes = EncodeAddressPrefix(prefix).substr(0, 3);
    const std::size_t zerosTo =
        size == kShortAddressRecordSize ? kShortBlankZeros : kAddressPrefixSize;
    bytes.append(zerosTo - bytes.size(), '\0');
    bytes.append(size - bytes.size(), ' ');
    return bytes;
}

// The record that an allocation takes: the front of the free chain, else one appended. 0 when
// the dataset is full or its free chain is damaged. The header copy is updated.
std::int32_t TakeRecord(DatasetHeader& header, std::size_t size) {
    if (header.FreeCount > 0 && header.FreeChainHead != 0) {
        const std::int32_t n = DecodeRecordNumber(header.FreeChainHead);
        if (!InRange(n)) {
            ReportDamagedChain(kAddressSlot, n);
            return 0;
        }
        const AddressRecordPrefix free = DecodeAddressPrefix(
            ReadBytes(kAddressChannel, AddressPosition(n, size), kAddressPrefixSize));
        // A live record at the head of the free chain must not be overwritten.
        if (free.RecordType != kFreeRecordType) {
            ReportDamagedChain(kAddressSlot, n);
            return 0;
        }
        header.FreeChainHead = free.Next;
        header.FreeCount = static_cast<std::int16_t>(header.FreeCount - 1);
        return n;
    }
    const std::int32_t n = DecodeRecordNumber(header.HighestRecord) + 1;
    const RecordNumber stored = EncodeRecordNumber(n, 1);
    if (stored == 0) return 0;
    header.HighestRecord = stored;
    return n;
}

void AllocateAddressRecord() {
    SharedState& s = state();
    StoreState& store = s.Store;
    const std::size_t size = TakeFormat();
    DatasetHeader header = store.AddressHeader;
    const std::int32_t n = TakeRecord(header, size);
    if (n == 0) return;
    const TodayStamp today = Today();
    header.LastUpdateYear = today.Year;
    header.LastUpdateMonthDay = today.MonthDay;
    header.Version = static_cast<std::int16_t>(store.LongAddressFormat + kChangeMark);
    WriteBytes(kAddressChannel, AddressPosition(n, size),
               BlankRecord(EncodeRecordNumber(n, 1), size));
    WriteBytes(kAddressChannel, 1, EncodeDatasetHeader(header));
    store.AddressHeader = header;
    // The header now carries the change mark on disk: the close must stamp and clear it.
    store.FamilyFileChanged = -1;
    ReadIntoBuffers(n, size);
    s.LastStatus = -1;
}

void MarkAddressDataset() {
    StoreState& store = state().Store;
    if (CarriesChangeMark(store.AddressHeader.Version)) return;
    store.AddressHeader.Version = static_cast<std::int16_t>(store.LongAddressFormat + kChangeMark);
    WriteAddressHeader();
}

void NoteLinkedChange() {
    StoreState& store = state().Store;
    state().LastStatus = -1;
    store.PersonLinksChanged = -1;
    store.FamilyFileChanged = -1;
}

}  // namespace

std::size_t AddressRecordSize() {
    return state().Store.LongAddressFormat != 0 ? kLongAddressRecordSize : kShortAddressRecordSize;
}

void ReadAddressRecord(RecordNumber id) {
    SharedState& s = state();
    s.LastStatus = 0;
    if (s.Store.FamilyFileOpen == 0) return;
    try {
        if (id == 0) {
            AllocateAddressRecord();
            return;
        }
        const std::size_t size = TakeFormat();
        const std::int32_t n = DecodeRecordNumber(id);
        if (!InRange(n)) {
            s.MessageVars.MVAR = Decimal(n);
            ShowMessage("XXXXM052");
            return;
        }
        ReadIntoBuffers(n, size);
        s.LastStatus = -1;
    } catch (const RunTimeError& e) {
        ReportRecordError(kAddressSlot, e);
    }
}

void WriteAddressRecord() {
    SharedState& s = state();
    StoreState& store = s.Store;
    s.LastStatus = 0;
    const std::int32_t n = DecodeRecordNumber(store.CurrentAddressPrefix.OwnNumber);
    if (store.FamilyFileOpen == 0 || !InRange(n)) {
        SoundAlert(0);
        return;
    }
    const std::size_t size = TakeFormat();
    const std::string body = store.LongAddressFormat != 0
                                 ? EncodeLongAddressBody(store.CurrentLongAddress)
                                 : EncodeShortAddressBody(store.CurrentShortAddress);
    try {
        WriteBytes(kAddressChannel, AddressPosition(n, size),
                   EncodeAddressPrefix(store.CurrentAddressPrefix) + body);
        MarkAddressDataset();
    } catch (const RunTimeError& e) {
        ReportRecordError(kAddressSlot, e);
        return;
    }
    NoteLinkedChange();
}

void FreeAddressRecord(RecordNumber id) {
    SharedState& s = state();
    StoreState& store = s.Store;
    const std::int32_t n = DecodeRecordNumber(id);
    if (store.FamilyFileOpen == 0 || !InRange(n)) {
        s.LastStatus = 0;
        return;
    }
    const std::size_t size = TakeFormat();
    try {
        const std::int64_t at = AddressPosition(n, size);
        AddressRecordPrefix prefix =
            DecodeAddressPrefix(ReadBytes(kAddressChannel, at, kAddressPrefixSize));
        // A record already free stays as it is, and so does LastStatus.
        if (prefix.RecordType == kFreeRecordType) return;
        prefix.RecordType = kFreeRecordType;
        prefix.Next = store.AddressHeader.FreeChainHead;
        WriteBytes(kAddressChannel, at, EncodeAddressPrefix(prefix));
        store.AddressHeader.FreeChainHead = EncodeRecordNumber(n, 1);
        store.AddressHeader.FreeCount =
            static_cast<std::int16_t>(store.AddressHeader.FreeCount + 1);
        MarkAddressDataset();
    } catch (const RunTimeError& e) {
        s.LastStatus = 0;
        ReportRecordError(kAddressSlot, e);
        return;
    }
    NoteLinkedChange();
}

}  // namespace jqv
