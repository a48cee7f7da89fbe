/*
 * Reads the three datasets of a family file into memory and describes, as text, the links between
 * records that do not fit together. FamilyDatasets holds the bytes and the record sizes. LinkWalk
 * decodes the persons first, follows the chains that start from them, and collects sets of what it
 * met, against which its later passes over spouses and free records compare. FreeLinkWalk follows
 * no chain: it visits records by number and tests whether their links land on a free record. Both
 * walks depend on HasHeaders before they decode anything. ChildChainOf works differently, through
 * the open store and its shared current person.
 */
#include "store/FamilyFileLinkFaults.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "store/AddressRecords.h"
#include "store/DatasetHeaders.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv::testing {

namespace {

// A file that cannot be opened yields an empty string, which HasHeaders later turns into the
// report of a missing dataset.
std::string ReadAll(const std::filesystem::path& path) {
    FlushHeldWrites();  // what the channels hold back goes to the file first
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One dataset's bytes with its record size; record n stands at offset n * size.
struct Dataset {
    // Record returns views into this string, so they hold only as long as the Dataset lives and
    // its bytes stay unchanged.
    std::string bytes;
    std::size_t size = 0;
    // Offset 0 belongs to the header, so record 0 is refused and record n needs n + 1 whole slots.
    // With size 152 and 304 bytes, record 1 fits (2 * 152 = 304) and record 2 does not (456).
    bool Has(std::int32_t n) const {
        return n > 0 && (static_cast<std::size_t>(n) + 1) * size <= bytes.size();
    }
    // Call this only after Has(n) was true: substr throws when the offset lies past the end, and
    // gives a shortened view when the last record is cut off.
    std::string_view Record(std::int32_t n) const {
        return std::string_view(bytes).substr(static_cast<std::size_t>(n) * size, size);
    }
};

// The three datasets of a family file, read as they stand on disk.
struct FamilyDatasets {
    Dataset names;
    Dataset misc;
    Dataset addresses;

    FamilyDatasets(const std::filesystem::path& folder, const std::string& name)
        : names{ReadAll(folder / (name + ".NAM")), kPersonRecordSize},
          misc{ReadAll(folder / (name + ".OTH")), kMiscRecordSize},
          addresses{ReadAll(folder / (name + ".ADR")), 0} {
        // The address record size depends on the dataset's own header, so it can be set only once
        // that header is known to be complete. Until then the size is 0, and Has would accept
        // every positive number; callers must therefore test HasHeaders before they look at
        // records.
        if (HasHeaders())
            addresses.size = (DecodeDatasetHeader(addresses.bytes).Version & 0xFF) == 0
                                 ? kShortAddressRecordSize
                                 : kLongAddressRecordSize;
    }

    bool HasHeaders() const {
        return names.bytes.size() >= kNameHeaderSize && misc.bytes.size() >= kDatasetHeaderSize &&
               addresses.bytes.size() >= kDatasetHeaderSize;
    }
};

// An object serves one Check: the sets and the fault text are not reset, so a second call would
// report the place records of the persons as used twice.
class LinkWalk {
public:
    LinkWalk(const std::filesystem::path& folder, const std::string& name, LinkOrder order)
        : order_(order), files_(folder, name) {}

    std::string Check() {
        if (!files_.HasHeaders()) return "a dataset is missing or has no header";
        const NameDatasetHeader nameHeader = DecodeNameHeader(names_.bytes);
        const DatasetHeader miscHeader = DecodeDatasetHeader(misc_.bytes);
        const DatasetHeader addressHeader = DecodeDatasetHeader(addresses_.bytes);
        // The counts come from the headers, while Has goes by the bytes present. The two can
        // differ, so the walks test both.
        count_ = DecodeRecordNumber(nameHeader.PersonCount);
        miscCount_ = DecodeRecordNumber(miscHeader.HighestRecord);
        // All persons are decoded before any link is checked, because a link may name a person
        // with a higher number. A person cut off at the end stops the whole check, since links to
        // that person and those after would otherwise be reported as faults too.
        for (std::int32_t id = 1; id <= count_; ++id) {
            if (!names_.Has(id)) return Fault("person " + std::to_string(id) + " is past the end");
            persons_[id] = DecodePersonRecord(names_.Record(id));
        }
        // This loop also fills inChains_ through CheckFamilies and placesUsed_ through
        // CheckPlaces, so CheckSpouses and the free chain of the misc dataset have to come after
        // it.
        for (const auto& [id, person] : persons_) {
            if (DecodeRecordNumber(person.OwnId) != id)
                Fault("person " + std::to_string(id) + " names itself " +
                      std::to_string(DecodeRecordNumber(person.OwnId)));
            CheckChildren(id, person);
            CheckFamilies(id, person);
            if (person.PlaceRecord != 0) CheckPlaces(person.PlaceRecord, kOwnerPerson, id);
            CheckParent(id, person.Father, "father");
            CheckParent(id, person.Mother, "mother");
        }
        CheckSpouses();
        // The two datasets keep the next link of a free record in different places: misc records
        // in the item header behind the prefix, address records in the prefix itself. The lambdas
        // hide this from CheckFreeChain.
        CheckFreeChain(misc_, miscHeader, "misc", [this](std::int32_t n) {
            const std::string_view r = misc_.Record(n);
            return DecodeMiscItemHeader(r.substr(kMiscPrefixSize)).Next;
        });
        CheckFreeChain(addresses_, addressHeader, "address", [this](std::int32_t n) {
            return DecodeAddressPrefix(addresses_.Record(n)).Next;
        });
        return faults_.str();
    }

private:
    // Returns the whole text gathered so far, not just the new line, so that Check can report a
    // fault and leave in one statement.
    std::string Fault(const std::string& text) {
        faults_ << text << "\n";
        return faults_.str();
    }

    // The pointer stays valid for the rest of the walk, because persons_ is not changed once the
    // checks begin. A number without a person gives nullptr.
    const PersonRecord* Person(RecordNumber stored) const {
        const auto found = persons_.find(DecodeRecordNumber(stored));
        return found == persons_.end() ? nullptr : &found->second;
    }

    // Every child of the parent's chain names the parent, in birth-date order; the chain holds
    // every person who names the parent.
    void CheckChildren(std::int32_t id, const PersonRecord& parent) {
        std::set<std::int32_t> chain;
        const PersonRecord* previous = nullptr;
        // Each early return below gives up on this parent altogether. With a broken chain the set
        // is incomplete, and the search after the loop would blame each child behind the break as
        // well.
        for (RecordNumber c = parent.FirstChild; c != 0;) {
            const PersonRecord* child = Person(c);
            const std::string where =
                "child " + std::to_string(DecodeRecordNumber(c)) + " of " + std::to_string(id);
            if (child == nullptr) {
                Fault(where + " is no person");
                return;
            }
            // The set both detects a loop and bounds the walk: a chain 4, 6, 4 stops at the second
            // 4.
            if (!chain.insert(DecodeRecordNumber(c)).second) {
                Fault(where + ": the chain runs in a loop");
                return;
            }
            // A child stands in two chains, one for each parent, with a separate sibling link for
            // each. The side on which the child names this parent decides which link continues the
            // chain; the father's side wins if both name the same person.
            const bool viaFather = DecodeRecordNumber(child->Father) == id;
            if (!viaFather && DecodeRecordNumber(child->Mother) != id) {
                Fault(where + " does not name that parent");
                return;
            }
            // The month and day count only within the same year, and equal dates pass in either
            // order. A child of 1950 with 320 behind one of 1950 with 615 is a fault, while 1951
            // with 320 is not.
            if (order_ == LinkOrder::Checked && previous != nullptr &&
                (previous->BirthYear > child->BirthYear ||
                 (previous->BirthYear == child->BirthYear &&
                  previous->BirthMonthDay > child->BirthMonthDay)))
                Fault(where + " stands before an older sibling");
            previous = child;
            c = viaFather ? child->NextSiblingViaFather : child->NextSiblingViaMother;
        }
        // The reverse direction: a person may name the parent and yet be missing from the chain,
        // which following the chain cannot show. This scans all persons for each parent, so the
        // cost grows with the square of their number.
        for (const auto& [other, person] : persons_) {
            const bool names =
                DecodeRecordNumber(person.Father) == id || DecodeRecordNumber(person.Mother) == id;
            if (names && chain.count(other) == 0)
                Fault("person " + std::to_string(other) + " names " + std::to_string(id) +
                      " as a parent but is not in the child chain");
        }
    }

    // Zero stands for an unknown parent and is no fault.
    void CheckParent(std::int32_t id, RecordNumber parent, const char* role) {
        if (parent != 0 && Person(parent) == nullptr)
            Fault("the " + std::string(role) + " of " + std::to_string(id) + " is no person");
    }

    // The person's families, newest marriage first, each naming the person.
    void CheckFamilies(std::int32_t id, const PersonRecord& person) {
        std::set<std::int32_t> seen;
        std::int32_t previousYear = 0;
        std::int32_t previousMonthDay = 0;
        // The first family has nothing to be compared with; without this flag its marriage year
        // would be measured against the initial 0 and reported as newer.
        bool first = true;
        for (RecordNumber f = person.FirstFamily; f != 0;) {
            const std::int32_t n = DecodeRecordNumber(f);
            const std::string where = "family " + std::to_string(n) + " of " + std::to_string(id);
            // A number may fit into the file's bytes and still lie above the highest record the
            // header knows, so both limits apply.
            if (!misc_.Has(n) || n > miscCount_) {
                Fault(where + " is out of range");
                return;
            }
            if (!seen.insert(n).second) {
                Fault(where + ": the chain runs in a loop");
                return;
            }
            const std::string_view r = misc_.Record(n);
            if (MiscRecordKind(DecodeMiscPrefix(r).RecordType) != kFamilyType) {
                Fault(where + " is no family record");
                return;
            }
            const FamilyRecord family = DecodeFamilyRecord(r.substr(kMiscPrefixSize));
            const bool firstSpouse = DecodeRecordNumber(family.FirstSpouse) == id;
            if (!firstSpouse && DecodeRecordNumber(family.SecondSpouse) != id) {
                Fault(where + " does not name the person");
                return;
            }
            // Recorded only once the family is known to name the person. If person 3 reaches
            // family 7, the pair {3, 7} is what CheckSpouses looks for later.
            inChains_.insert({id, n});
            // The test runs opposite to that for children: a marriage of 1990 after one of 1980 is
            // a fault, and equal dates pass.
            if (order_ == LinkOrder::Checked && !first &&
                (family.MarriageYear > previousYear ||
                 (family.MarriageYear == previousYear &&
                  family.MarriageMonthDay > previousMonthDay)))
                Fault(where + " is newer than the family before it");
            // Both spouses' chains reach the family: its places are checked once.
            if (family.PlaceRecord != 0 && placesChecked_.insert(n).second)
                CheckPlaces(family.PlaceRecord, kOwnerFamily, n);
            first = false;
            previousYear = family.MarriageYear;
            previousMonthDay = family.MarriageMonthDay;
            // A family record carries one next link for each spouse, so the walk must stay on the
            // side of the person it started from; the other link leads into the partner's chain.
            f = firstSpouse ? family.FirstSpouseNextFamily : family.SecondSpouseNextFamily;
        }
    }

    // Every family record's spouses are persons whose family chains hold the family.
    void CheckSpouses() {
        // Goes through the records themselves instead of the chains, and so finds families that no
        // person's chain reaches. When CheckFamilies gave up on a chain early, the families behind
        // the break are reported here too.
        for (std::int32_t n = 1; n <= miscCount_ && misc_.Has(n); ++n) {
            const std::string_view r = misc_.Record(n);
            if (MiscRecordKind(DecodeMiscPrefix(r).RecordType) != kFamilyType) continue;
            const FamilyRecord family = DecodeFamilyRecord(r.substr(kMiscPrefixSize));
            for (RecordNumber spouse : {family.FirstSpouse, family.SecondSpouse}) {
                // A family may have just one known spouse.
                if (spouse == 0) continue;
                const std::int32_t id = DecodeRecordNumber(spouse);
                const std::string where =
                    "family " + std::to_string(n) + " names spouse " + std::to_string(id);
                if (Person(spouse) == nullptr)
                    Fault(where + ", who is no person");
                else if (inChains_.count({id, n}) == 0)
                    Fault(where + ", whose family chain does not hold it");
            }
        }
    }

    // A place pair, or one or two long places, all owned by the owner; each record is used once.
    void CheckPlaces(RecordNumber placeRecord, std::uint8_t ownerKind, std::int32_t owner) {
        const std::string where = "the places of " + std::to_string(owner);
        RecordNumber p = placeRecord;
        // At most two records are taken, which also bounds the walk: if the second long place
        // still has a next link, the third round finds taken at 2 and reports it. A reused record
        // therefore needs no early return.
        for (int taken = 0; p != 0; ++taken) {
            const std::int32_t n = DecodeRecordNumber(p);
            if (!misc_.Has(n) || n > miscCount_ || taken == 2) {
                Fault(where + ": record " + std::to_string(n) + " is out of range or too many");
                return;
            }
            if (!placesUsed_.insert(n).second)
                Fault(where + ": record " + std::to_string(n) + " is used twice");
            const std::string_view r = misc_.Record(n);
            const std::string_view body = r.substr(kMiscPrefixSize);
            const std::uint8_t kind = MiscRecordKind(DecodeMiscPrefix(r).RecordType);
            std::uint8_t kindOwner = 0;
            std::int32_t idOwner = 0;
            // Stays zero for a place pair, which ends the walk after it.
            RecordNumber next = 0;
            if (kind == kPlacePairType) {
                const PlacePairRecord pair = DecodePlacePairRecord(body);
                kindOwner = pair.OwnerKind;
                idOwner = DecodeRecordNumber(pair.OwnerId);
                if (taken > 0) Fault(where + ": a place pair follows a long place");
            } else if (kind == kLongPlaceType) {
                const LongPlaceRecord place = DecodeLongPlaceRecord(body);
                kindOwner = place.OwnerKind;
                idOwner = DecodeRecordNumber(place.OwnerId);
                next = place.Next;
            } else {
                Fault(where + ": record " + std::to_string(n) + " is no place record");
                return;
            }
            // Persons and families are numbered separately, so the number alone does not identify
            // the owner; person 5 and family 5 differ only in the kind.
            if (kindOwner != ownerKind || idOwner != owner)
                Fault(where + ": record " + std::to_string(n) + " is owned by kind " +
                      std::to_string(kindOwner) + " id " + std::to_string(idOwner));
            p = next;
        }
    }

    // Shared by both datasets; nextOf is called only for a record number already found to be in
    // range.
    template <typename NextOf>
    void CheckFreeChain(const Dataset& data, const DatasetHeader& header, const char* name,
                        NextOf nextOf) {
        const std::int32_t highest = DecodeRecordNumber(header.HighestRecord);
        std::set<std::int32_t> seen;
        for (RecordNumber f = header.FreeChainHead; f != 0;) {
            const std::int32_t n = DecodeRecordNumber(f);
            // The order of the tests matters: only numbers in range enter the set, so its size can
            // be compared with the header's count afterwards. Leaving here skips that comparison,
            // because the chain was not walked to its end.
            if (!data.Has(n) || n > highest || !seen.insert(n).second) {
                Fault(std::string(name) + " free chain: record " + std::to_string(n) +
                      " is out of range or seen twice");
                return;
            }
            // The cast keeps the comparison right where char is signed: the byte 255 would
            // otherwise read as -1 and never equal the free type.
            if (static_cast<std::uint8_t>(data.Record(n)[0]) != kFreeRecordType)
                Fault(std::string(name) + " free chain: record " + std::to_string(n) +
                      " is not free");
            // placesUsed_ holds misc record numbers, so the same number in the address dataset
            // means nothing here. The name is compared as a string because comparing two char
            // pointers would compare addresses.
            if (placesUsed_.count(n) != 0 && name == std::string("misc"))
                Fault("misc record " + std::to_string(n) + " is free and a place");
            f = nextOf(n);
        }
        // An empty chain passes only if the header counts zero free records.
        if (static_cast<std::int32_t>(seen.size()) != header.FreeCount)
            Fault(std::string(name) + " free chain holds " + std::to_string(seen.size()) +
                  " records, its header counts " + std::to_string(header.FreeCount));
    }

    LinkOrder order_;
    // Pairs of person id and family record number, filled by CheckFamilies.
    std::set<std::pair<std::int32_t, std::int32_t>> inChains_;
    // Record numbers of families whose places were checked; without it a family reached through
    // both spouses would have its places reported as used twice.
    std::set<std::int32_t> placesChecked_;
    // Must be declared before the three references, which are bound to its members. A moved walk
    // would keep referring to the old object's files_.
    FamilyDatasets files_;
    const Dataset& names_ = files_.names;
    const Dataset& misc_ = files_.misc;
    const Dataset& addresses_ = files_.addresses;
    std::int32_t count_ = 0;
    std::int32_t miscCount_ = 0;
    std::map<std::int32_t, PersonRecord> persons_;
    // Misc record numbers of the places reached from persons and families.
    std::set<std::int32_t> placesUsed_;
    std::ostringstream faults_;
};

// The links of records in use that name free records.
class FreeLinkWalk {
public:
    FreeLinkWalk(const std::filesystem::path& folder, const std::string& name)
        : files_(folder, name) {}

    // Each record is visited once by its number, so a loop in a chain cannot hold this walk up. A
    // record past the end of the bytes ends its pass without a message, since only links to free
    // records count here.
    std::string Check() {
        if (!files_.HasHeaders()) return "a dataset is missing or has no header\n";
        const DatasetHeader addressHeader = DecodeDatasetHeader(addresses_.bytes);
        const std::int32_t persons = DecodeRecordNumber(DecodeNameHeader(names_.bytes).PersonCount);
        for (std::int32_t id = 1; id <= persons && names_.Has(id); ++id)
            CheckPerson(id, DecodePersonRecord(names_.Record(id)));
        const std::int32_t highestMisc =
            DecodeRecordNumber(DecodeDatasetHeader(misc_.bytes).HighestRecord);
        for (std::int32_t n = 1; n <= highestMisc && misc_.Has(n); ++n)
            CheckMiscRecord(n);
        const std::int32_t highestAddress = DecodeRecordNumber(addressHeader.HighestRecord);
        for (std::int32_t n = 1; n <= highestAddress && addresses_.Has(n); ++n) {
            const AddressRecordPrefix a = DecodeAddressPrefix(addresses_.Record(n));
            // Links left over in a record that is itself free are not of interest.
            if (a.RecordType == kFreeRecordType) continue;
            const std::string where = "address " + std::to_string(n);
            Address(where + " next", a.Next);
            Misc(where + " notes", a.NotesHead);
        }
        return faults_.str();
    }

private:
    // A link of zero or beyond the end of the bytes counts as not free, so the callers can pass
    // optional links without testing them first.
    static bool Free(const Dataset& data, RecordNumber link) {
        const std::int32_t n = DecodeRecordNumber(link);
        return data.Has(n) && static_cast<std::uint8_t>(data.Record(n)[0]) == kFreeRecordType;
    }
    void Misc(const std::string& where, RecordNumber link) {
        if (Free(misc_, link))
            faults_ << where << " names free misc record " << DecodeRecordNumber(link) << "\n";
    }
    void Address(const std::string& where, RecordNumber link) {
        if (Free(addresses_, link))
            faults_ << where << " names free address record " << DecodeRecordNumber(link) << "\n";
    }

    void CheckPerson(std::int32_t id, const PersonRecord& p) {
        const std::string where = "person " + std::to_string(id);
        Misc(where + " place", p.PlaceRecord);
        Misc(where + " first family", p.FirstFamily);
        Address(where + " addresses", p.AddressHead);
        Misc(where + " notes", p.NotesHead);
        Misc(where + " events", p.EventsHead);
        Misc(where + " education", p.EducationHead);
        Misc(where + " occupation", p.OccupationHead);
        Misc(where + " military", p.MilitaryHead);
        Misc(where + " medical", p.MedicalHead);
    }

    void CheckMiscRecord(std::int32_t n) {
        const std::string_view r = misc_.Record(n);
        const std::string_view body = r.substr(kMiscPrefixSize);
        const std::string where = "misc record " + std::to_string(n);
        // Only the kind decides how the body is decoded, and kinds that share a layout share a
        // case. Kinds without a case are passed over, so a new kind with links has to be added
        // here to be checked.
        switch (MiscRecordKind(DecodeMiscPrefix(r).RecordType)) {
            case kFamilyType: {
                const FamilyRecord f = DecodeFamilyRecord(body);
                Misc(where + " next family of the first spouse", f.FirstSpouseNextFamily);
                Misc(where + " next family of the second spouse", f.SecondSpouseNextFamily);
                Address(where + " addresses", f.AddressHead);
                Misc(where + " notes", f.NotesHead);
                Misc(where + " place", f.PlaceRecord);
                break;
            }
            case kNoteLineType: {
                const NoteLineRecord line = DecodeNoteLineRecord(body);
                Misc(where + " next", line.Next);
                Misc(where + " previous", line.Previous);
                break;
            }
            case kEventType:
            case kSecondEventType: {
                const EventRecord e = DecodeEventRecord(body);
                Misc(where + " next", e.Next);
                Misc(where + " comments", e.CommentsHead);
                Misc(where + " long place", e.LongPlaceRecord);
                break;
            }
            case kLongPlaceType:
                Misc(where + " next", DecodeLongPlaceRecord(body).Next);
                break;
            case kEducationType:
            case kOccupationType:
            case kMilitaryType:
            case kMedicalType: {
                const MiscItemHeader item = DecodeMiscItemHeader(body);
                Misc(where + " next", item.Next);
                Address(where + " addresses", item.AddressHead);
                Misc(where + " notes", item.NotesHead);
                break;
            }
            default:
                break;
        }
    }

    FamilyDatasets files_;
    const Dataset& names_ = files_.names;
    const Dataset& misc_ = files_.misc;
    const Dataset& addresses_ = files_.addresses;
    std::ostringstream faults_;
};

}  // namespace

std::string LinksIntoFreeRecords(const std::filesystem::path& folder, const std::string& name) {
    return FreeLinkWalk(folder, name).Check();
}

std::string FamilyFileLinkFaults(const std::filesystem::path& folder, const std::string& name,
                                 LinkOrder order) {
    return LinkWalk(folder, name, order).Check();
}

// Each read replaces the store's current person, so a caller who still needs the record held there
// must read it again afterwards.
std::vector<int> ChildChainOf(RecordNumber parent) {
    std::vector<int> ids;
    if (!ReadPersonRecord(parent)) return ids;
    RecordNumber c = Store().CurrentPerson.FirstChild;
    // The limit of 50 ends a chain that runs in a loop, but also cuts a longer genuine one. A
    // child that cannot be read ends the list without any sign of it, so the result may be shorter
    // than the chain.
    while (c != 0 && ids.size() < 50 && ReadPersonRecord(c)) {
        ids.push_back(c);
        // This refers to the shared record, not a copy: the next link has to be taken before the
        // loop condition reads the following person over it.
        const PersonRecord& p = Store().CurrentPerson;
        c = SameRecord(p.Father, parent) ? p.NextSiblingViaFather : p.NextSiblingViaMother;
    }
    return ids;
}

}  // namespace jqv::testing
