// The place records of persons (birth and death) and families (marriage and end): one place
// pair of 22-character texts, or one or two long places of 41 characters.

#include <algorithm>

#include "core/CallStatus.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kPersonPlaces = 1;
constexpr std::int16_t kFamilyPlaces = 3;
constexpr int kMiscSlot = 3;

struct PlaceTexts {
    std::string* First;
    std::string* Second;
    const std::string* SavedFirst;
    const std::string* SavedSecond;
};

PlaceTexts TextsOfKind(std::int16_t kind) {
    StoreState& store = Store();
    if (kind == kPersonPlaces)
        return {&store.BirthPlaceText, &store.DeathPlaceText, &store.SavedBirthPlaceText,
                &store.SavedDeathPlaceText};
    return {&store.MarriagePlaceText, &store.EndPlaceText, &store.SavedMarriagePlaceText,
            &store.SavedEndPlaceText};
}

// The edited texts of a save. They are read where they stand, in the texts themselves, until
// the texts go back to the saved ones: before a read that may fill the texts (they are kept
// aside then), or when the save ends without new records. Allocating and writing place records
// fill no text.
class EditedPlaces {
public:
    EditedPlaces(const PlaceTexts& texts, std::string_view first, std::string_view second)
        : First(first), Second(second), texts_(texts) {}

    void SetBackBeforeReads() {
        firstCopy_.assign(First);
        secondCopy_.assign(Second);
        First = firstCopy_;
        Second = secondCopy_;
        SetBack();
    }

    void SetBack() {
        if (setBack_) return;
        *texts_.First = *texts_.SavedFirst;
        *texts_.Second = *texts_.SavedSecond;
        setBack_ = true;
    }

    // The saved place into its text of the long width. While the texts stand, the place is the
    // start of its own text: the text keeps it and is blanked after it.
    void Put(std::string& text, std::string_view place) const {
        if (setBack_) return FitInto(text, place, kLongPlaceWidth);
        text.resize(std::min(place.size(), kLongPlaceWidth));
        text.resize(kLongPlaceWidth, ' ');
    }

    std::string_view First;
    std::string_view Second;

private:
    PlaceTexts texts_;
    std::string firstCopy_;
    std::string secondCopy_;
    bool setBack_ = false;
};

// Allocates a misc record of the type; false when none could be had.
bool Allocate(std::uint8_t type) {
    Store().CurrentMiscPrefix.RecordType = type;
    return ReadMiscRecord(0);
}

// Frees the place records that placeRecord names: a long place with its second place, or a
// place pair. A record of any other type is no place of the owner's and is left alone. False
// when the record cannot be read.
bool FreeOldPlaces(RecordNumber placeRecord) {
    StoreState& store = Store();
    if (!ReadMiscRecord(placeRecord)) return false;
    const std::uint8_t kind = MiscRecordKind(store.CurrentMiscPrefix.RecordType);
    if (kind == kLongPlaceType) {
        if (store.CurrentLongPlace.Next != 0) FreeMiscRecord(store.CurrentLongPlace.Next);
    } else if (kind != kPlacePairType) {
        return true;
    }
    FreeMiscRecord(placeRecord);
    return true;
}

// Writes a new long place record; its number, or 0.
RecordNumber WriteLongPlace(std::int16_t kind, RecordNumber owner, std::uint8_t code,
                            std::string_view text, RecordNumber next) {
    StoreState& store = Store();
    if (!Allocate(kLongPlaceType)) return 0;
    LongPlaceRecord& place = store.CurrentLongPlace;
    place.OwnerKind = static_cast<std::uint8_t>(kind);
    place.OwnerId = owner;
    place.Next = next;
    place.PlaceCode = code;
    FitInto(place.PlaceText, text, kLongPlaceWidth);
    WriteMiscRecord();
    return LastCallSucceeded() ? store.CurrentMiscPrefix.OwnNumber : RecordNumber{0};
}

// Reads misc record id and tells its kind; 0 when it cannot be read.
std::uint8_t ReadPlaceRecord(RecordNumber id) {
    if (id == 0) return 0;
    return ReadMiscRecord(id) ? MiscRecordKind(Store().CurrentMiscPrefix.RecordType) : 0;
}

// The walk of ReadOwnerPlaces from the place record read, of that type.
bool WalkOwnerPlaces(RecordNumber placeRecord, std::uint8_t type, std::int16_t kind,
                     std::int32_t longPlaceLimit, bool reportOtherKinds) {
    const StoreState& store = Store();
    if (type == kPlacePairType) {
        // The read has filled the texts of the pair's own kind already.
        const PlacePairRecord& pair = store.CurrentPlacePair;
        if (pair.OwnerKind == kind) return true;
        const PlaceTexts texts = TextsOfKind(kind);
        FitInto(*texts.First, pair.FirstPlace, kLongPlaceWidth);
        FitInto(*texts.Second, pair.SecondPlace, kLongPlaceWidth);
        return true;
    }
    // The texts are written over in the room they have: persons' places are read one after
    // another in long runs.
    const PlaceTexts texts = TextsOfKind(kind);
    RecordNumber current = placeRecord;
    // Long places fill what their codes name; reading one may have filled a text already, the
    // walk below fills it again.
    texts.First->assign(kLongPlaceWidth, ' ');
    texts.Second->assign(kLongPlaceWidth, ' ');
    // The first place's code is the kind, the second's the kind + 1.
    for (std::int32_t taken = 0; type == kLongPlaceType && taken < longPlaceLimit; ++taken) {
        const LongPlaceRecord& place = store.CurrentLongPlace;
        if (place.PlaceCode == kind)
            FitInto(*texts.First, place.PlaceText, kLongPlaceWidth);
        else if (place.PlaceCode == kind + 1)
            FitInto(*texts.Second, place.PlaceText, kLongPlaceWidth);
        current = place.Next;
        type = ReadPlaceRecord(current);
    }
    // A record that is no place where a place should be: the links are damaged.
    if (reportOtherKinds && current != 0 && type != 0 && type != kLongPlaceType)
        ReportDamagedChain(kMiscSlot, DecodeRecordNumber(current));
    return placeRecord == 0 || LastCallSucceeded();
}

}  // namespace

bool ReadOwnerPlaces(RecordNumber placeRecord, std::int16_t kind, std::int32_t longPlaceLimit,
                     bool reportOtherKinds) {
    if (kind != kPersonPlaces && kind != kFamilyPlaces) return false;
    return WalkOwnerPlaces(placeRecord, ReadPlaceRecord(placeRecord), kind, longPlaceLimit,
                           reportOtherKinds);
}

void TakeOwnerPlacesOrBlank(RecordNumber placeRecord, std::int16_t kind,
                            std::int32_t longPlaceLimit) {
    if (kind != kPersonPlaces && kind != kFamilyPlaces) return;
    const std::uint8_t type = MiscRecordKind(Store().CurrentMiscPrefix.RecordType);
    static_cast<void>(WalkOwnerPlaces(placeRecord, type, kind, longPlaceLimit, false));
}

bool ReadPersonPlaces(RecordNumber placeRecord, std::int32_t longPlaceLimit) {
    return ReadOwnerPlaces(placeRecord, kPersonPlaces, longPlaceLimit, false);
}

void ReadPersonPlacesOrBlank(RecordNumber placeRecord, std::int32_t longPlaceLimit) {
    // The walk reports its own failures; the caller has nothing more to do about one.
    static_cast<void>(ReadPersonPlaces(placeRecord, longPlaceLimit));
}

void ReadOwnerPlacesOrBlank(RecordNumber placeRecord, std::int16_t kind,
                            std::int32_t longPlaceLimit, bool reportOtherKinds) {
    static_cast<void>(ReadOwnerPlaces(placeRecord, kind, longPlaceLimit, reportOtherKinds));
}

void SavePlaces(RecordNumber& placeRecord, std::int16_t kind, RecordNumber ownerId) {
    if (kind != kPersonPlaces && kind != kFamilyPlaces) return;
    StoreState& store = Store();
    const PlaceTexts texts = TextsOfKind(kind);
    const std::string_view editedFirst = RTrimView(*texts.First);
    const std::string_view editedSecond = RTrimView(*texts.Second);
    if (editedFirst == RTrimView(*texts.SavedFirst) &&
        editedSecond == RTrimView(*texts.SavedSecond)) {
        *texts.First = *texts.SavedFirst;
        *texts.Second = *texts.SavedSecond;
        return;
    }
    EditedPlaces edited(texts, editedFirst, editedSecond);
    if (placeRecord != 0) {
        // Reading the old records may fill the texts: they go back to the saved ones first.
        edited.SetBackBeforeReads();
        if (!FreeOldPlaces(placeRecord)) return;
    }
    placeRecord = 0;
    std::string_view first = edited.First;
    std::string_view second = edited.Second;
    if (first.empty() && second.empty()) return edited.SetBack();

    const bool shortForm =
        (first.size() <= kShortPlaceWidth && second.size() <= kShortPlaceWidth) ||
        store.LongPlaceNames == 0;
    if (shortForm) {
        if (!Allocate(kPlacePairType)) return edited.SetBack();
        PlacePairRecord& pair = store.CurrentPlacePair;
        first = RTrimView(first.substr(0, kShortPlaceWidth));
        second = RTrimView(second.substr(0, kShortPlaceWidth));
        pair.OwnerKind = static_cast<std::uint8_t>(kind);
        pair.OwnerId = ownerId;
        FitInto(pair.FirstPlace, first, kShortPlaceWidth);
        FitInto(pair.SecondPlace, second, kShortPlaceWidth);
        WriteMiscRecord();
        if (!LastCallSucceeded()) return edited.SetBack();
        placeRecord = store.CurrentMiscPrefix.OwnNumber;
    } else {
        if (!second.empty()) {
            placeRecord =
                WriteLongPlace(kind, ownerId, static_cast<std::uint8_t>(kind + 1), second, 0);
            if (placeRecord == 0) return edited.SetBack();
        }
        if (!first.empty()) {
            const RecordNumber firstRecord =
                WriteLongPlace(kind, ownerId, static_cast<std::uint8_t>(kind), first, placeRecord);
            if (firstRecord == 0) return edited.SetBack();
            placeRecord = firstRecord;
        }
    }
    edited.Put(*texts.First, first);
    edited.Put(*texts.Second, second);
}

std::string HeldEventPlace(const EventRecord& event) {
    if (event.LongPlaceRecord == 0) return RTrim(event.Place);
    StoreState& store = Store();
    const MiscRecordPrefix prefix = store.CurrentMiscPrefix;
    const EventRecord held = store.CurrentEvent;
    const std::int16_t status = state().LastStatus;
    std::string place;
    if (ReadPlaceRecord(event.LongPlaceRecord) == kLongPlaceType)
        place = RTrim(store.CurrentLongPlace.PlaceText);
    if (place.empty()) place = RTrim(event.Place);
    store.CurrentMiscPrefix = prefix;
    store.CurrentEvent = held;
    state().LastStatus = status;
    return place;
}

}  // namespace jqv
