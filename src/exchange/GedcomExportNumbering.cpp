#include "exchange/GedcomExportNumbering.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/ChainRecordReads.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomState.h"
#include "platform/RunTimeError.h"
#include "relations/IndexState.h"
#include "relations/PersonLinks.h"
#include "store/ChainWalk.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// What pass 1 keeps of the person being numbered; the walks read other persons.
struct NumberedPerson {
    RecordNumber Id = 0;
    RecordNumber Father = 0;
    RecordNumber Mother = 0;
    RecordNumber FirstFamily = 0;
    char Sex = ' ';
    std::uint8_t QualifierBits = 0;
};

// The person number of a stored id inside the name dataset; 0 for one outside it.
std::int32_t FamilyFileNumber(const GedcomExportRun& run, RecordNumber id) {
    const std::int32_t n = DecodeRecordNumber(id);
    return n >= 1 && n <= run.PersonCount ? n : 0;
}

bool ReadFamilyFilePerson(const GedcomExportRun& run, RecordNumber id) {
    return FamilyFileNumber(run, id) != 0 && ReadPersonRecord(id);
}

// The sequence number of the person a link names; a link beyond the name dataset is damage,
// shown once for the run, and names nobody.
std::int32_t LinkedSequence(const GedcomExportRun& run, RecordNumber id) {
    return FollowedPersonId(id) == 0 ? 0 : run.SequenceOf(id);
}

// The sex code's entry of the gender codes: 1 male, 2 female.
bool SexIs(char sex, std::size_t entry) {
    const std::vector<std::string>& codes = state().Tables.GenderCodes;
    return codes.size() > entry && !codes[entry].empty() && codes[entry][0] == sex;
}

// The person's role in a family (0 husband, 1 wife): a man is the husband and a woman the wife.
// A spouse of no known sex takes the role the other spouse leaves, and of two such spouses the
// first is the husband, as the family file makes its first spouse, so that the children's
// father stays their father in every dialect.
int SpouseRole(const GedcomExportRun& run, char sex, RecordNumber other, bool first) {
    if (SexIs(sex, 1)) return 0;
    if (SexIs(sex, 2)) return 1;
    const char otherSex = ReadFamilyFilePerson(run, other) ? Store().CurrentPerson.Sex : ' ';
    if (SexIs(otherSex, 1)) return 1;
    if (SexIs(otherSex, 2)) return 0;
    return first ? 0 : 1;
}

// The husband's (0) and the wife's (1) fields of a family pointer record.
std::int16_t& SpouseField(FamilyPointerRecord& f, int role) {
    return role == 0 ? f.Husband : f.Wife;
}
std::int16_t& NextFamilyField(FamilyPointerRecord& f, int role) {
    return role == 0 ? f.HusbandNextFamily : f.WifeNextFamily;
}

// The role of sequence number s in the family: 0 husband, 1 wife, -1 neither.
int RoleOf(const FamilyPointerRecord& f, std::int32_t s) {
    if (NumberOf(f.Husband) == s) return 0;
    if (NumberOf(f.Wife) == s) return 1;
    return -1;
}

// Pass 1's walks of the persons' family chains. The pointer records hold family numbers only:
// the record number of a spouse's next family, where that spouse's own walk goes on once it
// reaches the family, waits here by family number and role, so that a walk that never comes
// (a chain that ends early, a spouse whose chain does not hold the family) leaves no record
// number where a family number belongs.
class FamilyNumbering {
public:
    explicit FamilyNumbering(GedcomExportRun& run) : run_(run) {}

    // The families of the person as spouse; the head of the person's family links: the first
    // family in the own dialects, the last in the standard ones.
    std::int32_t Number(const NumberedPerson& p, std::int32_t s) {
        std::int32_t previous = 0;
        std::int32_t first = 0;
        RecordNumber record = p.FirstFamily;
        // A person of no family needs no walk.
        if (record == 0) return 0;
        for (ChainWalk families(ChainDataset::Misc); families.Visit(record);) {
            std::int32_t number = 0;
            RecordNumber next = 0;
            if (!NumberFamily(p, s, record, previous, number, next)) break;
            if (first == 0) first = number;
            previous = number;
            record = next;
        }
        return GedcomOwnDialect() ? first : previous;
    }

private:
    // One family of the walk: numbers it when it is new and links it behind the previous family;
    // next takes the record number of the person's next family (0 at the end). False when the
    // record is no family record.
    bool NumberFamily(const NumberedPerson& p, std::int32_t s, RecordNumber record,
                      std::int32_t previous, std::int32_t& number, RecordNumber& next) {
        const bool own = GedcomOwnDialect();
        next = 0;
        number = run_.FamilyNumberOf(record);
        FamilyPointerRecord family;
        int role = -1;
        if (number == 0) {
            if (!ReadChainMiscRecord(record, kFamilyType)) return false;
            const FamilyRecord f = Store().CurrentFamily;
            RecordNumber other = 0;
            RecordNumber otherNext = 0;
            const bool first = SameRecord(f.FirstSpouse, p.Id);
            if (first) {
                next = f.FirstSpouseNextFamily;
                other = f.SecondSpouse;
                otherNext = f.SecondSpouseNextFamily;
            } else if (SameRecord(f.SecondSpouse, p.Id)) {
                next = f.SecondSpouseNextFamily;
                other = f.FirstSpouse;
                otherNext = f.FirstSpouseNextFamily;
            }
            const std::int32_t otherSequence = LinkedSequence(run_, other);
            number = ++run_.GedcomFamilySequence;
            run_.FamilyNumberTable[static_cast<std::size_t>(DecodeRecordNumber(record))] = number;
            pending_.resize(static_cast<std::size_t>(number) + 1);
            role = SpouseRole(run_, p.Sex, other, first);
            family.FamilyRecord = record;
            SpouseField(family, role) = StoredNumber(s);
            SpouseField(family, 1 - role) = StoredNumber(otherSequence);
            // The own dialects link forward: the next family's number comes when the walk
            // reaches it.
            if (!own) NextFamilyField(family, role) = StoredNumber(previous);
            if (otherSequence != 0) Pending(number, 1 - role) = otherNext;
        } else {
            family = ReadFamilyPointerRecord(number);
            role = RoleOf(family, s);
            // A family reached that names the person in neither role ends the walk.
            if (role >= 0) {
                next = Pending(number, role);
                Pending(number, role) = 0;
                if (!own) NextFamilyField(family, role) = StoredNumber(previous);
            }
        }
        WriteFamilyPointerRecord(number, family);
        if (own && previous > 0) {
            FamilyPointerRecord& before = FamilyPointerRecordAt(previous);
            const int roleBefore = RoleOf(before, s);
            if (roleBefore >= 0) NextFamilyField(before, roleBefore) = StoredNumber(number);
        }
        return true;
    }

    RecordNumber& Pending(std::int32_t number, int role) {
        return pending_[static_cast<std::size_t>(number)][static_cast<std::size_t>(role)];
    }

    GedcomExportRun& run_;
    std::vector<std::array<RecordNumber, 2>> pending_;
};

// What the child links take of a person record: its own child chain and its places in its
// parents' chains. Pass 1 reads every numbered person and keeps these, so that the walks of the
// child chains read only the persons it did not read.
struct ChildLinks {
    bool Read = false;
    RecordNumber FirstChild = 0;
    RecordNumber Father = 0;
    RecordNumber Mother = 0;
    RecordNumber NextSiblingViaFather = 0;
    RecordNumber NextSiblingViaMother = 0;
};

class ChildLinksTable {
public:
    explicit ChildLinksTable(std::int32_t persons)
        : links_(static_cast<std::size_t>(std::max(persons, 0)) + 1) {}

    // Keeps the links of the person just read.
    void Keep(RecordNumber id) {
        const std::int32_t n = DecodeRecordNumber(id);
        if (n >= 1 && static_cast<std::size_t>(n) < links_.size())
            links_[static_cast<std::size_t>(n)] = Take();
    }
    // The links of the person, read when they were not kept; nothing when the person cannot be
    // read.
    std::optional<ChildLinks> Of(RecordNumber id) {
        const std::int32_t n = DecodeRecordNumber(id);
        if (n >= 1 && static_cast<std::size_t>(n) < links_.size() &&
            links_[static_cast<std::size_t>(n)].Read)
            return links_[static_cast<std::size_t>(n)];
        if (!ReadPersonRecord(id)) return std::nullopt;
        Keep(id);
        return Take();
    }

private:
    static ChildLinks Take() {
        const PersonRecord& p = Store().CurrentPerson;
        return {true,     p.FirstChild,           p.Father,
                p.Mother, p.NextSiblingViaFather, p.NextSiblingViaMother};
    }

    std::vector<ChildLinks> links_;
};

NumberedPerson TakePerson() {
    const PersonRecord& person = Store().CurrentPerson;
    return {person.OwnId,       person.Father, person.Mother,
            person.FirstFamily, person.Sex,    person.QualifierBits};
}

void NumberPerson(GedcomExportRun& run, FamilyNumbering& families, ChildLinksTable& links,
                  RecordNumber id, std::int32_t s) {
    if (!ReadFamilyFilePerson(run, id)) return;
    links.Keep(id);
    NumberedPerson p = TakePerson();
    p.Id = id;
    PersonPointerRecord record;
    record.Person = id;
    record.Father = StoredNumber(LinkedSequence(run, p.Father));
    record.Mother = StoredNumber(LinkedSequence(run, p.Mother));
    record.Sex = p.Sex;
    record.QualifierBits = p.QualifierBits;
    if (run.Option(gdex::kFamilies)) record.SpouseFamily = StoredNumber(families.Number(p, s));
    WritePersonPointerRecord(s, record);
}

// An exported child of a parent's child chain and the link by which the chain goes on from it.
struct ExportedChild {
    std::int32_t Sequence;
    bool ViaFather;
};

// The exported children of the chain from first, in its order, into children. Each child read
// leads on by its link through the parent: via father when the parent is its father, else via
// mother; a child that names neither breaks the chain, which is damage.
void ExportedChildren(const GedcomExportRun& run, ChildLinksTable& links, RecordNumber first,
                      RecordNumber parent, std::vector<ExportedChild>& children) {
    children.clear();
    RecordNumber child = first;
    // A parent of no child needs no walk.
    if (child == 0) return;
    for (ChainWalk chain(ChainDataset::Persons); chain.Visit(child);) {
        const std::optional<ChildLinks> c = links.Of(child);
        if (!c) break;
        const bool viaFather = SameRecord(c->Father, parent);
        if (!viaFather && !SameRecord(c->Mother, parent)) {
            ReportChainDamage(ChainDataset::Persons, DecodeRecordNumber(child));
            break;
        }
        const std::int32_t sequence = run.SequenceOf(child);
        if (sequence != 0) children.push_back({sequence, viaFather});
        child = viaFather ? c->NextSiblingViaFather : c->NextSiblingViaMother;
    }
}

// The child links of the pointer records, from each exported parent's own chain: the parent's
// first exported child, and for each exported child the next exported one after it in that
// parent's chain (via father or via mother by the parent's role). A child's link through a
// parent who is not exported stays 0. Each chain is walked once, so a chain that loops back to an
// earlier child ends at the loop and leaves no loop among the links.
void LinkExportedChildren(const GedcomExportRun& run, ChildLinksTable& links) {
    const std::vector<std::int16_t>& list = Index().PersonList;
    std::vector<ExportedChild> children;
    for (std::int32_t i = 1; i <= run.PersonListCount && i < std::ssize(list); ++i) {
        const RecordNumber id = list[static_cast<std::size_t>(i)];
        const std::int32_t s = run.SequenceOf(id);
        const std::int32_t n = DecodeRecordNumber(id);
        if (s == 0 || n < 1 || n > run.PersonCount) continue;
        const std::optional<ChildLinks> parentLinks = links.Of(id);
        if (!parentLinks) continue;
        ExportedChildren(run, links, parentLinks->FirstChild, id, children);
        PersonPointerRecordAt(s).FirstChild =
            children.empty() ? 0 : StoredNumber(children.front().Sequence);
        for (std::size_t k = 0; k < children.size(); ++k) {
            const std::int32_t next = k + 1 < children.size() ? children[k + 1].Sequence : 0;
            PersonPointerRecord& child = PersonPointerRecordAt(children[k].Sequence);
            (children[k].ViaFather ? child.NextSiblingViaFather : child.NextSiblingViaMother) =
                StoredNumber(next);
        }
    }
}

void NumberPersonsAndFamilies(GedcomExportRun& run) {
    run.GedcomFamilySequence = 0;
    ReservePersonPointerRecords(run.GedcomPersonSequence);
    FamilyNumbering families(run);
    ChildLinksTable links(run.PersonCount);
    const std::vector<std::int16_t>& list = Index().PersonList;
    for (std::int32_t i = 1; i <= run.PersonListCount && i < std::ssize(list); ++i) {
        const RecordNumber id = list[static_cast<std::size_t>(i)];
        const std::int32_t s = run.SequenceOf(id);
        if (s != 0) NumberPerson(run, families, links, id, s);
    }
    // A person who is their own ancestor is noticed by the walks of the child chains
    // (ChainWalk); the links are written as the family file holds them.
    LinkExportedChildren(run, links);
}

// The child chains of the pointer records turned round, so that each runs from the last child
// to the first (dialect 3).
void ReverseChildChains(const GedcomExportRun& run) {
    for (std::int32_t i = 1; i <= run.GedcomPersonSequence; ++i) {
        PersonPointerRecord parent = ReadPersonPointerRecord(i);
        std::int32_t child = NumberOf(parent.FirstChild);
        std::int32_t before = 0;
        for (std::int32_t steps = 0; run.ValidPerson(child) && steps < run.GedcomPersonSequence;
             ++steps) {
            PersonPointerRecord& c = PersonPointerRecordAt(child);
            std::int32_t next = 0;
            if (NumberOf(c.Father) == i) {
                next = NumberOf(c.NextSiblingViaFather);
                c.NextSiblingViaFather = StoredNumber(before);
            } else {
                next = NumberOf(c.NextSiblingViaMother);
                c.NextSiblingViaMother = StoredNumber(before);
            }
            before = child;
            child = next;
        }
        PersonPointerRecordAt(i).FirstChild = StoredNumber(before);
    }
}

bool SameCouple(std::int32_t a, std::int32_t b, std::int32_t father, std::int32_t mother) {
    return (a == father && b == mother) || (a == mother && b == father);
}

// The family of the first parent's family links whose spouses are father and mother; 0 none.
std::int32_t FindCoupleFamily(const GedcomExportRun& run, std::int32_t first, std::int32_t father,
                              std::int32_t mother) {
    std::int32_t number = NumberOf(ReadPersonPointerRecord(first).SpouseFamily);
    for (std::int32_t steps = 0; run.ValidFamily(number) && steps < run.GedcomFamilySequence;
         ++steps) {
        const FamilyPointerRecord f = ReadFamilyPointerRecord(number);
        const std::int32_t husband = NumberOf(f.Husband);
        const std::int32_t wife = NumberOf(f.Wife);
        if (SameCouple(husband, wife, father, mother)) return number;
        if (husband == first)
            number = NumberOf(f.HusbandNextFamily);
        else if (wife == first)
            number = NumberOf(f.WifeNextFamily);
        else
            return 0;
    }
    return 0;
}

// A family made for parents without a family record, at the head of both parents' links.
std::int32_t MakeCoupleFamily(GedcomExportRun& run, std::int32_t father, std::int32_t mother) {
    const std::int32_t n = ++run.GedcomFamilySequence;
    ++run.CreatedFamilies;
    FamilyPointerRecord f;
    f.Husband = StoredNumber(father);
    f.Wife = StoredNumber(mother);
    if (run.ValidPerson(father)) {
        PersonPointerRecord& p = PersonPointerRecordAt(father);
        f.HusbandNextFamily = p.SpouseFamily;
        p.SpouseFamily = StoredNumber(n);
    }
    if (run.ValidPerson(mother)) {
        PersonPointerRecord& p = PersonPointerRecordAt(mother);
        f.WifeNextFamily = p.SpouseFamily;
        p.SpouseFamily = StoredNumber(n);
    }
    WriteFamilyPointerRecord(n, f);
    return n;
}

// Every child of the couple in the first parent's child chain gets the family; the first of
// them becomes the family's first child.
void LinkCoupleChildren(const GedcomExportRun& run, std::int32_t first, std::int32_t father,
                        std::int32_t mother, std::int32_t family) {
    std::int32_t child = NumberOf(ReadPersonPointerRecord(first).FirstChild);
    std::int32_t firstChild = 0;
    for (std::int32_t steps = 0; run.ValidPerson(child) && steps < run.GedcomPersonSequence;
         ++steps) {
        PersonPointerRecord c = ReadPersonPointerRecord(child);
        if (SameCouple(NumberOf(c.Father), NumberOf(c.Mother), father, mother)) {
            c.ChildFamily = StoredNumber(family);
            WritePersonPointerRecord(child, c);
            if (firstChild == 0) firstChild = child;
        }
        if (NumberOf(c.Father) == first)
            child = NumberOf(c.NextSiblingViaFather);
        else if (NumberOf(c.Mother) == first)
            child = NumberOf(c.NextSiblingViaMother);
        else
            child = 0;
    }
    if (firstChild == 0) return;
    FamilyPointerRecordAt(family).FirstChild = StoredNumber(firstChild);
}

void LinkChildrenToFamilies(GedcomExportRun& run) {
    SharedState& s = state();
    ShowMessage("GDCMM014");
    run.CreatedFamilies = 0;
    for (std::int32_t i = 1; i <= run.GedcomPersonSequence; ++i) {
        const PersonPointerRecord p = ReadPersonPointerRecord(i);
        const std::int32_t father = NumberOf(p.Father);
        const std::int32_t mother = NumberOf(p.Mother);
        if (p.ChildFamily != 0 || (father == 0 && mother == 0)) continue;
        const std::int32_t first = father != 0 ? father : mother;
        if (!run.ValidPerson(first)) continue;
        // A family is in both parents' links unless one's chain was cut by damage.
        const std::int32_t second = first == father ? mother : 0;
        std::int32_t family = FindCoupleFamily(run, first, father, mother);
        if (family == 0 && run.ValidPerson(second))
            family = FindCoupleFamily(run, second, father, mother);
        if (family == 0) family = MakeCoupleFamily(run, father, mother);
        LinkCoupleChildren(run, first, father, mother, family);
    }
    if (s.LastStatus == -1 && run.CreatedFamilies > 0) {
        s.MessageVars.NVAR[1] = run.CreatedFamilies;
        ShowMessage("GDCMM015");
    }
}

}  // namespace

void NumberGedcomExport(GedcomExportRun& run) {
    SharedState& s = state();
    const std::int16_t dialect = Gedcom().GedcomDialect;
    try {
        NumberPersonsAndFamilies(run);
        s.LastStatus = -1;
        if (dialect == 3) {
            ShowMessage("GDCMM013");
            ReverseChildChains(run);
        }
        if (GedcomStandardDialect() && run.Option(gdex::kFamilies)) {
            s.LastStatus = -1;
            LinkChildrenToFamilies(run);
        }
        s.LastStatus = -1;
    } catch (const RunTimeError& error) {
        ShowErrorMessage("GDCMM018", error.Number(), error.Line());
        s.LastStatus = 0;
    }
}

}  // namespace jqv
