#include "exchange/GedcomImportLinks.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kFatherLinked = 1;
constexpr std::int16_t kMotherLinked = 2;
constexpr std::int16_t kHusbandLineTaken = 1;
constexpr std::int16_t kWifeLineTaken = 2;
constexpr std::int16_t kPersonCounter = 1;

class LinkPasses {
public:
    explicit LinkPasses(GedcomImportRun& run)
        : run_(run),
          created_(static_cast<std::int16_t>(Gedcom().GedcomCounters[kPersonCounter])),
          familyXrefs_(run.FamilyXrefOfSequence),
          stamps_(static_cast<std::size_t>(run.FamiliesNumbered) + 1, 0) {
        familyXrefs_.resize(static_cast<std::size_t>(run.FamiliesNumbered) + 1, 0);
    }

    void Run() {
        const std::int16_t dialect = Gedcom().GedcomDialect;
        if (dialect == 3) {
            ShowMessage("GDCMM032");
            ReverseFamilyChains();
        }
        if (dialect >= 1 && dialect <= 3) {
            if (GedcomEscAnswered()) return;
            ShowMessage("GDCMM033");
            if (dialect == 3)
                TakeChildChains();
            else
                JoinUnlistedLinks();
            ChooseParentFamilies();
            LinkChildren();
        }
        if (GedcomEscAnswered()) return;
        ShowMessage("GDCMM034");
        WritePersonLinks();
        if (GedcomEscAnswered()) return;
        ShowMessage("GDCMM035");
        WriteFamilySpouses();
        CheckGedcomImportLinks(run_);
    }

private:
    std::int16_t PersonSequence(std::int16_t xref) const {
        return MappedSequence(run_.PersonXrefMap, xref);
    }
    std::int16_t FamilySequence(std::int16_t xref) const {
        const std::int16_t s = MappedSequence(run_.FamilyXrefMap, xref);
        return s > 0 && s <= run_.FamiliesNumbered ? s : std::int16_t{0};
    }
    // The sequence number of a person pass 2 created, 0 otherwise.
    std::int16_t CreatedSequence(std::int16_t xref) const {
        const std::int16_t s = PersonSequence(xref);
        return s > 0 && s <= created_ ? s : std::int16_t{0};
    }
    RecordNumber FamilyRecordOf(std::int16_t xref) const {
        const std::int16_t s = FamilySequence(xref);
        if (s == 0 || static_cast<std::size_t>(s) >= run_.FamilyRecordMap.size()) return 0;
        return run_.FamilyRecordMap[static_cast<std::size_t>(s)];
    }
    RecordNumber PersonId(std::int16_t sequence) const {
        return static_cast<RecordNumber>(run_.ImportBase + sequence);
    }

    // A fresh set of visited families for the walk of one person.
    std::int32_t NewWalk() { return ++walk_; }
    bool Visit(std::int16_t familySequence, std::int32_t walk) {
        std::int32_t& stamp = stamps_[static_cast<std::size_t>(familySequence)];
        if (stamp == walk) return false;
        stamp = walk;
        return true;
    }

    // Dialect 3 names for each spouse the family before it: each chain is turned round.
    void ReverseFamilyChains() {
        for (std::int16_t s = 1; s <= run_.PersonsNumbered; ++s) {
            PersonPointerRecord person = ReadPersonPointerRecord(s);
            const std::int32_t walk = NewWalk();
            std::int16_t current = person.SpouseFamily;
            std::int16_t previous = 0;
            for (std::int16_t f = FamilySequence(current); f != 0 && Visit(f, walk);
                 f = FamilySequence(current)) {
                FamilyPointerRecord family = ReadFamilyPointerRecord(f);
                std::int16_t next = 0;
                if (family.Husband == person.Person) {
                    next = family.HusbandNextFamily;
                    family.HusbandNextFamily = previous;
                } else if (family.Wife == person.Person) {
                    next = family.WifeNextFamily;
                    family.WifeNextFamily = previous;
                }
                WriteFamilyPointerRecord(f, family);
                previous = current;
                current = next;
            }
            person.SpouseFamily = previous;
            WritePersonPointerRecord(s, person);
        }
    }

    // Dialect 3 chains each family's children from the last one listed back through the
    // sibling lines; the walk keeps them in the order of the file.
    void TakeChildChains() {
        for (std::int16_t f = 1; f <= run_.FamiliesNumbered; ++f) {
            std::vector<GedcomChildLine>& children =
                run_.FamilyChildren[static_cast<std::size_t>(f)];
            children.clear();
            std::unordered_set<std::int16_t> seen;
            for (std::int16_t c = ReadFamilyPointerRecord(f).FirstChild;
                 PersonSequence(c) != 0 && seen.insert(c).second;
                 c = ReadPersonPointerRecord(PersonSequence(c)).NextSiblingViaFather)
                children.push_back({c, 0});
            std::reverse(children.begin(), children.end());
        }
    }

    // The last family of the person's chain, by a bounded walk; 0 when the chain is empty.
    std::int16_t LastFamily(const PersonPointerRecord& person) {
        const std::int32_t walk = NewWalk();
        std::int16_t last = 0;
        for (std::int16_t f = FamilySequence(person.SpouseFamily); f != 0 && Visit(f, walk);) {
            last = f;
            const FamilyPointerRecord family = ReadFamilyPointerRecord(f);
            f = FamilySequence(family.Husband == person.Person ? family.HusbandNextFamily
                               : family.Wife == person.Person  ? family.WifeNextFamily
                                                               : std::int16_t{0});
        }
        return last;
    }

    // Puts the family at the end of the spouse's chain.
    void AppendFamily(std::int16_t spouseXref, std::int16_t f) {
        const std::int16_t s = PersonSequence(spouseXref);
        if (s == 0) return;
        PersonPointerRecord person = ReadPersonPointerRecord(s);
        const std::int16_t last = LastFamily(person);
        const std::int16_t xref = familyXrefs_[static_cast<std::size_t>(f)];
        if (last == 0) {
            person.SpouseFamily = xref;
            WritePersonPointerRecord(s, person);
            return;
        }
        FamilyPointerRecord before = ReadFamilyPointerRecord(last);
        if (before.Husband == person.Person)
            before.HusbandNextFamily = xref;
        else
            before.WifeNextFamily = xref;
        WriteFamilyPointerRecord(last, before);
    }

    // Dialects 1 and 2: a family whose spouse's INDI has no FAMS line for it joins the end of
    // that spouse's chain, and a child whose FAMC line names a family without its CHIL line
    // joins the end of that family's children.
    void JoinUnlistedLinks() {
        for (std::int16_t f = 1; f <= run_.FamiliesNumbered; ++f) {
            FamilyPointerRecord family = ReadFamilyPointerRecord(f);
            const bool husband = family.Husband != 0 && (family.LinkMarks & kHusbandLineTaken) == 0;
            const bool wife = family.Wife != 0 && family.Wife != family.Husband &&
                              (family.LinkMarks & kWifeLineTaken) == 0;
            if (!husband && !wife) continue;
            if (husband) family.HusbandNextFamily = 0;
            if (wife) family.WifeNextFamily = 0;
            family.LinkMarks |= (husband ? kHusbandLineTaken : 0) | (wife ? kWifeLineTaken : 0);
            WriteFamilyPointerRecord(f, family);
            if (husband) AppendFamily(family.Husband, f);
            if (wife) AppendFamily(family.Wife, f);
        }
        // The pairs of family and child the families list, sorted to be looked up; the few
        // pairs only a child's line names are kept apart as they are added.
        std::vector<std::int32_t> listed;
        for (std::int16_t f = 1; f <= run_.FamiliesNumbered; ++f) {
            for (const GedcomChildLine& line : run_.FamilyChildren[static_cast<std::size_t>(f)])
                listed.push_back(f * 65536 + line.Child);
        }
        std::sort(listed.begin(), listed.end());
        std::unordered_set<std::int32_t> added;
        for (const GedcomChildFamilyLine& line : run_.ChildFamilyLines) {
            const std::int16_t f = FamilySequence(line.Family);
            if (!line.Links || f == 0 || line.Child == 0) continue;
            const std::int32_t pair = f * 65536 + line.Child;
            if (std::binary_search(listed.begin(), listed.end(), pair) ||
                !added.insert(pair).second)
                continue;
            run_.FamilyChildren[static_cast<std::size_t>(f)].push_back({line.Child, 0});
        }
    }

    // The index of a child's entry in chosen_, 0 for a child of no numbered person.
    std::size_t ChildIndex(std::int16_t xref) const {
        const auto c = static_cast<std::size_t>(PersonSequence(xref));
        return c < chosen_.size() ? c : 0;
    }

    // The family a child takes its father and its mother from, both from one: the family of its
    // first FAMC line, or of the one whose pedigree is birth, else the first family that lists
    // it. Every other family that lists the child is listed as a tie not kept, and its adoption
    // marks are not the child's.
    void ChooseParentFamilies() {
        chosen_.assign(static_cast<std::size_t>(run_.PersonsNumbered) + 1, 0);
        std::vector<bool> birth(chosen_.size(), false);
        for (const GedcomChildFamilyLine& line : run_.ChildFamilyLines) {
            const std::size_t c = ChildIndex(line.Child);
            const std::int16_t f = FamilySequence(line.Family);
            if (!line.Links || c == 0 || f == 0) continue;
            if (chosen_[c] != 0 && (birth[c] || !line.Birth)) continue;
            chosen_[c] = f;
            birth[c] = line.Birth;
        }
        for (std::int16_t f = 1; f <= run_.FamiliesNumbered; ++f) {
            for (const GedcomChildLine& line : run_.FamilyChildren[static_cast<std::size_t>(f)]) {
                const std::size_t c = ChildIndex(line.Child);
                if (c != 0 && chosen_[c] == 0) chosen_[c] = f;
            }
        }
        ListTiesNotKept();
        ListSharedDescent();
        MarkAdoptions();
    }

    // The records of the listing of a person and a family by their cross-reference numbers.
    GedcomEntryRecords EntryRecords(std::int16_t personXref, std::int16_t familySequence) const {
        return GedcomEntryRecordsOf(
            run_.PersonXrefs.Text(personXref),
            run_.FamilyXrefs.Text(familyXrefs_[static_cast<std::size_t>(familySequence)]));
    }

    void ListTiesNotKept() {
        const std::string reason =
            GedcomLogText("TIECHILD", "Child not linked: its parents come from another family");
        for (std::int16_t f = 1; f <= run_.FamiliesNumbered; ++f) {
            for (const GedcomChildLine& line : run_.FamilyChildren[static_cast<std::size_t>(f)]) {
                const std::size_t c = ChildIndex(line.Child);
                if (c == 0 || chosen_[c] == f) continue;
                SetCurrentGedcomRecords(EntryRecords(line.Child, f));
                // The child line of the family, as the file wrote it.
                LogGedcomEntry(reason + ": 1 CHIL @" +
                               std::string(run_.PersonXrefs.Text(line.Child)) + "@");
                CountGedcomEntry("CHIL", reason);
            }
        }
        SetCurrentGedcomRecords({});
    }

    // A parent with children in two or more families that name no other parent of the file
    // (children by mothers the file does not hold): the family file ties each child to the
    // parent, not to a family, so the children of those families share one line of descent.
    // Each further such family is listed under the parent, with the first family named.
    void ListSharedDescent() {
        const std::string reason =
            GedcomLogText("TIESHARE",
                          "Children share one line of descent with those of another "
                          "family of their parent alone");
        std::vector<std::int16_t> first(static_cast<std::size_t>(run_.PersonsNumbered) + 1, 0);
        for (std::int16_t f = 1; f <= run_.FamiliesNumbered; ++f) {
            if (!HasLinkedChild(f)) continue;
            const FamilyPointerRecord family = ReadFamilyPointerRecord(f);
            const std::int16_t husband = CreatedSequence(family.Husband);
            const std::int16_t wife = CreatedSequence(family.Wife);
            if ((husband == 0) == (wife == 0)) continue;
            const std::int16_t parent = husband != 0 ? family.Husband : family.Wife;
            std::int16_t& earlier = first[static_cast<std::size_t>(husband != 0 ? husband : wife)];
            if (earlier == 0) {
                earlier = f;
                continue;
            }
            SetCurrentGedcomRecords(EntryRecords(parent, f));
            const std::string_view firstXref =
                run_.FamilyXrefs.Text(familyXrefs_[static_cast<std::size_t>(earlier)]);
            LogGedcomEntry(reason + ": @" + std::string(firstXref) + "@");
            CountGedcomEntry("FAM", reason);
        }
        SetCurrentGedcomRecords({});
    }

    // True when one of the family's children takes its parents from it.
    bool HasLinkedChild(std::int16_t f) const {
        for (const GedcomChildLine& line : run_.FamilyChildren[static_cast<std::size_t>(f)]) {
            const std::size_t c = ChildIndex(line.Child);
            if (c != 0 && chosen_[c] == f) return true;
        }
        return false;
    }

    // The adoption marks of the lines of the family each child takes its parents from.
    void MarkAdoptions() {
        std::vector<std::uint8_t> marks(chosen_.size(), 0);
        for (std::int16_t f = 1; f <= run_.FamiliesNumbered; ++f) {
            for (const GedcomChildLine& line : run_.FamilyChildren[static_cast<std::size_t>(f)]) {
                const std::size_t c = ChildIndex(line.Child);
                if (c != 0 && chosen_[c] == f) marks[c] |= line.Adoption;
            }
        }
        for (const GedcomChildFamilyLine& line : run_.ChildFamilyLines) {
            const std::size_t c = ChildIndex(line.Child);
            if (c != 0 && chosen_[c] != 0 && chosen_[c] == FamilySequence(line.Family))
                marks[c] |= line.Adoption;
        }
        for (std::size_t c = 1; c < marks.size(); ++c) {
            if (marks[c] == 0) continue;
            const auto sequence = static_cast<std::int16_t>(c);
            PersonPointerRecord child = ReadPersonPointerRecord(sequence);
            child.QualifierBits |= marks[c];
            WritePersonPointerRecord(sequence, child);
        }
    }

    // Each person's families in chain order: the children of each, in the order of their lines,
    // go in front of the children of the families walked before; a child already linked to that
    // parent is passed over.
    void LinkChildren() {
        for (std::int16_t s = 1; s <= run_.PersonsNumbered; ++s) {
            const PersonPointerRecord person = ReadPersonPointerRecord(s);
            std::int16_t head = person.FirstChild;
            const std::int32_t walk = NewWalk();
            for (std::int16_t f = FamilySequence(person.SpouseFamily); f != 0 && Visit(f, walk);) {
                const FamilyPointerRecord family = ReadFamilyPointerRecord(f);
                const bool husband = family.Husband == person.Person;
                const bool wife = family.Wife == person.Person;
                if (husband || wife) LinkFamilyChildren(f, person.Person, husband, wife, head);
                f = FamilySequence(husband ? family.HusbandNextFamily
                                   : wife  ? family.WifeNextFamily
                                           : std::int16_t{0});
            }
            if (head != 0) {
                PersonPointerRecord again = ReadPersonPointerRecord(s);
                again.FirstChild = head;
                WritePersonPointerRecord(s, again);
            }
        }
    }

    void LinkFamilyChildren(std::int16_t f, std::int16_t parent, bool husband, bool wife,
                            std::int16_t& head) {
        const std::vector<GedcomChildLine>& children =
            run_.FamilyChildren[static_cast<std::size_t>(f)];
        for (auto line = children.rbegin(); line != children.rend(); ++line) {
            const std::int16_t c = PersonSequence(line->Child);
            if (c == 0 || chosen_[ChildIndex(line->Child)] != f) continue;
            PersonPointerRecord child = ReadPersonPointerRecord(c);
            if (husband && (child.LinkMarks & kFatherLinked) == 0) {
                child.Father = parent;
                child.NextSiblingViaFather = head;
                child.LinkMarks |= kFatherLinked;
            } else if (wife && (child.LinkMarks & kMotherLinked) == 0) {
                child.Mother = parent;
                child.NextSiblingViaMother = head;
                child.LinkMarks |= kMotherLinked;
            } else {
                continue;
            }
            head = line->Child;
            WritePersonPointerRecord(c, child);
        }
    }

    void WritePersonLinks() {
        PersonRecord& person = Store().CurrentPerson;
        for (std::int16_t s = 1; s <= created_; ++s) {
            const PersonPointerRecord pointer = ReadPersonPointerRecord(s);
            if (!ReadPersonRecord(PersonId(s))) continue;
            if (const std::int16_t father = CreatedSequence(pointer.Father)) {
                person.Father = PersonId(father);
                if (const std::int16_t next = CreatedSequence(pointer.NextSiblingViaFather))
                    person.NextSiblingViaFather = PersonId(next);
            }
            if (const std::int16_t mother = CreatedSequence(pointer.Mother)) {
                person.Mother = PersonId(mother);
                if (const std::int16_t next = CreatedSequence(pointer.NextSiblingViaMother))
                    person.NextSiblingViaMother = PersonId(next);
            }
            if (const std::int16_t child = CreatedSequence(pointer.FirstChild))
                person.FirstChild = PersonId(child);
            if (const RecordNumber family = FamilyRecordOf(pointer.SpouseFamily))
                person.FirstFamily = family;
            person.QualifierBits |= pointer.QualifierBits;
            WritePersonRecord();
        }
    }

    void WriteFamilySpouses() {
        StoreState& store = Store();
        for (std::int16_t f = 1; f <= run_.FamiliesNumbered; ++f) {
            const FamilyPointerRecord pointer = ReadFamilyPointerRecord(f);
            if (pointer.FamilyRecord == 0) continue;
            if (!ReadMiscRecord(pointer.FamilyRecord) ||
                MiscRecordKind(store.CurrentMiscPrefix.RecordType) != kFamilyType)
                continue;
            FamilyRecord& family = store.CurrentFamily;
            if (const std::int16_t husband = CreatedSequence(pointer.Husband)) {
                family.FirstSpouse = PersonId(husband);
                if (const RecordNumber next = FamilyRecordOf(pointer.HusbandNextFamily))
                    family.FirstSpouseNextFamily = next;
            }
            if (const std::int16_t wife = CreatedSequence(pointer.Wife)) {
                family.SecondSpouse = PersonId(wife);
                if (const RecordNumber next = FamilyRecordOf(pointer.WifeNextFamily))
                    family.SecondSpouseNextFamily = next;
            }
            WriteMiscRecord();
        }
    }

    GedcomImportRun& run_;
    std::int16_t created_;
    std::vector<std::int16_t> familyXrefs_;
    std::vector<std::int32_t> stamps_;
    std::int32_t walk_ = 0;
    // By person sequence number: the family it takes its parents from.
    std::vector<std::int16_t> chosen_;
};

}  // namespace

void RunGedcomLinkPasses(GedcomImportRun& run) {
    LinkPasses(run).Run();
}

}  // namespace jqv
