#include "exchange/GedcomExportNumbering.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomState.h"
#include "platform/RunTimeError.h"
#include "relations/IndexState.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// What pass 1 keeps of the person being numbered; the walks read other persons.
struct NumberedPerson {
    RecordNumber Id = 0;
    RecordNumber Father = 0;
    RecordNumber Mother = 0;
    RecordNumber FirstChild = 0;
    RecordNumber NextViaFather = 0;
    RecordNumber NextViaMother = 0;
    RecordNumber FirstFamily = 0;
    char Sex = ' ';
    std::uint8_t QualifierBits = 0;
};

bool ReadFamilyFilePerson(const GedcomExportRun& run, RecordNumber id) {
    const std::int32_t n = DecodeRecordNumber(id);
    return n >= 1 && n <= run.PersonCount && ReadPersonRecord(id);
}

// The first exported child of a chain of the family file, from start on, following each
// child's link through parent; 0 when the chain runs out.
std::int32_t FirstExportedChild(const GedcomExportRun& run, RecordNumber start,
                                RecordNumber parent) {
    const PersonRecord& person = Store().CurrentPerson;
    RecordNumber child = start;
    for (std::int32_t steps = 0; child != 0 && steps <= run.PersonCount; ++steps) {
        if (run.SequenceOf(child) != 0) return run.SequenceOf(child);
        if (!ReadFamilyFilePerson(run, child)) return 0;
        if (SameRecord(person.Father, parent))
            child = person.NextSiblingViaFather;
        else if (SameRecord(person.Mother, parent))
            child = person.NextSiblingViaMother;
        else
            child = 0;
    }
    return 0;
}

bool MaleSex(char sex) {
    const std::vector<std::string>& codes = state().Tables.GenderCodes;
    return codes.size() > 1 && !codes[1].empty() && codes[1][0] == sex;
}

// One family of the family walk of pass 1: numbers it when it is new, links it behind the
// previous family, and leaves in next the record number of the person's next family (0 at the
// end). False when the record is no family record.
bool NumberFamily(GedcomExportRun& run, const NumberedPerson& p, std::int32_t s,
                  RecordNumber record, std::int32_t previous, std::int32_t& number,
                  RecordNumber& next) {
    const bool own = GedcomOwnDialect();
    next = 0;
    number = run.FamilyNumberOf(record);
    FamilyPointerRecord family;
    if (number == 0) {
        if (!ReadMiscRecord(record) ||
            MiscRecordKind(Store().CurrentMiscPrefix.RecordType) != kFamilyType)
            return false;
        const FamilyRecord f = Store().CurrentFamily;
        number = ++run.GedcomFamilySequence;
        run.FamilyNumberTable[static_cast<std::size_t>(DecodeRecordNumber(record))] = number;
        RecordNumber other = 0;
        RecordNumber otherNext = 0;
        if (SameRecord(f.FirstSpouse, p.Id)) {
            next = f.FirstSpouseNextFamily;
            other = f.SecondSpouse;
            otherNext = f.SecondSpouseNextFamily;
        } else if (SameRecord(f.SecondSpouse, p.Id)) {
            next = f.SecondSpouseNextFamily;
            other = f.FirstSpouse;
            otherNext = f.FirstSpouseNextFamily;
        }
        const std::int32_t otherSequence = run.SequenceOf(other);
        const std::int16_t ownNext = own ? next : StoredNumber(previous);
        const std::int16_t otherLink = otherSequence != 0 ? otherNext : 0;
        family.FamilyRecord = record;
        if (MaleSex(p.Sex)) {
            family.Husband = StoredNumber(s);
            family.Wife = StoredNumber(otherSequence);
            family.HusbandNextFamily = ownNext;
            family.WifeNextFamily = otherLink;
        } else {
            family.Wife = StoredNumber(s);
            family.Husband = StoredNumber(otherSequence);
            family.WifeNextFamily = ownNext;
            family.HusbandNextFamily = otherLink;
        }
    } else {
        family = ReadFamilyPointerRecord(number);
        if (NumberOf(family.Husband) == s) {
            next = family.HusbandNextFamily;
            if (!own) family.HusbandNextFamily = StoredNumber(previous);
        } else if (NumberOf(family.Wife) == s) {
            next = family.WifeNextFamily;
            if (!own) family.WifeNextFamily = StoredNumber(previous);
        }
    }
    WriteFamilyPointerRecord(number, family);
    if (own && previous > 0) {
        FamilyPointerRecord before = ReadFamilyPointerRecord(previous);
        if (NumberOf(before.Husband) == s)
            before.HusbandNextFamily = StoredNumber(number);
        else
            before.WifeNextFamily = StoredNumber(number);
        WriteFamilyPointerRecord(previous, before);
    }
    return true;
}

// The families of the person as spouse; the head of the person's family links: the first
// family in the own dialects, the last in the standard ones.
std::int32_t NumberFamilies(GedcomExportRun& run, const NumberedPerson& p, std::int32_t s) {
    std::int32_t previous = 0;
    std::int32_t first = 0;
    RecordNumber record = p.FirstFamily;
    for (std::int32_t steps = 0; record != 0 && steps < run.MiscCount; ++steps) {
        if (!run.ValidMisc(record)) break;
        std::int32_t number = 0;
        RecordNumber next = 0;
        if (!NumberFamily(run, p, s, record, previous, number, next)) break;
        if (first == 0) first = number;
        previous = number;
        record = next;
    }
    return GedcomOwnDialect() ? first : previous;
}

NumberedPerson TakePerson() {
    const PersonRecord& person = Store().CurrentPerson;
    return {person.OwnId,
            person.Father,
            person.Mother,
            person.FirstChild,
            person.NextSiblingViaFather,
            person.NextSiblingViaMother,
            person.FirstFamily,
            person.Sex,
            person.QualifierBits};
}

void NumberPerson(GedcomExportRun& run, RecordNumber id, std::int32_t s) {
    if (!ReadFamilyFilePerson(run, id)) return;
    NumberedPerson p = TakePerson();
    p.Id = id;
    PersonPointerRecord record;
    record.Person = id;
    record.Father = StoredNumber(run.SequenceOf(p.Father));
    record.Mother = StoredNumber(run.SequenceOf(p.Mother));
    record.Sex = p.Sex;
    record.QualifierBits = p.QualifierBits;
    record.FirstChild = StoredNumber(FirstExportedChild(run, p.FirstChild, id));
    if (record.Father != 0)
        record.NextSiblingViaFather =
            StoredNumber(FirstExportedChild(run, p.NextViaFather, p.Father));
    if (record.Mother != 0)
        record.NextSiblingViaMother =
            StoredNumber(FirstExportedChild(run, p.NextViaMother, p.Mother));
    WritePersonPointerRecord(s, record);
    if (!run.Option(gdex::kFamilies)) return;
    record.SpouseFamily = StoredNumber(NumberFamilies(run, p, s));
    WritePersonPointerRecord(s, record);
}

void NumberPersonsAndFamilies(GedcomExportRun& run) {
    run.GedcomFamilySequence = 0;
    const std::vector<std::int16_t>& list = Index().PersonList;
    for (std::int32_t i = 1; i <= run.PersonListCount && i < std::ssize(list); ++i) {
        const RecordNumber id = list[static_cast<std::size_t>(i)];
        const std::int32_t s = run.SequenceOf(id);
        if (s != 0) NumberPerson(run, id, s);
    }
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
            PersonPointerRecord c = ReadPersonPointerRecord(child);
            std::int32_t next = 0;
            if (NumberOf(c.Father) == i) {
                next = NumberOf(c.NextSiblingViaFather);
                c.NextSiblingViaFather = StoredNumber(before);
            } else {
                next = NumberOf(c.NextSiblingViaMother);
                c.NextSiblingViaMother = StoredNumber(before);
            }
            WritePersonPointerRecord(child, c);
            before = child;
            child = next;
        }
        parent = ReadPersonPointerRecord(i);
        parent.FirstChild = StoredNumber(before);
        WritePersonPointerRecord(i, parent);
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
        PersonPointerRecord p = ReadPersonPointerRecord(father);
        f.HusbandNextFamily = p.SpouseFamily;
        p.SpouseFamily = StoredNumber(n);
        WritePersonPointerRecord(father, p);
    }
    if (run.ValidPerson(mother)) {
        PersonPointerRecord p = ReadPersonPointerRecord(mother);
        f.WifeNextFamily = p.SpouseFamily;
        p.SpouseFamily = StoredNumber(n);
        WritePersonPointerRecord(mother, p);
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
    FamilyPointerRecord f = ReadFamilyPointerRecord(family);
    f.FirstChild = StoredNumber(firstChild);
    WriteFamilyPointerRecord(family, f);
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
        std::int32_t family = FindCoupleFamily(run, first, father, mother);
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
