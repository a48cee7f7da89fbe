#pragma once
// What the parts of a register entry share: the label slots they place, the person texts they
// fill, and the address and record blocks of a full entry.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reports/FlowingText.h"
#include "reports/GroupSheetOptions.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

// Label slots of the entry.
namespace regrslot {
inline constexpr int kIdLabel = 2;
inline constexpr int kOtherParentLabel = 3;
inline constexpr int kName = 5;
inline constexpr int kFather = 6;
inline constexpr int kMother = 7;
inline constexpr int kBorn = 8;
inline constexpr int kBirthPlace = 9;
inline constexpr int kDied = 10;
inline constexpr int kDeathPlace = 11;
inline constexpr int kAge = 12;
inline constexpr int kSpouse = 13;
inline constexpr int kMarried = 14;
inline constexpr int kMarriagePlace = 15;
inline constexpr int kEnded = 16;
inline constexpr int kEndPlace = 17;
inline constexpr int kChildrenHeading = 21;
inline constexpr int kChildrenWord = 23;
inline constexpr int kChildSpouse = 25;
inline constexpr int kChildMarried = 30;
inline constexpr int kAddressesHeading = 31;
inline constexpr int kFromDate = 32;
inline constexpr int kToDate = 33;
inline constexpr int kTelephone = 34;
inline constexpr int kAddressLine = 35;
inline constexpr int kEventsHeading = 42;
inline constexpr int kEventDate = 44;
inline constexpr int kEventPlace = 45;
inline constexpr int kEventImportance = 46;
inline constexpr int kRecordFirstDate = 47;
inline constexpr int kRecordSecondDate = 48;
inline constexpr int kEducationHeading = 49;
inline constexpr int kEducationLevel = 50;
inline constexpr int kFirstMajor = 51;
inline constexpr int kSecondMajor = 52;
inline constexpr int kDegree = 53;
inline constexpr int kMedicalHeading = 54;
inline constexpr int kMedicalFirstDate = 55;
inline constexpr int kDiagnosis = 56;
inline constexpr int kMedicalStatus = 57;
inline constexpr int kMedicalSecondDate = 58;
inline constexpr int kMilitaryHeading = 59;
inline constexpr int kService = 60;
inline constexpr int kMilitaryStatus = 61;
inline constexpr int kOccupationHeading = 62;
inline constexpr int kTitle = 63;
inline constexpr int kRelationship = 64;
inline constexpr int kAfterRelationship = 65;
inline constexpr int kLevelWord = 66;
inline constexpr int kChildWord = 67;
}  // namespace regrslot

// Reference kinds of the entry's paragraphs.
namespace regrref {
inline constexpr std::int16_t kPerson = 2, kPartner = 3, kChild = 4, kFather = 5, kMother = 6,
                              kPartnerFather = 7, kPartnerMother = 8, kChildPartner = 9;
}  // namespace regrref

// The label slot's text and width.
const std::string& Label(int slot);
std::int64_t LabelWidth(int slot);

// The label slot's text placed as FlowingText::Put places it, from the flowing form the slots
// keep: directly after the text so far, one blank after it, or with a value one blank after
// the label (as FlowingText::PutLabelled). Inline, as nearly every item of an entry has one.
inline void PutLabel(FlowingText& w, int slot) {
    w.PutFlowing(SheetFlowingLabel(slot));
}
inline void PutLabelAfterBlank(FlowingText& w, int slot) {
    // The blank before the label stands for its own leading blanks, as for any item put so.
    w.PutFlowingAfterBlank(LTrimView(SheetFlowingLabel(slot)));
}
inline void PutLabelled(FlowingText& w, int slot, std::string_view value) {
    PutLabel(w, slot);
    w.PutAfterBlank(value);
}
// PutLabelled of a value already as flowing text places it after a blank.
inline void PutLabelledFlowing(FlowingText& w, int slot, std::string_view flowing) {
    PutLabel(w, slot);
    w.PutFlowingAfterBlank(flowing);
}

bool NotBlank(std::string_view text);
// Without trailing blanks, cut to width first.
std::string FieldText(std::string_view text, std::size_t width);
// The date with the month name, trimmed; empty for a date without parts.
std::string MonthNameDate(std::int16_t mmdd, std::int16_t year);

// Whether the report's ID switch is on (PRID; its value 2 counts as off).
inline bool PersonIdsOn() {
    const std::int16_t ids = state().ReportOptions.PersonIds;
    return ids != 0 && ids != 2;
}
// The "(" + slot 2 + id + ")" group of a person.
std::string IdGroup(RecordNumber id);

// The Ahnentafel number of the ancestor record the reader holds, in plain digits, as the
// lineage real holds it.
std::string AncestorNumberText();
// Re-reads the person's first ancestor record, whose Ahnentafel number heads the person's
// entry in the ancestor section; false when the person is no ancestor or it cannot be read.
bool RereadAncestorRecord(RecordNumber person);

// The damage the family file's reads have reported so far in the run: the records that could
// not be read and the damaged chains. A step of the report that leaves it as it was read only
// sound records, and reads the same records, reporting nothing, when it is taken again.
// Inline, as every part of an entry that is kept asks for it.
inline std::pair<std::int64_t, std::int64_t> ReportedReadDamage() {
    return {Store().ReadDamageReported, state().RunResult.DamagedChains};
}

// Walks are bounded by the datasets' record counts.
std::int32_t PersonChainLimit();

struct PersonRecord;
// The sibling after child c in parent's list of children: the link of the mother's side when
// parent is c's mother, else the father's.
RecordNumber NextChildOf(const PersonRecord& c, RecordNumber parent);
// The child's number in parent's list of children, as the parent's entry numbers it: every child
// of the chain, from 1; 0 when the chain cannot be read or does not hold the child. Leaves the
// last person read in CurrentPerson.
std::int32_t ChildListNumber(RecordNumber parent, RecordNumber child);
// ChildListNumber as the parent's entry numbered the child when its list printed the child
// (KeepListedChildNumber), else found in the chain. In a file whose walks notice no person on a
// loop of parent links, the walk of the entry's list read the same records, soundly.
std::int32_t ListedChildNumber(RecordNumber parent, RecordNumber child);
// Keeps the number the list of children of the entry's person gives the child.
void KeepListedChildNumber(RecordNumber parent, RecordNumber child, std::int32_t number);

// The addresses of the entry (heads in CurrentRegisterEntry().AddressList), sorted; then the
// medical, education, occupation and military records. False after Esc.
bool PrintRegisterAddresses();
bool PrintRegisterRecords();

}  // namespace jqv
