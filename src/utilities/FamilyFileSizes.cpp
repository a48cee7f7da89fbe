#include "utilities/FamilyFileSizes.h"

#include <algorithm>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/RecordFrame.h"

namespace jqv {

namespace {

// Record 0 is the header, which may be shorter than a record.
void CheckDatasetLength(int channel, std::int32_t highest, std::size_t recordSize,
                        std::size_t headerSize) {
    const std::int64_t needed =
        highest == 0 ? static_cast<std::int64_t>(headerSize)
                     : (std::int64_t{highest} + 1) * static_cast<std::int64_t>(recordSize);
    if (ChannelLength(channel) < needed) throw RunTimeError(err::kInputPastEndOfFile);
}

}  // namespace

FamilyFileSizes TakeFamilyFileSizes() {
    const StoreState& store = state().Store;
    FamilyFileSizes sizes;
    sizes.P = std::clamp<std::int32_t>(store.NameHeader.PersonCount, 0, kMaxPersonCount);
    sizes.A = DecodeRecordNumber(store.AddressHeader.HighestRecord);
    sizes.M = DecodeRecordNumber(store.MiscHeader.HighestRecord);
    CheckDatasetLength(kNameChannel, sizes.P, kPersonRecordSize, kNameHeaderSize);
    CheckDatasetLength(kAddressChannel, sizes.A, AddressRecordSize(), kDatasetHeaderSize);
    CheckDatasetLength(kMiscChannel, sizes.M, kMiscRecordSize, kDatasetHeaderSize);
    return sizes;
}

}  // namespace jqv
