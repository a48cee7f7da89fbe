// The check after the link passes of the GEDCOM import: every new person's child and family
// chain is walked with visited marks and cut where it loops or disagrees, so that no later walk
// meets a cycle a crafted file planted.

#include <string>
#include <unordered_map>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomImportLinks.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kPersonCounter = 1;

// The links of a person the check may change, as they were read: a person whose links are
// still these is not written again.
struct PersonLinks {
    RecordNumber Father = 0;
    RecordNumber Mother = 0;
    RecordNumber FirstChild = 0;
    RecordNumber NextSiblingViaFather = 0;
    RecordNumber NextSiblingViaMother = 0;
    RecordNumber FirstFamily = 0;
    bool operator==(const PersonLinks&) const = default;
};

// A new person as the check walks it: the links and the record's own id, without the texts
// of the record, which is read again only when its links changed.
struct LinkedPerson : PersonLinks {
    RecordNumber OwnId = 0;
};

LinkedPerson LinkedOf(const PersonRecordView& p) {
    return {{p.Father(), p.Mother(), p.FirstChild(), p.NextSiblingViaFather(),
             p.NextSiblingViaMother(), p.FirstFamily()},
            p.OwnId()};
}

const PersonLinks& LinksOf(const LinkedPerson& p) {
    return p;
}

void SetLinks(PersonRecord& p, const LinkedPerson& links) {
    p.Father = links.Father;
    p.Mother = links.Mother;
    p.FirstChild = links.FirstChild;
    p.NextSiblingViaFather = links.NextSiblingViaFather;
    p.NextSiblingViaMother = links.NextSiblingViaMother;
    p.FirstFamily = links.FirstFamily;
}

// The links of a family the check may change, as a FamilyRecord names them.
struct FamilyLinks {
    RecordNumber FirstSpouse = 0;
    RecordNumber FirstSpouseNextFamily = 0;
    RecordNumber SecondSpouse = 0;
    RecordNumber SecondSpouseNextFamily = 0;
    bool operator==(const FamilyLinks&) const = default;
};

FamilyLinks FamilyLinksOf(const FamilyRecord& r) {
    return {r.FirstSpouse, r.FirstSpouseNextFamily, r.SecondSpouse, r.SecondSpouseNextFamily};
}

void SetFamilyLinks(FamilyRecord& r, const FamilyLinks& links) {
    r.FirstSpouse = links.FirstSpouse;
    r.FirstSpouseNextFamily = links.FirstSpouseNextFamily;
    r.SecondSpouse = links.SecondSpouse;
    r.SecondSpouseNextFamily = links.SecondSpouseNextFamily;
}

// A new family as the check walks it: its links, without the rest of its record, which is kept
// once as it was read.
struct Family {
    FamilyLinks Links;
    std::int16_t Sequence = 0;  // the family's sequence number in the file
    bool FirstInChain = false;
    bool SecondInChain = false;
};

class LinkCheck {
public:
    explicit LinkCheck(const GedcomImportRun& run)
        : run_(run), base_(run.ImportBase), created_(Gedcom().GedcomCounters[kPersonCounter]) {
        Load(run);
    }

    void Run() {
        CutAncestorLoops();
        CheckChildChains();
        CheckFamilyChains();
        Save();
    }

private:
    void Load(const GedcomImportRun& run) {
        StoreState& store = Store();
        persons_.reserve(static_cast<std::size_t>(created_));
        {
            // Only the links are needed: each person is seen in place, and the last one read
            // is left the current person as a whole read would leave it.
            PersonReadsInPlace reads;
            for (std::int32_t i = 1; i <= created_; ++i) {
                const auto read = reads.Read(static_cast<RecordNumber>(base_ + i));
                persons_.push_back(read ? LinkedOf(*read) : LinkedPerson{});
            }
        }
        original_.reserve(persons_.size());
        for (const LinkedPerson& person : persons_)
            original_.push_back(LinksOf(person));
        // Room for every family the map may name, taken at once (untouched room costs nothing).
        families_.reserve(run.FamilyRecordMap.size());
        originalFamilies_.reserve(run.FamilyRecordMap.size());
        for (std::size_t s = 1; s < run.FamilyRecordMap.size(); ++s) {
            const RecordNumber number = run.FamilyRecordMap[s];
            if (number == 0 || familyIndex_.count(DecodeRecordNumber(number)) != 0) continue;
            if (!ReadMiscRecord(number) ||
                MiscRecordKind(store.CurrentMiscPrefix.RecordType) != kFamilyType)
                continue;
            familyIndex_[DecodeRecordNumber(number)] = families_.size();
            families_.push_back({FamilyLinksOf(store.CurrentFamily), static_cast<std::int16_t>(s)});
            originalFamilies_.push_back({store.CurrentMiscPrefix, store.CurrentFamily});
            order_.push_back(DecodeRecordNumber(number));
        }
    }

    // The new person of a link, or nullptr.
    LinkedPerson* Person(RecordNumber id) {
        const std::int32_t i = DecodeRecordNumber(id) - base_;
        return i >= 1 && i <= created_ ? &persons_[static_cast<std::size_t>(i - 1)] : nullptr;
    }
    Family* FamilyOf(RecordNumber number) {
        const auto found = familyIndex_.find(DecodeRecordNumber(number));
        return found == familyIndex_.end() ? nullptr : &families_[found->second];
    }
    std::int32_t IdOf(const LinkedPerson& p) const {
        return base_ + static_cast<std::int32_t>(&p - persons_.data()) + 1;
    }

    // A depth-first walk up the parent links; a link back into the path being walked makes a
    // person their own ancestor and is cut.
    void CutAncestorLoops() {
        enum : std::uint8_t { kNew, kOnPath, kDone };
        std::vector<std::uint8_t> mark(persons_.size(), kNew);
        struct Step {
            std::size_t Index;
            int Parent;  // 0 father, 1 mother, 2 done
        };
        std::vector<Step> path;
        for (std::size_t start = 0; start < persons_.size(); ++start) {
            if (mark[start] != kNew) continue;
            path.push_back({start, 0});
            mark[start] = kOnPath;
            while (!path.empty()) {
                Step& step = path.back();
                if (step.Parent == 2) {
                    mark[step.Index] = kDone;
                    path.pop_back();
                    continue;
                }
                LinkedPerson& child = persons_[step.Index];
                const bool father = step.Parent == 0;
                ++step.Parent;
                RecordNumber& link = father ? child.Father : child.Mother;
                LinkedPerson* parent = Person(link);
                if (link == 0) continue;
                if (parent == nullptr) {
                    Cut(link, father ? child.NextSiblingViaFather : child.NextSiblingViaMother,
                        "CUTPARNT", IdOf(child));
                    continue;
                }
                const std::size_t p = static_cast<std::size_t>(parent - persons_.data());
                if (mark[p] == kOnPath) {
                    Cut(link, father ? child.NextSiblingViaFather : child.NextSiblingViaMother,
                        "CUTPARNT", IdOf(child));
                } else if (mark[p] == kNew) {
                    mark[p] = kOnPath;
                    path.push_back({p, 0});
                }
            }
        }
    }

    void Cut(RecordNumber& link, RecordNumber& sibling, std::string_view text,
             std::int32_t person) {
        link = 0;
        sibling = 0;
        LogCut(text, person, 0);
    }

    // Each parent's chain holds children naming that parent, each once; a child missing from
    // a parent's chain joins its end.
    void CheckChildChains() {
        const std::size_t n = persons_.size();
        std::vector<RecordNumber*> ends(n, nullptr);
        std::vector<std::int32_t> seenBy(n, 0);
        std::vector<bool> inFatherChain(n, false);
        std::vector<bool> inMotherChain(n, false);
        for (LinkedPerson& parent : persons_) {
            const std::int32_t id = IdOf(parent);
            RecordNumber* slot = &parent.FirstChild;
            while (*slot != 0) {
                LinkedPerson* child = Person(*slot);
                const std::size_t c =
                    child == nullptr ? 0 : static_cast<std::size_t>(child - persons_.data());
                const bool viaFather = child != nullptr && DecodeRecordNumber(child->Father) == id;
                const bool viaMother = child != nullptr && DecodeRecordNumber(child->Mother) == id;
                if (child == nullptr || seenBy[c] == id || (!viaFather && !viaMother)) {
                    *slot = 0;
                    LogCut("CUTCHILD", id, 0);
                    break;
                }
                seenBy[c] = id;
                if (viaFather) inFatherChain[c] = true;
                if (viaMother) inMotherChain[c] = true;
                slot = viaFather ? &child->NextSiblingViaFather : &child->NextSiblingViaMother;
            }
            ends[static_cast<std::size_t>(id - base_ - 1)] = slot;
        }
        for (std::size_t c = 0; c < n; ++c) {
            LinkedPerson& child = persons_[c];
            const bool sameParents = SameRecord(child.Father, child.Mother);
            if (child.Father != 0 && !inFatherChain[c]) {
                Join(ends, child, child.Father, child.NextSiblingViaFather);
                if (sameParents) inMotherChain[c] = true;
            }
            if (child.Mother != 0 && !inMotherChain[c])
                Join(ends, child, child.Mother, child.NextSiblingViaMother);
        }
    }

    void Join(std::vector<RecordNumber*>& ends, LinkedPerson& child, RecordNumber parentId,
              RecordNumber& sibling) {
        const std::size_t p = static_cast<std::size_t>(DecodeRecordNumber(parentId) - base_ - 1);
        *ends[p] = static_cast<RecordNumber>(IdOf(child));
        sibling = 0;
        ends[p] = &sibling;
    }

    // Each person's family chain holds new families naming the person, each once; a family
    // missing from a spouse's chain joins its end; a spouse who is no new person is dropped.
    void CheckFamilyChains() {
        std::vector<RecordNumber*> ends(persons_.size(), nullptr);
        // The person whose chain last held each family, by the family's place in families_.
        std::vector<std::int32_t> seenBy(families_.size(), 0);
        for (LinkedPerson& person : persons_) {
            const std::int32_t id = IdOf(person);
            RecordNumber* slot = &person.FirstFamily;
            while (*slot != 0) {
                Family* family = FamilyOf(*slot);
                const std::int32_t number = DecodeRecordNumber(*slot);
                const bool first =
                    family != nullptr && DecodeRecordNumber(family->Links.FirstSpouse) == id;
                const bool second =
                    family != nullptr && DecodeRecordNumber(family->Links.SecondSpouse) == id;
                if (family == nullptr || (!first && !second) || SeenBy(seenBy, *family) == id) {
                    *slot = 0;
                    LogCut("CUTFAMLY", id, number);
                    break;
                }
                SeenBy(seenBy, *family) = id;
                if (first) family->FirstInChain = true;
                if (second) family->SecondInChain = true;
                slot = first ? &family->Links.FirstSpouseNextFamily
                             : &family->Links.SecondSpouseNextFamily;
            }
            ends[static_cast<std::size_t>(id - base_ - 1)] = slot;
        }
        for (std::size_t i = 0; i < order_.size(); ++i) {
            const std::int32_t number = order_[i];
            Family& family = families_[i];
            FamilyLinks& r = family.Links;
            const bool same = r.FirstSpouse != 0 && SameRecord(r.FirstSpouse, r.SecondSpouse);
            if (!family.FirstInChain && r.FirstSpouse != 0)
                JoinFamily(ends, number, r.FirstSpouse, r.FirstSpouseNextFamily);
            if (!family.SecondInChain && r.SecondSpouse != 0 && !(same && family.FirstInChain))
                JoinFamily(ends, number, r.SecondSpouse, r.SecondSpouseNextFamily);
            if (family.FirstInChain && same) r.SecondSpouseNextFamily = 0;
        }
    }

    std::int32_t& SeenBy(std::vector<std::int32_t>& seenBy, const Family& family) {
        return seenBy[static_cast<std::size_t>(&family - families_.data())];
    }

    void JoinFamily(std::vector<RecordNumber*>& ends, std::int32_t number, RecordNumber& spouse,
                    RecordNumber& next) {
        LinkedPerson* person = Person(spouse);
        next = 0;
        if (person == nullptr) {
            spouse = 0;
            LogCut("CUTFAMLY", 0, number);
            return;
        }
        const std::size_t p = static_cast<std::size_t>(IdOf(*person) - base_ - 1);
        *ends[p] = EncodeRecordNumber(number);
        ends[p] = &next;
    }

    void Save() {
        StoreState& store = Store();
        for (std::size_t i = 0; i < persons_.size(); ++i) {
            if (LinksOf(persons_[i]) == original_[i] || persons_[i].OwnId == 0) continue;
            // The record as the load read it, with the links the check left.
            if (!ReadPersonRecord(
                    static_cast<RecordNumber>(base_ + static_cast<std::int32_t>(i) + 1)))
                continue;
            SetLinks(store.CurrentPerson, persons_[i]);
            WritePersonRecord();
        }
        // In the order of the number index, as the families were always written.
        for (const auto& [number, index] : familyIndex_) {
            const Family& family = families_[index];
            const ReadFamily& read = originalFamilies_[index];
            if (family.Links == FamilyLinksOf(read.Record)) continue;
            store.CurrentMiscPrefix = read.Prefix;
            store.CurrentFamily = read.Record;
            SetFamilyLinks(store.CurrentFamily, family.Links);
            WriteMiscRecord();
        }
    }

    // The entry of a cut: the person (by id) and the family record it was cut in, as the file
    // names them, then the report's text of the kind of link.
    void LogCut(std::string_view textName, std::int32_t person, std::int32_t family) const {
        if (!CountSkippedGedcomEntry()) return;
        const std::string text = GedcomLogText(textName, textName);
        CountGedcomEntry("", text);
        const std::int32_t sequence = person > base_ ? person - base_ : 0;
        const auto found = familyIndex_.find(family);
        WriteGedcomLogEntry(
            GedcomSequenceEntryRecords(
                run_, static_cast<std::int16_t>(sequence),
                found == familyIndex_.end() ? std::int16_t{0} : families_[found->second].Sequence),
            text);
    }

    const GedcomImportRun& run_;
    std::int32_t base_;
    std::int32_t created_;
    std::vector<LinkedPerson> persons_;
    std::vector<PersonLinks> original_;
    // The new families in the order they were read, their records as read, their record
    // numbers, and the place of each record number in families_.
    struct ReadFamily {
        MiscRecordPrefix Prefix;
        FamilyRecord Record;
    };
    std::vector<Family> families_;
    std::vector<ReadFamily> originalFamilies_;
    std::vector<std::int32_t> order_;
    std::unordered_map<std::int32_t, std::size_t> familyIndex_;
};

}  // namespace

void CheckGedcomImportLinks(const GedcomImportRun& run) {
    LinkCheck(run).Run();
}

}  // namespace jqv
