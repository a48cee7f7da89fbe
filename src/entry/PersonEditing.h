#pragma once
// The record side of the person editor: showing a person (the record, its places and the texts
// of the editor's fields), taking the edited fields back into the record, saving it with its
// parents' child chains and places, appending a new person and dropping it again, and the steps
// through the persons. Plain logic over the family file store; the window only moves texts
// between these and its fields.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/DatasetHeaders.h"
#include "store/RecordNumber.h"

namespace jqv {

// The fields NRValue(1) to NRValue(26) of the person editor by index; the other indexes are
// not used.
namespace personfield {
inline constexpr int Id = 1;
inline constexpr int Level = 2;
inline constexpr int Surname = 10;
inline constexpr int OwnSurname = 11;
inline constexpr int GivenNames = 12;
inline constexpr int BirthDate = 13;
inline constexpr int BirthMark = 14;
inline constexpr int BirthTime = 15;
inline constexpr int Age = 16;
inline constexpr int BirthPlace = 17;
inline constexpr int DeathDate = 18;
inline constexpr int DeathMark = 19;
inline constexpr int DeathTime = 20;
inline constexpr int DeathPlace = 21;
inline constexpr int Father = 22;
inline constexpr int FatherMark = 23;
inline constexpr int Mother = 24;
inline constexpr int MotherMark = 25;
inline constexpr int Sex = 26;
inline constexpr int Count = 27;
}  // namespace personfield

// The texts of the editor's fields, indexed as the fields.
using PersonFieldTexts = std::array<std::string, personfield::Count>;

// The editor's state that the record side works with.
struct PersonEditorState {
    std::int16_t CurrentRID = 0;  // the shown person, 0 while none is shown
    std::int16_t CurrentGL = 0;   // its relative generation level
    std::int16_t FatherRID = 0;   // its father and mother as stored
    std::int16_t MotherRID = 0;
    // While an added person is edited: the person shown before (-1 none); 0 without an addition.
    std::int16_t AddPrevRID = 0;
    // The name dataset's header before the addition, which Cancel puts back.
    NameDatasetHeader HeaderBeforeAdd;
    // The numbers typed into the father's and the mother's id fields.
    std::int64_t TypedFatherRID = 0;
    std::int64_t TypedMotherRID = 0;
};

// The person count of the name dataset.
std::int32_t NamePersonCount();

// Reads person xRID into CurrentPerson and PersonCopy with its places (the saved copies too),
// and makes it the shown person at level xGL. An id of 0 or less sounds the alert; an id the
// store cannot read (above the count: XXXXM050) leaves the shown person. False when nothing was
// shown.
bool ShowPersonRecord(PersonEditorState& editor, std::int32_t xRID, std::int16_t xGL);

// The texts of the fields for CurrentPerson, the place texts and the editor's state
// (ShowNameDATA); FatherRID and MotherRID are set again from the record first.
PersonFieldTexts PersonFieldsOf(PersonEditorState& editor);

// Takes the fields into CurrentPerson, starting from PersonCopy (ReadNameDATA). A typed parent
// id is taken only when it is not above the person count, not negative and not the person's own
// id; otherwise the stored parent stays.
void ReadNameDATA(PersonEditorState& editor, const PersonFieldTexts& fields);

// How a save ended.
enum class PersonSave {
    Saved,
    // A parent id was rejected (UPDTM003), nothing written; CurrentPerson holds the edited
    // values with the stored parent in place of the rejected one.
    ParentRejected,
    // The family file could not be read or written; the store has said why.
    Failed,
};
// Saves the shown person from the fields (UpdtNameREC).
PersonSave UpdtNameREC(PersonEditorState& editor, const PersonFieldTexts& fields);

// Appends a blank person and makes it the edited one (NewNameRec). False when no record could be
// appended.
bool NewNameRec(PersonEditorState& editor);

// "Cancel" of the edit state: an added person is dropped again (the header goes back to its
// count before the addition and the blank record is cut off the name dataset). True when a person
// is to be shown again (CurrentRID not 0).
bool CancelPersonEdit(PersonEditorState& editor);

// The person "<-" (forward false) or "->" (forward true) steps to without the picker's list: the
// previous id, or the next while the shown person is below the count; 0 for none.
std::int16_t StepById(std::int16_t currentRID, std::int32_t personCount, bool forward);

// A step through the lines of the person picker: the line to select and its person, or line -1
// for no step.
struct ListStep {
    int Line = -1;
    std::int16_t Person = 0;
};
// ids are the persons of the lines in their order; selected the selected line (-1 none),
// taken as the line of the shown person when found has put it there.
ListStep StepInList(const std::vector<std::int16_t>& ids, int selected, bool forward);

// The number a text begins with, rounded to an integer (0 when it does not begin with one).
std::int64_t LeadingNumber(std::string_view text);

}  // namespace jqv
