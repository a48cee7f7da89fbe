#include "utilities/FamilyFileSizes.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/HeaderCounts.h"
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

// A header that counted fewer records than its dataset holds was given the size's count when
// the family file opened. A run that may write offers to write that count; declined, the run
// ends, as it cannot trust the file. A run that only reads goes on with the size's count.
void OfferCountsFromSizes() {
    if (Store().ReadOnly) return;
    for (const Dataset dataset : {Dataset::Name, Dataset::Address, Dataset::Misc}) {
        const std::optional<MiscountedHeader> found = MiscountedHeaderOf(dataset);
        if (!found) continue;
        PutDatasetPath(TraitsOf(dataset).Slot);
        state().MessageVars.NVAR[1] = found->Held;
        state().MessageVars.NVAR[2] = found->Counted;
        ShowMessage("VLDTM031");
        if (!AnsweredYes()) throw RunTimeError(err::kInvalidFileFormat);
        WriteCountFromSize(dataset);
    }
}

}  // namespace

FamilyFileSizes TakeFamilyFileSizes() {
    OfferCountsFromSizes();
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
