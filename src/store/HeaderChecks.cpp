#include "store/HeaderChecks.h"

#include <string_view>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kLowByte = 0xFF;
// Bits 1-7 of the name dataset's version word must be clear.
constexpr std::int16_t kNameVersionReservedBits = 0xFE;

std::int16_t WithMark(std::int16_t version, const HeaderCheckMode& mode) {
    return mode.Write ? static_cast<std::int16_t>(version | kChangeMark) : version;
}

// The stamp check of the address and misc datasets.
bool CheckStamp(DatasetHeader& header, const HeaderCheckMode& mode, bool shown) {
    const FamilyFileStamp& own = Store().NameHeader.Created;
    if (header.Stamp == own) return true;
    if (!AskedYes("XXXXM058", shown)) return false;
    header.Stamp = own;
    header.Version = WithMark(header.Version, mode);
    return true;
}

}  // namespace

bool AskedYes(std::string_view code, bool shown) {
    if (!shown) return false;
    ShowMessage(code);
    return AnsweredYes();
}

bool CheckNameHeader(const HeaderCheckMode& mode) {
    NameDatasetHeader& header = Store().NameHeader;
    if (header.Tag != 'N') {
        // A notice: the open fails whatever the answer.
        if (!mode.Quiet) ShowMessage("XXXXM033");
        return false;
    }
    if ((header.Version & kNameVersionReservedBits) != 0) {
        if (!AskedYes("XXXXM036", true)) return false;
        // Only the long-place-names bit is kept, so the question does not come back.
        header.Version =
            WithMark(static_cast<std::int16_t>(header.Version & kLongPlaceNamesBit), mode);
    }
    return true;
}

bool CheckAddressHeader(const HeaderCheckMode& mode) {
    StoreState& store = Store();
    DatasetHeader& header = store.AddressHeader;
    if (header.Tag != 'A') {
        if (!AskedYes("XXXXM035", true)) return false;
        header.Tag = 'A';
    }
    store.LongAddressFormat = static_cast<std::int16_t>(header.Version & kLowByte);
    if (store.LongAddressFormat > 1) {
        if (!AskedYes("XXXXM036", true)) return false;
        // The format byte stays: any value but 0 reads and writes long records.
        header.Version = WithMark(store.LongAddressFormat, mode);
    }
    return CheckStamp(header, mode, true);
}

bool CheckMiscHeader(const HeaderCheckMode& mode) {
    DatasetHeader& header = Store().MiscHeader;
    if (header.Tag != 'M') {
        if (!AskedYes("XXXXM035", !mode.Quiet)) return false;
        header.Tag = 'M';
        header.Version = WithMark(header.Version, mode);
    }
    if ((header.Version & kLowByte) != 0) {
        if (!AskedYes("XXXXM036", !mode.Quiet)) return false;
        header.Version = WithMark(0, mode);
    }
    return CheckStamp(header, mode, !mode.Quiet);
}

}  // namespace jqv
