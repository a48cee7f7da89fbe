#include "store/AddressStore.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "store/Datasets.h"
#include "store/FamilyFile.h"
#include "store/RecordFrame.h"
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

// Reads record n (prefix and body) into the address buffers.
void ReadIntoBuffers(std::int32_t n, std::size_t size) {
    StoreState& store = state().Store;
    const std::string bytes = ReadBytes(kAddressChannel, RecordPosition(n, size), size);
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

void MarkAddressDataset() {
    StoreState& store = state().Store;
    if (CarriesChangeMark(store.AddressHeader.Version)) return;
    store.AddressHeader.Version = static_cast<std::int16_t>(store.LongAddressFormat + kChangeMark);
    WriteAddressHeader();
}

// The current record as written: its prefix and the body of the dataset's format.
std::string EncodeCurrentAddress() {
    const StoreState& store = state().Store;
    const std::string body = store.LongAddressFormat != 0
                                 ? EncodeLongAddressBody(store.CurrentLongAddress)
                                 : EncodeShortAddressBody(store.CurrentShortAddress);
    return EncodeAddressPrefix(store.CurrentAddressPrefix) + body;
}

// The free link of an address record sits in its prefix.
FreeLink DecodeAddressLink(std::string_view bytes) {
    const AddressRecordPrefix prefix = DecodeAddressPrefix(bytes);
    return {prefix.RecordType, prefix.Next};
}

std::string FreedAddressLink(std::string_view bytes, RecordNumber next) {
    AddressRecordPrefix prefix = DecodeAddressPrefix(bytes);
    prefix.RecordType = kFreeRecordType;
    prefix.Next = next;
    return EncodeAddressPrefix(prefix);
}

RecordFrame AddressFrame() {
    return {.Slot = kAddressSlot,
            .Channel = kAddressChannel,
            .Header = state().Store.AddressHeader,
            .RecordSize = &TakeFormat,
            .LinkSize = kAddressPrefixSize,
            .DecodeLink = &DecodeAddressLink,
            .FreedLink = &FreedAddressLink,
            .MarkDataset = &MarkAddressDataset};
}

// The record that an allocation takes: the front of the free chain, else one appended. 0 when
// the dataset is full or its free chain is damaged. The header copy is updated.
std::int32_t TakeRecord(DatasetHeader& header, std::size_t size) {
    if (header.FreeCount > 0 && header.FreeChainHead != 0)
        return TakeFreeChainHead(AddressFrame(), header, size);
    return AppendRecordNumber(header);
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
    WriteBytes(kAddressChannel, RecordPosition(n, size),
               BlankRecord(EncodeRecordNumber(n, 1), size));
    WriteBytes(kAddressChannel, 1, EncodeDatasetHeader(header));
    store.AddressHeader = header;
    // The header now carries the change mark on disk: the close must stamp and clear it.
    store.FamilyFileChanged = -1;
    ReadIntoBuffers(n, size);
    s.LastStatus = -1;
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
        if (!RecordInRange(s.Store.AddressHeader, n)) {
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
    WriteFramedRecord(AddressFrame(),
                      DecodeRecordNumber(state().Store.CurrentAddressPrefix.OwnNumber), true,
                      &EncodeCurrentAddress);
}

void FreeAddressRecord(RecordNumber id) {
    FreeFramedRecord(AddressFrame(), id);
}

}  // namespace jqv
