#include "store/MiscStore.h"

#include <algorithm>
#include <array>
#include <cstring>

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

constexpr int kMiscSlot = 3;
// The free link of a misc record: its type in the prefix, the next record in the item header.
constexpr std::size_t kMiscLinkSize = kMiscPrefixSize + kMiscItemHeaderSize;
static_assert(kMiscRecordSize <= kLargestFramedRecord);

std::int64_t MiscPosition(std::int32_t n) {
    return RecordPosition(n, kMiscRecordSize);
}

// The number of zero bytes that open the blank body of a new record of this type; the rest of
// the 47 bytes are blanks.
std::size_t BlankBodyZeros(std::uint8_t typeByte) {
    switch (MiscRecordKind(typeByte)) {
        case kFamilyType:
            return 23;
        case kPlacePairType:
            return 3;
        case kNoteLineType:
            return 9;
        case kEventType:
        case kSecondEventType:
            return 16;
        case kLongPlaceType:
            return 6;
        default:
            return kMiscItemHeaderSize;
    }
}

// A blank record of the type the caller put into the prefix buffer.
void PutBlankRecord(RecordNumber stored, std::span<char> record) {
    const std::uint8_t typeByte = Store().CurrentMiscPrefix.RecordType;
    PutMiscPrefix(MiscRecordPrefix{typeByte, stored}, record.data());
    const auto body = record.subspan(kMiscPrefixSize);
    const std::size_t zeros = BlankBodyZeros(typeByte);
    std::fill_n(body.begin(), zeros, '\0');
    std::fill(body.begin() + static_cast<std::ptrdiff_t>(zeros), body.end(), ' ');
}

// The place text that a long place of this code fills; none for other codes.
std::string* PlaceTextOfCode(std::uint8_t code) {
    StoreState& store = Store();
    switch (code) {
        case kBirthPlaceCode:
            return &store.BirthPlaceText;
        case kDeathPlaceCode:
            return &store.DeathPlaceText;
        case kMarriagePlaceCode:
            return &store.MarriagePlaceText;
        case kEndPlaceCode:
            return &store.EndPlaceText;
        default:
            return nullptr;
    }
}

// A short place into a place text of the long width, filled with blanks in the room the text
// has: every person's read fills two.
// A pair's place of its full short width is copied as a run of known length.
void TakeShortPlace(std::string& to, std::string_view place) {
    static_assert(kShortPlaceWidth <= kLongPlaceWidth);
    to.resize(kLongPlaceWidth);
    char* out = to.data();
    std::memset(out, ' ', kLongPlaceWidth);
    if (place.size() == kShortPlaceWidth)
        std::memcpy(out, place.data(), kShortPlaceWidth);
    else
        std::memcpy(out, place.data(), std::min(place.size(), kLongPlaceWidth));
}

void TakePlacePair(const PlacePairRecord& pair) {
    StoreState& store = Store();
    if (pair.OwnerKind == kOwnerPerson) {
        TakeShortPlace(store.BirthPlaceText, pair.FirstPlace);
        TakeShortPlace(store.DeathPlaceText, pair.SecondPlace);
    } else if (pair.OwnerKind == kOwnerFamily) {
        TakeShortPlace(store.MarriagePlaceText, pair.FirstPlace);
        TakeShortPlace(store.EndPlaceText, pair.SecondPlace);
    }
}

// Decodes the body of an item record (a header and its data) into the buffers of its kind.
// False for a kind that no buffer takes (its code goes into [MVAR]). Kept apart from the
// family, event and place records that nearly every read meets.
[[gnu::noinline]] bool TakeItemRecord(std::uint8_t kind, std::string_view body) {
    StoreState& store = Store();
    store.CurrentMiscItem = DecodeMiscItemHeader(body);
    const std::string_view data = body.substr(kMiscItemHeaderSize);
    switch (kind) {
        case kEducationType:
            store.CurrentEducation = DecodeEducationData(data);
            return true;
        case kOccupationType:
            store.CurrentOccupation = DecodeOccupationData(data);
            return true;
        case kMilitaryType:
            store.CurrentMilitary = DecodeMilitaryData(data);
            return true;
        case kMedicalType:
            store.CurrentMedical = DecodeMedicalData(data);
            return true;
        case kFreeRecordType:
            return true;
        default:
            state().MessageVars.MVAR = Decimal(store.CurrentMiscPrefix.RecordType);
            return false;
    }
}

// Decodes a whole record into the prefix and the buffer of its type. False for a type that no
// buffer takes (its code goes into [MVAR]).
bool TakeRecord(std::string_view bytes) {
    StoreState& store = Store();
    store.CurrentMiscPrefix = DecodeMiscPrefix(bytes);
    const std::string_view body = bytes.substr(kMiscPrefixSize);
    const std::uint8_t kind = MiscRecordKind(store.CurrentMiscPrefix.RecordType);
    switch (kind) {
        case kFamilyType:
            DecodeFamilyRecordInto(body, store.CurrentFamily);
            return true;
        case kPlacePairType:
            DecodePlacePairRecordInto(body, store.CurrentPlacePair);
            TakePlacePair(store.CurrentPlacePair);
            return true;
        case kNoteLineType:
            DecodeNoteLineRecordInto(body, store.CurrentNoteLine);
            return true;
        case kEventType:
        case kSecondEventType:
            DecodeEventRecordInto(body, store.CurrentEvent);
            return true;
        case kLongPlaceType: {
            DecodeLongPlaceRecordInto(body, store.CurrentLongPlace);
            std::string* text = PlaceTextOfCode(store.CurrentLongPlace.PlaceCode);
            if (text != nullptr) *text = store.CurrentLongPlace.PlaceText;
            return true;
        }
        default:
            return TakeItemRecord(kind, body);
    }
}

void MarkMiscDataset() {
    DatasetHeader& header = Store().MiscHeader;
    if (CarriesChangeMark(header.Version)) return;
    header.Version = static_cast<std::int16_t>(header.Version | kChangeMark);
    WriteMiscHeader();
}

void StampAllocation(DatasetHeader& header) {
    header.Version = static_cast<std::int16_t>(header.Version | kChangeMark);
}

std::size_t MiscRecordSize() {
    return kMiscRecordSize;
}

FreeLink DecodeMiscLink(std::string_view bytes) {
    return {DecodeMiscPrefix(bytes).RecordType,
            DecodeMiscItemHeader(bytes.substr(kMiscPrefixSize)).Next};
}

std::string FreedMiscLink(std::string_view bytes, RecordNumber next) {
    MiscRecordPrefix prefix = DecodeMiscPrefix(bytes);
    prefix.RecordType = kFreeRecordType;
    MiscItemHeader item = DecodeMiscItemHeader(bytes.substr(kMiscPrefixSize));
    item.Next = next;
    return EncodeMiscPrefix(prefix) + EncodeMiscItemHeader(item);
}

RecordFrame MiscFrame() {
    return {.Slot = kMiscSlot,
            .Channel = kMiscChannel,
            .Header = Store().MiscHeader,
            .RecordSize = &MiscRecordSize,
            .LinkSize = kMiscLinkSize,
            .DecodeLink = &DecodeMiscLink,
            .FreedLink = &FreedMiscLink,
            .MarkDataset = &MarkMiscDataset,
            .PutBlankRecord = &PutBlankRecord,
            .StampAllocation = &StampAllocation,
            .TakeRecord = &TakeRecord};
}

bool WritableType(std::uint8_t type) {
    return (type >= kFamilyType && type <= kLongPlaceType) || type == kFreeRecordType;
}

// Puts the body of the current record by its type at body; its length (an item's header alone
// for a free record).
std::size_t PutCurrentBody(std::uint8_t type, char* body) {
    const StoreState& store = Store();
    switch (type) {
        case kFamilyType:
            PutFamilyRecord(store.CurrentFamily, body);
            return kMiscBodySize;
        case kPlacePairType:
            PutPlacePairRecord(store.CurrentPlacePair, body);
            return kMiscBodySize;
        case kNoteLineType:
            PutNoteLineRecord(store.CurrentNoteLine, body);
            return kMiscBodySize;
        case kEventType:
        case kSecondEventType:
            PutEventRecord(store.CurrentEvent, body);
            return kMiscBodySize;
        case kLongPlaceType:
            PutLongPlaceRecord(store.CurrentLongPlace, body);
            return kMiscBodySize;
        default:
            break;
    }
    PutMiscItemHeader(store.CurrentMiscItem, body);
    char* data = body + kMiscItemHeaderSize;
    switch (type) {
        case kEducationType:
            PutEducationData(store.CurrentEducation, data);
            return kMiscBodySize;
        case kOccupationType:
            PutOccupationData(store.CurrentOccupation, data);
            return kMiscBodySize;
        case kMilitaryType:
            PutMilitaryData(store.CurrentMilitary, data);
            return kMiscBodySize;
        case kMedicalType:
            PutMedicalData(store.CurrentMedical, data);
            return kMiscBodySize;
        default:
            return kMiscItemHeaderSize;
    }
}

// The current record as written: its prefix and the body of its type; how many bytes they take.
std::size_t PutCurrentMisc(std::span<char> room) {
    const MiscRecordPrefix& prefix = Store().CurrentMiscPrefix;
    PutMiscPrefix(prefix, room.data());
    return kMiscPrefixSize + PutCurrentBody(prefix.RecordType, room.data() + kMiscPrefixSize);
}

void ReadMiscInto(RecordNumber id) {
    SharedState& s = state();
    s.LastStatus = 0;
    if (state().FamilyFileOpen == 0) return;
    try {
        if (id == 0) {
            AllocateFramedRecord(MiscFrame());
            return;
        }
        const std::int32_t n = DecodeRecordNumber(id);
        // Set for every read, but in place only when another name stands there.
        constexpr std::string_view kDatasetName = "MISCINFO";
        if (s.MessageVars.MVAR != kDatasetName) s.MessageVars.MVAR = kDatasetName;
        if (!RecordInRange(Store().MiscHeader, n)) {
            ReportRecordOutOfRange(kMiscSlot, "XXXXM054", n);
            return;
        }
        std::array<char, kMiscRecordSize> scratch;
        if (TakeRecord(ReadBytesView(kMiscChannel, MiscPosition(n), scratch))) s.LastStatus = -1;
    } catch (const RunTimeError& e) {
        ReportRecordError(kMiscSlot, e);
    }
}

}  // namespace

bool ReadMiscRecord(RecordNumber id) {
    ReadMiscInto(id);
    return state().LastStatus == -1;
}

void ReadMiscRecordOrKeep(RecordNumber id) {
    // The read reports its own failures; the caller has nothing more to do about one.
    static_cast<void>(ReadMiscRecord(id));
}

void WriteMiscRecord() {
    const MiscRecordPrefix& prefix = Store().CurrentMiscPrefix;
    // Older type characters are not written: callers set the numeric type first.
    WriteFramedRecord(MiscFrame(), DecodeRecordNumber(prefix.OwnNumber),
                      WritableType(prefix.RecordType), &PutCurrentMisc);
}

void FreeMiscRecord(RecordNumber id) {
    FreeFramedRecord(MiscFrame(), id);
}

}  // namespace jqv
