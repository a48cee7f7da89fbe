/*
 * Moves one address between the store's shared record buffers and the editor's nine field texts,
 * and keeps the owner's chain of addresses in step when one is saved or deleted. The reads fill
 * the same buffers that the field functions use, so these work on whichever record was read last.
 * A save fills the buffers from a read, lays the fields over them, writes the record and only then
 * places it in the chain. A delete takes the address out of the chain before freeing it. Both
 * compare the chain's head before and after, and rewrite the owner only when it changed.
 */
#include "entry/AddressEditing.h"

#include "core/CallStatus.h"
#include "core/DateFormats.h"
#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "entry/AttachedRecords.h"
#include "entry/FamilyFileReopen.h"
#include "platform/Text.h"
#include "store/AddressRecords.h"
#include "store/AddressStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace af = addressfield;

namespace {

// Hands out a reference into the shared store, so its values change with the next address read;
// copy whatever must outlive that.
AddressRecordPrefix& Prefix() {
    return Store().CurrentAddressPrefix;
}

// The write itself returns nothing used here; its outcome is taken from the call status, so no
// other store call may come in between.
bool WriteAddress() {
    WriteAddressRecord();
    return LastCallSucceeded();
}

// Gives exactly width characters: a negative value counts as 0, a short number gets leading zeros
// and a long one keeps its last digits. With width 3, 7 gives "007" and 1234 gives "234".
std::string Digits(std::int16_t value, std::size_t width) {
    std::string text = Decimal(value < 0 ? 0 : value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text.substr(text.size() - width);
}

// Characters from..to (1-based) of text as a number, each non-digit read as 0.
std::int16_t NumberAt(std::string_view text, std::size_t from, std::size_t to) {
    // Positions past the end still count as a digit 0, so a phone text that stops after a "5" in
    // position 7 gives 500 for positions 7 to 9. The longest range read here has four digits, at
    // most 9999, which fits the 16-bit result.
    std::int32_t value = 0;
    for (std::size_t i = from; i <= to; ++i) {
        const char c = i <= text.size() ? text[i - 1] : '0';
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return static_cast<std::int16_t>(value);
}

// Called for its effect before FormatDateNumeric, which is given no format, and for its returned
// code by the calls that parse dates.
std::int16_t EditorDateFormat() {
    UseConfiguredDateFormat();
    return ConfiguredDateFormatCode();
}

}  // namespace

// 206, 555 and 123 give "(206) 555-0123". TakeAddressFields reads the numbers back by position, so
// the layout here and the positions there must change together.
std::string PhoneText(std::int16_t area, std::int16_t exchange, std::int16_t line) {
    return "(" + Digits(area, 3) + ") " + Digits(exchange, 3) + "-" + Digits(line, 4);
}

bool LongAddresses() {
    return Store().LongAddressFormat != 0;
}

// The widths stand in the order of the addressfield indexes. The short format has no country
// field, hence its final 0.
std::array<int, af::Count> AddressFieldWidths() {
    if (LongAddresses()) return {10, 10, 14, 30, 30, 20, 12, 12, 16};
    return {10, 10, 14, 30, 30, 15, 4, 5, 0};
}

// The functions capture nothing and look at the shared prefix, so Year, MonthDay and Next speak of
// the record last read. Next returns a reference, which lets a link be changed in the buffer and
// then stored by Write.
const DatedChainAccess& AddressChainAccess() {
    static const DatedChainAccess access{
        .Read = [](RecordNumber id) { return ReadAddressOf(id); },
        .Year = [] { return Prefix().FromYear; },
        .MonthDay = [] { return Prefix().FromMonthDay; },
        .Next = []() -> RecordNumber& { return Prefix().Next; },
        .Write = [] { return WriteAddress(); },
        .WalkLimit = [] { return AddressWalkLimit(); },
    };
    return access;
}

bool OpenAddressChain(AddressEditorState& editor, RecordNumber head, std::uint8_t ownerKind,
                      RecordNumber ownerId) {
    // The reset also drops the previous owner's chain and the NewAddress flag. The owner is filled
    // in before the test for an empty chain, so a first address can still be saved for it.
    editor = {};
    editor.OwnerKind = ownerKind;
    editor.OwnerId = ownerId;
    if (head == 0) return false;
    return BldADRCHN(editor, head) && editor.Chain.Index > 0;
}

bool BldADRCHN(AddressEditorState& editor, RecordNumber x) {
    return PlaceByDate(editor.Chain, x, AddressChainAccess());
}

// Expects an address in the buffers already. Country stays empty in the short format, whose phone
// is put together from three stored numbers.
AddressFieldTexts AddressFieldsOf() {
    const StoreState& store = Store();
    const AddressRecordPrefix& p = store.CurrentAddressPrefix;
    EditorDateFormat();
    AddressFieldTexts f;
    f[af::From] = FormatDateNumeric(p.FromMonthDay, p.FromYear);
    f[af::To] = FormatDateNumeric(p.ToMonthDay, p.ToYear);
    if (LongAddresses()) {
        const LongAddressBody& b = store.CurrentLongAddress;
        f[af::Phone] = RTrim(b.Telephone);
        f[af::Line1] = RTrim(b.AddressLine1);
        f[af::Line2] = RTrim(b.AddressLine2);
        f[af::City] = RTrim(b.City);
        f[af::State] = RTrim(b.State);
        f[af::Postal] = RTrim(b.PostalCode);
        f[af::Country] = RTrim(b.Country);
    } else {
        const ShortAddressBody& b = store.CurrentShortAddress;
        f[af::Phone] = PhoneText(b.PhoneAreaCode, b.PhoneExchange, b.PhoneLine);
        f[af::Line1] = RTrim(b.AddressLine1);
        f[af::Line2] = RTrim(b.AddressLine2);
        f[af::City] = RTrim(b.City);
        f[af::State] = RTrim(b.State);
        f[af::Postal] = RTrim(b.Zip);
    }
    return f;
}

AddressFieldTexts BlankAddressFields() {
    EditorDateFormat();
    AddressFieldTexts f;
    f[af::From] = FormatDateNumeric(0, 0);
    f[af::To] = f[af::From];
    f[af::Phone] = kBlankPhone;
    return f;
}

// Changes only what the editor shows. Links, notes head and owner stay as they are in the buffers,
// so the right record must have been read beforehand.
void TakeAddressFields(const AddressFieldTexts& f) {
    StoreState& store = Store();
    AddressRecordPrefix& p = store.CurrentAddressPrefix;
    const std::int16_t format = EditorDateFormat();
    p.FromYear = ParseDateYear(f[af::From], format);
    p.FromMonthDay = ParseDateMonthDay(f[af::From], format);
    p.ToYear = ParseDateYear(f[af::To], format);
    p.ToMonthDay = ParseDateMonthDay(f[af::To], format);
    if (LongAddresses()) {
        LongAddressBody& b = store.CurrentLongAddress;
        b.Telephone = Fit(f[af::Phone], b.Telephone.size());
        b.AddressLine1 = Fit(f[af::Line1], b.AddressLine1.size());
        b.AddressLine2 = Fit(f[af::Line2], b.AddressLine2.size());
        b.City = Fit(f[af::City], b.City.size());
        b.State = Fit(f[af::State], b.State.size());
        b.PostalCode = Fit(f[af::Postal], b.PostalCode.size());
        b.Country = Fit(f[af::Country], b.Country.size());
    } else {
        ShortAddressBody& b = store.CurrentShortAddress;
        b.PhoneAreaCode = NumberAt(f[af::Phone], 2, 4);
        b.PhoneExchange = NumberAt(f[af::Phone], 7, 9);
        b.PhoneLine = NumberAt(f[af::Phone], 11, 14);
        b.AddressLine1 = Fit(f[af::Line1], b.AddressLine1.size());
        b.AddressLine2 = Fit(f[af::Line2], b.AddressLine2.size());
        b.City = Fit(f[af::City], b.City.size());
        b.State = Fit(f[af::State], b.State.size());
        b.Zip = Fit(f[af::Postal], b.Zip.size());
    }
}

bool ReadShownAddress(const AddressEditorState& editor) {
    return editor.Chain.Shown != 0 && ReopenFamilyFile() && ReadAddressOf(editor.Chain.Shown);
}

bool SaveADRInfo(AddressEditorState& editor, const AddressFieldTexts& fields) {
    if (!ReopenFamilyFile()) return false;
    const RecordNumber oldHead = editor.Chain.Head;
    RecordNumber id = 0;
    if (editor.NewAddress) {
        // A new address starts from the read of record 0, and the OwnNumber found in the buffer
        // then becomes its id.
        if (!ReadAddressRecord(0)) return false;
        id = Prefix().OwnNumber;
        Prefix().OwnerKind = editor.OwnerKind;
        Prefix().OwnerId = editor.OwnerId;
    } else {
        id = editor.Chain.Shown;
        // Taken out under its old place first, since a changed From date may belong elsewhere in
        // the chain.
        if (id == 0 || !TakeOutShown(editor.Chain, AddressChainAccess())) return false;
        // The record as stored now: another window may have given it notes meanwhile.
        if (!ReadAddressOf(id)) return false;
    }
    // The fields go in after the last read, which would otherwise overwrite them.
    TakeAddressFields(fields);
    Prefix().RecordType = kAddressRecordType;
    Prefix().OwnNumber = id;
    if (!WriteAddress()) return false;
    editor.NewAddress = false;
    // Written before it is placed, because BldADRCHN is given only the record number. If 12 was
    // the head and the new address 30 is more recent, 30 becomes the head and is stored in the
    // owner; if 30 is older, the owner is left alone.
    if (!BldADRCHN(editor, id)) return false;
    if (editor.Chain.Head != oldHead)
        return StoreAddressHead(editor.OwnerKind, editor.OwnerId, editor.Chain.Head);
    return true;
}

bool DeleteADRRec(AddressEditorState& editor) {
    SharedState& s = state();
    // Read before the question, so that an unreadable address is never asked about, and again
    // after it, because the buffers are shared.
    if (!ReadShownAddress(editor)) return false;
    ShowMessage("UPDTM007");
    if (!AnsweredYes()) return false;
    if (!ReadShownAddress(editor)) return false;
    // Copied now, as taking the address out of the chain reuses the buffers.
    const RecordNumber notes = Prefix().NotesHead;
    if (notes != 0) {
        ShowMessage("UPDTM009");
        if (!AnsweredYes()) return false;
    }
    // Unlinked first, so that no link is left pointing at a free record.
    const RecordNumber id = editor.Chain.Shown;
    const RecordNumber oldHead = editor.Chain.Head;
    if (!TakeOutShown(editor.Chain, AddressChainAccess())) return false;
    // A note line that cannot be freed leaves the rest; the address still goes.
    FreeNoteLines(notes);
    FreeAddressRecord(id);
    if (editor.Chain.Head != oldHead)
        StoreAddressHead(editor.OwnerKind, editor.OwnerId, editor.Chain.Head);
    s.LastStatus = -1;
    return true;
}

}  // namespace jqv
