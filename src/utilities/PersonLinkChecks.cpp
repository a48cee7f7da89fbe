// Pointer validation of the person record itself and of the family-tree links between persons:
// the record checks, the parent marks, each parent's child chain, the birth and death years, and
// the parent links of the whole file.

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "store/LinkChains.h"
#include "store/StoreState.h"
#include "utilities/PointerRun.h"
#include "utilities/ValidationErrors.h"
#include "utilities/ValidationState.h"

namespace jqv {

namespace {

// ParentLinkMarks bits.
constexpr std::int16_t kNamesFather = 1;
constexpr std::int16_t kInFathersChain = 2;
constexpr std::int16_t kNamesMother = 4;
constexpr std::int16_t kInMothersChain = 8;
// The states of one parent: the person names it but was never reached in its child chain.
constexpr std::int16_t kNamedNotReached = 1;

void Report(std::int16_t error) {
    ReportPointerError(category::kName, error);
}

bool OutsidePersons(const PointerRun& run, std::int32_t link) {
    return link < 0 || link > run.P;
}

// A person link outside 0..P: the error with the link in [NVAR1], the link set to 0.
bool ClearPersonLink(const PointerRun& run, RecordNumber& link, std::int16_t error) {
    if (!OutsidePersons(run, link)) return false;
    SetNvar(1, link);
    Report(error);
    link = 0;
    return true;
}

// A sibling link without its parent: EM08 or EM09, the link set to 0.
bool ClearOrphanSibling(RecordNumber parent, RecordNumber& sibling, std::int16_t error) {
    if (parent != 0 || sibling <= 0) return false;
    SetNvar(1, sibling);
    Report(error);
    sibling = 0;
    return true;
}

bool HoldsNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

// EM70: NULs in the names; the repair blanks every NUL of the given names and the surname from
// its first NUL on.
bool CheckNames(const PointerRun& run, PersonRecord& p) {
    const bool inGiven = HoldsNul(p.GivenNames);
    const bool inSurname = HoldsNul(p.Surname);
    if (!inGiven && !inSurname) return false;
    Report(70);
    if (!run.Repair) return false;
    std::replace(p.GivenNames.begin(), p.GivenNames.end(), '\0', ' ');
    const std::size_t nul = p.Surname.find('\0');
    if (nul != std::string::npos) std::fill(p.Surname.begin() + nul, p.Surname.end(), ' ');
    return true;
}

std::int16_t& MarkOf(PointerRun& run, std::int32_t id) {
    return run.ParentLinkMarks[static_cast<std::size_t>(id)];
}

// The person names this parent: its role's next-sibling link and its chain bit.
struct ParentRole {
    RecordNumber PersonRecord::*Parent;
    RecordNumber PersonRecord::*NextSibling;
    std::int16_t ChainBit;
};
constexpr ParentRole kFatherRole{&PersonRecord::Father, &PersonRecord::NextSiblingViaFather,
                                 kInFathersChain};
constexpr ParentRole kMotherRole{&PersonRecord::Mother, &PersonRecord::NextSiblingViaMother,
                                 kInMothersChain};

// Repair of a child chain: the last good child's link in this parent's role, or the parent's
// first child. A parent that is its own child is the examined person, whose copy WritePerson
// keeps.
void CutChildChain(PointerRun& run, std::int32_t id, std::int32_t previous, PersonRecord& self) {
    if (!run.Repair) return;
    if (previous != 0) {
        PersonRecord child = previous == id ? self : LoadPerson(previous);
        if (child.Mother == id) child.NextSiblingViaMother = 0;
        if (child.Father == id) child.NextSiblingViaFather = 0;
        WritePerson(run, previous, std::move(child));
    } else {
        self.FirstChild = 0;
        WritePerson(run, id, self);
    }
}

// Repair of a parent link that the parent's chain does not reach (a chain cut at a loop): the
// child's own record still names the parent, so the child goes back into that chain in its
// birth-date place, its link in that role set in child. False when the child cannot join it:
// the parent is the child itself, or the same parent as in the father's role, or the chain
// cannot take it; the caller then clears the link.
bool RejoinParentsChain(const PointerRun& run, std::int32_t id, PersonRecord& child,
                        const ParentRole& role) {
    const RecordNumber parent = child.*(role.Parent);
    if (OutsidePersons(run, parent) || parent == 0 || parent == id) return false;
    if (&role == &kMotherRole && child.Mother == child.Father) return false;
    StoreState& store = Store();
    child.*(role.NextSibling) = 0;
    store.PersonCopy = child;
    store.PersonCopy.OwnId = static_cast<RecordNumber>(id);
    EditChildChain(ChainEdit::Add, parent);
    if (state().LastStatus != -1) return false;
    child.*(role.NextSibling) = store.PersonCopy.*(role.NextSibling);
    return true;
}

// While every person is examined, a parent link outside the persons is taken away without a
// line: the parent whose child chain reaches the person puts it back (EM86), and the
// parent-link phase lists and clears it where no chain does. The link as it was, 0 when it
// was sound or is cleared at once.
RecordNumber TakeLostParent(const PointerRun& run, RecordNumber& link) {
    if (!run.AllPersonsSelected || !OutsidePersons(run, link)) return 0;
    const RecordNumber was = link;
    link = 0;
    return was;
}

// The parent link of a child in the parent's chain that names neither parent, where one of its
// parent links lies outside the persons, or was taken away as lost: that link is the parent's,
// damaged. Both lost: the parent's sex tells the role. Puts the link back (EM86) and gives its
// role; nullptr when the child has no such link.
const ParentRole* RestoreLostParent(PointerRun& run, std::int32_t id, const PersonRecord& self,
                                    std::int32_t n, std::int32_t childId, PersonRecord& child) {
    if (childId == id) return nullptr;
    const auto found = run.LostParents.find(childId);
    const LostParentLinks lost = found != run.LostParents.end() ? found->second : LostParentLinks{};
    const auto lostLink = [&run](RecordNumber link, RecordNumber taken) -> RecordNumber {
        if (OutsidePersons(run, link)) return link;
        return link == 0 ? taken : RecordNumber{0};
    };
    const RecordNumber father = lostLink(child.Father, lost.Father);
    const RecordNumber mother = lostLink(child.Mother, lost.Mother);
    if (father == 0 && mother == 0) return nullptr;
    const bool asMother = father == 0 || (mother != 0 && self.Sex == 'F');
    const ParentRole& role = asMother ? kMotherRole : kFatherRole;
    SetNvar(1, n);
    SetNvar(2, childId);
    SetNvar(3, asMother ? mother : father);
    Report(86);
    child.*(role.Parent) = static_cast<RecordNumber>(id);
    if (run.Repair) WritePerson(run, childId, child);
    return &role;
}

}  // namespace

void CheckPersonRecord(PointerRun& run, std::int32_t id, PersonRecord& self) {
    PersonRecord& p = self;
    bool changed = TakeLegacyForm(p.RecordType, kPersonRecordType);
    if (p.RecordType != kPersonRecordType) {
        SetNvar(1, p.RecordType);
        Report(1);
        p.RecordType = kPersonRecordType;
        changed = true;
    }
    if (p.OwnId != id) {
        SetNvar(1, p.OwnId);
        Report(2);
        p.OwnId = static_cast<RecordNumber>(id);
        changed = true;
    }
    if (run.AgeCheck && p.BirthYear != 0 && p.DeathYear == 0 && p.DeathMonthDay == 0 &&
        run.CurrentYear - p.BirthYear > run.HighestAge) {
        SetNvar(1, run.CurrentYear - p.BirthYear);
        Report(12);
        p.DeathYear = 9999;
        changed = true;
    }
    const LostParentLinks lost{TakeLostParent(run, p.Father), TakeLostParent(run, p.Mother)};
    if (lost.Father != 0 || lost.Mother != 0) {
        run.LostParents[id] = lost;
        changed = true;
    }
    changed |= ClearPersonLink(run, p.Mother, 3);
    changed |= ClearPersonLink(run, p.Father, 4);
    changed |= ClearPersonLink(run, p.FirstChild, 5);
    changed |= ClearPersonLink(run, p.NextSiblingViaFather, 6);
    changed |= ClearPersonLink(run, p.NextSiblingViaMother, 7);
    // The sibling link of a lost parent stays for the chain that may still name the person.
    if (lost.Father == 0) changed |= ClearOrphanSibling(p.Father, p.NextSiblingViaFather, 8);
    if (lost.Mother == 0) changed |= ClearOrphanSibling(p.Mother, p.NextSiblingViaMother, 9);
    const std::int32_t family = DecodeRecordNumber(p.FirstFamily);
    if (family > run.M) {
        SetNvar(1, family);
        Report(10);
        p.FirstFamily = 0;
        changed = true;
    }
    changed |= CheckNames(run, p);
    if (run.Repair && changed) WritePerson(run, id, p);

    if (p.Father != 0) {
        if (p.Father == p.Mother) {
            SetNvar(1, p.Father);
            Report(11);
        }
        MarkOf(run, id) = static_cast<std::int16_t>(MarkOf(run, id) | kNamesFather);
    }
    if (p.Mother != 0) MarkOf(run, id) = static_cast<std::int16_t>(MarkOf(run, id) | kNamesMother);
}

void WalkChildChain(PointerRun& run, std::int32_t id, PersonRecord& self) {
    BeginWalk(run);
    std::int32_t link = self.FirstChild;
    std::int32_t n = 0;
    std::int32_t previous = 0;
    while (!AnsweredEsc() && link != 0) {
        if (OutsidePersons(run, link)) {
            SetNvar(1, n);
            SetNvar(2, previous);
            Report(14);
            CutChildChain(run, id, previous, self);
            return;
        }
        PersonRecord child = LoadPerson(link);
        ++n;
        SeenInWalk(run.PersonWalk, run, link);
        const ParentRole* role = child.Father == id ? &kFatherRole
                                 : child.Mother == id
                                     ? &kMotherRole
                                     : RestoreLostParent(run, id, self, n, link, child);
        if (role == nullptr) {
            SetNvar(1, n);
            SetNvar(2, link);
            SetNvar(3, child.Mother);
            SetNvar(4, child.Father);
            SetNvar(5, previous);
            Report(15);
            CutChildChain(run, id, previous, self);
            return;
        }
        previous = link;
        const std::int32_t next = child.*(role->NextSibling);
        MarkOf(run, link) = static_cast<std::int16_t>(MarkOf(run, link) | role->ChainBit);
        // A child already in a chain of this role, or met before in this one, closes a loop.
        if (next >= 1 && next <= run.P &&
            ((MarkOf(run, next) & role->ChainBit) != 0 ||
             run.PersonWalk[static_cast<std::size_t>(next)] == run.WalkNumber)) {
            SetNvar(1, n);
            SetNvar(2, link);
            Report(16);
            CutChildChain(run, id, previous, self);
            return;
        }
        link = next;
    }
}

void CheckBirthAndDeathYears(PointerRun& run, std::int32_t id, PersonRecord& self) {
    bool changed = false;
    if (self.BirthYear < 0) {
        SetNvar(1, self.BirthYear);
        Report(17);
        self.BirthYear = 0;
        changed = true;
    }
    if (self.DeathYear < 0) {
        SetNvar(2, self.DeathYear);
        Report(18);
        self.DeathYear = 0;
        changed = true;
    }
    if (run.Repair && changed) WritePerson(run, id, self);
}

namespace {

// A parent link taken away as lost that no chain put back: listed (EM04, EM03) with its sibling
// link in that role (EM08, EM09), which is cleared.
void ClearUnclaimedLostParent(PointerRun& run, std::int32_t id, PersonRecord& p, RecordNumber lost,
                              const ParentRole& role) {
    if (lost == 0 || p.*(role.Parent) != 0 || (MarkOf(run, id) & role.ChainBit) != 0) return;
    const bool father = &role == &kFatherRole;
    SetNvar(1, lost);
    Report(father ? 4 : 3);
    ClearOrphanSibling(0, p.*(role.NextSibling), father ? 8 : 9);
}

// The lost parent links of the run that no chain put back.
void CheckLostParents(PointerRun& run) {
    for (const auto& [id, lost] : run.LostParents) {
        if (AnsweredEsc()) return;
        Validation().ErrorPersonId = static_cast<std::int16_t>(id);
        PersonRecord p = LoadPerson(id);
        const PersonRecord before = p;
        // Without repair the record still holds the links the check took away.
        if (OutsidePersons(run, p.Father)) p.Father = 0;
        if (OutsidePersons(run, p.Mother)) p.Mother = 0;
        ClearUnclaimedLostParent(run, id, p, lost.Father, kFatherRole);
        ClearUnclaimedLostParent(run, id, p, lost.Mother, kMotherRole);
        if (run.Repair && !(p == before)) WritePerson(run, id, std::move(p));
    }
}

}  // namespace

void CheckParentLinks(PointerRun& run) {
    CheckLostParents(run);
    ValidationState& v = Validation();
    for (std::int32_t id = 1; id <= run.P && !AnsweredEsc(); ++id) {
        const std::int16_t mark = MarkOf(run, id);
        if (mark == 0) continue;
        const std::int16_t fatherState = mark & 3;
        const std::int16_t motherState = (mark / 4) & 3;
        if (fatherState != kNamedNotReached && motherState != kNamedNotReached) continue;
        v.ErrorPersonId = static_cast<std::int16_t>(id);
        v.ErrorIdText = ErrorIdColumn(id);
        PersonRecord p = LoadPerson(id);
        if (fatherState == kNamedNotReached) {
            SetNvar(1, p.Father);
            ReportPointerError(category::kName, 57);
        }
        if (motherState == kNamedNotReached) {
            SetNvar(1, p.Mother);
            ReportPointerError(category::kName, 58);
        }
        if (!run.Repair) continue;
        if (fatherState == kNamedNotReached && !RejoinParentsChain(run, id, p, kFatherRole)) {
            p.Father = 0;
            p.NextSiblingViaFather = 0;
        }
        if (motherState == kNamedNotReached && !RejoinParentsChain(run, id, p, kMotherRole)) {
            p.Mother = 0;
            p.NextSiblingViaMother = 0;
        }
        WritePerson(run, id, std::move(p));
    }
}

}  // namespace jqv
