/*
 * Collects a person's families into a numbered list, shows one of them as field texts, and
 * creates, saves or deletes family records while keeping both spouses' chains in step.
 * CollectFamilies fills the list, ShowFamilyRecord picks a position and loads the record and its
 * places, then SpouseTexts and MarriageTexts turn them into fields, in that order, because the
 * duration needs the death date SpouseTexts works out. An edit runs through UpdateFamilyREC, which
 * takes the fields, writes the record, relinks the chains and collects the list again.
 * FamilyEditorState carries the numbers between these calls, while the records pass through the
 * shared store buffers, which later reads overwrite. An EditFamilyRec that differs from FamilyRec
 * marks an addition not yet saved.
 */
#include "entry/FamilyEditing.h"

#include <algorithm>

#include "core/CallStatus.h"
#include "core/DateFormats.h"
#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "entry/AttachedRecords.h"
#include "entry/FamilyFileReopen.h"
#include "platform/Text.h"
#include "store/AddressStore.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

namespace ff = familyfield;

constexpr int kMiscSlot = 3;
constexpr std::int16_t kFamilyPlaces = 3;
constexpr std::int16_t kFirstCapacity = 10;
constexpr std::int16_t kCapacityStep = 5;
constexpr std::int16_t kUnrecordedDeathYear = 9999;

// Loads the family into Store().CurrentFamily, replacing what the buffer held, so anything needed
// from the former record must be copied out first.
bool ReadFamily(RecordNumber id) {
    return ReadMiscOfKind(id, kFamilyType);
}

// The family's next-family link on the person's side: spouse 1's when the person is spouse 1,
// spouse 2's when spouse 2, else 0.
RecordNumber NextFamilyOf(const FamilyRecord& f, RecordNumber person) {
    // The result is 0 for a person who is neither spouse, which ends the walk in CollectFamilies.
    if (SameRecord(f.FirstSpouse, person)) return f.FirstSpouseNextFamily;
    if (SameRecord(f.SecondSpouse, person)) return f.SecondSpouseNextFamily;
    return 0;
}

// A death year that counts as recorded: 1 to 9998.
bool DeathRecorded(std::int16_t year) {
    return year > 0 && year < kUnrecordedDeathYear;
}

// The family chain holds FamilyCapacity + 1 entries from index 0, so that entry count + 1 exists.
void EnsureCapacity(FamilyEditorState& editor) {
    // With a capacity of 10 the list has indexes 0 to 10. At a count of 10 the capacity becomes 15
    // and the list 16 entries long, so index 11 can take the link after the last family.
    while (editor.FamilyCount >= editor.FamilyCapacity)
        editor.FamilyCapacity = static_cast<std::int16_t>(editor.FamilyCapacity + kCapacityStep);
    editor.FamilyChain.resize(static_cast<std::size_t>(editor.FamilyCapacity) + 1, 0);
}

// Frees the family's place records: a place pair, or a long place with its second place.
void FreePlaceRecords(RecordNumber placeRecord) {
    if (placeRecord == 0) return;
    if (!ReadMiscRecord(placeRecord)) return;
    // The record's kind decides what hangs on it: a long place may lead to a second one, a place
    // pair stands alone.
    const std::uint8_t kind = MiscRecordKind(Store().CurrentMiscPrefix.RecordType);
    if (kind == kLongPlaceType) {
        // The link is taken before the second place is read, and the second is freed just when it
        // really is a long place record.
        const RecordNumber second = Store().CurrentLongPlace.Next;
        if (second != 0 && ReadMiscOfKind(second, kLongPlaceType)) FreeMiscRecord(second);
    } else if (kind != kPlacePairType) {
        // A record of neither kind is reported and left in place, since freeing it could destroy
        // data that belongs to something else.
        ReportDamagedChain(kMiscSlot, DecodeRecordNumber(placeRecord));
        return;
    }
    FreeMiscRecord(placeRecord);
}

// Asks a question; true for the yes key.
bool ConfirmedBy(std::string_view code) {
    ShowMessage(code);
    return AnsweredYes();
}

// Reads the person again and writes it with its linked data marked changed.
void MarkLinkedDataChanged(std::int16_t id) {
    // A person who cannot be read is skipped without a write, so the buffer of another person is
    // not stored in its place.
    if (!ReadPersonRecord(id)) return;
    Store().PersonLinksChanged = -1;
    WritePersonRecord();
}

// Blanks the shown and the saved place texts alike, so a new family does not start with the places
// of the family shown before it.
void ClearPlaceTexts() {
    StoreState& store = Store();
    for (std::string* text : {&store.MarriagePlaceText, &store.EndPlaceText,
                              &store.SavedMarriagePlaceText, &store.SavedEndPlaceText})
        *text = std::string(kLongPlaceWidth, ' ');
}

}  // namespace

bool CollectFamilies(FamilyEditorState& editor, std::int16_t person, RecordNumber family,
                     std::int16_t level) {
    if (!ReopenFamilyFile()) return false;
    StoreState& store = Store();
    editor.ShownGL = level;
    editor.PersonRID = person;
    editor.SpouseRID = 0;
    editor.FamilyPos = 0;
    editor.FamilyCount = 0;
    editor.FamilyCapacity = kFirstCapacity;
    editor.FamilyChain.assign(static_cast<std::size_t>(kFirstCapacity) + 1, 0);
    if (!ReadPersonRecord(person)) return false;
    const PersonRecord& p = store.CurrentPerson;
    editor.PersonFirstChild = p.FirstChild;
    // A death year of 0 or 9999 is kept as 0, and the month-day then becomes 0 too, so later
    // comparisons need to test just the year.
    editor.PersonDeathYear = DeathRecorded(p.DeathYear) ? p.DeathYear : std::int16_t{0};
    editor.PersonDeathMMDD = editor.PersonDeathYear != 0 ? p.DeathMonthDay : std::int16_t{0};

    RecordNumber next = p.FirstFamily;
    // Bounds the walk, so a chain that leads back into itself ends with a damage report instead of
    // running on.
    const std::int32_t limit = std::min(MiscWalkLimit(), std::int32_t{32766});
    while (next != 0) {
        if (editor.FamilyCount >= limit) {
            ReportDamagedChain(kMiscSlot, DecodeRecordNumber(next));
            break;
        }
        ++editor.FamilyCount;
        // Notes the position while walking; a requested family of 0 matches nothing and leaves
        // FamilyPos at 0.
        if (family != 0 && SameRecord(next, family)) editor.FamilyPos = editor.FamilyCount;
        EnsureCapacity(editor);
        // The number is stored before the family is read, so a family that cannot be read still
        // counts as the last entry of the list.
        editor.FamilyChain[editor.FamilyCount] = next;
        if (!ReadFamily(next)) break;
        next = NextFamilyOf(store.CurrentFamily, person);
    }
    // A walk that ended early also returns true: the families gathered up to then stay usable.
    return true;
}

bool ShowFamilyRecord(FamilyEditorState& editor, std::int16_t pos) {
    if (editor.FamilyCount <= 0) return false;
    // A position outside the list is pulled to its nearest end: with 3 families, 7 becomes 3 and
    // -2 becomes 1.
    editor.FamilyPos =
        pos == 0 ? std::int16_t{1} : std::clamp(pos, std::int16_t{1}, editor.FamilyCount);
    editor.FamilyRec = editor.FamilyChain[editor.FamilyPos];
    if (!ReopenFamilyFile() || !ReadFamily(editor.FamilyRec)) return false;
    StoreState& store = Store();
    // A copy rather than a reference, because the buffer can be refilled while the spouse, links
    // and places are still being worked out.
    const FamilyRecord f = store.CurrentFamily;
    editor.Family = f;
    RecordNumber next = 0;
    if (SameRecord(f.FirstSpouse, editor.PersonRID)) {
        editor.SpouseRID = f.SecondSpouse;
        next = f.FirstSpouseNextFamily;
    } else {
        editor.SpouseRID = f.FirstSpouse;
        next = f.SecondSpouseNextFamily;
    }
    // Refreshes the following entry from the record just read. The list's spare entry makes this
    // index valid even at the last family.
    editor.FamilyChain[static_cast<std::size_t>(editor.FamilyPos) + 1] = next;

    ReadOwnerPlacesOrBlank(f.PlaceRecord, kFamilyPlaces, MiscWalkLimit(), true);
    store.SavedMarriagePlaceText = store.MarriagePlaceText;
    store.SavedEndPlaceText = store.EndPlaceText;
    // Keeps the spouse as shown; UpdateFamilyREC compares against it to notice a change and to
    // know whose chain the family must leave.
    editor.ShownSpouseRID = editor.SpouseRID;
    return true;
}

void SpouseTexts(FamilyEditorState& editor, FamilyFieldTexts& fields) {
    ReopenFamilyFile();
    editor.FirstDeathYear = 0;
    editor.FirstDeathMMDD = 0;
    editor.SpouseFirstChild = 0;
    // Cleared before the read, so a spouse that cannot be read does not leave the former spouse's
    // texts standing.
    for (int i : {ff::GivenNames, ff::Surname, ff::Age, ff::Born, ff::Died})
        fields[i].clear();
    fields[ff::SpouseId] = Decimal(DecodeRecordNumber(editor.SpouseRID));

    bool spouseRead = false;
    if (editor.SpouseRID > 0 && ReadPersonRecord(editor.SpouseRID)) {
        spouseRead = true;
        const PersonRecord& s = Store().CurrentPerson;
        editor.SpouseFirstChild = s.FirstChild;
        if (DeathRecorded(s.DeathYear)) {
            editor.FirstDeathYear = s.DeathYear;
            editor.FirstDeathMMDD = s.DeathMonthDay;
        }
    }
    // The marriage ends at the earlier recorded death, year first, then month-day.
    const bool personEarlier =
        editor.PersonDeathYear > 0 &&
        (editor.FirstDeathYear == 0 || editor.PersonDeathYear < editor.FirstDeathYear ||
         (editor.PersonDeathYear == editor.FirstDeathYear &&
          editor.PersonDeathMMDD < editor.FirstDeathMMDD));
    // FirstDeathYear holds the spouse's death at this point, or 0. If both died in 1950, the
    // person with month-day 105 and the spouse with 620, the years tie and 105 is less than 620,
    // so the person's date replaces the spouse's.
    if (personEarlier) {
        editor.FirstDeathYear = editor.PersonDeathYear;
        editor.FirstDeathMMDD = editor.PersonDeathMMDD;
    }
    // Comes after the death comparison, because the person's own death ends the marriage even when
    // there is no spouse to show.
    if (!spouseRead) return;

    const PersonRecord& s = Store().CurrentPerson;
    fields[ff::GivenNames] = RTrim(s.GivenNames);
    fields[ff::Surname] = RTrim(s.Surname);
    fields[ff::Age] =
        Trim(ComputeAgeText(s.BirthMonthDay, s.BirthYear, s.DeathMonthDay, s.DeathYear));
    // A blank qualifier mark trims to nothing, so the date then stands without a trailing blank.
    fields[ff::Born] = FormatDateNumeric(s.BirthMonthDay, s.BirthYear) +
                       RTrim(std::string(1, GetQualifierMark(kBirthDateMark)));
    fields[ff::Died] = FormatDateNumeric(s.DeathMonthDay, s.DeathYear) +
                       RTrim(std::string(1, GetQualifierMark(kDeathDateMark)));
}

std::string MarriageDuration(const FamilyRecord& family, std::int16_t deathYear,
                             std::int16_t deathMMDD) {
    // The recorded end wins over a death: with an end year of 1935 and a death in 1950 the
    // duration runs to 1935. An end date without a year counts as no end. If neither year is
    // known, both values stay 0.
    std::int16_t toYear = 0;
    std::int16_t toMMDD = 0;
    if (family.EndYear != 0) {
        toYear = family.EndYear;
        toMMDD = family.EndMonthDay;
    } else if (deathYear != 0) {
        toYear = deathYear;
        toMMDD = deathMMDD;
    }
    return ComputeAgeText(family.MarriageMonthDay, family.MarriageYear, toMMDD, toYear);
}

void MarriageTexts(const FamilyEditorState& editor, FamilyFieldTexts& fields) {
    ReopenFamilyFile();
    const StoreState& store = Store();
    const FamilyRecord& f = editor.Family;
    fields[ff::Status] = RTrim(Fit(f.Status, 12));
    fields[ff::MarriageDate] = FormatDateNumeric(f.MarriageMonthDay, f.MarriageYear);
    // The place texts come from the store, not from editor.Family, so they must still be those
    // that ShowFamilyRecord loaded or NewFamilyRec blanked.
    fields[ff::MarriagePlace] = RTrim(store.MarriagePlaceText);
    fields[ff::EndStatus] = RTrim(Fit(f.EndStatus, 12));
    fields[ff::EndDate] = FormatDateNumeric(f.EndMonthDay, f.EndYear);
    fields[ff::EndPlace] = RTrim(store.EndPlaceText);
    // Uses the earlier death found by SpouseTexts, which must therefore have run for this same
    // family.
    fields[ff::Duration] = Trim(MarriageDuration(f, editor.FirstDeathYear, editor.FirstDeathMMDD));
}

bool NewFamilyRec(FamilyEditorState& editor) {
    SharedState& s = state();
    StoreState& store = Store();
    s.LastStatus = 0;
    if (!ReopenFamilyFile()) return false;
    store.CurrentMiscPrefix.RecordType = kFamilyType;
    // Reading record 0 asks for a new record of the type set just before; its number then stands
    // in the prefix.
    if (!ReadMiscRecord(0)) return false;
    editor.EditFamilyRec = store.CurrentMiscPrefix.OwnNumber;
    store.CurrentFamily.OwnerKind = kOwnerPerson;
    store.CurrentFamily.FirstSpouse = editor.PersonRID;
    // The record is stored at once, though no chain leads to it yet. An addition that is given up
    // must go through CancelFamilyEdit, or the record stays allocated.
    WriteMiscRecord();
    if (!LastCallSucceeded()) return false;
    editor.Family = store.CurrentFamily;
    editor.SpouseRID = 0;
    editor.ShownSpouseRID = 0;
    ClearPlaceTexts();
    editor.AddingFamily = -1;
    return true;
}

bool ReadFamilyDATA(FamilyEditorState& editor, const FamilyFieldTexts& fields) {
    SharedState& s = state();
    StoreState& store = Store();
    s.LastStatus = 0;
    if (!ReopenFamilyFile()) return false;
    const std::int64_t id = Val(fields[ff::SpouseId]);
    // An id above the count (or below 0) sounds the alert; the save stops without a message.
    if (id < 0 || id > kMaxPersonCount) {
        SoundAlert(0);
        s.LastStatus = 0;
        return false;
    }
    CheckPersonIdInRange(static_cast<std::int32_t>(id));
    if (!LastCallSucceeded()) return false;
    editor.SpouseRID = static_cast<std::int16_t>(id);
    // A person cannot be their own spouse: one family would then need two places in the same
    // chain.
    if (editor.SpouseRID == editor.PersonRID) {
        ShowMessage("UPDTM003");
        s.LastStatus = 0;
        return false;
    }
    // Proves that the spouse's record can be read before any field is taken over; 0 means no
    // spouse and needs no read.
    if (editor.SpouseRID > 0 && !ReadPersonRecord(editor.SpouseRID)) return false;

    const std::int16_t format = ConfiguredDateFormatCode();
    // The fields go into the record the caller has just read, so what the form does not show, such
    // as links, notes and addresses, keeps its stored value.
    FamilyRecord& f = store.CurrentFamily;
    f.Status = Fit(fields[ff::Status], 12);
    f.MarriageMonthDay = ParseDateMonthDay(fields[ff::MarriageDate], format);
    f.MarriageYear = ParseDateYear(fields[ff::MarriageDate], format);
    store.MarriagePlaceText = Fit(RTrim(fields[ff::MarriagePlace]), kLongPlaceWidth);
    f.EndStatus = Fit(fields[ff::EndStatus], 12);
    f.EndMonthDay = ParseDateMonthDay(fields[ff::EndDate], format);
    f.EndYear = ParseDateYear(fields[ff::EndDate], format);
    store.EndPlaceText = Fit(RTrim(fields[ff::EndPlace]), kLongPlaceWidth);
    s.LastStatus = -1;
    return true;
}

FamilySave UpdateFamilyREC(FamilyEditorState& editor, const FamilyFieldTexts& fields) {
    StoreState& store = Store();
    // The record as stored now: other windows use the family buffer meanwhile.
    if (!ReopenFamilyFile() || !ReadFamily(editor.EditFamilyRec)) return FamilySave::Failed;
    // Taken now because ReadFamilyDATA overwrites the marriage date in this same buffer.
    const std::int16_t storedYear = store.CurrentFamily.MarriageYear;
    const std::int16_t storedMMDD = store.CurrentFamily.MarriageMonthDay;
    if (!ReadFamilyDATA(editor, fields)) return FamilySave::Rejected;
    // WriteMiscRecord is given no number, so the prefix is set to the edited family again after
    // the reads in ReadFamilyDATA.
    store.CurrentMiscPrefix.RecordType = kFamilyType;
    store.CurrentMiscPrefix.OwnNumber = editor.EditFamilyRec;
    WriteMiscRecord();
    if (!LastCallSucceeded()) return FamilySave::Failed;
    const FamilyRecord& edited = store.CurrentFamily;
    const bool dated = edited.MarriageYear != 0 || edited.MarriageMonthDay != 0;
    const bool dateChanged =
        edited.MarriageYear != storedYear || edited.MarriageMonthDay != storedMMDD;

    // The place link goes through a local variable, and the family is read again after SavePlaces,
    // so the second write changes just this link in the record stored by the first one.
    RecordNumber place = edited.PlaceRecord;
    SavePlaces(place, kFamilyPlaces, editor.EditFamilyRec);
    if (!ReadFamily(editor.EditFamilyRec)) return FamilySave::Failed;
    store.CurrentFamily.PlaceRecord = place;
    WriteMiscRecord();
    if (!LastCallSucceeded()) return FamilySave::Failed;

    const bool isNew = !SameRecord(editor.EditFamilyRec, editor.FamilyRec);
    const bool spouseChanged = editor.SpouseRID != editor.ShownSpouseRID;
    // Relinks a new family, one with a changed spouse and any dated one. The date comparison adds
    // the case of a removed date: stored 1950 and now empty is undated but changed. An undated
    // family with nothing of this changed keeps its place in the chains.
    if (isNew || spouseChanged || dated || dateChanged) {
        // The removals come before the spouse fields change, because a person's next link is found
        // by matching those fields. A new family is in no chain yet.
        if (!isNew) {
            EditFamilyChain(ChainEdit::Remove, editor.PersonRID, editor.EditFamilyRec);
            if (editor.ShownSpouseRID != 0)
                EditFamilyChain(ChainEdit::Remove, editor.ShownSpouseRID, editor.EditFamilyRec);
        }
        if (spouseChanged) {
            // Read again so that the new spouse goes into the record as the chain removals left
            // it.
            if (!ReadFamily(editor.EditFamilyRec)) return FamilySave::Failed;
            FamilyRecord& f = store.CurrentFamily;
            // The new spouse starts without a next family: "ADD" keeps the link of a spouse
            // without families as it stands.
            if (SameRecord(f.FirstSpouse, editor.PersonRID)) {
                f.SecondSpouse = editor.SpouseRID;
                f.SecondSpouseNextFamily = 0;
            } else {
                f.FirstSpouse = editor.SpouseRID;
                f.FirstSpouseNextFamily = 0;
            }
            WriteMiscRecord();
            if (!LastCallSucceeded()) return FamilySave::Failed;
        }
        // A family without another spouse is linked into the person's chain alone.
        if (editor.SpouseRID != 0) {
            EditFamilyChain(ChainEdit::Add, editor.SpouseRID, editor.EditFamilyRec);
            if (!LastCallSucceeded()) return FamilySave::Failed;
        }
        EditFamilyChain(ChainEdit::Add, editor.PersonRID, editor.EditFamilyRec);
        if (!LastCallSucceeded()) return FamilySave::Failed;
        // From here on the family no longer counts as an unsaved addition; otherwise
        // CancelFamilyEdit would free a record that the chains now point to.
        editor.FamilyRec = editor.EditFamilyRec;
    }
    // Must run before the families are collected again, because CollectFamilies resets SpouseRID
    // to 0 and the new spouse would then not be marked.
    UpdateCHG(editor);
    if (!CollectFamilies(editor, editor.PersonRID, editor.EditFamilyRec, editor.ShownGL))
        return FamilySave::Failed;
    editor.AddingFamily = 0;
    return FamilySave::Saved;
}

void UpdateCHG(const FamilyEditorState& editor) {
    StoreState& store = Store();
    if (!ReopenFamilyFile()) return;
    // Nobody is marked unless the work before this call left the links-changed flag set.
    if (store.PersonLinksChanged != 0) {
        if (editor.PersonRID != 0) MarkLinkedDataChanged(editor.PersonRID);
        // The former spouse is marked here just when it is a different person. For person 12 and a
        // spouse changed from 30 to 45, the persons 12, 30 and 45 are written; with 30 unchanged,
        // 12 and 30 are written once each.
        if (editor.ShownSpouseRID != 0 && editor.ShownSpouseRID != editor.SpouseRID &&
            editor.ShownSpouseRID != editor.PersonRID)
            MarkLinkedDataChanged(editor.ShownSpouseRID);
        if (editor.SpouseRID != 0) MarkLinkedDataChanged(editor.SpouseRID);
    }
    store.PersonLinksChanged = 0;
}

void CancelFamilyEdit(FamilyEditorState& editor) {
    if (!ReopenFamilyFile()) return;
    // An edit of an existing family has equal numbers here, so its record is kept.
    if (editor.EditFamilyRec != 0 && !SameRecord(editor.EditFamilyRec, editor.FamilyRec)) {
        FreeMiscRecord(editor.EditFamilyRec);
        // Cleared so that a second cancel does not free the same record again.
        editor.EditFamilyRec = 0;
    }
}

bool DeleteFamilyREC(FamilyEditorState& editor) {
    SharedState& s = state();
    StoreState& store = Store();
    if (editor.FamilyRec == 0 || !ReopenFamilyFile() || !ReadFamily(editor.FamilyRec)) return false;
    // A copy, because the chain edit and the frees below reuse the buffer while the place, address
    // and notes links are still needed.
    const FamilyRecord family = store.CurrentFamily;
    if (!ConfirmedBy("UPDTM007")) return false;
    // Decides between two kinds of deletion: without another spouse the record and what hangs on
    // it are freed; otherwise the family stays with the other spouse and just this person is taken
    // out.
    const bool alone = editor.ShownSpouseRID == 0;
    // Every question is answered before anything goes.
    if (alone) {
        if (family.AddressHead != 0 && !ConfirmedBy("UPDTM008")) return false;
        if (family.NotesHead != 0 && !ConfirmedBy("UPDTM009")) return false;
    }
    // The family leaves the person's chain first: when that fails (the store has said why),
    // nothing is freed or changed, so no chain is left pointing at freed records.
    EditFamilyChain(ChainEdit::Remove, editor.PersonRID, editor.FamilyRec);
    if (!LastCallSucceeded()) return false;
    if (alone) {
        FreePlaceRecords(family.PlaceRecord);
        FreeAddressChain(family.AddressHead);
        FreeNoteLines(family.NotesHead);
        FreeMiscRecord(editor.FamilyRec);
    } else {
        // Read again after the chain edit, so that the write below does not bring back links from
        // before the removal.
        if (!ReadFamily(editor.FamilyRec)) return false;
        FamilyRecord& f = store.CurrentFamily;
        if (SameRecord(f.FirstSpouse, editor.PersonRID)) {
            f.FirstSpouse = 0;
            f.FirstSpouseNextFamily = 0;
        } else if (SameRecord(f.SecondSpouse, editor.PersonRID)) {
            f.SecondSpouse = 0;
            f.SecondSpouseNextFamily = 0;
        }
        WriteMiscRecord();
    }
    // Closes the gap in the list without a new walk. From A, B, C with B at position 2 deleted, C
    // moves to 2, entry 3 becomes 0 and C is shown next. Deleting C instead moves the position
    // back to 2, which is B. After the last family, position and FamilyRec are both 0.
    if (s.LastStatus != 0 && editor.FamilyPos >= 1 && editor.FamilyPos <= editor.FamilyCount) {
        auto& chain = editor.FamilyChain;
        std::copy(chain.begin() + editor.FamilyPos + 1, chain.begin() + editor.FamilyCount + 1,
                  chain.begin() + editor.FamilyPos);
        chain[editor.FamilyCount] = 0;
        --editor.FamilyCount;
        if (editor.FamilyPos > editor.FamilyCount) editor.FamilyPos = editor.FamilyCount;
        editor.FamilyRec = editor.FamilyPos > 0 ? chain[editor.FamilyPos] : RecordNumber{0};
    }
    UpdateCHG(editor);
    return true;
}

}  // namespace jqv
