#include "exchange/TinyTafelGroups.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "core/CallStatus.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "core/Soundex.h"
#include "core/UpperCase.h"
#include "exchange/ChainRecordReads.h"
#include "exchange/TinyTafelState.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "relations/PersonLinks.h"
#include "reportkit/ReportOptions.h"
#include "store/FamilyFile.h"
#include "store/LinkChains.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kTafelSurnameWidth = 20;
constexpr std::size_t kSoundexWidth = 4;
constexpr std::int16_t kNoYearLimit = 9999;
constexpr std::string_view kNoLetterCode = "0000";
// The long places a birth place may run through.
constexpr std::int32_t kLongPlaceLimit = 2;

// The person's surname, fitted to the work field in place.
void TakeSurname(const PersonRecord& person, std::string& surname) {
    surname.assign(person.Surname, 0, kTafelSurnameWidth);
    surname.resize(kTafelSurnameWidth, ' ');
}

// True when a person is grouped under the surname of her most recent family's other spouse,
// under an index with the husband's-surname option.
bool TakesSpouseSurname(char sex, std::uint8_t status, RecordNumber firstFamily) {
    return sex == 'F' && (status & kOwnSurname) == 0 && firstFamily != 0;
}

// The grouping surname of person id, seen in view, as LoadTafelSurname gives it. Only a person
// grouped under a spouse's surname is read whole for it, into CurrentPerson; the view is not to
// be used after the call.
std::string_view TafelSurnameOf(const PersonRecordView& view, RecordNumber id) {
    SharedState& s = state();
    if (s.ProgramContext.HusbandSurname == 0 ||
        !TakesSpouseSurname(view.Sex(), view.StatusBits(), view.FirstFamily()))
        return view.Surname();
    ReadPersonOrKeep(id);
    LoadTafelSurname();
    return TinyTafel().TafelSurname;
}

// What a group takes of a person.
struct WalkedPerson {
    RecordNumber Id = 0;
    std::int16_t BirthYear = 0;
    std::uint8_t StatusBits = 0;
};

// The group being gathered while the index order is walked.
struct OpenGroup {
    std::int16_t Earliest = 0;
    std::int16_t YearLimit = kNoYearLimit;
    std::int16_t Latest = 0;
    std::int16_t HighestYear = 0;
    std::int16_t Count = 0;
    std::int16_t Flags = 0;
};

// What a build compares and keeps by.
struct BuildRules {
    int Mode = 0;
    std::size_t KeyLength = kTafelSurnameWidth;
    std::int16_t MinimumLevel = 0;
    std::int16_t MinimumPersons = 1;
};

// The person joins the group.
void AddPerson(OpenGroup& group, const WalkedPerson& person) {
    const std::int16_t year = person.BirthYear;
    const bool first = group.Count == 0;
    if ((first && year < kNoYearLimit) || (!first && year > 0 && year < group.YearLimit)) {
        group.Earliest = person.Id;
        group.YearLimit = year == 0 ? kNoYearLimit : year;
        group.Flags = static_cast<std::int16_t>((group.Flags & ~kEarliestLevelBits) |
                                                (person.StatusBits & kEarliestLevelBits));
    }
    if (year >= group.HighestYear) {
        group.Latest = person.Id;
        group.HighestYear = year;
        group.Flags = static_cast<std::int16_t>((group.Flags & ~kLatestLevelBits) |
                                                (person.StatusBits & kLatestLevelBits));
    }
    ++group.Count;
}

// Keeps a closed group when it passes the level, size and code rules.
void CloseGroup(OpenGroup& group, const std::string& code, const BuildRules& rules) {
    TinyTafelState& t = TinyTafel();
    if (group.Count == 0) return;
    std::int16_t flags = group.Flags;
    std::int16_t earliest = group.Earliest;
    if (earliest == 0) {
        earliest = group.Latest;
        flags = static_cast<std::int16_t>((flags & ~kEarliestLevelBits) |
                                          ((flags & kLatestLevelBits) << 2));
    }
    const std::int16_t earliestLevel = static_cast<std::int16_t>((flags >> 2) & 3);
    const std::int16_t latestLevel = static_cast<std::int16_t>(flags & 3);
    const bool levelKept = rules.MinimumLevel <= 0 || earliestLevel >= rules.MinimumLevel ||
                           latestLevel >= rules.MinimumLevel;
    if (levelKept && group.Count >= rules.MinimumPersons && code != kNoLetterCode) {
        ++t.SurnameGroupCount;
        t.SurnameGroups.push_back({.EarliestPerson = earliest,
                                   .LatestPerson = group.Latest,
                                   .PersonCount = group.Count,
                                   .Flags = flags,
                                   .Order = t.SurnameGroupCount,
                                   .SoundexKey = SoundexKeyOf(code)});
    }
    group = OpenGroup{};
}

// True when the person with this surname and code joins the group of the previous person.
bool JoinsGroup(const BuildRules& rules, const std::string& surname, const std::string& code,
                const std::string& previousSurname, const std::string& previousCode) {
    const bool sameName =
        surname.compare(0, rules.KeyLength, previousSurname, 0, rules.KeyLength) == 0;
    switch (rules.Mode) {
        case kTextSoundex:
            return code == previousCode;
        case kTextSoundexText:
            return code == previousCode && sameName;
        default:
            return sameName;
    }
}

// The family file and the index, checked and read; false when the build stops.
bool OpenFileAndIndex(BuildRules& rules) {
    OpenFamilyFile(FamilyFileMode::Read);
    if (!LastCallSucceeded()) return false;
    OpenIndexFile(IndexFileMode::Check);
    if (!LastCallSucceeded()) return false;
    const std::int16_t firstKey = Index().IndexKeyCount >= 1 ? Index().IndexKeyWords[1] : 0;
    if (firstKey / 256 != kSurnameField) {
        ShowMessage("TTFLM005");
        return false;
    }
    rules.KeyLength =
        std::min<std::size_t>(static_cast<std::size_t>(firstKey & 0x7F), kTafelSurnameWidth);
    rules.Mode = TextOptionOf(Index().IndexOptionsWord);
    TinyTafel().GroupingMode = static_cast<std::int16_t>(rules.Mode);
    TinyTafel().KeyLength = static_cast<std::int16_t>(rules.KeyLength);
    OpenIndexFile(Quietly(IndexFileMode::Read));
    return LastCallSucceeded();
}

// The minimum level (at most 3) and, without one, the minimum persons (at least 1).
void ReadBuildOptions(BuildRules& rules) {
    rules.MinimumLevel = std::min<std::int16_t>(GetReportOption("MNLV"), 3);
    rules.MinimumPersons = rules.MinimumLevel <= 0 ? GetReportOption("MNSG") : 1;
    if (rules.MinimumPersons <= 0) rules.MinimumPersons = 1;
}

// The walk over the index order. Each person is seen where the store holds the record; only a
// person grouped under a spouse's surname is read whole.
void GroupSelectedPersons(const BuildRules& rules) {
    SharedState& s = state();
    const std::int32_t personCount = DecodeRecordNumber(Store().NameHeader.PersonCount);
    const std::vector<std::int16_t>& order = Index().PersonList;
    const std::vector<std::int16_t>& selected = s.Selection.SelectionFlags;
    const std::size_t last = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<std::int16_t>(Index().IndexHeader.PersonCount, 0)),
        order.empty() ? 0 : order.size() - 1);
    OpenGroup group;
    std::string code(kSoundexWidth, '0');
    std::string previousSurname;
    std::string previousCode;
    // The previous person's surname as loaded, with its code and capitals. Persons next to each
    // other in the index order mostly share it, and a person who does joins that person's group
    // in every mode.
    std::string loaded;
    std::string capitals;
    PersonScratch scratch;
    RecordNumber lastRead = 0;
    for (std::size_t position = 1; position <= last; ++position) {
        const std::int16_t id = order[position];
        if (id < 1 || id > personCount) continue;
        if (static_cast<std::size_t>(id) >= selected.size() || selected[id] == 0) continue;
        const std::optional<PersonRecordView> view = ViewPersonRecord(id, scratch);
        if (!view) continue;
        lastRead = id;
        const WalkedPerson person{view->OwnId(), view->BirthYear(), view->StatusBits()};
        const std::string_view surname = TafelSurnameOf(*view, id);
        if (surname != loaded) {
            loaded.assign(surname);
            ComputeSoundex(loaded, code);
            if (rules.Mode == kTextCaps)
                capitals = Fit(TranslateToUpper(loaded), kTafelSurnameWidth);
            const std::string& grouped = rules.Mode == kTextCaps ? capitals : loaded;
            if (group.Count > 0 && !JoinsGroup(rules, grouped, code, previousSurname, previousCode))
                CloseGroup(group, previousCode, rules);
            previousSurname = grouped;
            previousCode = code;
        }
        AddPerson(group, person);
    }
    CloseGroup(group, previousCode, rules);
    // CurrentPerson and TafelSurname are left as reading each person into them would leave them.
    if (lastRead != 0) {
        ReadPersonOrKeep(lastRead);
        LoadTafelSurname();
        if (rules.Mode == kTextCaps) TinyTafel().TafelSurname = capitals;
    }
}

// A record a group's entry needs: a person, or the place record of one.
struct PendingRead {
    RecordNumber Record = 0;
    std::int32_t Position = 0;  // the record's number, by which the reads are sorted
    std::size_t Entry = 0;
    bool Earliest = false;  // for the group's earliest person, else its latest
};

void AddPersonRead(std::vector<PendingRead>& reads, RecordNumber person, std::size_t entry,
                   bool earliest) {
    const std::int32_t id = LinkedPersonId(person);
    if (id != 0) reads.push_back({person, id, entry, earliest});
}

// Puts the reads in the order of their record numbers, those of one record in the order they
// came. Numbers up to 65535 (every record number) are sorted a byte at a time, by counting.
void SortByRecordNumber(std::vector<PendingRead>& reads) {
    constexpr std::int32_t kLargest = 0xFFFF;
    if (!std::all_of(reads.begin(), reads.end(), [](const PendingRead& r) {
            return r.Position >= 0 && r.Position <= kLargest;
        })) {
        std::stable_sort(
            reads.begin(), reads.end(),
            [](const PendingRead& a, const PendingRead& b) { return a.Position < b.Position; });
        return;
    }
    std::vector<PendingRead> sorted(reads.size());
    for (const int shift : {0, 8}) {
        const auto digit = [shift](const PendingRead& r) {
            return static_cast<std::size_t>((r.Position >> shift) & 0xFF);
        };
        std::array<std::size_t, 257> next{};
        for (const PendingRead& r : reads)
            ++next[digit(r) + 1];
        std::partial_sum(next.begin(), next.end(), next.begin());
        for (const PendingRead& r : reads)
            sorted[next[digit(r)]++] = r;
        reads.swap(sorted);
    }
}

// Calls read once for each record, in the order of their numbers, with the reads that share it.
template <typename Read>
void ForEachRecord(std::vector<PendingRead>& reads, Read read) {
    SortByRecordNumber(reads);
    for (std::size_t first = 0; first < reads.size();) {
        std::size_t end = first + 1;
        while (end < reads.size() && reads[end].Position == reads[first].Position)
            ++end;
        read(std::span<const PendingRead>(reads).subspan(first, end - first));
        first = end;
    }
}

}  // namespace

char InterestMark(std::int32_t level) {
    return kInterestMarks[static_cast<std::size_t>(level & 3)];
}

std::int16_t LevelOfMark(char mark) {
    const std::size_t level = kInterestMarks.find(mark);
    return level == std::string_view::npos || mark == ' ' ? 0 : static_cast<std::int16_t>(level);
}

std::int32_t SoundexKeyOf(std::string_view code) {
    if (code.empty()) return 0;
    std::int32_t digits = 0;
    for (std::size_t i = 1; i < 4; ++i) {
        const char c = i < code.size() ? code[i] : '0';
        digits = digits * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return (static_cast<unsigned char>(code[0]) - 64) * 1000 + digits;
}

std::string SoundexCodeOfKey(std::int32_t key) {
    const std::int32_t letter = 64 + key / 1000;
    const std::int32_t digits = ((key % 1000) + 1000) % 1000;
    std::string code(1, static_cast<char>(static_cast<unsigned char>(letter & 0xFF)));
    code += static_cast<char>('0' + digits / 100);
    code += static_cast<char>('0' + digits / 10 % 10);
    code += static_cast<char>('0' + digits % 10);
    return code;
}

void LoadTafelSurname() {
    SharedState& s = state();
    const PersonRecord& person = Store().CurrentPerson;
    std::string& surname = TinyTafel().TafelSurname;
    TakeSurname(person, surname);
    if (s.ProgramContext.HusbandSurname == 0 ||
        !TakesSpouseSurname(person.Sex, person.StatusBits, person.FirstFamily))
        return;
    const PersonRecord she = person;
    if (!ReadChainMiscRecord(she.FirstFamily, kFamilyType)) return;
    const FamilyRecord& family = Store().CurrentFamily;
    const RecordNumber spouse =
        family.SecondSpouse == she.OwnId ? family.FirstSpouse : family.SecondSpouse;
    if (FollowedPersonId(spouse) != 0 && ReadPersonRecord(spouse))
        TakeSurname(Store().CurrentPerson, surname);
    Store().CurrentPerson = she;
}

GroupPersonsList ReadGroupPersons(const std::vector<std::int16_t>& groups, bool places) {
    const StoreState& store = Store();
    GroupPersonsList list;
    std::vector<GroupPersons>& persons = list.Entries;
    persons.resize(groups.size());
    std::vector<PendingRead> reads;
    reads.reserve(2 * groups.size());
    const SurnameGroup* last = nullptr;
    for (std::size_t entry = 0; entry < groups.size(); ++entry) {
        const std::int16_t g = groups[entry];
        if (g < 1 || g > TinyTafel().SurnameGroupCount) continue;
        last = &TinyTafel().SurnameGroups[static_cast<std::size_t>(g)];
        AddPersonRead(reads, last->EarliestPerson, entry, true);
        AddPersonRead(reads, last->LatestPerson, entry, false);
    }
    std::vector<PendingRead> placeReads;
    PersonScratch scratch;
    ForEachRecord(reads, [&](std::span<const PendingRead> sharing) {
        const RecordNumber record = sharing.front().Record;
        const std::optional<PersonRecordView> view = ViewPersonRecord(record, scratch);
        if (!view) return;
        const std::int16_t year = view->BirthYear();
        const RecordNumber placeRecord = view->PlaceRecord();
        std::optional<std::string_view> surname;
        for (const PendingRead& read : sharing) {
            GroupPersons& entry = persons[read.Entry];
            (read.Earliest ? entry.EarliestYear : entry.LatestYear) = year;
            if (read.Earliest) {
                if (!surname) surname = TafelSurnameOf(*view, record);
                entry.Surname = kBlankTafelSurname;
                surname->copy(entry.Surname.data(), entry.Surname.size());
            }
            if (places && placeRecord != 0)
                placeReads.push_back(
                    {placeRecord, DecodeRecordNumber(placeRecord), read.Entry, read.Earliest});
        }
    });
    ForEachRecord(placeReads, [&](std::span<const PendingRead> sharing) {
        ReadPersonPlacesOrBlank(sharing.front().Record, kLongPlaceLimit);
        const std::string& text = store.BirthPlaceText;
        if (text.empty() || text[0] == ' ') return;
        const PlaceSpan place{list.Places.size(), text.size()};
        list.Places += text;
        for (const PendingRead& read : sharing) {
            GroupPersons& entry = persons[read.Entry];
            (read.Earliest ? entry.EarliestPlace : entry.LatestPlace) = place;
        }
    });
    // CurrentPerson is left as reading the groups one after the other leaves it: the last
    // group's latest person, or its earliest when the latest cannot be read.
    if (last != nullptr && !ReadLinkedPerson(last->LatestPerson))
        ReadLinkedPerson(last->EarliestPerson);
    return list;
}

void BuildSurnameGroups() {
    SharedState& s = state();
    TinyTafelState& t = TinyTafel();
    t.SurnameGroups.assign(1, SurnameGroup{});
    t.SurnameGroupCount = 0;
    t.TafelRows.clear();
    if (DecodeRecordNumber(Store().NameHeader.PersonCount) <= 0) {
        ShowMessage("TTFLM002");
        return;
    }
    if (s.Selection.SelectedCount == 0) {
        ShowMessage("TTFLM004");
        return;
    }
    BuildRules rules;
    if (OpenFileAndIndex(rules)) {
        ReadBuildOptions(rules);
        ShowMessage("TTFLM007");
        t.SurnameGroups.reserve(252);
        GroupSelectedPersons(rules);
        t.SurnameGroups.shrink_to_fit();
    }
    CloseMessageWindow();
    // The table that follows a build reads the groups' persons from the file just walked.
    if (t.SurnameGroupCount <= 0) CloseFamilyFile();
}

}  // namespace jqv
