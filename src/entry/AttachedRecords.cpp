/*
 * Reads address and misc records with a check of their kind, writes changed chain heads back into
 * the owners, and frees whole chains of notes and addresses. Records pass through the store's
 * shared buffers, so a head is set only after its owner was read and is stored by the write that
 * follows. The kind check comes before any change or free, so a stray link cannot alter a record
 * of another kind. The freeing walks save the next link before each free and stop at a step limit,
 * which ends a chain that loops.
 */
#include "entry/AttachedRecords.h"

#include "core/CallStatus.h"
#include "core/SharedState.h"
#include "store/AddressRecords.h"
#include "store/AddressStore.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// These numbers tell ReportDamagedChain which dataset the bad record belongs to.
constexpr int kAddressSlot = 2;
constexpr int kMiscSlot = 3;

// Relies on the four kinds from education to medical having consecutive numbers.
bool IsMiscItemKind(std::uint8_t kind) {
    return kind >= kEducationType && kind <= kMedicalType;
}

// The pointer leads into the given record, so a value set through it still has to be written. Null
// means the kind has no head in a person.
RecordNumber* PersonHeadOfKind(PersonRecord& person, std::uint8_t kind) {
    switch (kind) {
        case kEducationType:
            return &person.EducationHead;
        case kOccupationType:
            return &person.OccupationHead;
        case kMilitaryType:
            return &person.MilitaryHead;
        case kMedicalType:
            return &person.MedicalHead;
        default:
            return nullptr;
    }
}

// The member pointer lets one routine serve both the notes and the address head. The whole record
// is read first, so its other fields go back unchanged.
bool StorePersonHead(RecordNumber personId, RecordNumber PersonRecord::*head, RecordNumber value) {
    if (!ReadPersonRecord(personId)) return false;
    Store().CurrentPerson.*head = value;
    WritePersonRecord();
    return LastCallSucceeded();
}

// Reads a misc owner of kind, sets one of its heads and writes it.
template <typename Change>
bool StoreMiscOwnerHead(RecordNumber id, std::uint8_t kind, Change change) {
    // The kind check must pass before change runs, because change sets a field in the part of the
    // store that belongs to that kind.
    if (!ReadMiscOfKind(id, kind)) return false;
    change(Store());
    WriteMiscRecord();
    return LastCallSucceeded();
}

}  // namespace

// A chain without a loop cannot hold more records than the dataset's highest record number.
std::int32_t MiscWalkLimit() {
    return DecodeRecordNumber(Store().MiscHeader.HighestRecord);
}

std::int32_t AddressWalkLimit() {
    return DecodeRecordNumber(Store().AddressHeader.HighestRecord);
}

bool ReadMiscOfKind(RecordNumber id, std::uint8_t kind) {
    if (!ReadMiscRecord(id)) return false;
    std::uint8_t stored = MiscRecordKind(Store().CurrentMiscPrefix.RecordType);
    // Both event types compare as kEventType, so callers ask for that one.
    if (stored == kSecondEventType) stored = kEventType;
    if (stored == kind) return true;
    // Reached only when the read worked but the kind differs; a failed read returns earlier
    // without this report.
    ReportDamagedChain(kMiscSlot, DecodeRecordNumber(id));
    return false;
}

bool ReadAddressOf(RecordNumber id) {
    if (!ReadAddressRecord(id)) return false;
    if (Store().CurrentAddressPrefix.RecordType == kAddressRecordType) return true;
    ReportDamagedChain(kAddressSlot, DecodeRecordNumber(id));
    return false;
}

// An address owner is handled apart from the rest because it lives in its own dataset. Unknown
// owner kinds return false before anything is read.
bool StoreNotesHead(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head) {
    switch (ownerKind) {
        case kOwnerPerson:
            return StorePersonHead(ownerId, &PersonRecord::NotesHead, head);
        case kOwnerAddress:
            if (!ReadAddressOf(ownerId)) return false;
            Store().CurrentAddressPrefix.NotesHead = head;
            WriteAddressRecord();
            return LastCallSucceeded();
        case kOwnerFamily:
            return StoreMiscOwnerHead(ownerId, kFamilyType,
                                      [head](StoreState& s) { s.CurrentFamily.NotesHead = head; });
        case kOwnerEvent:
            return StoreMiscOwnerHead(
                ownerId, kEventType, [head](StoreState& s) { s.CurrentEvent.CommentsHead = head; });
        default:
            if (!IsMiscItemKind(ownerKind)) return false;
            return StoreMiscOwnerHead(
                ownerId, ownerKind, [head](StoreState& s) { s.CurrentMiscItem.NotesHead = head; });
    }
}

// Addresses and events own no addresses, so those owner kinds end in the default case and return
// false.
bool StoreAddressHead(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head) {
    switch (ownerKind) {
        case kOwnerPerson:
            return StorePersonHead(ownerId, &PersonRecord::AddressHead, head);
        case kOwnerFamily:
            return StoreMiscOwnerHead(ownerId, kFamilyType, [head](StoreState& s) {
                s.CurrentFamily.AddressHead = head;
            });
        default:
            if (!IsMiscItemKind(ownerKind)) return false;
            return StoreMiscOwnerHead(ownerId, ownerKind, [head](StoreState& s) {
                s.CurrentMiscItem.AddressHead = head;
            });
    }
}

bool StoreMiscHead(RecordNumber personId, std::uint8_t kind, RecordNumber head) {
    if (!ReadPersonRecord(personId)) return false;
    // The pointer leads into the current person, the record that WritePersonRecord stores.
    RecordNumber* field = PersonHeadOfKind(Store().CurrentPerson, kind);
    if (field == nullptr) return false;
    *field = head;
    WritePersonRecord();
    return LastCallSucceeded();
}

bool FreeNoteLines(RecordNumber head) {
    const std::int32_t limit = MiscWalkLimit();
    RecordNumber line = head;
    for (std::int32_t steps = 0; line != 0; ++steps) {
        // With a highest record of 5, five lines are freed, and a link that still leads on after
        // them is reported as damage. An empty chain returns true at once.
        if (steps >= limit) {
            ReportDamagedChain(kMiscSlot, DecodeRecordNumber(line));
            return false;
        }
        if (!ReadMiscOfKind(line, kNoteLineType)) return false;
        // Saved before the free, after which the line's contents can no longer be relied on.
        const RecordNumber next = Store().CurrentNoteLine.Next;
        FreeMiscRecord(line);
        if (!LastCallSucceeded()) return false;
        line = next;
    }
    return true;
}

bool FreeAddressChain(RecordNumber head) {
    const std::int32_t limit = AddressWalkLimit();
    RecordNumber address = head;
    for (std::int32_t steps = 0; address != 0; ++steps) {
        if (steps >= limit) {
            ReportDamagedChain(kAddressSlot, DecodeRecordNumber(address));
            return false;
        }
        if (!ReadAddressOf(address)) return false;
        // A copy, because Next is still needed once the address has been freed.
        const AddressRecordPrefix prefix = Store().CurrentAddressPrefix;
        // Notes go first: if one of them fails, the address record is still there and the walk
        // ends.
        if (!FreeNoteLines(prefix.NotesHead)) return false;
        FreeAddressRecord(address);
        if (!LastCallSucceeded()) return false;
        address = prefix.Next;
    }
    return true;
}

}  // namespace jqv
