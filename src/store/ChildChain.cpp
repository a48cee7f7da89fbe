// The child chains: each parent's children in birth-date order, linked through the children's
// next-sibling fields of the parent's side.

#include "core/SharedState.h"
#include "store/LinkChains.h"
#include "store/PersonStore.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Slot number under which ReportDamagedChain reports the name dataset, the same 1 as the name row
// of the dataset traits.
constexpr int kNameSlot = 1;

// The link of person p in parent's chain: via father when parent is p's father, else via mother.
RecordNumber& ChainLink(PersonRecord& p, RecordNumber parent) {
    // The mother's side is the fallback and is not tested, so a record that names parent on
    // neither side yields its mother-side link.
    return SameRecord(parent, p.Father) ? p.NextSiblingViaFather : p.NextSiblingViaMother;
}

// True when child (of the given birth date) sorts behind member c.
bool GoesBehind(const PersonRecord& child, const PersonRecord& c) {
    // Equal dates count as behind, so a child born on the same date as a member is placed after
    // it. A child with year 1950 and month-day 312 goes behind a member with 1950 and 105, but not
    // behind one with 1951.
    return c.BirthYear < child.BirthYear ||
           (c.BirthYear == child.BirthYear && child.BirthMonthDay >= c.BirthMonthDay);
}

// Walks are bounded by the number of persons: a longer walk goes round a loop.
std::int32_t WalkLimit() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

// Expects the child in PersonCopy, because ReadPersonRecord replaces CurrentPerson at each step of
// the walk. The child's own link is set in PersonCopy only and not written here, so the caller has
// to save that record.
void AddChild(RecordNumber parent) {
    StoreState& store = Store();
    PersonRecord& child = store.PersonCopy;
    if (!ReadPersonRecord(parent)) return;
    RecordNumber& childLink =
        SameRecord(parent, child.Father) ? child.NextSiblingViaFather : child.NextSiblingViaMother;

    if (store.CurrentPerson.FirstChild == 0) {
        store.CurrentPerson.FirstChild = child.OwnId;
        childLink = 0;
        WritePersonRecord();
        return;
    }

    RecordNumber predecessor = 0;
    RecordNumber c = store.CurrentPerson.FirstChild;
    // With a count of 3, three members are read at most and a fourth step is reported. A failed
    // read also ends the walk, and nothing has been written by then.
    for (std::int32_t steps = 0; c != 0; ++steps) {
        // The child already in the chain (or a loop): linking it again would close a loop.
        if (steps >= WalkLimit() || SameRecord(c, child.OwnId)) {
            ReportDamagedChain(kNameSlot, DecodeRecordNumber(c));
            return;
        }
        if (!ReadPersonRecord(c)) return;
        if (!GoesBehind(child, store.CurrentPerson)) break;
        predecessor = c;
        c = ChainLink(store.CurrentPerson, parent);
    }

    // No member sorts before the child, so it becomes the head. The walk left a member in
    // CurrentPerson, hence the parent is read again before its FirstChild is changed.
    if (predecessor == 0) {
        if (!ReadPersonRecord(parent)) return;
        childLink = store.CurrentPerson.FirstChild;
        store.CurrentPerson.FirstChild = child.OwnId;
        WritePersonRecord();
        return;
    }
    if (!ReadPersonRecord(predecessor)) return;
    PersonRecord& p = store.CurrentPerson;
    // Both sides are tested here, unlike in ChainLink: a fallback to the mother's side could
    // overwrite a link that belongs to another parent's chain.
    RecordNumber* link = SameRecord(parent, p.Father)   ? &p.NextSiblingViaFather
                         : SameRecord(parent, p.Mother) ? &p.NextSiblingViaMother
                                                        : nullptr;
    if (link == nullptr) {
        childLink = 0;
        return;
    }
    // The old successor is taken before the link is overwritten, or the rest of the chain would be
    // lost. With 5 linked to 9 and child 12 between them by date, 12 gets 9 and then 5 gets 12.
    childLink = *link;
    *link = child.OwnId;
    WritePersonRecord();
}

void RemoveChild(RecordNumber parent) {
    StoreState& store = Store();
    PersonRecord& child = store.PersonCopy;
    // Taken by value before the parent is read, as that read replaces CurrentPerson. On entry
    // CurrentPerson must therefore still hold the child's stored record, with PersonCopy holding
    // the child too.
    const RecordNumber storedFather = store.CurrentPerson.Father;
    const RecordNumber storedMother = store.CurrentPerson.Mother;
    const bool fatherSide = SameRecord(parent, storedFather);
    const bool motherSide = SameRecord(parent, storedMother);
    if (!ReadPersonRecord(parent)) return;
    const RecordNumber replacement = fatherSide   ? child.NextSiblingViaFather
                                     : motherSide ? child.NextSiblingViaMother
                                                  : RecordNumber{0};

    if (SameRecord(store.CurrentPerson.FirstChild, child.OwnId)) {
        store.CurrentPerson.FirstChild = replacement;
        WritePersonRecord();
    } else {
        RecordNumber c = store.CurrentPerson.FirstChild;
        for (std::int32_t steps = 0; c != 0; ++steps) {
            if (steps >= WalkLimit()) {
                ReportDamagedChain(kNameSlot, DecodeRecordNumber(c));
                return;
            }
            if (!ReadPersonRecord(c)) return;
            RecordNumber& link = ChainLink(store.CurrentPerson, parent);
            if (SameRecord(link, child.OwnId)) {
                // The member before the child now points past it: in 5, 12, 9 the removal of 12
                // links 5 to 9.
                link = replacement;
                WritePersonRecord();
                break;
            }
            c = link;
        }
    }

    // Reached also when the walk ends without finding the child, so its parent fields are cleared
    // even if no chain held it.
    if (!ReadPersonRecord(child.OwnId)) return;
    if (fatherSide) {
        store.CurrentPerson.Father = 0;
        store.CurrentPerson.NextSiblingViaFather = 0;
        // The link is cleared in PersonCopy as well, so that saving the copy later does not bring
        // it back. The copy's Father and Mother are left alone.
        child.NextSiblingViaFather = 0;
    }
    if (motherSide) {
        store.CurrentPerson.Mother = 0;
        store.CurrentPerson.NextSiblingViaMother = 0;
        child.NextSiblingViaMother = 0;
    }
    WritePersonRecord();
}

}  // namespace

void EditChildChain(ChainEdit operation, RecordNumber parentId) {
    if (operation == ChainEdit::Add) {
        AddChild(parentId);
    } else if (operation == ChainEdit::Remove) {
        RemoveChild(parentId);
    }
}

}  // namespace jqv
