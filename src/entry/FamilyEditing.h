#pragma once
// The record side of the spouse and family editor: collecting a person's families in chain order,
// showing one family (its spouse, dates, places and duration), creating a family record, taking
// the edited fields into it, saving it with both spouses' family chains and its places, marking
// the persons whose linked data changed, dropping an unsaved addition and deleting a family with
// what hangs on it. Plain logic over the family file store; the window only moves texts between
// these and its fields.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/MiscRecords.h"
#include "store/RecordNumber.h"

namespace jqv {

// The fields FRValue(0) to FRValue(15) of the spouse editor by index.
namespace familyfield {
inline constexpr int Position = 0;  // k, counted from the earliest family
inline constexpr int Count = 1;     // n
inline constexpr int SpouseId = 2;
inline constexpr int GivenNames = 4;
inline constexpr int Surname = 5;
inline constexpr int Age = 6;
inline constexpr int Born = 7;
inline constexpr int Died = 8;
inline constexpr int Status = 9;
inline constexpr int MarriageDate = 10;
inline constexpr int MarriagePlace = 11;
inline constexpr int EndStatus = 12;
inline constexpr int EndDate = 13;
inline constexpr int EndPlace = 14;
inline constexpr int Duration = 15;
inline constexpr int Fields = 16;
}  // namespace familyfield

using FamilyFieldTexts = std::array<std::string, familyfield::Fields>;

// The editor's state that the record side works with.
struct FamilyEditorState {
    std::int16_t PersonRID = 0;       // the person whose families are shown
    std::int16_t SpouseRID = 0;       // the spouse in the shown family, 0 none
    std::int16_t ShownSpouseRID = 0;  // the spouse as the family was shown
    RecordNumber PersonFirstChild = 0;
    RecordNumber SpouseFirstChild = 0;
    // The person's families in chain order (newest first), from index 1; the entry after the
    // last holds the link that ended the walk. Its size is FamilyCapacity + 1.
    std::vector<RecordNumber> FamilyChain;
    std::int16_t FamilyCount = 0;
    std::int16_t FamilyCapacity = 0;  // 10 at first, grown by 5
    std::int16_t FamilyPos = 0;       // 1 is the newest
    RecordNumber FamilyRec = 0;       // the shown family
    RecordNumber EditFamilyRec = 0;   // the family being edited (0 after a dropped addition)
    std::int16_t PersonDeathYear = 0, PersonDeathMMDD = 0;
    std::int16_t FirstDeathYear = 0, FirstDeathMMDD = 0;
    std::int16_t ShownGL = 0;
    std::int16_t AddingFamily = 0;  // -1 from an addition to the next completed save
    // The family as shown or as created, kept apart from CurrentFamily, which other windows use.
    FamilyRecord Family;
};

// Collects the person's family chain (ViewMARRIAGES without the window): FamilyPos names the
// requested family, or 0 when it is not in the chain. The walk ends at a family that cannot be
// read, at a record that is no family (XXXXM057) and after as many steps as the misc dataset has
// records. False when the family file cannot be opened or the person cannot be read.
bool CollectFamilies(FamilyEditorState& editor, std::int16_t person, RecordNumber family,
                     std::int16_t level);

// Makes the family at position pos (0: the newest) the shown one and reads it with its places
// (the record side of FRDisplay). False when there is no family or it cannot be read.
bool ShowFamilyRecord(FamilyEditorState& editor, std::int16_t pos);

// The spouse's fields 2 and 4 to 8 (ShowSpouseDATA): reads the spouse for its first child and
// death date; a spouse that cannot be read shows only its id. The marriage then ends at the
// earlier recorded death of the two.
void SpouseTexts(FamilyEditorState& editor, FamilyFieldTexts& fields);
// The family's fields 9 to 15 from the shown family and the place texts (ShowMarriageDATA).
void MarriageTexts(const FamilyEditorState& editor, FamilyFieldTexts& fields);
// The marriage's duration in years: to the end date, else to the date that ended it by death,
// else to today.
std::string MarriageDuration(const FamilyRecord& family, std::int16_t deathYear,
                             std::int16_t deathMMDD);

// Creates a family record with the person as spouse 1 and makes it the edited family
// (NewFamilyRec); not yet in anybody's chain. False when no record could be made.
bool NewFamilyRec(FamilyEditorState& editor);

// Checks the spouse id of the fields and takes the fields into CurrentFamily (ReadFamilyDATA).
// True when the save may go on; an id above the count sounds the alert, the person's own id
// shows UPDTM003.
bool ReadFamilyDATA(FamilyEditorState& editor, const FamilyFieldTexts& fields);

enum class FamilySave {
    Saved,     // stored and relinked; the chain is collected again with the family at FamilyPos
    Rejected,  // the spouse id was refused; nothing written, the edit goes on
    Failed,    // the family file could not be read or written; the store has said why
};
// Saves the edited family from the fields (UpdateFamilyREC): the record read again, the fields,
// the places, both spouses' chains relinked, the changed persons marked, the chain collected
// again.
FamilySave UpdateFamilyREC(FamilyEditorState& editor, const FamilyFieldTexts& fields);

// Marks the person, the former and the new spouse as having changed linked data (UpdateCHG).
void UpdateCHG(const FamilyEditorState& editor);

// "Cancel" of the edit state: an added family record is freed again.
void CancelFamilyEdit(FamilyEditorState& editor);

// Deletes the shown family after UPDTM007 (and, for a family without another spouse, UPDTM008
// for its addresses and UPDTM009 for its notes), all answered before anything goes. False when
// the deletion was declined or failed.
bool DeleteFamilyREC(FamilyEditorState& editor);

}  // namespace jqv
