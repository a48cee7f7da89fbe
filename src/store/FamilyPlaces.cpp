#include "store/FamilyPlaces.h"

#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/AddressRecords.h"
#include "store/LinkChains.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// A family's places are a marriage place and an end place: two long places at most.
constexpr std::int32_t kFamilyLongPlaces = 2;

// Reads the places into MarriagePlaceText and EndPlaceText, keeping the current family record.
void ReadIntoPlaceTexts(RecordNumber placeRecord) {
    StoreState& store = Store();
    const FamilyRecord family = store.CurrentFamily;
    // The walk leaves both texts filled or blank, whether or not the place record can be read.
    if (placeRecord != 0) {
        ReadOwnerPlacesOrBlank(placeRecord, kOwnerFamily, kFamilyLongPlaces, false);
    } else {
        store.MarriagePlaceText.assign(kLongPlaceWidth, ' ');
        store.EndPlaceText.assign(kLongPlaceWidth, ' ');
    }
    store.CurrentFamily = family;
}

}  // namespace

FamilyPlaceTexts ReadFamilyPlaces(RecordNumber placeRecord) {
    ReadIntoPlaceTexts(placeRecord);
    const StoreState& store = Store();
    return {RTrim(store.MarriagePlaceText), RTrim(store.EndPlaceText)};
}

void ReadFamilyMarriagePlace(RecordNumber placeRecord, std::string& marriage) {
    ReadIntoPlaceTexts(placeRecord);
    marriage.assign(RTrimView(Store().MarriagePlaceText));
}

}  // namespace jqv
