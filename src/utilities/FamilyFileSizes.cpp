#include "utilities/FamilyFileSizes.h"

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/RecordFrame.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The whole records after the header (record 0, which may be shorter than a record) must be
// those the header counts; a part of a record at the end is no record.
void CheckDatasetLength(int channel, std::int32_t counted, std::size_t recordSize) {
    const std::int64_t whole = ChannelLength(channel) / static_cast<std::int64_t>(recordSize);
    const std::int64_t held = whole > 0 ? whole - 1 : 0;
    if (held != counted) throw RunTimeError(err::kInvalidFileFormat);
}

}  // namespace

FamilyFileSizes TakeFamilyFileSizes() {
    const StoreState& store = Store();
    FamilyFileSizes sizes;
    sizes.P = store.NameHeader.PersonCount;
    if (sizes.P < 0 || sizes.P > kMaxPersonCount) throw RunTimeError(err::kInvalidFileFormat);
    sizes.A = DecodeRecordNumber(store.AddressHeader.HighestRecord);
    sizes.M = DecodeRecordNumber(store.MiscHeader.HighestRecord);
    CheckDatasetLength(kNameChannel, sizes.P, kPersonRecordSize);
    CheckDatasetLength(kAddressChannel, sizes.A, AddressRecordSize());
    CheckDatasetLength(kMiscChannel, sizes.M, kMiscRecordSize);
    return sizes;
}

}  // namespace jqv
