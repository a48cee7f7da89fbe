// Pointer validation of a person's family chain, with each family's place chain, notes and
// addresses, and of the person's chains of events and education, occupation, military and
// medical items.

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "store/MiscStore.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"
#include "utilities/PointerRun.h"
#include "utilities/ValidationErrors.h"

namespace jqv {

namespace {

// The low four bits of a family's mark tell from which side it was reached: 1 first spouse, 2
// second spouse, 3 both.
constexpr std::int16_t kSpouseBits = 15;

void ReportSpouse(std::int16_t error) {
    ReportPointerError(category::kSpouse, error);
}

// Repair of a family chain: the previous family's next link for this person, or the person's
// first family.
void CutFamilyChain(PointerRun& run, std::int32_t id, std::int32_t previous, PersonRecord& self) {
    if (!run.Repair) return;
    if (previous != 0) {
        // The buffer holds the family at fault, so the one before it must be loaded before its
        // link is changed.
        LoadMisc(previous);
        FamilyRecord& f = Store().CurrentFamily;
        // Both slots are tested, so a family that names the person twice loses both links.
        if (f.FirstSpouse == id) f.FirstSpouseNextFamily = 0;
        if (f.SecondSpouse == id) f.SecondSpouseNextFamily = 0;
        WriteMiscWhenRepairing(run);
    } else {
        // Changed in the caller's record as well as on file, so that later steps with the same
        // person see the shortened chain.
        self.FirstFamily = 0;
        WritePerson(run, id, self);
    }
}

// Repair of a family's place chain: the family loses its place link.
void DetachFamilyPlace(const PointerRun& run, std::int32_t family) {
    if (!run.Repair) return;
    LoadMisc(family);
    // Drops the whole place chain, even when the fault was found at a later place.
    Store().CurrentFamily.PlaceRecord = 0;
    WriteMiscWhenRepairing(run);
}

// Steps 3 to 5 of a family: its type, own number and years, written once when repairing.
// False when the type is wrong (EM26), which cuts the chain.
bool CheckFamilyRecord(const PointerRun& run, RecordNumber link) {
    // Works on the family that the caller has just loaded. Corrections are made in the buffer and
    // gathered in changed, so one write covers them. A wrong type returns before that write.
    StoreState& store = Store();
    MiscRecordPrefix& prefix = store.CurrentMiscPrefix;
    bool changed = TakeLegacyForm(prefix.RecordType, kFamilyType);
    if (prefix.RecordType != kFamilyType) {
        SetNvar(2, prefix.RecordType);
        ReportSpouse(26);
        return false;
    }
    // A wrong own number is corrected and the family kept, whereas in an item chain the same fault
    // cuts the chain.
    if (!SameRecord(prefix.OwnNumber, link)) {
        SetNvar(2, DecodeRecordNumber(prefix.OwnNumber));
        ReportSpouse(27);
        prefix.OwnNumber = link;
        changed = true;
    }
    FamilyRecord& f = store.CurrentFamily;
    if (f.MarriageYear < 0) {
        SetNvar(2, f.MarriageYear);
        ReportSpouse(28);
        f.MarriageYear = 0;
        changed = true;
    }
    if (f.EndYear < 0) {
        SetNvar(2, f.EndYear);
        ReportSpouse(29);
        f.EndYear = 0;
        changed = true;
    }
    if (changed) WriteMiscWhenRepairing(run);
    return true;
}

// Repair of an event or item chain: the previous record's next link, or the person's head.
void CutItemChain(PointerRun& run, std::int32_t id, std::uint8_t type, std::int32_t position,
                  std::int32_t previous, PersonRecord& self) {
    if (!run.Repair) return;
    // Position counts from 1, so the first record hangs on the person's head for this type. From
    // position 2 on, previous is the record accepted before it.
    if (position == 1) {
        ItemHead(self, type) = 0;
        WritePerson(run, id, self);
        return;
    }
    LoadMisc(previous);
    StoreState& store = Store();
    // Events and the other items have different layouts, so the link must be cleared through the
    // matching one.
    if (type == kEventType) {
        store.CurrentEvent.Next = 0;
    } else {
        store.CurrentMiscItem.Next = 0;
    }
    WriteMiscWhenRepairing(run);
}

// One chain of events (t 6) or items (7 to 10). False when the run ends (Esc).
bool WalkItemChain(PointerRun& run, std::int32_t id, std::uint8_t t, PersonRecord& self) {
    // Follows the links and accepts a record only after its number, mark, type, own number and
    // owner have been tested. The first fault that cannot be corrected cuts the chain before that
    // record. A cut still returns true, because only Esc should keep the caller from the remaining
    // types.
    StoreState& store = Store();
    const std::int16_t chainCategory = t == kEventType ? category::kEvent : category::kMisc;
    const auto report = [&run, t](std::int16_t cat, std::int16_t error) {
        SetMvar(run, t);
        ReportPointerError(cat, error);
    };
    RecordNumber link = ItemHead(self, t);
    std::int32_t n = 0;
    std::int32_t previous = 0;
    while (link != 0) {
        if (AnsweredEsc()) return false;
        ++n;
        SetNvar(2, n);
        const std::int32_t m = DecodeRecordNumber(link);
        // Once set, the later tests are skipped. This also keeps a number above M from being
        // loaded.
        bool cut = false;
        if (m > run.M) {
            SetNvar(3, m);
            report(chainCategory, 37);
            cut = true;
        }
        // Refers to the shared buffer, so it shows whichever record was loaded last.
        MiscRecordPrefix& prefix = store.CurrentMiscPrefix;
        if (!cut) {
            LoadMisc(m);
            // A mark means that the record was already reached. Accepted records are marked below,
            // so a chain that loops back on itself also ends here.
            const std::int16_t mark = MiscMark(m);
            if (mark != 0) {
                SetNvar(3, mark);
                report(category::kDuplicate, 38);
                cut = true;
            }
        }
        bool changed = false;
        if (!cut) {
            changed = TakeLegacyForm(prefix.RecordType, t);
            if (prefix.RecordType != t) {
                SetNvar(3, prefix.RecordType);
                report(chainCategory, 39);
                cut = true;
            }
        }
        if (!cut && !SameRecord(prefix.OwnNumber, link)) {
            SetNvar(3, m);
            SetNvar(4, DecodeRecordNumber(prefix.OwnNumber));
            report(chainCategory, 40);
            cut = true;
        }
        if (cut) {
            CutItemChain(run, id, t, n, previous, self);
            return true;
        }
        const bool event = t == kEventType;
        std::uint8_t& kind = event ? store.CurrentEvent.OwnerKind : store.CurrentMiscItem.OwnerKind;
        const RecordNumber owner =
            event ? store.CurrentEvent.OwnerId : store.CurrentMiscItem.OwnerId;
        changed |= TakeLegacyForm(kind, kOwnerPerson);
        // A wrong owner kind is corrected and the walk goes on; a wrong owner number below ends
        // the chain.
        if (kind != kOwnerPerson) {
            SetNvar(3, kind);
            report(chainCategory, 41);
            kind = kOwnerPerson;
            changed = true;
        }
        if (owner != id) {
            SetNvar(3, owner);
            report(chainCategory, 42);
            // The record names another owner, so it is entered as disputed and does not get this
            // person's mark.
            MarkDisputed(run.DisputedMisc, m);
            CutItemChain(run, id, t, n, previous, self);
            return true;
        }
        if (changed) WriteMiscWhenRepairing(run);
        SetMiscMark(m, marks::PersonItem(t));
        previous = m;
        // Read before the call below, which loads other records into the same buffer.
        link = event ? store.CurrentEvent.Next : store.CurrentMiscItem.Next;
        WalkItemOwnChains(run, t, m);
    }
    return true;
}

// The person is neither spouse of the family: a spouse field outside the persons is taken as
// the person's own, damaged, so the family stays in the chain that names it. The field's slot
// (1 or 2), or 0 when both spouses are persons.
std::int16_t RestoreSpouse(const PointerRun& run, std::int32_t id, std::int32_t family,
                           FamilyRecord& f) {
    // 0 means no spouse and is not a damaged value. With 500 persons, -3 and 900 are outside,
    // while 0 and 500 are not.
    const auto outside = [&run](RecordNumber spouse) {
        return spouse != 0 && (spouse < 0 || spouse > run.P);
    };
    // Only one field is restored, the first when both are outside, because the person can fill
    // only one of them.
    const std::int16_t slot = outside(f.FirstSpouse) ? 1 : outside(f.SecondSpouse) ? 2 : 0;
    if (slot == 0) return 0;
    RecordNumber& spouse = slot == 1 ? f.FirstSpouse : f.SecondSpouse;
    SetNvar(2, spouse);
    ReportSpouse(87);
    // Set in the caller's copy even without repair, so that the walk can go on through this slot's
    // next link.
    spouse = static_cast<RecordNumber>(id);
    if (run.Repair) {
        LoadMisc(family);
        (slot == 1 ? Store().CurrentFamily.FirstSpouse : Store().CurrentFamily.SecondSpouse) =
            spouse;
        WriteMiscRecord();
    }
    return slot;
}

}  // namespace

// A family's places are reached once from each spouse: their marks are set without a duplicate
// test, but a long place met twice in one walk ends it at the place before.
void WalkFamilyPlaceChain(PointerRun& run, std::int32_t family, RecordNumber head) {
    StoreState& store = Store();
    // Starts a new set of places seen, since the same places are met again from the other spouse.
    BeginWalk(run);
    RecordNumber link = head;
    std::int32_t previous = 0;
    while (link != 0) {
        const std::int32_t q = DecodeRecordNumber(link);
        if (q > run.M) {
            SetNvar(2, q);
            ReportSpouse(30);
            DetachFamilyPlace(run, family);
            return;
        }
        if (SeenInWalk(run.MiscWalk, run, q)) {
            SetNvar(1, q);
            SetNvar(2, MiscMark(q));
            ReportPointerError(category::kDuplicate, 20);
            if (run.Repair) {
                // A repeat needs an earlier place in this walk, so previous is not 0 here. Only
                // the link that leads back is cleared, and the places before it stay.
                LoadMisc(previous);
                store.CurrentLongPlace.Next = 0;
                WriteMiscWhenRepairing(run);
            }
            return;
        }
        PlaceRecordFields place = ReadPlaceRecord(q, link, {31, 32, true});
        if (!place.Read) {
            DetachFamilyPlace(run, family);
            return;
        }
        std::uint8_t& kind = *place.OwnerKind;
        const RecordNumber owner = place.OwnerId;
        bool changed = place.Changed;
        changed |= CheckPlaceOwnerKind(kind, kOwnerFamily, 33);
        // A place that names another family is not corrected; this family gives up its place link
        // instead.
        if (DecodeRecordNumber(owner) != family) {
            SetNvar(2, family);
            SetNvar(3, DecodeRecordNumber(owner));
            ReportPointerError(category::kMisc, 34);
            DetachFamilyPlace(run, family);
            return;
        }
        if (changed) WriteMiscWhenRepairing(run);
        SetMiscMark(q, marks::kFamilyPlace);
        previous = q;
        link = place.Next;
    }
}

void WalkFamilyNotesAndAddresses(PointerRun& run, std::int32_t family) {
    LoadMisc(family);
    // A copy, because the notes walk loads other records over the buffer before the address head
    // is needed.
    const FamilyRecord f = Store().CurrentFamily;
    WalkNotesChain(run, ChainOwner{kOwnerFamily, family}, f.NotesHead);
    WalkAddressChain(run, ChainOwner{kOwnerFamily, family}, f.AddressHead);
}

void WalkItemOwnChains(PointerRun& run, std::uint8_t type, std::int32_t m) {
    StoreState& store = Store();
    LoadMisc(m);
    if (type == kEventType) {
        const EventRecord ev = store.CurrentEvent;
        const std::int32_t place = DecodeRecordNumber(ev.LongPlaceRecord);
        // The place is only marked here; a number outside 1 to M is passed over, since it has no
        // mark to set.
        if (place >= 1 && place <= run.M) SetMiscMark(place, marks::kPersonLongPlace);
        WalkNotesChain(run, ChainOwner{kOwnerEvent, m}, ev.CommentsHead);
        return;
    }
    const MiscItemHeader item = store.CurrentMiscItem;
    WalkNotesChain(run, ChainOwner{type, m}, item.NotesHead);
    if (DecodeRecordNumber(item.AddressHead) > 0)
        WalkAddressChain(run, ChainOwner{type, m}, item.AddressHead);
}

// Follows the person's families through the next link of the slot the person holds in each. A
// family lies in the chains of both spouses, so its mark records the side it was reached from.
// With s = 1 a new family gets 1; the second spouse later finds 1, which does not clash with s =
// 2, and makes it 3.
void WalkFamilyChain(PointerRun& run, std::int32_t id, PersonRecord& self) {
    StoreState& store = Store();
    RecordNumber link = self.FirstFamily;
    std::int32_t n = 0;
    std::int32_t previous = 0;
    while (!AnsweredEsc() && link != 0) {
        SetNvar(1, n + 1);
        const std::int32_t m = DecodeRecordNumber(link);
        if (m > run.M) {
            SetNvar(2, m);
            ReportSpouse(25);
            CutFamilyChain(run, id, previous, self);
            return;
        }
        ++n;
        LoadMisc(m);
        if (!CheckFamilyRecord(run, link)) {
            CutFamilyChain(run, id, previous, self);
            return;
        }
        WalkFamilyPlaceChain(run, m, store.CurrentFamily.PlaceRecord);
        // The place walk has left another record in the buffer, so the family is loaded again
        // before its spouses are read.
        LoadMisc(m);
        FamilyRecord family = store.CurrentFamily;
        SetNvar(2, family.FirstSpouse);
        SetNvar(3, family.SecondSpouse);
        // A person named in both fields is taken as the first spouse.
        std::int16_t s = family.FirstSpouse == id    ? 1
                         : family.SecondSpouse == id ? 2
                                                     : RestoreSpouse(run, id, m, family);
        if (s == 0) {
            ReportSpouse(35);
            CutFamilyChain(run, id, previous, self);
            return;
        }
        const RecordNumber next =
            s == 1 ? family.FirstSpouseNextFamily : family.SecondSpouseNextFamily;
        const std::int16_t g = MiscMark(m);
        if ((g & s) != 0) {
            // The chain comes back to a family it holds: it ends at the family before.
            ReportSpouse(36);
            CutFamilyChain(run, id, previous, self);
            return;
        }
        previous = m;
        const auto mark = static_cast<std::int16_t>(g | s | marks::kFamilyBase);
        SetMiscMark(m, mark);
        // True only on the first visit, so notes and addresses are walked once: 1 equals s = 1,
        // but 3 from the second spouse does not equal 2.
        if ((mark & kSpouseBits) == s) WalkFamilyNotesAndAddresses(run, m);
        // Taken from the copy made earlier, since the walks above change the buffer.
        link = next;
    }
}

void WalkEventAndItemChains(PointerRun& run, std::int32_t id, PersonRecord& self) {
    for (const std::uint8_t t :
         {kEventType, kEducationType, kOccupationType, kMilitaryType, kMedicalType}) {
        // Only Esc gives false. A chain that was cut does not stop the types after it.
        if (!WalkItemChain(run, id, t, self)) return;
    }
}

}  // namespace jqv
