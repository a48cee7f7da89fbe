// Pointer validation of a person's place chain, and of the notes and address chains of every
// owner that has them.

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"
#include "utilities/PointerRun.h"
#include "utilities/ValidationErrors.h"

namespace jqv {

namespace {

// Repair of a person's place chain: the person loses its place link.
void DetachPersonPlace(PointerRun& run, std::int32_t id, PersonRecord& self) {
    // The examined copy loses its link with or without repair; only the write depends on repair.
    self.PlaceRecord = 0;
    if (run.Repair) WritePerson(run, id, self);
}

// Repair of a chain cut at its head: the owner's head of the chain of records of type t is set
// to 0 and the owner written. The examined person's head is cleared in the run's copy of it,
// which later cuts write again.
void ClearOwnerHead(PointerRun& run, ChainOwner owner, std::uint8_t type) {
    // Without repair the owner's head stays as it is, in the copy too.
    if (!run.Repair) return;
    OwnerHeadField(run, owner, type) = 0;
    WriteOwner(run, owner);
}

}  // namespace

// The mark left on each accepted note line. A walk that meets a record with a nonzero mark takes
// it as already in a chain.
std::int16_t NotesMark(std::uint8_t kind) {
    switch (kind) {
        case kOwnerPerson:
            return marks::kPersonNote;
        case kOwnerAddress:
            return marks::kAddressNote;
        default:
            return marks::kOtherNote;
    }
}

// An older form of the expected kind is converted without a report; another value is reported and
// replaced. True means the record in memory has changed and the caller has to write it.
bool CheckPlaceOwnerKind(std::uint8_t& kind, std::uint8_t expected, std::int16_t error) {
    bool changed = TakeLegacyForm(kind, expected);
    if (kind != expected) {
        SetNvar(2, kind);
        ReportPointerError(category::kMisc, error);
        kind = expected;
        changed = true;
    }
    return changed;
}

// Loads record n as the store's current record and checks its type and own number; link must be
// the encoded form of n. Corrections are made in memory only, and Changed tells the caller to
// write them. On a wrong type Read stays false and the owner fields are not filled. OwnerKind
// points into the current record, so it must be used before another misc record is loaded.
PlaceRecordFields ReadPlaceRecord(std::int32_t n, RecordNumber link, PlaceErrors errors) {
    StoreState& store = Store();
    PlaceRecordFields place;
    LoadMisc(n);
    MiscRecordPrefix& prefix = store.CurrentMiscPrefix;
    place.Changed = TakeLegacyForm(prefix.RecordType, kPlacePairType);
    if (prefix.RecordType != kPlacePairType && prefix.RecordType != kLongPlaceType) {
        SetNvar(2, prefix.RecordType);
        ReportPointerError(category::kMisc, errors.WrongType);
        return place;
    }
    if (!SameRecord(prefix.OwnNumber, link)) {
        const std::int32_t own = DecodeRecordNumber(prefix.OwnNumber);
        // The messages differ in their variables: some take n in the second and the own number in
        // the third, others only the own number in the second.
        if (errors.NumberBeforeOwnNumber) {
            SetNvar(2, n);
            SetNvar(3, own);
        } else {
            SetNvar(2, own);
        }
        ReportPointerError(category::kMisc, errors.WrongOwnNumber);
        prefix.OwnNumber = link;
        place.Changed = true;
    }
    place.Read = true;
    place.LongPlace = prefix.RecordType == kLongPlaceType;
    place.OwnerKind =
        place.LongPlace ? &store.CurrentLongPlace.OwnerKind : &store.CurrentPlacePair.OwnerKind;
    place.OwnerId =
        place.LongPlace ? store.CurrentLongPlace.OwnerId : store.CurrentPlacePair.OwnerId;
    // A place pair has no next link, so 0 ends the chain there.
    place.Next = place.LongPlace ? store.CurrentLongPlace.Next : RecordNumber{0};
    return place;
}

// Follows the places from the person's link and marks each one accepted. A cut at any depth clears
// the person's own link, not the link of the place before.
void WalkPersonPlaceChain(PointerRun& run, std::int32_t id, PersonRecord& self) {
    RecordNumber link = self.PlaceRecord;
    while (link != 0) {
        const std::int32_t n = DecodeRecordNumber(link);
        SetNvar(1, n);
        if (n > run.M) {
            ReportPointerError(category::kName, 19);
            DetachPersonPlace(run, id, self);
            return;
        }
        // Accepted places are marked below, so this test finds a record shared with another chain
        // and also stops a chain that loops back on itself.
        const std::int16_t mark = MiscMark(n);
        if (mark != 0) {
            SetNvar(2, mark);
            ReportPointerError(category::kDuplicate, 20);
            DetachPersonPlace(run, id, self);
            return;
        }
        PlaceRecordFields place = ReadPlaceRecord(n, link, {21, 23, false});
        if (!place.Read) {
            DetachPersonPlace(run, id, self);
            return;
        }
        std::uint8_t& kind = *place.OwnerKind;
        const RecordNumber owner = place.OwnerId;
        bool changed = place.Changed;
        // The owner is tested before anything is written, so a record that names another person
        // does not get the corrections made to it in memory.
        if (owner != id) {
            SetNvar(2, DecodeRecordNumber(owner));
            ReportPointerError(category::kMisc, 22);
            DetachPersonPlace(run, id, self);
            return;
        }
        changed |= CheckPlaceOwnerKind(kind, kOwnerPerson, 24);
        if (changed) WriteMiscWhenRepairing(run);
        SetMiscMark(n, place.LongPlace ? marks::kPersonLongPlace : marks::kPersonPlacePair);
        link = place.Next;
    }
}

// Follows the note lines from head, correcting own number, owner kind and back link in passing. A
// link out of range, a record already marked, a wrong type or another owner cuts the chain, and
// the lines before the cut are kept. The first line's Sequence must equal the number of lines.
void WalkNotesChain(PointerRun& run, ChainOwner owner, RecordNumber head) {
    StoreState& store = Store();
    const std::uint8_t k = owner.Kind;
    const auto report = [&run, k](std::int16_t error) {
        SetMvar(run, k);
        ReportPointerError(category::kComment, error);
    };
    const auto duplicate = [&run, k](std::int16_t error) {
        SetMvar(run, k);
        ReportPointerError(category::kDuplicate, error);
    };
    RecordNumber link = head;
    std::int32_t n = 0;
    std::int32_t previous = 0;
    std::int32_t first = 0;
    std::int32_t expected = 0;
    bool cut = false;
    while (link != 0) {
        // Leaves without the count check below, since a partly walked chain would give a wrong
        // count.
        if (AnsweredEsc()) return;
        ++n;
        SetNvar(1, n);
        SetNvar(2, k);
        const std::int32_t m = DecodeRecordNumber(link);
        if (m > run.M) {
            SetNvar(3, m);
            report(49);
            cut = true;
            break;
        }
        LoadMisc(m);
        NoteLineRecord& line = store.CurrentNoteLine;
        MiscRecordPrefix& prefix = store.CurrentMiscPrefix;
        // Taken before the line is checked. If this first line is rejected, n falls back to 0 and
        // the count check is skipped.
        if (n == 1) {
            first = m;
            expected = line.Sequence;
        }
        const std::int16_t mark = MiscMark(m);
        if (mark != 0) {
            SetNvar(3, mark);
            duplicate(50);
            cut = true;
            break;
        }
        bool changed = TakeLegacyForm(prefix.RecordType, kNoteLineType);
        if (prefix.RecordType != kNoteLineType) {
            SetNvar(3, prefix.RecordType);
            report(51);
            cut = true;
            break;
        }
        if (!SameRecord(prefix.OwnNumber, link)) {
            SetNvar(3, m);
            SetNvar(4, DecodeRecordNumber(prefix.OwnNumber));
            report(52);
            prefix.OwnNumber = link;
            changed = true;
        }
        changed |= TakeLegacyForm(line.OwnerKind, k);
        if (line.OwnerKind != k) {
            SetNvar(3, line.OwnerKind);
            report(53);
            line.OwnerKind = k;
            changed = true;
        }
        // The line is recorded as disputed and gets no mark, so the chain of the owner it names
        // can still accept it.
        if (DecodeRecordNumber(line.OwnerId) != owner.Number) {
            SetNvar(3, owner.Number);
            SetNvar(4, DecodeRecordNumber(line.OwnerId));
            report(54);
            MarkDisputed(run.DisputedMisc, m);
            cut = true;
            break;
        }
        if (DecodeRecordNumber(line.Previous) != previous) {
            SetNvar(3, DecodeRecordNumber(line.Previous));
            SetNvar(4, previous);
            report(55);
            line.Previous = EncodeRecordNumber(previous);
            changed = true;
        }
        const RecordNumber next = line.Next;
        if (changed) WriteMiscWhenRepairing(run);
        SetMiscMark(m, NotesMark(k));
        previous = m;
        link = next;
    }
    if (cut) {
        // The rejected link was counted too. A cut at the third link leaves n at 2 and previous at
        // the second line.
        --n;
        if (n < 1) {
            ClearOwnerHead(run, owner, kNoteLineType);
        } else if (run.Repair) {
            // The current record may be the rejected one, so the last good line is loaded again
            // before its link is cleared.
            LoadMisc(previous);
            store.CurrentNoteLine.Next = 0;
            WriteMiscWhenRepairing(run);
        }
    }
    // A Sequence of 5 in a chain cut at its fourth link is reported with 5 and 3, and repair
    // stores 3.
    if (n >= 1 && n != expected) {
        SetNvar(3, expected);
        SetNvar(4, n);
        report(56);
        if (run.Repair) {
            // Loaded after the cut has been written: when one line is left, it is both first and
            // last, and the load must bring in its cleared Next.
            LoadMisc(first);
            store.CurrentNoteLine.Sequence = static_cast<std::int16_t>(n);
            WriteMiscWhenRepairing(run);
        }
    }
}

// Works like the notes walk, with marks of its own in AddressMarks, but corrects a wrong record
// type instead of cutting and keeps no count. The notes of each accepted address are walked before
// the next address.
void WalkAddressChain(PointerRun& run, ChainOwner owner, RecordNumber head) {
    StoreState& store = Store();
    const std::uint8_t k = owner.Kind;
    const auto report = [&run, k](std::int16_t cat, std::int16_t error) {
        SetMvar(run, k);
        ReportPointerError(cat, error);
    };
    RecordNumber link = head;
    std::int32_t n = 0;
    std::int32_t previous = 0;
    bool cut = false;
    // Esc ends the loop with cut still false, so nothing is repaired after it.
    while (!AnsweredEsc() && link != 0) {
        ++n;
        SetNvar(1, n);
        SetNvar(2, k);
        const std::int32_t a = DecodeRecordNumber(link);
        if (a > run.A) {
            SetNvar(3, a);
            report(category::kAddress, 43);
            cut = true;
            break;
        }
        LoadAddress(a);
        AddressRecordPrefix& prefix = store.CurrentAddressPrefix;
        std::int16_t& mark = run.AddressMarks[static_cast<std::size_t>(a)];
        if (mark != 0) {
            SetNvar(3, mark);
            report(category::kDuplicate, 44);
            cut = true;
            break;
        }
        bool changed = TakeLegacyForm(prefix.RecordType, kAddressRecordType);
        if (prefix.RecordType != kAddressRecordType) {
            SetNvar(3, prefix.RecordType);
            report(category::kAddress, 45);
            prefix.RecordType = kAddressRecordType;
            changed = true;
        }
        if (!SameRecord(prefix.OwnNumber, link)) {
            SetNvar(3, a);
            SetNvar(4, DecodeRecordNumber(prefix.OwnNumber));
            report(category::kAddress, 46);
            prefix.OwnNumber = link;
            changed = true;
        }
        changed |= TakeLegacyForm(prefix.OwnerKind, k);
        if (prefix.OwnerKind != k) {
            SetNvar(3, prefix.OwnerKind);
            report(category::kAddress, 47);
            prefix.OwnerKind = k;
            changed = true;
        }
        // As with notes, a disputed address stays unmarked and its corrections are not written.
        if (DecodeRecordNumber(prefix.OwnerId) != owner.Number) {
            SetNvar(3, owner.Number);
            SetNvar(4, DecodeRecordNumber(prefix.OwnerId));
            report(category::kAddress, 48);
            MarkDisputed(run.DisputedAddresses, a);
            cut = true;
            break;
        }
        // Both links are copied out first, because prefix refers to the store's shared current
        // address, which the notes walk may change. The write and the mark come before that walk
        // for the same reason.
        const RecordNumber next = prefix.Next;
        const RecordNumber notes = prefix.NotesHead;
        if (changed) WriteAddressWhenRepairing(run);
        mark = k == kOwnerPerson ? marks::kPersonAddress : marks::kOtherAddress;
        previous = a;
        // The address itself is now the owner, so its note lines must name number a. An Esc during
        // the notes ends this walk as well at its next test.
        if (notes != 0) WalkNotesChain(run, ChainOwner{kOwnerAddress, a}, notes);
        link = next;
    }
    if (!cut) return;
    // A nonzero previous means an address was accepted, and its Next is cleared; otherwise the cut
    // is at the head and the owner loses its link.
    if (previous != 0) {
        if (!run.Repair) return;
        LoadAddress(previous);
        store.CurrentAddressPrefix.Next = 0;
        WriteAddressWhenRepairing(run);
    } else {
        ClearOwnerHead(run, owner, kAddressRecordType);
    }
}

}  // namespace jqv
