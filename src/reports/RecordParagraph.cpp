#include "reports/RecordParagraph.h"

#include "platform/Text.h"
#include "reports/FlowingText.h"
#include "reports/GroupSheetOptions.h"
#include "store/MiscRecords.h"

namespace jqv {

namespace {

// Label slots of the record paragraphs.
constexpr int kRecordFirstDate = 47;
constexpr int kRecordSecondDate = 48;
constexpr int kEducationLevel = 50;
constexpr int kFirstMajor = 51;
constexpr int kSecondMajor = 52;
constexpr int kDegree = 53;
constexpr int kMedicalFirstDate = 55;
constexpr int kDiagnosis = 56;
constexpr int kMedicalStatus = 57;
constexpr int kMedicalSecondDate = 58;
constexpr int kService = 60;
constexpr int kMilitaryStatus = 61;
constexpr int kTitle = 63;
constexpr int kLevelWord = 66;

}  // namespace

void PutRecordParagraph(FlowingText& w, const RecordTexts& r, bool datesAlwaysLabelled) {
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
            w.PutLabelled(SheetLabel(kEducationLevel), r.Level);
            w.Put(SheetLabel(kLevelWord));
        }
        item(kDegree, r.Degree);
    } else if (r.Type == kOccupationType) {
        item(kTitle, r.Title);
    } else {
        item(kService, r.Service);
        item(kMilitaryStatus, r.MilitaryStatus);
    }
}

}  // namespace jqv
