/*
 * Carries a person between the family file, the shared store buffers and the editor's fields.
 * ShowPersonRecord or NewNameRec loads CurrentPerson, PersonCopy and the place texts, and
 * PersonFieldsOf turns them into texts. UpdtNameREC reads the person afresh, lays the typed fields
 * over it through ReadNameDATA, moves the person between the parents' child chains and writes it.
 * CancelPersonEdit takes back an addition that was not saved. CurrentPerson is overwritten by each
 * person read, so edits that must survive one are parked in PersonCopy.
 */
#include "entry/PersonEditing.h"

#include <algorithm>
#include <cmath>

#include "core/CallStatus.h"
#include "core/DateFormats.h"
#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "platform/Text.h"
#include "store/LinkChains.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

namespace pf = personfield;

// A person's places are at most a long birth place and a long death place.
constexpr std::int32_t kPersonLongPlaces = 2;
constexpr std::int16_t kPersonPlaceKind = 1;
// The change marks that UpdtNameREC takes from the stored person, not from the edited copy.
constexpr std::uint8_t kChangeBits = kLinkedDataChanged | kOwnDataChanged;

// The date fields follow the configured date format (0 to 2), with the date tables filled.
std::int16_t UseEditorDateFormat() {
    const std::int16_t format = ConfiguredDateFormatCode();
    InitDateFormats(state().DateFormats.CalendarType, format);
    return format;
}

// A blank mark becomes an empty text, so the field shows nothing.
std::string MarkText(std::string_view fieldCode) {
    return RTrim(std::string(1, GetQualifierMark(fieldCode)));
}

std::string BlankPlace() {
    return std::string(kLongPlaceWidth, ' ');
}

// The first character of a text, a blank for an empty one.
char FirstCharacter(const std::string& text) {
    return text.empty() ? ' ' : text[0];
}

// A typed parent id is taken when it names a person other than the person itself.
void TakeTypedParent(RecordNumber& parent, std::int64_t typed, RecordNumber ownId) {
    // A typed 0 is accepted and means no parent. A refused id leaves the parent as it was, and
    // UpdtNameREC recognises the refusal by that difference.
    if (typed >= 0 && typed <= NamePersonCount() && typed != DecodeRecordNumber(ownId))
        parent = static_cast<RecordNumber>(typed);
}

}  // namespace

std::int32_t NamePersonCount() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

bool ShowPersonRecord(PersonEditorState& editor, std::int32_t xRID, std::int16_t xGL) {
    StoreState& store = Store();
    UseEditorDateFormat();
    // An id of 0 or less only sounds the alert; the editor keeps the person it had.
    if (xRID <= 0) {
        SoundAlert(0);
        return false;
    }
    if (!ReopenFamilyFile()) return false;
    // Beyond the largest record number the store names the largest in its message.
    if (!ReadPersonRecord(EncodeRecordNumber(std::min(xRID, kLargestRecordNumber)))) return false;
    // The editor state changes only after a successful read, so a failed one leaves the ids of the
    // person shown before.
    editor.CurrentRID = static_cast<std::int16_t>(xRID);
    editor.CurrentGL = xGL;
    editor.FatherRID = store.CurrentPerson.Father;
    editor.MotherRID = store.CurrentPerson.Mother;
    // ReadNameDATA starts from this copy, so it has to hold the same person as the screen.
    store.PersonCopy = store.CurrentPerson;

    ReadPersonPlacesOrBlank(store.CurrentPerson.PlaceRecord, kPersonLongPlaces);
    store.SavedBirthPlaceText = store.BirthPlaceText;
    store.SavedDeathPlaceText = store.DeathPlaceText;
    // The place reads leave CurrentPerson alone, but the copy is what the editor shows.
    store.CurrentPerson = store.PersonCopy;
    return true;
}

PersonFieldTexts PersonFieldsOf(PersonEditorState& editor) {
    const StoreState& store = Store();
    const PersonRecord& p = store.CurrentPerson;
    // The parent ids are refreshed from the record here too, because the two parent fields below
    // are made from the editor's state.
    editor.FatherRID = p.Father;
    editor.MotherRID = p.Mother;
    PersonFieldTexts f;
    f[pf::Id] = Decimal(editor.CurrentRID);
    f[pf::Level] = Decimal(editor.CurrentGL);
    f[pf::Surname] = RTrim(p.Surname);
    f[pf::OwnSurname] = MarkText(kOwnSurnameMark);
    f[pf::GivenNames] = RTrim(p.GivenNames);
    f[pf::BirthDate] = FormatDateNumeric(p.BirthMonthDay, p.BirthYear);
    f[pf::BirthMark] = MarkText(kBirthDateMark);
    f[pf::BirthTime] = FormatHHMM(p.BirthTime);
    f[pf::Age] = Trim(ComputeAgeText(p.BirthMonthDay, p.BirthYear, p.DeathMonthDay, p.DeathYear));
    f[pf::BirthPlace] = RTrim(store.BirthPlaceText);
    f[pf::DeathDate] = FormatDateNumeric(p.DeathMonthDay, p.DeathYear);
    f[pf::DeathMark] = MarkText(kDeathDateMark);
    f[pf::DeathTime] = FormatHHMM(p.DeathTime);
    f[pf::DeathPlace] = RTrim(store.DeathPlaceText);
    f[pf::Father] = Decimal(DecodeRecordNumber(editor.FatherRID));
    f[pf::FatherMark] = MarkText(kFatherLinkMark);
    f[pf::Mother] = Decimal(DecodeRecordNumber(editor.MotherRID));
    f[pf::MotherMark] = MarkText(kMotherLinkMark);
    f[pf::Sex] = RTrim(std::string(1, p.Sex));
    return f;
}

void ReadNameDATA(PersonEditorState& editor, const PersonFieldTexts& fields) {
    SharedState& s = state();
    StoreState& store = Store();
    s.LastStatus = 0;
    const std::int16_t format = UseEditorDateFormat();
    // Starting from the copy keeps the parts of the record that have no field on the form.
    store.CurrentPerson = store.PersonCopy;
    PersonRecord& p = store.CurrentPerson;

    p.Surname = Fit(fields[pf::Surname], kSurnameWidth);
    std::string ownSurname = fields[pf::OwnSurname];
    // The configured key in entry 1 of the table counts as a yes and is turned into the letter the
    // mark expects. The size test covers a table too short to have that entry.
    if (s.SingleKeyTable.size() > 1 && ownSurname == s.SingleKeyTable[1]) {
        ownSurname = "Y";
    }
    p.StatusBits = ApplyQualifierMark(kOwnSurnameMark, ownSurname);
    p.GivenNames = Fit(fields[pf::GivenNames], kGivenNamesWidth);

    p.BirthMonthDay = ParseDateMonthDay(fields[pf::BirthDate], format);
    p.BirthYear = ParseDateYear(fields[pf::BirthDate], format);
    p.QualifierBits = ApplyQualifierMark(kBirthDateMark, fields[pf::BirthMark]);
    p.BirthTime = ParseHHMM(fields[pf::BirthTime]);
    store.BirthPlaceText = Fit(fields[pf::BirthPlace], kLongPlaceWidth);

    p.DeathMonthDay = ParseDateMonthDay(fields[pf::DeathDate], format);
    p.DeathYear = ParseDateYear(fields[pf::DeathDate], format);
    p.QualifierBits = ApplyQualifierMark(kDeathDateMark, fields[pf::DeathMark]);
    p.DeathTime = ParseHHMM(fields[pf::DeathTime]);
    store.DeathPlaceText = Fit(fields[pf::DeathPlace], kLongPlaceWidth);

    p.Sex = FirstCharacter(fields[pf::Sex]);

    // Taken before the typed ids are applied, so these remain the parents from before the edit.
    editor.FatherRID = p.Father;
    editor.MotherRID = p.Mother;
    // The typed numbers are kept apart, in 64 bits, because the record receives only acceptable
    // ones. The caller needs both to tell whether something was refused.
    editor.TypedFatherRID = Val(fields[pf::Father]);
    p.QualifierBits = ApplyQualifierMark(kFatherLinkMark, fields[pf::FatherMark]);
    editor.TypedMotherRID = Val(fields[pf::Mother]);
    p.QualifierBits = ApplyQualifierMark(kMotherLinkMark, fields[pf::MotherMark]);
    TakeTypedParent(p.Father, editor.TypedFatherRID, p.OwnId);
    TakeTypedParent(p.Mother, editor.TypedMotherRID, p.OwnId);
}

PersonSave UpdtNameREC(PersonEditorState& editor, const PersonFieldTexts& fields) {
    SharedState& s = state();
    StoreState& store = Store();
    if (!ReopenFamilyFile()) return PersonSave::Failed;
    // The stored person is the base for the edit, so that changes made to the record since it was
    // shown are not overwritten by an old copy.
    if (!ReadPersonRecord(editor.CurrentRID)) return PersonSave::Failed;
    store.PersonCopy = store.CurrentPerson;
    ReadNameDATA(editor, fields);

    // A parent id above the count, the person's own id, or one person as both parents.
    const PersonRecord& edited = store.CurrentPerson;
    const std::int64_t typedFather = editor.TypedFatherRID;
    const std::int64_t typedMother = editor.TypedMotherRID;
    // With stored father 5 and the person's own id 12 typed, the record keeps 5, and 12 against 5
    // gives the rejection. Two parents of 0 pass, because equality counts only above 0.
    if (typedFather != DecodeRecordNumber(edited.Father) ||
        typedMother != DecodeRecordNumber(edited.Mother) ||
        (typedFather > 0 && typedFather == typedMother)) {
        ShowMessage("UPDTM003");
        s.LastStatus = 0;
        return PersonSave::ParentRejected;
    }

    // The edited record is parked here because the next read puts the stored one back into
    // CurrentPerson, to be compared with it.
    store.PersonCopy = store.CurrentPerson;
    const auto newFather = static_cast<RecordNumber>(typedFather);
    const auto newMother = static_cast<RecordNumber>(typedMother);
    if (!ReadPersonRecord(editor.CurrentRID)) return PersonSave::Failed;
    editor.FatherRID = store.CurrentPerson.Father;
    editor.MotherRID = store.CurrentPerson.Mother;
    // A changed birth date takes the person out of both parents' chains and puts it in again, even
    // when the parents stay the same. A changed death date has no such effect.
    const bool datesChanged = store.PersonCopy.BirthYear != store.CurrentPerson.BirthYear ||
                              store.PersonCopy.BirthMonthDay != store.CurrentPerson.BirthMonthDay;
    const bool fatherMoves = datesChanged || editor.FatherRID != newFather;
    const bool motherMoves = datesChanged || editor.MotherRID != newMother;

    // Each relink stops the save when it fails: a broken chain has said so already.
    const struct {
        bool wanted;
        ChainEdit operation;
        RecordNumber parent;
    } relinks[] = {
        {fatherMoves && editor.FatherRID > 0, ChainEdit::Remove, editor.FatherRID},
        {motherMoves && editor.MotherRID > 0, ChainEdit::Remove, editor.MotherRID},
        {fatherMoves && newFather > 0, ChainEdit::Add, newFather},
        {motherMoves && newMother > 0, ChainEdit::Add, newMother},
    };
    // Removals run before additions. Changing father 5 to 8 with the same mother and birth date
    // gives Remove 5, then Add 8; a changed birth date alone gives Remove and Add for the same
    // parent. A parent of 0 has no chain and is passed over.
    for (const auto& relink : relinks) {
        if (!relink.wanted) continue;
        EditChildChain(relink.operation, relink.parent);
        if (!LastCallSucceeded()) return PersonSave::Failed;
    }

    // The removals wrote the person already: its change marks are kept as they stand now.
    if (!ReadPersonRecord(editor.CurrentRID)) return PersonSave::Failed;
    // Only the two change bits come from the stored record; the rest, with the own surname mark,
    // come from the edited copy.
    store.PersonCopy.StatusBits =
        static_cast<std::uint8_t>((store.PersonCopy.StatusBits & ~kChangeBits) |
                                  (store.CurrentPerson.StatusBits & kChangeBits));

    // Done before the copy returns to CurrentPerson, so that a place record number set in the copy
    // reaches the write below.
    SavePlaces(store.PersonCopy.PlaceRecord, kPersonPlaceKind, store.PersonCopy.OwnId);
    store.CurrentPerson = store.PersonCopy;
    WritePersonRecord();
    if (!LastCallSucceeded()) return PersonSave::Failed;
    // What is stored now is what a later save compares with.
    store.SavedBirthPlaceText = store.BirthPlaceText;
    store.SavedDeathPlaceText = store.DeathPlaceText;
    editor.FatherRID = store.CurrentPerson.Father;
    editor.MotherRID = store.CurrentPerson.Mother;
    // Ends a pending addition: from here on a cancel no longer takes the person back.
    editor.AddPrevRID = 0;
    return PersonSave::Saved;
}

bool NewNameRec(PersonEditorState& editor) {
    StoreState& store = Store();
    if (!ReopenFamilyFile()) return false;
    // Kept from before the addition changes the header; CancelPersonEdit needs it to take the
    // person back.
    editor.HeaderBeforeAdd = store.NameHeader;
    AddPersonRecord();
    if (!LastCallSucceeded()) return false;
    // 0 means that no addition is pending, so an addition made with no person shown is marked -1.
    // Adding while person 7 is shown stores 7.
    editor.AddPrevRID = editor.CurrentRID == 0 ? std::int16_t{-1} : editor.CurrentRID;
    // The added person is the last one, so its number is the count after the addition.
    editor.CurrentRID = static_cast<std::int16_t>(NamePersonCount());
    editor.CurrentGL = 0;
    store.PersonCopy = store.CurrentPerson;
    store.BirthPlaceText = BlankPlace();
    store.DeathPlaceText = BlankPlace();
    // The saved texts match the blank current ones, so a new person starts with no difference in
    // its places.
    store.SavedBirthPlaceText = BlankPlace();
    store.SavedDeathPlaceText = BlankPlace();
    return true;
}

bool CancelPersonEdit(PersonEditorState& editor) {
    // Without the file the addition stays pending, since AddPrevRID is left alone. The result
    // tells whether there is a person to go back to.
    if (!ReopenFamilyFile()) return editor.CurrentRID != 0;
    if (editor.AddPrevRID != 0) {
        // The added person is dropped: the file is left as it was before the addition.
        TakeBackAddedPerson(editor.HeaderBeforeAdd);
        // -1 turns back into 0, no person, and the function then returns false; 7 returns to
        // person 7.
        editor.CurrentRID = editor.AddPrevRID < 0 ? std::int16_t{0} : editor.AddPrevRID;
        editor.AddPrevRID = 0;
    }
    return editor.CurrentRID != 0;
}

// 0 means there is no such person. With 20 persons, forward from 20 and back from 1 both give 0,
// while forward from 0 gives 1.
std::int16_t StepById(std::int16_t currentRID, std::int32_t personCount, bool forward) {
    if (!forward) return currentRID > 1 ? static_cast<std::int16_t>(currentRID - 1) : 0;
    return currentRID >= 0 && currentRID < personCount ? static_cast<std::int16_t>(currentRID + 1)
                                                       : 0;
}

ListStep StepInList(const std::vector<std::int16_t>& ids, int selected, bool forward) {
    const int last = static_cast<int>(ids.size()) - 1;
    int line = -1;
    if (selected < 0 || selected > last) {
        // With no valid selection a forward step enters the list at its first line, while a
        // backward step finds nothing.
        if (forward && last >= 0) line = 0;
    } else if (forward) {
        if (selected < last) line = selected + 1;
    } else if (selected > 0) {
        line = selected - 1;
    }
    if (line < 0) return {};
    return {line, ids[static_cast<std::size_t>(line)]};
}

std::int64_t LeadingNumber(std::string_view text) {
    const std::int64_t whole = Val(text);
    // The fraction after the digits, for the rounding.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // The sign is read from the text, because the whole part of "-0.6" is 0 and cannot carry it.
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    double fraction = 0;
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            fraction += (text[i] - '0') * scale;
    }
    // Without a fraction the whole number is returned directly, so large values do not lose digits
    // by passing through a double.
    if (fraction == 0) return whole;
    const double value = static_cast<double>(whole) + (negative ? -fraction : fraction);
    // Halves round away from zero: "12.5" gives 13 and "-2.5" gives -3.
    return std::llround(value);
}

}  // namespace jqv
