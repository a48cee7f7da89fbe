/*
 * Moves one record of a person's dated chain between the shared store buffers and the editor's
 * texts, and keeps the chain in step with it. OpenMiscChain fills the editor state, ReadShownItem
 * brings the shown record into the buffers, and MiscFieldsOf turns the buffers into texts.
 * SaveMiscItem and DeleteMiscItem work through the same buffers, so the record must be read there
 * before its texts or links are used. The layout table decides which fields belong to a kind, and
 * the chain access carries the kind into the chain walks.
 */
#include "entry/MiscEditing.h"

#include "core/CallStatus.h"
#include "core/DateFormats.h"
#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "entry/AttachedRecords.h"
#include "entry/FamilyFileReopen.h"
#include "platform/Text.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The reference is to the one shared buffer: the next misc record read replaces what it shows.
MiscItemHeader& Item() {
    return Store().CurrentMiscItem;
}

bool WriteItem() {
    WriteMiscRecord();
    return LastCallSucceeded();
}

const std::vector<MiscKindLayout>& Layouts() {
    static const std::vector<MiscKindLayout> layouts = {
        {kEducationType,
         "JQVWEDUC - Education Record",
         1,
         {{1, "ED Level:", 8},
          {2, "Degree:", 4},
          {3, "Major Subject 1:", 9},
          {4, "Major Subject 2:", 9}},
         3015,
         1920,
         2535},
        {kOccupationType, "JQVWOCCU - Occupation Record", 2, {{5, "Title:", 30}}, 2250, 1200, 1770},
        {kMilitaryType,
         "JQVWMILI - Military Record",
         3,
         {{6, "Service:", 22}, {7, "Status:", 8}},
         2625,
         1560,
         2145},
        {kMedicalType,
         "JQVWMEDI - Medical Record",
         4,
         {{8, "Diagnosis:", 22}, {9, "Status:", 8}},
         2625,
         1560,
         2145},
    };
    return layouts;
}

// The stored text of field MRValue(index) in the buffers.
std::string* StoredField(int index) {
    StoreState& s = Store();
    switch (index) {
        case 1:
            return &s.CurrentEducation.Level;
        case 2:
            return &s.CurrentEducation.Degree;
        case 3:
            return &s.CurrentEducation.Major1;
        case 4:
            return &s.CurrentEducation.Major2;
        case 5:
            return &s.CurrentOccupation.Title;
        case 6:
            return &s.CurrentMilitary.Service;
        case 7:
            return &s.CurrentMilitary.Status;
        case 8:
            return &s.CurrentMedical.Diagnosis;
        case 9:
            return &s.CurrentMedical.Status;
        // No field in the layout table has an index outside 1 to 9, so the callers dereference the
        // result unchecked. A new field needs a case here and room in MiscFieldTexts::Values.
        default:
            return nullptr;
    }
}

std::int16_t EditorDateFormat() {
    UseConfiguredDateFormat();
    return ConfiguredDateFormatCode();
}

// The kind is a template argument so that the address of this function fits the Read entry, which
// passes only a record number.
template <std::uint8_t Kind>
bool ReadItemOfKind(RecordNumber id) {
    return ReadMiscOfKind(id, Kind);
}

// Each kind gets its own static table, so the returned reference stays valid. The tables differ
// only in Read; the other entries work on whichever item is in the buffer.
template <std::uint8_t Kind>
const DatedChainAccess& AccessOfKind() {
    static const DatedChainAccess access{
        .Read = &ReadItemOfKind<Kind>,
        .Year = [] { return Item().Date1Year; },
        .MonthDay = [] { return Item().Date1MonthDay; },
        .Next = []() -> RecordNumber& { return Item().Next; },
        .Write = [] { return WriteItem(); },
        .WalkLimit = [] { return MiscWalkLimit(); },
    };
    return access;
}

}  // namespace

const MiscKindLayout& MiscLayoutOf(std::uint8_t kind) {
    for (const MiscKindLayout& layout : Layouts()) {
        if (layout.Kind == kind) return layout;
    }
    return Layouts().front();
}

const DatedChainAccess& MiscChainAccess(std::uint8_t kind) {
    switch (kind) {
        case kOccupationType:
            return AccessOfKind<kOccupationType>();
        case kMilitaryType:
            return AccessOfKind<kMilitaryType>();
        case kMedicalType:
            return AccessOfKind<kMedicalType>();
        default:
            return AccessOfKind<kEducationType>();
    }
}

bool OpenMiscChain(MiscEditorState& editor, RecordNumber head, RecordNumber personId,
                   std::uint8_t kind) {
    // The state is cleared first, so a head of 0 leaves an empty chain but a usable kind and
    // person for a new record. Taking the kind from the layout turns an unlisted one into
    // education.
    editor = {};
    editor.Kind = MiscLayoutOf(kind).Kind;
    editor.PersonId = personId;
    if (head == 0) return false;
    CollectDatedChain(editor.Chain, head, MiscChainAccess(editor.Kind));
    return editor.Chain.Index > 0;
}

bool ReadShownItem(const MiscEditorState& editor) {
    // The order matters: with nothing shown the file is not touched, and the record is read only
    // once the file is open.
    return editor.Chain.Shown != 0 && ReopenFamilyFile() &&
           ReadMiscOfKind(editor.Chain.Shown, editor.Kind);
}

MiscFieldTexts MiscFieldsOf(std::uint8_t kind) {
    const MiscItemHeader& item = Item();
    // Called for its effect on the date settings, which the formatting below relies on; the
    // returned code is not needed here.
    EditorDateFormat();
    MiscFieldTexts f;
    f.Dates[0] = FormatDateNumeric(item.Date1MonthDay, item.Date1Year);
    f.Dates[1] = FormatDateNumeric(item.Date2MonthDay, item.Date2Year);
    // Only the kind's own fields are filled. For a military record these are Values[6] and
    // Values[7]; the others stay empty.
    for (const MiscFieldPlace& place : MiscLayoutOf(kind).Fields)
        f.Values[static_cast<std::size_t>(place.Index)] = RTrim(*StoredField(place.Index));
    return f;
}

MiscFieldTexts BlankMiscFields() {
    EditorDateFormat();
    MiscFieldTexts f;
    f.Dates[0] = FormatDateNumeric(0, 0);
    f.Dates[1] = f.Dates[0];
    return f;
}

void TakeMiscFields(std::uint8_t kind, const MiscFieldTexts& f) {
    MiscItemHeader& item = Item();
    // The dates are parsed with the format they were shown in, or day and month could change
    // places.
    const std::int16_t format = EditorDateFormat();
    item.Date1Year = ParseDateYear(f.Dates[0], format);
    item.Date1MonthDay = ParseDateMonthDay(f.Dates[0], format);
    item.Date2Year = ParseDateYear(f.Dates[1], format);
    item.Date2MonthDay = ParseDateMonthDay(f.Dates[1], format);
    for (const MiscFieldPlace& place : MiscLayoutOf(kind).Fields) {
        *StoredField(place.Index) = Fit(f.Values[static_cast<std::size_t>(place.Index)],
                                        static_cast<std::size_t>(place.Width));
    }
}

bool SaveMiscItem(MiscEditorState& editor, const MiscFieldTexts& fields) {
    StoreState& store = Store();
    if (!ReopenFamilyFile()) return false;
    RecordNumber id = 0;
    if (editor.NewRecord) {
        store.CurrentMiscPrefix.RecordType = editor.Kind;
        // Reading record 0 allocates a new record of the type set just before; its number comes
        // back in the prefix.
        if (!ReadMiscRecord(0)) return false;
        id = store.CurrentMiscPrefix.OwnNumber;
        Item().OwnerKind = kOwnerPerson;
        Item().OwnerId = editor.PersonId;
    } else {
        // The record as stored now: the address and notes editors may have stored heads in it.
        id = editor.Chain.Shown;
        if (!ReadShownItem(editor)) return false;
    }
    // The old date is kept before TakeMiscFields overwrites it in the same buffer; it decides
    // below whether the record has to move.
    const std::int16_t oldYear = Item().Date1Year;
    const std::int16_t oldMonthDay = Item().Date1MonthDay;
    TakeMiscFields(editor.Kind, fields);
    store.CurrentMiscPrefix = {editor.Kind, id};
    if (!WriteItem()) return false;

    const DatedChainAccess& access = MiscChainAccess(editor.Kind);
    const RecordNumber oldHead = editor.Chain.Head;
    const bool moved = Item().Date1Year != oldYear || Item().Date1MonthDay != oldMonthDay;
    const bool wasNew = editor.NewRecord;
    // Cleared as soon as the record is written, so that a later save does not allocate a second
    // one.
    editor.NewRecord = false;
    // A new record is in no chain yet and is only placed. One whose Date1 went from 1920 to 1930
    // is taken out and placed again; one with only its title changed keeps its links.
    if (!wasNew && moved && !TakeOutShown(editor.Chain, access)) return false;
    if (wasNew || moved) {
        if (!PlaceByDate(editor.Chain, id, access)) return false;
    }
    // The person is written only when another record became the first of the chain.
    if (editor.Chain.Head != oldHead)
        return StoreMiscHead(editor.PersonId, editor.Kind, editor.Chain.Head);
    return true;
}

bool DeleteMiscItem(MiscEditorState& editor) {
    if (!ReadShownItem(editor)) return false;
    ShowMessage("UPDTM007");
    if (!AnsweredYes()) return false;
    // Read again after the answer, so that the heads tested below come from the stored record
    // rather than from whatever the buffer holds by then.
    if (!ReadShownItem(editor)) return false;
    // A copy, because the header's buffer is shared and both heads are still needed while other
    // records are being freed.
    const MiscItemHeader item = Item();
    if (item.AddressHead != 0) {
        ShowMessage("UPDTM008");
        if (!AnsweredYes()) return false;
    }
    if (item.NotesHead != 0) {
        ShowMessage("UPDTM009");
        if (!AnsweredYes()) return false;
    }
    if (!FreeAddressChain(item.AddressHead)) return false;
    if (!FreeNoteLines(item.NotesHead)) return false;
    // Number and head are noted before the unlinking, which works on the chain that holds them.
    const RecordNumber id = editor.Chain.Shown;
    const RecordNumber oldHead = editor.Chain.Head;
    // Unlinked before it is freed, so that no link is left pointing at a free record.
    if (!TakeOutShown(editor.Chain, MiscChainAccess(editor.Kind))) return false;
    FreeMiscRecord(id);
    if (!LastCallSucceeded()) return false;
    if (editor.Chain.Head != oldHead)
        return StoreMiscHead(editor.PersonId, editor.Kind, editor.Chain.Head);
    return true;
}

}  // namespace jqv
