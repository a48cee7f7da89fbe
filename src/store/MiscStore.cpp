#include "store/MiscStore.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "store/Datasets.h"
#include "store/FamilyFile.h"
#include "store/StoreErrors.h"

namespace jqv {

namespace {

constexpr int kMiscSlot = 3;
std::int64_t MiscPosition(std::int32_t n) {
    return std::int64_t{n} * static_cast<std::int64_t>(kMiscRecordSize) + 1;
}

bool InRange(std::int32_t n) {
    return n > 0 && n <= DecodeRecordNumber(state().Store.MiscHeader.HighestRecord);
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

std::string BlankRecord(std::uint8_t typeByte, RecordNumber stored) {
    std::string bytes = EncodeMiscPrefix(MiscRecordPrefix{typeByte, stored});
    bytes.append(BlankBodyZeros(typeByte), '\0');
    bytes.append(kMiscRecordSize - bytes.size(), ' ');
    return bytes;
}

// The place text that a long place of this code fills; none for other codes.
std::string* PlaceTextOfCode(std::uint8_t code) {
    StoreState& store = state().Store;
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

void TakePlacePair(const PlacePairRecord& pair) {
    StoreState& store = state().Store;
    if (pair.OwnerKind == kOwnerPerson) {
        store.BirthPlaceText = Fit(pair.FirstPlace, kLongPlaceWidth);
        store.DeathPlaceText = Fit(pair.SecondPlace, kLongPlaceWidth);
    } else if (pair.OwnerKind == kOwnerFamily) {
        store.MarriagePlaceText = Fit(pair.FirstPlace, kLongPlaceWidth);
        store.EndPlaceText = Fit(pair.SecondPlace, kLongPlaceWidth);
    }
}

// Decodes a whole record into the prefix and the buffer of its type. False for a type that no
// buffer takes (its code goes into [MVAR]).
bool TakeRecord(std::string_view bytes) {
    SharedState& s = state();
    StoreState& store = s.Store;
    store.CurrentMiscPrefix = DecodeMiscPrefix(bytes);
    const std::string_view body = bytes.substr(kMiscPrefixSize);
    const std::uint8_t kind = MiscRecordKind(store.CurrentMiscPrefix.RecordType);
    switch (kind) {
        case kFamilyType:
            store.CurrentFamily = DecodeFamilyRecord(body);
            return true;
        case kPlacePairType:
            store.CurrentPlacePair = DecodePlacePairRecord(body);
            TakePlacePair(store.CurrentPlacePair);
            return true;
        case kNoteLineType:
            store.CurrentNoteLine = DecodeNoteLineRecord(body);
            return true;
        case kEventType:
        case kSecondEventType:
            store.CurrentEvent = DecodeEventRecord(body);
            return true;
        case kLongPlaceType: {
            store.CurrentLongPlace = DecodeLongPlaceRecord(body);
            std::string* text = PlaceTextOfCode(store.CurrentLongPlace.PlaceCode);
            if (text != nullptr) *text = store.CurrentLongPlace.PlaceText;
            return true;
        }
        default:
            break;
    }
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
            s.MessageVars.MVAR = Decimal(store.CurrentMiscPrefix.RecordType);
            return false;
    }
}

// The record that an allocation takes: the front of the free chain, else one appended. 0 when
// the dataset is full or its free chain is damaged. The header copy is updated.
std::int32_t TakeFreeOrNewRecord(DatasetHeader& header) {
    if (header.FreeCount != 0) {
        if (header.FreeChainHead == 0) return 0;
        const std::int32_t n = DecodeRecordNumber(header.FreeChainHead);
        if (!InRange(n)) {
            ReportDamagedChain(kMiscSlot, n);
            return 0;
        }
        const std::string bytes =
            ReadBytes(kMiscChannel, MiscPosition(n), kMiscPrefixSize + kMiscItemHeaderSize);
        // A live record at the head of the free chain must not be overwritten.
        if (DecodeMiscPrefix(bytes).RecordType != kFreeRecordType) {
            ReportDamagedChain(kMiscSlot, n);
            return 0;
        }
        header.FreeChainHead = DecodeMiscItemHeader(bytes.substr(kMiscPrefixSize)).Next;
        header.FreeCount = static_cast<std::int16_t>(header.FreeCount - 1);
        return n;
    }
    const std::int32_t n = DecodeRecordNumber(header.HighestRecord) + 1;
    const RecordNumber stored = EncodeRecordNumber(n, 1);
    if (stored == 0) return 0;
    header.HighestRecord = stored;
    return n;
}

// Allocates a blank record of the preset type; its number, or 0.
std::int32_t AllocateMiscRecord() {
    StoreState& store = state().Store;
    DatasetHeader header = store.MiscHeader;
    const std::int32_t n = TakeFreeOrNewRecord(header);
    if (n == 0) return 0;
    header.Version = static_cast<std::int16_t>(header.Version | kChangeMark);
    WriteBytes(kMiscChannel, 1, EncodeDatasetHeader(header));
    store.MiscHeader = header;
    // The header now carries the change mark on disk: the close must stamp and clear it.
    store.FamilyFileChanged = -1;
    WriteBytes(kMiscChannel, MiscPosition(n),
               BlankRecord(store.CurrentMiscPrefix.RecordType, EncodeRecordNumber(n, 1)));
    return n;
}

bool WritableType(std::uint8_t type) {
    return (type >= kFamilyType && type <= kLongPlaceType) || type == kFreeRecordType;
}

// The body of the current record by its type (an item's header alone for a free record).
std::string CurrentBody(std::uint8_t type) {
    const StoreState& store = state().Store;
    switch (type) {
        case kFamilyType:
            return EncodeFamilyRecord(store.CurrentFamily);
        case kPlacePairType:
            return EncodePlacePairRecord(store.CurrentPlacePair);
        case kNoteLineType:
            return EncodeNoteLineRecord(store.CurrentNoteLine);
        case kEventType:
        case kSecondEventType:
            return EncodeEventRecord(store.CurrentEvent);
        case kLongPlaceType:
            return EncodeLongPlaceRecord(store.CurrentLongPlace);
        case kEducationType:
            return EncodeMiscItemHeader(store.CurrentMiscItem) +
                   EncodeEducationData(store.CurrentEducation);
        case kOccupationType:
            return EncodeMiscItemHeader(store.CurrentMiscItem) +
                   EncodeOccupationData(store.CurrentOccupation);
        case kMilitaryType:
            return EncodeMiscItemHeader(store.CurrentMiscItem) +
                   EncodeMilitaryData(store.CurrentMilitary);
        case kMedicalType:
            return EncodeMiscItemHeader(store.CurrentMiscItem) +
                   EncodeMedicalData(store.CurrentMedical);
        default:
            return EncodeMiscItemHeader(store.CurrentMiscItem);
    }
}

void MarkMiscDataset() {
    DatasetHeader& header = state().Store.MiscHeader;
    if (CarriesChangeMark(header.Version)) return;
    header.Version = static_cast<std::int16_t>(header.Version | kChangeMark);
    WriteMiscHeader();
}

void NoteLinkedChange() {
    StoreState& store = state().Store;
    state().LastStatus = -1;
    store.PersonLinksChanged = -1;
    store.FamilyFileChanged = -1;
}

}  // namespace

void ReadMiscRecord(RecordNumber id) {
    SharedState& s = state();
    s.LastStatus = 0;
    if (s.Store.FamilyFileOpen == 0) return;
    try {
        std::int32_t n = DecodeRecordNumber(id);
        if (id != 0) {
            s.MessageVars.MVAR = "MISCINFO";
            if (!InRange(n)) {
                s.MessageVars.MVAR = Decimal(n);
                ShowMessage("XXXXM054");
                return;
            }
        } else {
            n = AllocateMiscRecord();
            if (n == 0) return;
        }
        if (TakeRecord(ReadBytes(kMiscChannel, MiscPosition(n), kMiscRecordSize)))
            s.LastStatus = -1;
    } catch (const RunTimeError& e) {
        ReportRecordError(kMiscSlot, e);
    }
}

void WriteMiscRecord() {
    SharedState& s = state();
    StoreState& store = s.Store;
    s.LastStatus = 0;
    const std::int32_t n = DecodeRecordNumber(store.CurrentMiscPrefix.OwnNumber);
    const std::uint8_t type = store.CurrentMiscPrefix.RecordType;
    // Older type characters are not written: callers set the numeric type first.
    if (store.FamilyFileOpen == 0 || !InRange(n) || !WritableType(type)) {
        SoundAlert(0);
        return;
    }
    try {
        WriteBytes(kMiscChannel, MiscPosition(n),
                   EncodeMiscPrefix(store.CurrentMiscPrefix) + CurrentBody(type));
        MarkMiscDataset();
    } catch (const RunTimeError& e) {
        ReportRecordError(kMiscSlot, e);
        return;
    }
    NoteLinkedChange();
}

void FreeMiscRecord(RecordNumber id) {
    SharedState& s = state();
    StoreState& store = s.Store;
    const std::int32_t n = DecodeRecordNumber(id);
    if (store.FamilyFileOpen == 0 || !InRange(n)) {
        s.LastStatus = 0;
        return;
    }
    try {
        const std::int64_t at = MiscPosition(n);
        std::string bytes = ReadBytes(kMiscChannel, at, kMiscPrefixSize + kMiscItemHeaderSize);
        MiscRecordPrefix prefix = DecodeMiscPrefix(bytes);
        // A record already free stays as it is, and so does LastStatus.
        if (prefix.RecordType == kFreeRecordType) return;
        prefix.RecordType = kFreeRecordType;
        MiscItemHeader item = DecodeMiscItemHeader(std::string_view(bytes).substr(kMiscPrefixSize));
        item.Next = store.MiscHeader.FreeChainHead;
        WriteBytes(kMiscChannel, at, EncodeMiscPrefix(prefix) + EncodeMiscItemHeader(item));
        store.MiscHeader.FreeChainHead = EncodeRecordNumber(n, 1);
        store.MiscHeader.FreeCount = static_cast<std::int16_t>(store.MiscHeader.FreeCount + 1);
        MarkMiscDataset();
    } catch (const RunTimeError& e) {
        s.LastStatus = 0;
        ReportRecordError(kMiscSlot, e);
        return;
    }
    NoteLinkedChange();
}

}  // namespace jqv
