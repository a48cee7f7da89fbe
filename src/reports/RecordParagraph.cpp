/*
 * Adds one record's texts to the caller's FlowingText as labelled items, their order and choice
 * set by the record type; starting and writing out the paragraph stay with the caller.
 */
#include "reports/RecordParagraph.h"

#include "platform/Text.h"
#include "reports/FlowingText.h"
#include "reports/GroupSheetOptions.h"
#include "store/MiscRecords.h"

namespace jqv {

using namespace recordslot;

void PutRecordParagraph(FlowingText& w, const RecordTexts& r, bool datesAlwaysLabelled) {
    // Skips the label together with a blank value; the direct PutLabelled calls below are the ones
    // whose label may stand alone.
    const auto item = [&w](int slot, const std::string& value) {
        if (!IsBlank(value)) w.PutLabelled(SheetLabel(slot), value);
    };
    if (r.Type == kMedicalType) {
        item(kDiagnosis, r.Diagnosis);
        item(kMedicalFirstDate, r.FirstDate);
        item(kMedicalStatus, r.MedicalStatus);
        item(kMedicalSecondDate, r.SecondDate);
        return;
    }
    if (datesAlwaysLabelled) {
        w.PutLabelled(SheetLabel(kRecordFirstDate), r.FirstDate);
        w.PutLabelled(SheetLabel(kRecordSecondDate), r.SecondDate);
    } else {
        item(kRecordFirstDate, r.FirstDate);
        item(kRecordSecondDate, r.SecondDate);
    }
    if (r.Type == kEducationType) {
        w.PutLabelled(SheetLabel(kFirstMajor), r.FirstMajor);
        item(kSecondMajor, r.SecondMajor);
        if (!IsBlank(r.Level)) {
            // The level word follows the level without a value of its own, so it is put only when
            // a level was.
            w.PutLabelled(SheetLabel(kEducationLevel), r.Level);
            w.Put(SheetLabel(kLevelWord));
        }
        item(kDegree, r.Degree);
    } else if (r.Type == kOccupationType) {
        item(kTitle, r.Title);
    } else {
        // Reached by every type not tested above, not just the military one.
        item(kService, r.Service);
        item(kMilitaryStatus, r.MilitaryStatus);
    }
}

}  // namespace jqv
