/*
 * Compares the record count in a dataset's header with the count its channel length gives, and
 * raises the one in memory when it is too low. Small lookups turn a Dataset into its record size,
 * count field and stored finding, so the same steps serve the three datasets. TakeCountFromSize
 * comes first and leaves a finding; WriteCountFromSize later puts the raised count on disk and
 * drops the finding.
 */
#include "store/HeaderCounts.h"

#include <algorithm>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"
#include "store/RecordNumber.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

std::size_t RecordSizeOf(Dataset dataset) {
    switch (dataset) {
        case Dataset::Name:
            return kPersonRecordSize;
        case Dataset::Address:
            return AddressRecordSize();
        case Dataset::Misc:
            return kMiscRecordSize;
    }
    return kPersonRecordSize;
}

// Gives the header's own field, still in its stored encoding: assigning through the reference
// changes the header in memory.
RecordNumber& CountOf(Dataset dataset) {
    StoreState& store = Store();
    switch (dataset) {
        case Dataset::Name:
            return store.NameHeader.PersonCount;
        case Dataset::Address:
            return store.AddressHeader.HighestRecord;
        case Dataset::Misc:
            break;
    }
    return store.MiscHeader.HighestRecord;
}

std::int32_t LargestCount(Dataset dataset) {
    return dataset == Dataset::Name ? kMaxPersonCount : kLargestRecordNumber;
}

// The whole records after record 0 (which may be shorter than a record); a part of a record at
// the end is no record.
std::int32_t RecordsHeld(Dataset dataset) {
    const auto size = static_cast<std::int64_t>(RecordSizeOf(dataset));
    const std::int64_t whole = ChannelLength(TraitsOf(dataset).Channel) / size;
    // With 100-byte records, a length of 1,050 gives 10 whole records, so 9 after record 0. An
    // empty dataset gives -1, which becomes 0; the upper limit also keeps the value within 32
    // bits.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(whole - 1, 0, LargestCount(dataset)));
}

std::optional<MiscountedHeader>& FindingOf(Dataset dataset) {
    return Store().MiscountedHeaders[static_cast<std::size_t>(dataset)];
}

}  // namespace

void TakeCountFromSize(Dataset dataset, bool quiet) {
    // Dropped first, so an early return cannot leave the finding of an earlier open.
    ForgetMiscountedHeader(dataset);
    std::int32_t held = 0;
    try {
        held = RecordsHeld(dataset);
    } catch (const RunTimeError&) {
        // A size that cannot be taken contradicts nothing.
        return;
    }
    RecordNumber& count = CountOf(dataset);
    const std::int32_t counted = DecodeRecordNumber(count);
    // Held 12 against counted 10 goes on and makes the count 12; held 8 returns and leaves 10.
    if (held <= counted) return;
    FindingOf(dataset) = MiscountedHeader{.Counted = counted, .Held = held};
    count = EncodeRecordNumber(held);
    ReportMiscountedHeader(TraitsOf(dataset).Slot, held, counted, quiet);
}

std::optional<MiscountedHeader> MiscountedHeaderOf(Dataset dataset) {
    return FindingOf(dataset);
}

void WriteCountFromSize(Dataset dataset) {
    StoreState& store = Store();
    std::int16_t& version = dataset == Dataset::Name      ? store.NameHeader.Version
                            : dataset == Dataset::Address ? store.AddressHeader.Version
                                                          : store.MiscHeader.Version;
    // The count itself is not taken again here: the header goes out as TakeCountFromSize left it,
    // plus the mark.
    version = static_cast<std::int16_t>(version | kChangeMark);
    // CloseFamilyFile stamps marked headers only when this is not 0.
    store.FamilyFileChanged = -1;
    switch (dataset) {
        case Dataset::Name:
            WriteNameHeader();
            break;
        case Dataset::Address:
            WriteAddressHeader();
            break;
        case Dataset::Misc:
            WriteMiscHeader();
            break;
    }
    // A write that throws skips this, so the finding is kept.
    ForgetMiscountedHeader(dataset);
}

void ForgetMiscountedHeader(Dataset dataset) {
    FindingOf(dataset).reset();
}

}  // namespace jqv
