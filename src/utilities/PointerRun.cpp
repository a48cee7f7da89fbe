/*
 * Gives the checks of a validation run shared ways to read, mark and write records. Reads fill the
 * store's buffers and writes send out what the buffers hold, so a caller loads a record, changes
 * it there and writes it before another read of that kind replaces it. The examined person also
 * has a copy in the run, which WritePerson keeps in step. Marks of misc records go through the
 * marker file, where a failure ends the run by exception.
 */
#include "utilities/PointerRun.h"

#include <algorithm>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/RecordFrame.h"
#include "store/StoreState.h"
#include "utilities/OwnerMarkerFile.h"

namespace jqv {

namespace {

// "1234F" + chr(11) + "789ABCDE": character i the old form of type i.
constexpr char kLegacyTypeChars[] =
    "1234F\x0b"
    "789ABCDE";

}  // namespace

char LegacyTypeChar(std::uint8_t code) {
    if (code < 1 || code > 14) return '\0';
    // Code 5 gives 'F', 6 gives chr(11) and 10 gives 'A'. The literal is split after \x0b because
    // a hex escape would also take in the digits that follow it.
    return kLegacyTypeChars[code - 1];
}

bool TakeLegacyForm(std::uint8_t& byte, std::uint8_t code) {
    const char old = LegacyTypeChar(code);
    // Without the test for '\0', a zero byte would match a code outside 1 to 14 and be overwritten
    // with it.
    if (old == '\0' || byte != static_cast<std::uint8_t>(old)) return false;
    byte = code;
    return true;
}

void SetNvar(int index, std::int64_t value) {
    if (index < 1 || index > 6) return;
    // The index is the slot itself, so slot 0 is not set here. A value beyond 32 bits is held at
    // the nearest limit instead of wrapping.
    state().MessageVars.NVAR[static_cast<std::size_t>(index)] =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void SetMvar(const PointerRun& run, std::uint8_t kind) {
    state().MessageVars.MVAR = kind < run.RecordTypeWords.size() ? run.RecordTypeWords[kind] : "";
}

PersonRecord LoadPerson(std::int32_t id) {
    ReadPersonOrKeep(static_cast<RecordNumber>(id));
    return Store().CurrentPerson;
}

MiscRecordPrefix LoadMisc(std::int32_t n) {
    // Only the prefix is returned; OwnerHeadField takes the body from the store's buffers after
    // this call.
    ReadMiscRecordOrKeep(EncodeRecordNumber(n));
    return Store().CurrentMiscPrefix;
}

AddressRecordPrefix LoadAddress(std::int32_t n) {
    ReadAddressRecordOrKeep(EncodeRecordNumber(n));
    return Store().CurrentAddressPrefix;
}

MiscItemHeader ReadMiscItemLayout(std::int32_t n, MiscRecordPrefix& prefix) {
    const std::string bytes =
        ReadBytes(kMiscChannel, RecordPosition(n, kMiscRecordSize), kMiscRecordSize);
    prefix = DecodeMiscPrefix(bytes);
    return DecodeMiscItemHeader(std::string_view(bytes).substr(kMiscPrefixSize));
}

// The record is taken by value, so WriteOwner can pass the store's own buffer. Repair is not
// tested here: callers must do so.
void WritePerson(PointerRun& run, std::int32_t id, PersonRecord record) {
    StoreState& store = Store();
    record.OwnId = static_cast<RecordNumber>(id);
    store.CurrentPerson = std::move(record);
    WritePersonRecord();
    if (id == run.ExaminedId) run.Examined = store.CurrentPerson;
}

void WriteMiscWhenRepairing(const PointerRun& run) {
    if (run.Repair) WriteMiscRecord();
}

void WriteAddressWhenRepairing(const PointerRun& run) {
    if (run.Repair) WriteAddressRecord();
}

void WriteFreeMisc(std::int32_t n, std::int32_t next) {
    StoreState& store = Store();
    MiscRecordPrefix prefix;
    MiscItemHeader item = ReadMiscItemLayout(n, prefix);
    // The free link goes in the item header's Next, whatever type the record had. The prefix just
    // read is dropped and built anew.
    item.Next = EncodeRecordNumber(next);
    store.CurrentMiscPrefix = MiscRecordPrefix{kFreeRecordType, EncodeRecordNumber(n)};
    store.CurrentMiscItem = item;
    WriteMiscRecord();
}

void WriteFreeAddress(std::int32_t n, std::int32_t next) {
    StoreState& store = Store();
    LoadAddress(n);
    store.CurrentAddressPrefix.RecordType = kFreeRecordType;
    store.CurrentAddressPrefix.OwnNumber = EncodeRecordNumber(n);
    store.CurrentAddressPrefix.Next = EncodeRecordNumber(next);
    WriteAddressRecord();
}

RecordNumber& ItemHead(PersonRecord& p, std::uint8_t type) {
    switch (type) {
        case kEventType:
            return p.EventsHead;
        case kEducationType:
            return p.EducationHead;
        case kOccupationType:
            return p.OccupationHead;
        case kMilitaryType:
            return p.MilitaryHead;
        default:
            return p.MedicalHead;
    }
}

// The result refers into the store's buffers, so set the head and call WriteOwner before anything
// else is read there. Addresses have only notes and events only comments, whatever type is asked
// for.
RecordNumber& OwnerHeadField(PointerRun& run, ChainOwner owner, std::uint8_t type) {
    StoreState& store = Store();
    const bool addresses = type == kAddressRecordType;
    switch (owner.Kind) {
        case kOwnerPerson: {
            // The examined person comes from the run's copy, since a fresh read would lose
            // corrections not yet written.
            PersonRecord p =
                owner.Number == run.ExaminedId ? run.Examined : LoadPerson(owner.Number);
            store.CurrentPerson = std::move(p);
            PersonRecord& person = store.CurrentPerson;
            if (type == kNoteLineType) return person.NotesHead;
            return addresses ? person.AddressHead : ItemHead(person, type);
        }
        case kOwnerAddress:
            LoadAddress(owner.Number);
            return store.CurrentAddressPrefix.NotesHead;
        case kOwnerFamily:
            LoadMisc(owner.Number);
            return addresses ? store.CurrentFamily.AddressHead : store.CurrentFamily.NotesHead;
        case kOwnerEvent:
            LoadMisc(owner.Number);
            return store.CurrentEvent.CommentsHead;
        default:
            LoadMisc(owner.Number);
            return addresses ? store.CurrentMiscItem.AddressHead : store.CurrentMiscItem.NotesHead;
    }
}

// Relies on OwnerHeadField having just loaded this owner: except for a person, the number is not
// used and the buffers are written as they stand.
void WriteOwner(PointerRun& run, ChainOwner owner) {
    if (!run.Repair) return;
    if (owner.Kind == kOwnerPerson) {
        WritePerson(run, owner.Number, Store().CurrentPerson);
    } else if (owner.Kind == kOwnerAddress) {
        WriteAddressRecord();
    } else {
        WriteMiscRecord();
    }
}

std::int16_t MiscMark(std::int32_t n) {
    std::int16_t mark = 0;
    AccessOwnerMarkerFile(OwnerMarkerAccess::Get, n, mark);
    // A status of -1 means success; anything else unwinds to ValidatePointers.
    if (state().LastStatus != -1) throw MarkerFileFailed{};
    return mark;
}

void SetMiscMark(std::int32_t n, std::int16_t mark) {
    AccessOwnerMarkerFile(OwnerMarkerAccess::Put, n, mark);
    if (state().LastStatus != -1) throw MarkerFileFailed{};
}

void MarkDisputed(std::vector<bool>& records, std::int32_t n) {
    if (n >= 0 && static_cast<std::size_t>(n) < records.size())
        records[static_cast<std::size_t>(n)] = true;
}

bool Disputed(const std::vector<bool>& records, std::int32_t n) {
    return n >= 0 && static_cast<std::size_t>(n) < records.size() &&
           records[static_cast<std::size_t>(n)];
}

void BeginWalk(PointerRun& run) {
    // A new number makes all earlier stamps stale without clearing the arrays. It must rise before
    // the first walk, because the arrays start at 0 and would otherwise show every record as met.
    ++run.WalkNumber;
}

bool SeenInWalk(std::vector<std::int32_t>& walk, const PointerRun& run, std::int32_t n) {
    // A number outside the array counts as not met, so this test alone does not stop a chain with
    // a bad link. For links 5, 8, 5, the third call returns true.
    if (n < 0 || static_cast<std::size_t>(n) >= walk.size()) return false;
    std::int32_t& last = walk[static_cast<std::size_t>(n)];
    if (last == run.WalkNumber) return true;
    last = run.WalkNumber;
    return false;
}

}  // namespace jqv
