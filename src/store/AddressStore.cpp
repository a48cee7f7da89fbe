/*
 * Moves address records between the dataset and the current-address buffers in Store(). Reads of
 * existing records are done here directly, while allocating, writing and freeing go through the
 * shared record-frame functions, which get the address layout from AddressFrame as a set of
 * callbacks. LongAddressFormat decides in both paths which body buffer and record size apply, so
 * it has to match the open dataset. A caller reads or allocates a record first, changes the
 * buffers, then writes.
 */
#include "store/AddressStore.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "store/Datasets.h"
#include "store/FamilyFile.h"
#include "store/RecordFrame.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr int kAddressSlot = 2;
// A blank short-format record keeps its three telephone numbers as zeros.
constexpr std::size_t kShortBlankZeros = 24;
// Both formats have to fit the largest record the frame functions accept; a body grown past that
// stops the build.
static_assert(kShortAddressRecordSize <= kLargestFramedRecord);
static_assert(kLongAddressRecordSize <= kLargestFramedRecord);

// A whole record (prefix and the body of the dataset's format) into the address buffers.
bool TakeRecord(std::string_view bytes) {
    StoreState& store = Store();
    const std::string_view body = bytes.substr(kAddressPrefixSize);
    // The prefix is decoded into a local and stored last, so a decode that throws leaves the
    // earlier prefix and body together in the buffers.
    AddressRecordPrefix prefix = DecodeAddressPrefix(bytes);
    if (store.LongAddressFormat != 0) {
        store.CurrentLongAddress = DecodeLongAddressBody(body);
    } else {
        store.CurrentShortAddress = DecodeShortAddressBody(body);
    }
    store.CurrentAddressPrefix = prefix;
    return true;
}

// Lays out type and own number in bytes 0 to 2, then zeros, then blanks. The zeros end at byte 18
// in the long format, whose telephone is text, and at byte 24 in the short one, because blanks
// there would read back as nonzero telephone numbers.
void PutBlankRecord(RecordNumber stored, std::span<char> record) {
    AddressRecordPrefix prefix;
    prefix.OwnNumber = stored;
    const std::string head = EncodeAddressPrefix(prefix).substr(0, 3);
    const std::size_t zerosTo =
        record.size() == kShortAddressRecordSize ? kShortBlankZeros : kAddressPrefixSize;
    const auto at = record.begin();
    std::copy(head.begin(), head.end(), at);
    std::fill(at + 3, at + static_cast<std::ptrdiff_t>(zerosTo), '\0');
    std::fill(at + static_cast<std::ptrdiff_t>(zerosTo), record.end(), ' ');
}

void MarkAddressDataset() {
    StoreState& store = Store();
    // Once the version carries the mark there is nothing to add, so repeated changes do not
    // rewrite the header.
    if (CarriesChangeMark(store.AddressHeader.Version)) return;
    store.AddressHeader.Version = static_cast<std::int16_t>(store.LongAddressFormat + kChangeMark);
    WriteAddressHeader();
}

// An allocation dates the header at once and marks it.
void StampAllocation(DatasetHeader& header) {
    // Only fills in the header it is given; unlike MarkAddressDataset it writes nothing itself and
    // does not look for an earlier mark.
    const TodayStamp today = Today();
    header.LastUpdateYear = today.Year;
    header.LastUpdateMonthDay = today.MonthDay;
    header.Version = static_cast<std::int16_t>(Store().LongAddressFormat + kChangeMark);
}

// The current record as written: its prefix and the body of the dataset's format; how many
// bytes they take.
std::size_t PutCurrentAddress(std::span<char> room) {
    const StoreState& store = Store();
    const std::string body = store.LongAddressFormat != 0
                                 ? EncodeLongAddressBody(store.CurrentLongAddress)
                                 : EncodeShortAddressBody(store.CurrentShortAddress);
    const std::string bytes = EncodeAddressPrefix(store.CurrentAddressPrefix) + body;
    // The copy never runs past the room given; the caller learns from the result how many bytes
    // count.
    const std::size_t length = std::min(bytes.size(), room.size());
    std::copy_n(bytes.begin(), length, room.begin());
    return length;
}

// The free link of an address record sits in its prefix.
FreeLink DecodeAddressLink(std::string_view bytes) {
    const AddressRecordPrefix prefix = DecodeAddressPrefix(bytes);
    return {prefix.RecordType, prefix.Next};
}

// Changes only the type and Next and returns just the 18 prefix bytes. Freed with next 9, a record
// gets type 255 and Next 9, and Next no longer names a following address.
std::string FreedAddressLink(std::string_view bytes, RecordNumber next) {
    AddressRecordPrefix prefix = DecodeAddressPrefix(bytes);
    prefix.RecordType = kFreeRecordType;
    prefix.Next = next;
    return EncodeAddressPrefix(prefix);
}

// RecordSize is passed as a function, so the size follows the dataset's format when it is asked
// for.
RecordFrame AddressFrame() {
    return {.Slot = kAddressSlot,
            .Channel = kAddressChannel,
            .Header = Store().AddressHeader,
            .RecordSize = &AddressRecordSize,
            .LinkSize = kAddressPrefixSize,
            .DecodeLink = &DecodeAddressLink,
            .FreedLink = &FreedAddressLink,
            .MarkDataset = &MarkAddressDataset,
            .PutBlankRecord = &PutBlankRecord,
            .StampAllocation = &StampAllocation,
            .TakeRecord = &TakeRecord};
}

}  // namespace

std::size_t AddressRecordSize() {
    return Store().LongAddressFormat != 0 ? kLongAddressRecordSize : kShortAddressRecordSize;
}

namespace {

void ReadAddressInto(RecordNumber id) {
    SharedState& s = state();
    // Failure is assumed from the start, so the early return for a closed file and the range error
    // below need not set it.
    s.LastStatus = 0;
    if (state().FamilyFileOpen == 0) return;
    try {
        if (id == 0) {
            // Id 0 never reaches the range check; the status is then whatever the allocation
            // leaves, as nothing here sets it afterwards.
            AllocateFramedRecord(AddressFrame());
            return;
        }
        const std::int32_t n = DecodeRecordNumber(id);
        if (!RecordInRange(Store().AddressHeader, n)) {
            ReportRecordOutOfRange(kAddressSlot, "XXXXM052", n);
            return;
        }
        const std::size_t size = AddressRecordSize();
        TakeRecord(ReadBytes(kAddressChannel, RecordPosition(n, size), size));
        // Reached only after both the read and the decoding succeeded.
        s.LastStatus = -1;
    } catch (const RunTimeError& e) {
        ReportRecordError(kAddressSlot, e);
    }
}

}  // namespace

bool ReadAddressRecord(RecordNumber id) {
    ReadAddressInto(id);
    return state().LastStatus == -1;
}

void ReadAddressRecordOrKeep(RecordNumber id) {
    // The read reports its own failures; the caller has nothing more to do about one.
    static_cast<void>(ReadAddressRecord(id));
}

void WriteAddressRecord() {
    // The target is the OwnNumber in the current prefix, not an argument: changing that field
    // sends the write to another record.
    WriteFramedRecord(AddressFrame(), DecodeRecordNumber(Store().CurrentAddressPrefix.OwnNumber),
                      true, &PutCurrentAddress);
}

void FreeAddressRecord(RecordNumber id) {
    FreeFramedRecord(AddressFrame(), id);
}

}  // namespace jqv
