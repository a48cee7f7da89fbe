// The family chains: each person's families, the most recent marriage first, linked through the
// next-family field of the person's side of each family.

#include "core/SharedState.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr int kMiscSlot = 3;

// Reads a misc record that must be a family.
bool ReadFamily(RecordNumber id) {
    if (!ReadMiscRecord(id)) return false;
    if (MiscRecordKind(Store().CurrentMiscPrefix.RecordType) == kFamilyType) return true;
    ReportDamagedChain(kMiscSlot, DecodeRecordNumber(id));
    state().LastStatus = 0;
    return false;
}

// The link of family f for person p: the first spouse's next family when p is the first
// spouse, else the second spouse's.
RecordNumber& LinkFor(FamilyRecord& f, RecordNumber p) {
    return SameRecord(f.FirstSpouse, p) ? f.FirstSpouseNextFamily : f.SecondSpouseNextFamily;
}

// The family after f in p's chain; 0 when p is neither spouse.
RecordNumber NextFor(const FamilyRecord& f, RecordNumber p) {
    if (SameRecord(f.FirstSpouse, p)) return f.FirstSpouseNextFamily;
    if (SameRecord(f.SecondSpouse, p)) return f.SecondSpouseNextFamily;
    return 0;
}

// Walks are bounded by the number of misc records: a longer walk goes round a loop.
std::int32_t WalkLimit() {
    return DecodeRecordNumber(Store().MiscHeader.HighestRecord);
}

void AddFamily(RecordNumber p, RecordNumber f) {
    StoreState& store = Store();
    if (!ReadPersonRecord(p)) return;
    if (store.CurrentPerson.FirstFamily == 0) {
        store.CurrentPerson.FirstFamily = f;
        WritePersonRecord();
        return;
    }
    if (!ReadFamily(f)) return;
    const std::int16_t year = store.CurrentFamily.MarriageYear;
    const std::int16_t monthDay = store.CurrentFamily.MarriageMonthDay;

    RecordNumber predecessor = 0;
    RecordNumber g = store.CurrentPerson.FirstFamily;
    for (std::int32_t steps = 0; g != 0; ++steps) {
        // The family already in the chain (or a loop): linking it again would close a loop.
        if (steps >= WalkLimit() || SameRecord(g, f)) {
            ReportDamagedChain(kMiscSlot, DecodeRecordNumber(g));
            return;
        }
        if (!ReadFamily(g)) return;
        const FamilyRecord& family = store.CurrentFamily;
        const bool newer = year < family.MarriageYear ||
                           (year == family.MarriageYear && monthDay < family.MarriageMonthDay);
        if (!newer) break;
        predecessor = g;
        g = NextFor(family, p);
    }

    RecordNumber following = 0;
    if (predecessor != 0) {
        if (!ReadFamily(predecessor)) return;
        RecordNumber& link = LinkFor(store.CurrentFamily, p);
        following = link;
        link = f;
        WriteMiscRecord();
    } else {
        if (!ReadPersonRecord(p)) return;
        following = store.CurrentPerson.FirstFamily;
        store.CurrentPerson.FirstFamily = f;
        WritePersonRecord();
    }
    if (state().LastStatus != -1 || !ReadFamily(f)) return;
    LinkFor(store.CurrentFamily, p) = following;
    WriteMiscRecord();
}

void RemoveFamily(RecordNumber p, RecordNumber f) {
    StoreState& store = Store();
    if (!ReadFamily(f)) return;
    const RecordNumber following = NextFor(store.CurrentFamily, p);
    if (!ReadPersonRecord(p)) return;
    if (SameRecord(store.CurrentPerson.FirstFamily, f)) {
        store.CurrentPerson.FirstFamily = following;
        WritePersonRecord();
        return;
    }
    RecordNumber g = store.CurrentPerson.FirstFamily;
    bool found = false;
    for (std::int32_t steps = 0; g != 0; ++steps) {
        if (steps >= WalkLimit()) {
            ReportDamagedChain(kMiscSlot, DecodeRecordNumber(g));
            return;
        }
        if (!ReadFamily(g)) return;
        const RecordNumber next = NextFor(store.CurrentFamily, p);
        if (SameRecord(next, f)) {
            found = true;
            break;
        }
        g = next;
    }
    if (!found) return;
    LinkFor(store.CurrentFamily, p) = following;
    WriteMiscRecord();
}

}  // namespace

void EditFamilyChain(ChainEdit operation, RecordNumber personId, RecordNumber familyId) {
    state().LastStatus = 0;
    if (personId == 0 || familyId == 0) return;
    if (operation == ChainEdit::Add) {
        AddFamily(personId, familyId);
    } else if (operation == ChainEdit::Remove) {
        RemoveFamily(personId, familyId);
    }
}

}  // namespace jqv
