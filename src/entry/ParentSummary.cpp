/*
 * Builds the display texts of one parent from the person record and its places. The person is read
 * into the shared CurrentPerson first, and the place lookup then starts from the place record
 * found there.
 */
#include "entry/ParentSummary.h"

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "platform/Text.h"
#include "store/LinkChains.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

void GetPLACES() {
    const StoreState& store = Store();
    ReadPersonPlacesOrBlank(store.CurrentPerson.PlaceRecord,
                            DecodeRecordNumber(store.MiscHeader.HighestRecord));
}

ParentSummary ReadParentSummary(RecordNumber id) {
    ParentSummary summary;
    if (id == 0) {
        summary.HasFirstChild = true;
        return summary;
    }
    // A parent that cannot be read returns with HasFirstChild false, unlike the id 0 above.
    if (!ReopenFamilyFile() || !ReadPersonRecord(id)) return summary;
    const StoreState& store = Store();
    const PersonRecord parent = store.CurrentPerson;
    summary.Present = true;
    summary.HasFirstChild = parent.FirstChild != 0;
    summary.Id = Decimal(DecodeRecordNumber(id));
    summary.GivenNames = RTrim(parent.GivenNames);
    summary.Surname = RTrim(parent.Surname);
    summary.Age = Trim(ComputeAgeText(parent.BirthMonthDay, parent.BirthYear, parent.DeathMonthDay,
                                      parent.DeathYear));
    summary.Born = FormatDateNumeric(parent.BirthMonthDay, parent.BirthYear);
    summary.Died = FormatDateNumeric(parent.DeathMonthDay, parent.DeathYear);
    // Must follow the person read, and replaces the shared place texts of whoever was read before.
    GetPLACES();
    summary.BirthPlace = RTrim(store.BirthPlaceText);
    summary.DeathPlace = RTrim(store.DeathPlaceText);
    return summary;
}

}  // namespace jqv
