// The counting of the family file summary: one pass over each dataset and its free chain.

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/SharedState.h"
#include "reports/ListSummaries.h"
#include "store/AddressRecords.h"
#include "store/AddressStore.h"
#include "store/ChainWalk.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The range takes in both end types, so it relies on the misc item types being numbered in one
// run. The same numbers serve as owner kinds and as rows and columns of the counts.
bool IsMiscItem(int kind) {
    return kind >= kEducationType && kind <= kMedicalType;
}

// Tests only that the link is set; whether it leads to a readable record is not checked, so a
// broken link still counts.
bool Linked(RecordNumber link) {
    return link != 0;
}

void Count(FamilySummaryCounts& m, int row, int column) {
    ++m(row, column);
}

// A negative number becomes 0, so that the scan runs no turn and InDataset accepts no link.
std::int32_t Highest(const DatasetHeader& header) {
    return std::max<std::int32_t>(DecodeRecordNumber(header.HighestRecord), 0);
}

// A link of the dataset that can be read: from 1 to its highest record.
bool InDataset(RecordNumber link, std::int32_t highest) {
    const std::int32_t n = DecodeRecordNumber(link);
    return n >= 1 && n <= highest;
}

// Each person seen in place; the last one read is left the current person, as reading each
// would leave it.
void CountPersons(FamilySummaryCounts& m) {
    // The count in the header is held between 0 and kMaxPersonCount before it bounds the loop.
    const std::int32_t count = std::clamp<std::int32_t>(
        DecodeRecordNumber(Store().NameHeader.PersonCount), 0, kMaxPersonCount);
    PersonReadsInPlace reads;
    for (std::int32_t id = 1; id <= count; ++id) {
        const std::optional<PersonRecordView> view = reads.Read(static_cast<RecordNumber>(id));
        if (!view) break;
        const PersonRecordView& p = *view;
        Count(m, 1, 0);
        Count(m, 0, 1);
        if (Linked(p.Father())) Count(m, 2, 0);
        if (Linked(p.Mother())) Count(m, 3, 0);
        if (Linked(p.Father()) && Linked(p.Mother())) Count(m, 4, 0);
        if (Linked(p.FirstChild())) Count(m, 5, 0);
        // The order is the table's: the head at index i counts in row i + 2 of column 1, so
        // AddressHead goes to row 2, NotesHead to row 5 and MedicalHead to row 10. A head moved
        // here changes the row it is printed in.
        const RecordNumber heads[] = {p.AddressHead(),    p.FirstFamily(),  p.PlaceRecord(),
                                      p.NotesHead(),      p.EventsHead(),   p.EducationHead(),
                                      p.OccupationHead(), p.MilitaryHead(), p.MedicalHead()};
        for (int row = 2; row <= 10; ++row)
            if (Linked(heads[row - 2])) Count(m, row, 1);
    }
}

void CountAddresses(FamilySummaryCounts& m) {
    const std::int32_t highest = Highest(Store().AddressHeader);
    // A reference, not a copy: each ReadAddressRecord below changes what a shows, in the scan and
    // along the free chain alike.
    const AddressRecordPrefix& a = Store().CurrentAddressPrefix;
    for (std::int32_t n = 1; n <= highest; ++n) {
        if (!ReadAddressRecord(EncodeRecordNumber(n))) break;
        if (a.RecordType == kFreeRecordType) continue;
        Count(m, 0, 2);
        const int owner = a.OwnerKind;
        if (owner == kOwnerPerson || owner == kOwnerFamily || IsMiscItem(owner)) Count(m, owner, 2);
        if (!Linked(a.NotesHead)) continue;
        // Column 4 is shared: CountMiscRecord puts place pairs in its row 0 and its owner rows,
        // while addresses with notes take row 5 for a person's, row 6 for a family's and the
        // item's own row for a misc item's.
        if (owner == kOwnerPerson) Count(m, 5, 4);
        if (owner == kOwnerFamily) Count(m, 6, 4);
        if (IsMiscItem(owner)) Count(m, owner, 4);
    }
    // The free chain, each record once: a cycle cannot hold the count.
    RecordNumber next = Store().AddressHeader.FreeChainHead;
    ChainWalk freeRecords(ChainDataset::Addresses, highest);
    // A link of 0 or beyond the highest record ends the chain. With head 5, 5 leading to 8 and 8
    // back to 5, two records are counted and the second visit to 5 stops the loop.
    while (InDataset(next, highest) && freeRecords.Visit(next)) {
        if (!ReadAddressRecord(next)) break;
        Count(m, 9, 0);
        next = a.Next;
    }
}

// The owner kind of the address a note line belongs to, 0 when it is no readable address.
int AddressOwnerKind(RecordNumber address) {
    if (!InDataset(address, Highest(Store().AddressHeader))) return 0;
    // This replaces the current address record, so it must not be called while CountAddresses is
    // still using it.
    if (!ReadAddressRecord(address)) return 0;
    const AddressRecordPrefix& a = Store().CurrentAddressPrefix;
    return a.RecordType == kAddressRecordType ? a.OwnerKind : 0;
}

void CountNoteLine(FamilySummaryCounts& m, const NoteLineRecord& note) {
    Count(m, 0, 5);
    const int owner = note.OwnerKind;
    if (owner == kOwnerPerson || owner == kOwnerFamily || owner == kOwnerEvent ||
        IsMiscItem(owner)) {
        Count(m, owner, 5);
        return;
    }
    if (owner != kOwnerAddress) return;
    // A note on an address counts by the address's owner, in row 4: column 5 for a person's, 6 for
    // a family's, the item's own column otherwise. A note on a family's address thus raises m(0,
    // 3), m(0, 5) and m(4, 6).
    const int addressOwner = AddressOwnerKind(note.OwnerId);
    if (addressOwner == kOwnerPerson) Count(m, 4, 5);
    if (addressOwner == kOwnerFamily) Count(m, 4, 6);
    if (IsMiscItem(addressOwner)) Count(m, 4, addressOwner);
}

// Expects the record just read to be current and kind to be its decoded type, which selects the
// store's view to look at. Every record given counts in m(0, 3), even one of a kind not handled
// below.
void CountMiscRecord(FamilySummaryCounts& m, int kind) {
    const StoreState& store = Store();
    Count(m, 0, 3);
    switch (kind) {
        case kFamilyType:
            Count(m, 1, 3);
            if (Linked(store.CurrentFamily.AddressHead)) Count(m, 2, 3);
            if (Linked(store.CurrentFamily.PlaceRecord)) Count(m, 4, 3);
            if (Linked(store.CurrentFamily.NotesHead)) Count(m, 5, 3);
            return;
        case kPlacePairType: {
            Count(m, 0, 4);
            const int owner = store.CurrentPlacePair.OwnerKind;
            if (owner == kOwnerPerson || owner == kOwnerFamily) Count(m, owner, 4);
            return;
        }
        case kNoteLineType:
            CountNoteLine(m, store.CurrentNoteLine);
            return;
        case kEventType:
        case kSecondEventType:
            Count(m, 1, kind);
            if (Linked(store.CurrentEvent.CommentsHead)) Count(m, 5, kind);
            return;
        case kLongPlaceType: {
            // Long places have column 12 to themselves; the table adds them to the place pairs of
            // the same owner, as in m(1, 4) + m(1, 12).
            Count(m, 0, 12);
            const int owner = store.CurrentLongPlace.OwnerKind;
            if (owner == kOwnerPerson || owner == kOwnerFamily || owner == kOwnerEvent ||
                owner == kSecondEventType)
                Count(m, owner, 12);
            return;
        }
        default:
            break;
    }
    if (!IsMiscItem(kind)) return;
    Count(m, 1, kind);
    if (Linked(store.CurrentMiscItem.AddressHead)) Count(m, 2, kind);
    if (Linked(store.CurrentMiscItem.NotesHead)) Count(m, 5, kind);
}

void CountMiscRecords(FamilySummaryCounts& m) {
    const std::int32_t highest = Highest(Store().MiscHeader);
    for (std::int32_t n = 1; n <= highest; ++n) {
        if (!ReadMiscRecord(EncodeRecordNumber(n))) break;
        const int kind = MiscRecordKind(Store().CurrentMiscPrefix.RecordType);
        if (kind != kFreeRecordType) CountMiscRecord(m, kind);
    }
    RecordNumber next = Store().MiscHeader.FreeChainHead;
    ChainWalk freeRecords(ChainDataset::Misc, highest);
    while (InDataset(next, highest) && freeRecords.Visit(next)) {
        if (!ReadMiscRecord(next)) break;
        // A chain that runs into a record not marked free ends there, uncounted.
        if (MiscRecordKind(Store().CurrentMiscPrefix.RecordType) != kFreeRecordType) break;
        Count(m, 10, 0);
        next = Store().CurrentMiscItem.Next;
    }
}

}  // namespace

// The family file must be open, and the store's current records are overwritten. A pass that meets
// an unreadable record keeps its counts so far, and the next pass still runs.
FamilySummaryCounts CountFamilyFileRecords() {
    FamilySummaryCounts m;
    CountPersons(m);
    CountAddresses(m);
    CountMiscRecords(m);
    return m;
}

}  // namespace jqv
