/*
 * Writes a small family file and then rewires one link in its dataset bytes so that a chain loops.
 * Datasets are loaded, edited and saved whole, outside the store, so the edits are made while the
 * family file is closed. Both loop functions go through RelinkChain, which finds the chain's file
 * and head, walks its records, asks a callback which link to change and saves that file. The free
 * chain is made by the store's own freeing instead, after the records have been cut from their
 * owner.
 */
#include "store/LoopedChains.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/SharedState.h"
#include "store/AddressRecords.h"
#include "store/FamilyFile.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonRecord.h"

namespace jqv::testing {

namespace {

constexpr std::size_t kPersonSize = kPersonRecordSize;
constexpr std::size_t kMiscSize = kMiscRecordSize;
constexpr std::size_t kAddressSize = kShortAddressRecordSize;
constexpr std::size_t kMiscNext = 6;       // every misc record's next link
constexpr std::size_t kMiscFreeHead = 15;  // in the misc header
// This and the next seven offsets count from the start of a person record; the two after them
// count within a family record and an address record.
constexpr std::size_t kFirstChild = 7;
constexpr std::size_t kNextViaFather = 9;
constexpr std::size_t kNextViaMother = 11;
constexpr std::size_t kFirstFamily = kPersonFirstFamilyAt;
constexpr std::size_t kAddressHead = 19;
constexpr std::size_t kNotesHead = 21;
constexpr std::size_t kOccupationHead = 25;
constexpr std::size_t kEventsHead = 31;
constexpr std::size_t kFirstSpouseNextFamily = 6;
constexpr std::size_t kAddressNext = 6;

// A dataset file's bytes, read and written whole.
class Dataset {
public:
    // A file that can't be opened leaves the bytes empty, so At then gives 0 and Put changes
    // nothing.
    explicit Dataset(std::filesystem::path path) : path_(std::move(path)) {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        bytes_ = bytes.str();
    }
    void Save() const { std::ofstream(path_, std::ios::binary) << bytes_; }
    // Numbers are stored low byte first: bytes 2C 01 read as 300. The unsigned casts keep a byte
    // above 7F from spreading its sign into the high half. Past the end the result is 0, which
    // ends a chain walk.
    std::int16_t At(std::size_t offset) const {
        if (offset + 2 > bytes_.size()) return 0;
        const auto low = static_cast<unsigned char>(bytes_[offset]);
        const auto high = static_cast<unsigned char>(bytes_[offset + 1]);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }
    void Put(std::size_t offset, std::int16_t value) {
        if (offset + 2 > bytes_.size()) return;
        const auto u = static_cast<std::uint16_t>(value);
        bytes_[offset] = static_cast<char>(u & 0xFF);
        bytes_[offset + 1] = static_cast<char>(u >> 8);
    }

private:
    std::filesystem::path path_;
    std::string bytes_;
};

// The records of a chain from head, each record's next link at next (at most 50).
std::vector<std::int16_t> ChainRecords(const Dataset& d, std::int16_t head, std::size_t size,
                                       std::size_t next) {
    std::vector<std::int16_t> records;
    // The limit of 50 ends the walk on a chain that already loops. A link of 0 or below ends it
    // too, so records numbered above 32767, which are stored as negatives, are not followed.
    for (std::int16_t r = head; r > 0 && records.size() < 50;
         r = d.At(static_cast<std::size_t>(r) * size + next))
        records.push_back(r);
    return records;
}

// Where a kind of chain keeps its links.
struct ChainPlace {
    const char* Extension;
    std::size_t Size;
    std::size_t Next;
};

// Children are linked twice in the person records, once through the father and once through the
// mother, so Child and Sibling differ in the link they follow. Events, notes, occupations and the
// free chain share the default place.
ChainPlace PlaceOf(ChainKind kind) {
    switch (kind) {
        case ChainKind::Family:
            // John is the first spouse of both his families.
            return {".OTH", kMiscSize, kFirstSpouseNextFamily};
        case ChainKind::Child:
            return {".NAM", kPersonSize, kNextViaFather};
        case ChainKind::Sibling:
            return {".NAM", kPersonSize, kNextViaMother};
        case ChainKind::Address:
            return {".ADR", kAddressSize, kAddressNext};
        default:
            return {".OTH", kMiscSize, kMiscNext};
    }
}

std::int16_t HeadOf(ChainKind kind, const Dataset& persons, const Dataset& misc) {
    // Record n starts at n times the record size, the header filling the place of record 0, so
    // John, person 1, starts one record size in.
    const auto john = [&persons](std::size_t field) { return persons.At(kPersonSize + field); };
    switch (kind) {
        case ChainKind::Family:
            return john(kFirstFamily);
        case ChainKind::Child:
            return john(kFirstChild);
        case ChainKind::Sibling:
            // Mary is person 2; her first child heads the chain that runs through the mother's
            // links.
            return persons.At(2 * kPersonSize + kFirstChild);
        case ChainKind::Event:
            return john(kEventsHead);
        case ChainKind::Note:
            return john(kNotesHead);
        case ChainKind::Address:
            return john(kAddressHead);
        case ChainKind::Misc:
            return john(kOccupationHead);
        case ChainKind::Free:
            return misc.At(kMiscFreeHead);
    }
    // A head of 0 gives an empty chain, which RelinkChain turns down.
    return 0;
}

}  // namespace

// The order of the persons fixes their numbers, and HeadOf and BuildChainsFamily rely on John
// being 1, Mary 2 and Eve 6. Removing one of a pair of events, addresses, occupations, children or
// marriages would leave a chain too short to loop.
TestFamilyFile ChainsFamily() {
    // Long enough to take several note records, so that the note chain can be looped.
    const std::string notes =
        "John kept the mill by the river for forty years and wrote down every flood that "
        "reached the lower road.";
    return {.Persons = {{.Surname = "MILLER",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1900,
                         .Notes = notes,
                         .Events = {{.Code = "BIRTH", .Year = 1900, .Place = "Leeds"},
                                    {.Code = "BURIAL", .Year = 1970, .Place = "York"}},
                         .Addresses = {{.Line1 = "1 Mill Lane", .City = "York", .FromYear = 1950},
                                       {.Line1 = "2 Low Road", .City = "Leeds", .FromYear = 1925}},
                         .LifeRecords = {{.Kind = 8, .Date1Year = 1920, .Text1 = "Miller"},
                                         {.Kind = 8, .Date1Year = 1915, .Text1 = "Carter"}}},
                        {.Surname = "GRAY", .GivenNames = "Mary", .Sex = 'F', .BirthYear = 1902},
                        {.Surname = "HOLT", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1910},
                        {.Surname = "MILLER", .GivenNames = "Carl", .Sex = 'M', .BirthYear = 1926},
                        {.Surname = "MILLER", .GivenNames = "Dora", .Sex = 'F', .BirthYear = 1928},
                        {.Surname = "WEST",
                         .GivenNames = "Eve",
                         .Sex = 'F',
                         .Events = {{.Code = "BIRTH", .Year = 1930},
                                    {.Code = "BIRTH", .Year = 1931},
                                    {.Code = "BIRTH", .Year = 1932}}}},
            .Families = {
                {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925, .Children = {4, 5}},
                {.FirstSpouse = 1, .SecondSpouse = 3, .MarriageYear = 1950}}};
}

bool BuildChainsFamily(const std::string& name) {
    TestFamilyFile layout = ChainsFamily();
    layout.Name = name;
    if (!BuildFamilyFile(layout)) return false;
    const std::filesystem::path folder = std::filesystem::current_path();
    // Eve's events leave her chain and go onto the free chain.
    Dataset persons(folder / (name + ".NAM"));
    const std::size_t eve = 6 * kPersonSize + kEventsHead;
    const Dataset misc(folder / (name + ".OTH"));
    // The numbers are collected before Eve's link is cleared, as afterwards nothing leads to her
    // events.
    const std::vector<std::int16_t> events =
        ChainRecords(misc, persons.At(eve), kMiscSize, kMiscNext);
    // With her head at 0, Eve no longer reaches records that are about to be free. The change must
    // be saved before the store opens the file.
    persons.Put(eve, 0);
    persons.Save();
    OpenFamilyFile(Quietly(FamilyFileMode::Write));
    bool ok = state().LastStatus == -1;
    // Each freed record becomes the new head, so the free chain runs in the reverse of Eve's
    // order. The first failure stops the loop, but the file is still closed.
    for (const std::int16_t r : events) {
        if (!ok) break;
        FreeMiscRecord(r);
        ok = state().LastStatus == -1;
    }
    CloseFamilyFile();
    // The count catches a layout in which Eve's chain did not hold the three events expected.
    return ok && events.size() == 3;
}

namespace {

// Sets the next link of one record of the chain (chosen from its records) to another; false
// when the chain has fewer than two records.
using LinkChoice = std::pair<std::int16_t, std::int16_t> (*)(const std::vector<std::int16_t>&,
                                                             LoopTarget);

bool RelinkChain(const std::filesystem::path& folder, const std::string& name, ChainKind kind,
                 LoopTarget target, LinkChoice choose) {
    const Dataset persons(folder / (name + ".NAM"));
    const Dataset misc(folder / (name + ".OTH"));
    const ChainPlace place = PlaceOf(kind);
    // A separate copy from the two above, even when it is the same file; this is the one that is
    // changed and saved.
    Dataset chain(folder / (name + place.Extension));
    const std::vector<std::int16_t> records =
        ChainRecords(chain, HeadOf(kind, persons, misc), place.Size, place.Next);
    if (records.size() < 2) return false;
    // The callback gives the record whose link changes first and the record it shall lead to
    // second.
    const auto [from, to] = choose(records, target);
    chain.Put(static_cast<std::size_t>(from) * place.Size + place.Next, to);
    chain.Save();
    return true;
}

}  // namespace

bool LoopChain(const std::filesystem::path& folder, const std::string& name, ChainKind kind,
               LoopTarget target) {
    return RelinkChain(
        folder, name, kind, target, [](const std::vector<std::int16_t>& records, LoopTarget to) {
            // For records 4, 5 the last one, 5, gets the link 5 with Itself and 4 with First, in
            // place of the 0 that ended the chain.
            return std::pair{records.back(),
                             to == LoopTarget::Itself ? records.back() : records.front()};
        });
}

bool LoopChainAtItsFirst(const std::filesystem::path& folder, const std::string& name,
                         ChainKind kind) {
    return RelinkChain(folder, name, kind, LoopTarget::Itself,
                       [](const std::vector<std::int16_t>& records, LoopTarget) {
                           // For records 1, 2, 3 the link of 1 becomes 1, while 2 still leads to
                           // 3. The target passed above is ignored here.
                           return std::pair{records.front(), records.front()};
                       });
}

// Misc gives "MiscRecord", unlike its enumerator; a value outside the enumeration gives an empty
// text.
std::string ChainKindName(ChainKind kind) {
    switch (kind) {
        case ChainKind::Family:
            return "Family";
        case ChainKind::Child:
            return "Child";
        case ChainKind::Sibling:
            return "Sibling";
        case ChainKind::Event:
            return "Event";
        case ChainKind::Note:
            return "Note";
        case ChainKind::Address:
            return "Address";
        case ChainKind::Misc:
            return "MiscRecord";
        case ChainKind::Free:
            return "Free";
    }
    return "";
}

}  // namespace jqv::testing
