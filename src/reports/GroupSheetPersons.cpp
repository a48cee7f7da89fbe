// The person parts of a family group sheet: the main person with the parents, comments and
// events, one entry per marriage with the spouse and the spouse's parents, and the children.
// The fixed form places fields in fixed columns; the free form writes them as paragraphs.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/FlowingText.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/GroupSheetOptions.h"
#include "reports/GroupSheetParts.h"
#include "reports/GroupSheetState.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TextReportState.h"
#include "store/ChainWalk.h"
#include "store/FamilyPlaces.h"
#include "store/LinkChains.h"
#include "store/MiscRecords.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Label slots of the person parts.
constexpr int kOtherParentLabel = 3;
constexpr int kMainPerson = 5;
constexpr int kFather = 6;
constexpr int kMother = 7;
constexpr int kBorn = 8;
constexpr int kBirthPlace = 9;
constexpr int kDied = 10;
constexpr int kDeathPlace = 11;
constexpr int kAge = 12;
constexpr int kSpouse = 13;
constexpr int kMarried = 14;
constexpr int kMarriagePlace = 15;
constexpr int kEnded = 16;
constexpr int kEndPlace = 17;
constexpr int kChildrenWord = 23;
constexpr int kChildSpouse = 25;
constexpr int kBlankChildFields = 26;  // 26 to 29
constexpr int kChildMarried = 30;
constexpr int kChildWord = 67;

// Reference kinds.
constexpr std::int16_t kMainRef = 2, kSpouseRef = 3, kChildRef = 4, kFatherRef = 5, kMotherRef = 6,
                       kSpouseFatherRef = 7, kSpouseMotherRef = 8, kChildSpouseRef = 9;

std::string& Line() {
    return ReportRun().LineBuffer;
}

void Refer(RecordNumber person, std::int16_t kind) {
    ReferTo(person, kind);
    CollectLineReference();
}

// A record number right-aligned in width characters (at most 5, which every record number
// fills), as a field of that width takes FormatUnsignedRightAligned's text: its first digits
// where it is longer. Made without a string.
class AlignedNumber {
public:
    AlignedNumber(RecordNumber id, std::size_t width) : width_(std::min(width, room_.size())) {
        PutUnsignedRightAligned(std::span<char>(room_.data(), width_), id);
    }
    operator std::string_view() const { return {room_.data(), width_}; }

private:
    std::array<char, 5> room_{};
    std::size_t width_;
};

// The ID tag written into a name field so that it ends at the field's column 52, with the id
// (or the fill characters) in its slot at columns 47-51.
void PutIdTag(std::string& name, RecordNumber id) {
    const GroupSheetState& g = GroupSheets();
    if (SheetFreeForm() || g.IdsOn == 0) return;
    const std::string& tag = g.IdTag;
    const std::int64_t start = 52 - static_cast<std::int64_t>(tag.size()) + 1;
    PutText(name, start, tag);
    if (id != 0) {
        PutText(name, 47, AlignedNumber(id, 5));
    } else {
        PutText(name, 47, std::string(5, g.SheetFillChar));
    }
}

// What a sheet keeps of a person while it reads other records.
struct KeptPerson {
    RecordNumber Father = 0, Mother = 0, FirstChild = 0, FirstFamily = 0, NotesHead = 0;
    char Sex = ' ';
};

// The current person's date whole into whole, where its fixed text (as FormatVitalEvents wrote
// it) is cut; empty where the fixed text holds it whole.
void PutWholeDate(std::string& whole, const std::string& fixed, VitalDate which) {
    PutFlowingVitalDate(whole, fixed, which);
    if (whole == TrimView(fixed)) whole.clear();
}

// The date a free form prints: the whole one where the fixed field holds it cut.
std::string_view FreeDate(std::string_view field, std::string_view whole) {
    return whole.empty() ? field : whole;
}

// The damage the reads reported so far: failed reads, links out of range, broken chains.
std::int64_t ReadDamageSoFar() {
    return std::int64_t{Store().ReadDamageReported} + state().RunResult.DamagedChains;
}

// The table of the persons' fills, made on first use: a place for every person of the file,
// and room for a fill of each, taken as the run first asks for one.
[[gnu::noinline]] void MakeKeptFills(GroupSheetState& g) {
    const auto persons =
        static_cast<std::size_t>(DecodeRecordNumber(Store().NameHeader.PersonCount)) + 1;
    g.FilledPersonPlaces.assign(persons, 0);
    g.FilledPersons.reserve(persons);
}

// A person's fill as the run first asks for it (the room never moves: it holds one for each).
[[gnu::noinline]] SheetPersonFill* NewKeptFill(GroupSheetState& g, std::int32_t& place) {
    if (g.FilledPersons.size() >= g.FilledPersons.capacity()) return nullptr;
    g.FilledPersons.emplace_back();
    place = static_cast<std::int32_t>(g.FilledPersons.size());
    return &g.FilledPersons.back();
}

// The run's kept fill of a person (null for an id outside the file's persons).
inline SheetPersonFill* KeptFill(RecordNumber person) {
    GroupSheetState& g = GroupSheets();
    std::vector<std::int32_t>& places = g.FilledPersonPlaces;
    if (places.empty()) [[unlikely]]
        MakeKeptFills(g);
    // A stored number above zero is the record number itself.
    const std::int32_t id = person > 0 ? std::int32_t{person} : DecodeRecordNumber(person);
    if (id <= 0 || static_cast<std::size_t>(id) >= places.size()) return nullptr;
    std::int32_t& place = places[static_cast<std::size_t>(id)];
    if (place == 0) [[unlikely]]
        return NewKeptFill(g, place);
    return &g.FilledPersons[static_cast<std::size_t>(place - 1)];
}

// Room for about what a person's fills keep, made once for the run's persons.
constexpr std::size_t kKeptRoomPerPerson = 1024;

std::string& KeptRoom() {
    GroupSheetState& g = GroupSheets();
    const std::size_t room = g.FilledPersonPlaces.size() * kKeptRoomPerPerson;
    if (g.KeptFieldRoom.empty() && g.KeptFieldRoom.capacity() < room) g.KeptFieldRoom.reserve(room);
    return g.KeptFieldRoom;
}

KeptFields KeepText(std::string_view text) {
    std::string& room = KeptRoom();
    const KeptFields kept{static_cast<std::int32_t>(room.size()),
                          static_cast<std::int32_t>(text.size())};
    room += text;
    return kept;
}

// A text kept by KeepText (empty for none).
std::string_view KeptText(const KeptFields& kept) {
    const std::string_view room = GroupSheets().KeptFieldRoom;
    if (kept.At < 0 || static_cast<std::size_t>(kept.At) > room.size()) return {};
    return room.substr(static_cast<std::size_t>(kept.At), static_cast<std::size_t>(kept.Size));
}

// Fields are kept one after the other: each of the first ones at its width (the template's,
// which the field keeps), then the last `sized` ones, each after a character that holds its
// length (at most kWidestSizedField).
constexpr std::size_t kWidestSizedField = 255;

// Fields kept one after the other in the run's room; none kept when a sized field is too long.
template <typename Field, std::size_t N>
KeptFields PackFields(const std::array<Field*, N>& fields, std::size_t sized) {
    const std::size_t fixed = N - std::min(sized, N);
    std::size_t total = N - fixed;
    for (std::size_t i = 0; i < N; ++i) {
        if (i >= fixed && fields[i]->size() > kWidestSizedField) return {};
        total += fields[i]->size();
    }
    std::string& room = KeptRoom();
    const std::size_t at = room.size();
    room.resize(at + total);
    char* into = room.data() + at;
    for (std::size_t i = 0; i < N; ++i) {
        const std::string& field = *fields[i];
        if (i >= fixed) *into++ = static_cast<char>(field.size());
        std::memcpy(into, field.data(), field.size());
        into += field.size();
    }
    return {static_cast<std::int32_t>(at), static_cast<std::int32_t>(total)};
}

// Where each field of a kept text is kept in the room: the first ones as wide as widths gives,
// then the sized ones, each after the character that holds its length. False when the kept text
// does not hold such fields whole. Each place stays right while the room grows.
template <std::size_t N>
bool FindKeptFields(const KeptFields& kept, std::span<const std::size_t> widths,
                    std::array<KeptFields, N>& places) {
    const std::string_view text = KeptText(kept);
    if (kept.At < 0 || text.size() != static_cast<std::size_t>(kept.Size) || widths.size() > N)
        return false;
    std::size_t at = 0;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t width = 0;
        if (i < widths.size()) {
            width = widths[i];
        } else {
            if (at >= text.size()) return false;
            width = static_cast<unsigned char>(text[at]);
            ++at;
        }
        if (width > text.size() - at) return false;
        places[i] = {kept.At + static_cast<std::int32_t>(at), static_cast<std::int32_t>(width)};
        at += width;
    }
    return at == text.size();
}

// The widths of fields, as the first of them are kept.
template <typename Field, std::size_t N>
std::array<std::size_t, N> FieldWidths(const std::array<Field*, N>& fields) {
    std::array<std::size_t, N> widths{};
    for (std::size_t i = 0; i < N; ++i)
        widths[i] = fields[i]->size();
    return widths;
}

// Kept fields back into fields of the same widths (as the templates of the run make them), the
// last `sized` of them taking the length kept; false, with every field as it was, when none are
// kept or the kept text does not hold such fields.
template <std::size_t N>
bool UnpackFields(const KeptFields& kept, const std::array<std::string*, N>& fields,
                  std::size_t sized) {
    const std::size_t fixed = N - std::min(sized, N);
    const std::string_view text = KeptText(kept);
    if (kept.At < 0 || text.size() != static_cast<std::size_t>(kept.Size)) return false;
    std::size_t at = 0;
    for (std::size_t i = 0; i < fixed; ++i)
        at += fields[i]->size();
    for (std::size_t i = fixed; i < N; ++i) {
        if (at >= text.size()) return false;
        at += 1 + static_cast<unsigned char>(text[at]);
    }
    if (at != text.size()) return false;
    const char* from = text.data();
    for (std::size_t i = 0; i < N; ++i) {
        std::string& field = *fields[i];
        if (i < fixed) {
            std::memcpy(field.data(), from, field.size());
            from += field.size();
            continue;
        }
        const std::size_t size = static_cast<unsigned char>(*from++);
        // A date kept whole is seldom there.
        if (size == 0) {
            field.clear();
        } else {
            field.assign(from, size);
        }
        from += size;
    }
    return true;
}

// Whether fields hold, one after the other, the fields kept (the last `sized` of them each after
// its length).
template <std::size_t N>
bool SameAsKept(const KeptFields& kept, const std::array<const std::string*, N>& fields,
                std::size_t sized) {
    const std::size_t fixed = N - std::min(sized, N);
    std::string_view text = KeptText(kept);
    if (kept.At < 0 || text.size() != static_cast<std::size_t>(kept.Size)) return false;
    for (std::size_t i = 0; i < N; ++i) {
        const std::string& field = *fields[i];
        if (i >= fixed) {
            if (text.empty() || static_cast<unsigned char>(text[0]) != field.size()) return false;
            text.remove_prefix(1);
        }
        if (!text.starts_with(field)) return false;
        text.remove_prefix(field.size());
    }
    return text.empty();
}

// The name of the person in CurrentPerson into a field. True when it was formatted now.
bool FillNameField(std::string& field, RecordNumber person) {
    bool formatted = false;
    FillSheetField(field, SheetPersonName(person, formatted));
    return formatted;
}

// Whether a parent block shows the age of the person in CurrentPerson, its dates completed:
// both years known and the death's recorded.
bool AgeShownOfCurrentPerson() {
    const PersonRecord& p = Store().CurrentPerson;
    return p.BirthYear > 0 && p.DeathYear > 0 && p.DeathYear < 9999;
}

// The birth and death fields of a person block, then its dates whole, as a fill keeps them.
template <typename Block>
auto VitalFields(Block& block) {
    using Field = std::conditional_t<std::is_const_v<Block>, const std::string, std::string>;
    return std::array<Field*, 6>{&block.BirthDate,  &block.BirthPlace,     &block.DeathDate,
                                 &block.DeathPlace, &block.WholeBirthDate, &block.WholeDeathDate};
}
constexpr std::size_t kWholeDates = 2;

// The birth and death dates and places of the person in CurrentPerson, into a person block; a
// person's are formatted once in the run.
void FillPersonVitals(SheetPersonBlock& block, RecordNumber person) {
    GroupSheetState& g = GroupSheets();
    SheetPersonFill* kept = KeptFill(person);
    const std::array<std::string*, 6> fields = VitalFields(block);
    const bool personBlock = &block == &g.Person;
    if (personBlock) g.PersonVitalsFrom = nullptr;
    if (kept != nullptr && kept->HasVitals && UnpackFields(kept->Vitals, fields, kWholeDates)) {
        if (personBlock) g.PersonVitalsFrom = kept;
        return;
    }
    const std::int64_t damage = ReadDamageSoFar();
    // The places are formatted in room the run keeps (they are too long for a string's own).
    std::string birth(12, ' '), death(12, ' '), age(3, ' ');
    std::string& birthPlace = GroupSheets().BirthPlaceScratch;
    std::string& deathPlace = GroupSheets().DeathPlaceScratch;
    birthPlace.assign(41, ' ');
    deathPlace.assign(41, ' ');
    FormatVitalEvents(birth, birthPlace, death, deathPlace, age);
    FillSheetField(block.BirthDate, birth);
    FillSheetField(block.BirthPlace, birthPlace);
    FillSheetField(block.DeathDate, death);
    FillSheetField(block.DeathPlace, deathPlace);
    PutWholeDate(block.WholeBirthDate, birth, VitalDate::Birth);
    PutWholeDate(block.WholeDeathDate, death, VitalDate::Death);
    if (kept != nullptr && ReadDamageSoFar() == damage) {
        kept->Vitals = PackFields(fields, kWholeDates);
        // A field takes a text's words only, so the age's are kept.
        kept->Age = KeepText(RTrimView(age));
        kept->AgeShown = AgeShownOfCurrentPerson();
        kept->HasVitals = kept->Vitals.At >= 0;
        if (personBlock && kept->HasVitals) g.PersonVitalsFrom = kept;
    }
}

KeptPerson Keep(const PersonRecord& p) {
    return {p.Father, p.Mother, p.FirstChild, p.FirstFamily, p.NotesHead, p.Sex};
}

// The fields of a parent block as a fill keeps them, the whole dates last.
template <typename Block>
auto ParentFields(Block& block) {
    using Field = std::conditional_t<std::is_const_v<Block>, const std::string, std::string>;
    return std::array<Field*, 6>{&block.Name, &block.BirthDate,      &block.DeathDate,
                                 &block.Age,  &block.WholeBirthDate, &block.WholeDeathDate};
}

// Where a fill keeps each field of a block (its fields as the template's are wide, the whole
// dates last with their lengths). False when the kept text holds no such block.
template <typename Field, std::size_t N>
bool FindKeptBlock(const KeptFields& kept, const std::array<Field*, N>& templateFields,
                   std::array<KeptFields, N>& places) {
    const std::array<std::size_t, N> widths = FieldWidths(templateFields);
    return FindKeptFields(kept, std::span<const std::size_t>(widths.data(), N - kWholeDates),
                          places);
}

// A parent block's fields as the parts of an entry read them: from the block filled for the
// entry or from the one a fill keeps, which is read where it is kept.
struct ParentView {
    std::string_view Name, BirthDate, DeathDate, Age, WholeBirthDate, WholeDeathDate;
};

// The parent block k (0 father, 1 mother) of the entry being printed. A kept block is read
// where the run keeps it (the view lasts until the next text is kept).
ParentView ParentBlock(int k) {
    const GroupSheetState& g = GroupSheets();
    std::array<KeptFields, 6> at;
    if (g.EntryParents[k] != nullptr &&
        FindKeptBlock(g.EntryParents[k]->ParentBlock, ParentFields(g.ParentTemplate), at)) {
        return {KeptText(at[0]), KeptText(at[1]), KeptText(at[2]),
                KeptText(at[3]), KeptText(at[4]), KeptText(at[5])};
    }
    const SheetParentBlock& b = g.Parents[k];
    return {b.Name, b.BirthDate, b.DeathDate, b.Age, b.WholeBirthDate, b.WholeDeathDate};
}

// The name field of the entry's parent block k: a kept block's is its first field, as wide as
// the template's.
std::string_view ParentName(int k) {
    const GroupSheetState& g = GroupSheets();
    if (g.EntryParents[k] == nullptr) return g.Parents[k].Name;
    return KeptText({g.EntryParents[k]->ParentBlock.At,
                     static_cast<std::int32_t>(g.ParentTemplate.Name.size())});
}

// The parent block k (0 father, 1 mother) of the person in CurrentPerson's parent link; a
// parent filled before in the run is taken as filled then. True when it read a record (which
// leaves CurrentPerson undefined).
bool FillParent(int k, RecordNumber parent) {
    GroupSheetState& g = GroupSheets();
    SheetParentBlock& block = g.Parents[k];
    g.EntryParents[k] = nullptr;
    SheetPersonFill* kept = parent != 0 && !SheetFillerMode() ? KeptFill(parent) : nullptr;
    // A fill keeps a parent block only as ParentFields of the template's widths (checked when
    // it was kept), so that the block is taken as it stands.
    if (kept != nullptr && kept->ParentBlock.At >= 0) {
        g.EntryParents[k] = kept;
        return false;
    }
    CopySheetBlock(block, g.ParentTemplate);
    if (parent == 0 || SheetFillerMode()) return false;
    const std::int64_t damage = ReadDamageSoFar();
    // A person whose name and vitals are kept is not read again: the dates and the age are
    // those its vitals were formatted with (a parent block's dates are as wide as a person
    // block's, and both blocks' fields start as the fill characters).
    std::array<KeptFields, 6> vitals;
    const bool fromKept =
        kept != nullptr && kept->HasName && kept->HasVitals &&
        FindKeptBlock(kept->Vitals, VitalFields(std::as_const(g.PersonTemplate)), vitals);
    if (fromKept) {
        FillSheetField(block.Name, KeptText(kept->Name));
        PutIdTag(block.Name, parent);
        FillSheetField(block.BirthDate, KeptText(vitals[0]));
        FillSheetField(block.DeathDate, KeptText(vitals[2]));
        // A date kept whole is seldom there.
        for (const auto& [whole, place] : {std::pair{&block.WholeBirthDate, vitals[4]},
                                           std::pair{&block.WholeDeathDate, vitals[5]}}) {
            if (place.Size == 0) {
                whole->clear();
            } else {
                whole->assign(KeptText(place));
            }
        }
        if (kept->AgeShown) FillSheetField(block.Age, KeptText(kept->Age));
    } else {
        if (!ReadPersonRecord(parent)) return true;
        FillNameField(block.Name, parent);
        PutIdTag(block.Name, parent);
        std::string birth(12, ' '), none, death(12, ' '), age(3, ' ');
        FormatVitalEvents(birth, none, death, none, age);
        FillSheetField(block.BirthDate, birth);
        FillSheetField(block.DeathDate, death);
        PutWholeDate(block.WholeBirthDate, birth, VitalDate::Birth);
        PutWholeDate(block.WholeDeathDate, death, VitalDate::Death);
        if (AgeShownOfCurrentPerson()) FillSheetField(block.Age, age);
    }
    if (g.UnderscoreMode != 0) UnderscoreSheetBlock(2 + k);
    if (kept != nullptr && ReadDamageSoFar() == damage) {
        kept->ParentBlock = PackFields(ParentFields(std::as_const(block)), kWholeDates);
        std::array<KeptFields, 6> at;
        if (!FindKeptBlock(kept->ParentBlock, ParentFields(g.ParentTemplate), at)) {
            kept->ParentBlock = {};
        } else {
            g.EntryParents[k] = kept;
        }
    }
    return !fromKept;
}

// The fields of a person block that the parts of the main person and of a spouse show, from the
// template: the id, the sex, the count of children and the other parent's id are a child
// entry's alone (its fill sets each of them).
void CopyEntryPersonFields(SheetPersonBlock& to, const SheetPersonBlock& from) {
    for (std::string SheetPersonBlock::*field :
         {&SheetPersonBlock::Name, &SheetPersonBlock::BirthDate, &SheetPersonBlock::BirthPlace,
          &SheetPersonBlock::DeathDate, &SheetPersonBlock::DeathPlace,
          &SheetPersonBlock::WholeBirthDate, &SheetPersonBlock::WholeDeathDate})
        CopySheetField(to.*field, from.*field);
}

// The person block (the fields its parts show) and both parent blocks of the main person or a
// spouse. False when the person cannot be read.
bool FillPersonBlocks(RecordNumber person) {
    GroupSheetState& g = GroupSheets();
    CopyEntryPersonFields(g.Person, g.PersonTemplate);
    g.PersonVitalsFrom = nullptr;
    if (person == 0 || SheetFillerMode() || !ReadPersonRecord(person)) {
        for (int k = 0; k < 2; ++k) {
            CopySheetBlock(g.Parents[k], g.ParentTemplate);
            g.EntryParents[k] = nullptr;
        }
        return person == 0 || SheetFillerMode();
    }
    const KeptPerson p = Keep(Store().CurrentPerson);
    const bool formatted = FillNameField(g.Person.Name, person);
    PutIdTag(g.Person.Name, person);
    const bool fatherRead = FillParent(0, p.Father);
    const bool motherRead = FillParent(1, p.Mother);
    // Only reads since the person's own leave another record in CurrentPerson.
    if ((formatted || fatherRead || motherRead) && !ReadPersonRecord(person)) return false;
    FillPersonVitals(g.Person, person);
    if (g.UnderscoreMode != 0) UnderscoreSheetBlock(1);
    return true;
}

// The fields of the marriage block that a family fills: its dates, and its places where they
// are asked for. The others stay the template's.
std::array<std::string*, 4> FamilyMarriageFields() {
    SheetMarriageBlock& m = GroupSheets().Marriage;
    return {&m.MarriageDate, &m.MarriagePlace, &m.EndDate, &m.EndPlace};
}
std::array<std::string*, 2> FamilyMarriageDates() {
    SheetMarriageBlock& m = GroupSheets().Marriage;
    return {&m.MarriageDate, &m.EndDate};
}

// The marriage block a family's fill keeps (with or without its places): the fields the
// family filled as kept, the others the template's, their blanks underscores where the run
// asks for it as a filled block's are. False when the kept text holds no such fields.
bool TakeKeptMarriage(const KeptFields& kept, bool places) {
    GroupSheetState& g = GroupSheets();
    SheetMarriageBlock& m = g.Marriage;
    const SheetMarriageBlock& t = g.MarriageTemplate;
    if (places ? !UnpackFields(kept, FamilyMarriageFields(), 0)
               : !UnpackFields(kept, FamilyMarriageDates(), 0))
        return false;
    const auto fromTemplate = [&g](std::string& field, const std::string& text) {
        CopySheetField(field, text);
        if (g.UnderscoreMode != 0) FillBlanksWithUnderscores(field);
    };
    if (!places) {
        fromTemplate(m.MarriagePlace, t.MarriagePlace);
        fromTemplate(m.EndPlace, t.EndPlace);
    }
    fromTemplate(m.Unused, t.Unused);
    fromTemplate(m.SpouseId, t.SpouseId);
    fromTemplate(m.SpouseName, t.SpouseName);
    return true;
}

// The run's kept marriage block of a family, with or without its places (null for a number
// outside the misc dataset).
KeptFields* KeptMarriage(RecordNumber family, bool places) {
    std::vector<std::array<KeptFields, 2>>& kept = GroupSheets().FilledMarriages;
    if (kept.empty()) kept.resize(static_cast<std::size_t>(std::max(MiscChainLimit(), 0)) + 1);
    const std::int32_t id = DecodeRecordNumber(family);
    if (id <= 0 || static_cast<std::size_t>(id) >= kept.size()) return nullptr;
    return &kept[static_cast<std::size_t>(id)][places ? 1 : 0];
}

// The marriage block from a family (read into f); its places only when asked for. A family's
// block is filled once in the run.
void FillMarriage(const FamilyRecord& f, RecordNumber family, bool places) {
    GroupSheetState& g = GroupSheets();
    KeptFields* kept = KeptMarriage(family, places);
    if (kept != nullptr && TakeKeptMarriage(*kept, places)) return;
    const std::int64_t damage = ReadDamageSoFar();
    CopySheetBlock(g.Marriage, g.MarriageTemplate);
    const std::int16_t fixed = SheetFreeForm() ? 0 : 1;
    if (f.MarriageYear != 0 || f.MarriageMonthDay != 0)
        FillSheetField(g.Marriage.MarriageDate,
                       FormatDateWithMonthName(f.MarriageMonthDay, f.MarriageYear, fixed));
    if (f.EndYear != 0 || f.EndMonthDay != 0)
        FillSheetField(g.Marriage.EndDate,
                       FormatDateWithMonthName(f.EndMonthDay, f.EndYear, fixed));
    if (places && f.PlaceRecord != 0) {
        const FamilyPlaceTexts texts = ReadFamilyPlaces(f.PlaceRecord);
        FillSheetField(g.Marriage.MarriagePlace, texts.Marriage);
        FillSheetField(g.Marriage.EndPlace, texts.End);
    }
    if (g.UnderscoreMode != 0) UnderscoreSheetBlock(4);
    if (kept != nullptr && ReadDamageSoFar() == damage)
        *kept =
            places ? PackFields(FamilyMarriageFields(), 0) : PackFields(FamilyMarriageDates(), 0);
}

RecordNumber OtherSpouseOf(const FamilyRecord& f, RecordNumber person) {
    return SameRecord(f.FirstSpouse, person) ? f.SecondSpouse : f.FirstSpouse;
}

// The fill that keeps the entry's parent block k and its pieces (null when the block is not
// kept).
SheetPersonFill* EntryParentPieces(int k) {
    return GroupSheets().EntryParents[k];
}

// The fixed form's right part: a parent's birth and death dates, and the age when it has one.
void ComposeParentDates(std::string& line, const ParentView& parent) {
    const char fill = GroupSheets().SheetFillChar;
    PutText(line, 67, SheetLabel(kBorn));
    const std::int64_t p = SheetLabelWidth(kBorn) + 68;
    PutText(line, p, parent.BirthDate);
    const std::int64_t q = p + 14;
    PutText(line, q, SheetLabel(kDied));
    PutText(line, q + SheetLabelWidth(kDied) + 1, parent.DeathDate);
    if (parent.Age != std::string(3, fill)) {
        const std::int64_t r = q + SheetLabelWidth(kDied) + 14;
        PutText(line, r, SheetLabel(kAge));
        PutText(line, r + SheetLabelWidth(kAge) + 1, parent.Age);
    }
}

// The last column the left part of a line may reach (PutBirthPart, PutDeathPart and a
// marriage's dated parts): the run's labels, the fields as wide as the templates' and the places
// cut at the left part's end. Found once in the run.
std::int64_t LeftPartsEnd() {
    GroupSheetState& g = GroupSheets();
    if (g.LeftPartsEnd > 0) return g.LeftPartsEnd;
    const auto size = [](std::string_view text) { return static_cast<std::int64_t>(text.size()); };
    // A part from the column on: the label, the date after the label's width, the place's label.
    const auto part = [&](std::int64_t column, int slot, const std::string& date,
                          std::string_view placeLabel) {
        const std::int64_t width = SheetLabelWidth(slot);
        return std::max(std::max(column + size(SheetLabel(slot)) - 1, column + width + size(date)),
                        column + width + 14 + size(placeLabel));
    };
    const SheetPersonBlock& p = g.PersonTemplate;
    const SheetMarriageBlock& m = g.MarriageTemplate;
    g.LeftPartsEnd = std::max(
        {std::int64_t{sheet::kLeftPartEnd}, part(3, kBorn, p.BirthDate, SheetLabel(kBirthPlace)),
         part(3, kDied, p.DeathDate, std::string_view(SheetLabel(kDeathPlace)).substr(0, 6)),
         part(3, kMarried, m.MarriageDate, SheetLabel(kMarriagePlace)),
         part(5, kEnded, m.EndDate, SheetLabel(kEndPlace))});
    return g.LeftPartsEnd;
}

// The right part of the entry's parent k, in a line that holds no more than a left part since it
// was written. A kept block's is put as composed once in the run, where the line is blank from
// column 67 on (as the composed one was).
void PutParentDates(std::string& line, int k) {
    constexpr std::size_t kFrom = 66;
    SheetPersonFill* pieces = EntryParentPieces(k);
    // A line written leaves the buffer blank; once cancelled it is left as it is.
    const bool blank = line.size() > kFrom &&
                       ((!AnsweredEsc() && LeftPartsEnd() <= static_cast<std::int64_t>(kFrom)) ||
                        IsBlank(std::string_view(line).substr(kFrom)));
    if (pieces != nullptr && blank && pieces->ParentFixedDates.At >= 0) {
        PutText(line, kFrom + 1, KeptText(pieces->ParentFixedDates));
        return;
    }
    ComposeParentDates(line, ParentBlock(k));
    if (pieces != nullptr && blank)
        pieces->ParentFixedDates = KeepText(RTrimView(std::string_view(line).substr(kFrom)));
}

// The fixed form's death part at column 3, cut at the left part's end.
void PutDeathPart(std::string& line, const SheetPersonBlock& person) {
    PutText(line, 3, SheetLabel(kDied));
    PutText(line, SheetLabelWidth(kDied) + 4, person.DeathDate);
    PutText(line, SheetLabelWidth(kDied) + 18, SheetLabel(kDeathPlace).substr(0, 6));
    PutCut(line, SheetLabelWidth(kDied) + SheetLabelWidth(kDeathPlace) + 19, person.DeathPlace,
           sheet::kLeftPartEnd);
}

void PutBirthPart(std::string& line, const SheetPersonBlock& person) {
    PutText(line, 3, SheetLabel(kBorn));
    PutText(line, SheetLabelWidth(kBorn) + 4, person.BirthDate);
    PutText(line, SheetLabelWidth(kBorn) + 18, SheetLabel(kBirthPlace));
    PutCut(line, SheetLabelWidth(kBorn) + SheetLabelWidth(kBirthPlace) + 19, person.BirthPlace,
           sheet::kLeftPartEnd);
}

// A label of a free-form piece, as flowing text places it (made once in the run).
void PutLabel(FlowingText& w, int slot) {
    w.PutFlowing(SheetFlowingLabel(slot));
}
// The label directly after the text so far and its value one blank after it.
void PutLabelled(FlowingText& w, int slot, std::string_view value) {
    PutLabel(w, slot);
    w.PutAfterBlank(value);
}

// The "(" + ID label + id + ")" group of a free-form piece, made in room the run keeps: the
// group's start, then the room of a record number's digits (as many as its text can take) and
// the ")" after them.
std::string_view FreeIdGroup(RecordNumber id) {
    constexpr std::size_t kDigitRoom = 8;
    GroupSheetState& g = GroupSheets();
    std::string& group = g.IdGroupRoom;
    const std::size_t start = g.IdGroupStart.size();
    if (group.size() != start + kDigitRoom + 1 || group.compare(0, start, g.IdGroupStart) != 0)
        group.assign(g.IdGroupStart).append(kDigitRoom + 1, '\0');
    char* digits = group.data() + start;
    std::fill_n(digits, kDigitRoom, '\0');
    char* end = std::to_chars(digits, digits + kDigitRoom, DecodeRecordNumber(id)).ptr;
    *end = ')';
    return std::string_view(group).substr(0, static_cast<std::size_t>(end + 1 - group.data()));
}

// The name part of a free-form piece: the label, the ID group and the name, each after one
// blank (the first of them in the label's place when it has none).
void PutFreeName(FlowingText& w, int labelSlot, RecordNumber id, std::string_view name) {
    PutLabel(w, labelSlot);
    if (GroupSheets().IdsOn != 0 && id != 0) w.PutNext(FreeIdGroup(id));
    w.PutNext(name.substr(0, std::min<std::size_t>(52, name.size())));
}

// Items that compose puts from the column on, each after the one before, or, where kept is
// given and nothing stands at the column or after it, the same items as placed once in the
// run: their text from the column on is the items whole.
template <typename Compose>
void PutKeptItems(FlowingText& w, std::int64_t column, KeptFields* kept, Compose compose) {
    const bool clear = kept != nullptr && static_cast<std::int64_t>(w.Placed().size()) < column;
    if (clear && kept->At >= 0) {
        w.PutWhole(column, KeptText(*kept));
        return;
    }
    compose();
    if (!clear) return;
    const std::string_view placed = w.Placed();
    *kept = KeepText(placed.substr(std::min(placed.size(), static_cast<std::size_t>(column - 1))));
}

// Birth and death with their places, free form: each date label directly after the text so
// far, the date after it, and the place with its label.
void ComposeFreeVitals(FlowingText& w, const SheetPersonBlock& b) {
    // Each date and place is trimmed once: the paragraph takes a trimmed item as it is.
    const auto part = [&](int dateSlot, int placeSlot, std::string_view date,
                          std::string_view place) {
        date = RTrimView(date);
        place = RTrimView(place);
        if (date.empty() && place.empty()) return;
        PutLabel(w, dateSlot);
        if (!date.empty()) w.PutAfterBlank(date);
        if (!place.empty()) PutLabelled(w, placeSlot, place);
    };
    part(kBorn, kBirthPlace, FreeDate(b.BirthDate, b.WholeBirthDate), b.BirthPlace);
    part(kDied, kDeathPlace, FreeDate(b.DeathDate, b.WholeDeathDate), b.DeathPlace);
}

// The same for the block of person. Where the block holds the person's kept vitals and nothing
// stands after the text so far, the piece is placed as composed once in the run: every item of
// it goes after the one before, so that its text from the first column after the text so far
// is the piece whole.
void PutFreeVitals(FlowingText& w, const SheetPersonBlock& b, RecordNumber person) {
    const GroupSheetState& g = GroupSheets();
    SheetPersonFill* kept = person != 0 && !SheetFillerMode() ? KeptFill(person) : nullptr;
    // The person block is known to hold the vitals a fill keeps when it was last set from them.
    const bool known = kept != nullptr && &b == &g.Person && g.PersonVitalsFrom == kept;
    const bool keptVitals =
        kept != nullptr && kept->HasVitals &&
        (known || SameAsKept(kept->Vitals,
                             std::array<const std::string*, 6>{
                                 &b.BirthDate, &b.BirthPlace, &b.DeathDate, &b.DeathPlace,
                                 &b.WholeBirthDate, &b.WholeDeathDate},
                             kWholeDates));
    PutKeptItems(w, w.End(), keptVitals ? &kept->FreeVitalsPiece : nullptr,
                 [&] { ComposeFreeVitals(w, b); });
}

// A parent's piece of a free-form paragraph: the label, the ID group, the name and the dates.
void PutFreeParent(FlowingText& w, int slot, const ParentView& parent, RecordNumber id) {
    PutFreeName(w, slot, id, parent.Name);
    if (!IsBlank(parent.BirthDate))
        PutLabelled(w, kBorn, FreeDate(parent.BirthDate, parent.WholeBirthDate));
    if (!IsBlank(parent.DeathDate)) {
        PutLabelled(w, kDied, FreeDate(parent.DeathDate, parent.WholeDeathDate));
        if (parent.Age != std::string(3, GroupSheets().SheetFillChar))
            PutLabelled(w, kAge, parent.Age);
    }
}

// The piece of parent k (0 father, 1 mother) of the entry, labelled from slot; a parent block
// kept in the run has its piece composed once.
void WriteFreeParent(int k, int slot, RecordNumber id, std::int16_t ref) {
    if (id == 0) return;
    FlowingText& w = SheetParagraph();
    SheetPersonFill* pieces = EntryParentPieces(k);
    KeptFields* piece =
        pieces != nullptr ? &pieces->ParentFree[static_cast<std::size_t>(k)] : nullptr;
    PutKeptItems(w, 1, piece, [&] { PutFreeParent(w, slot, ParentBlock(k), id); });
    ReferTo(id, ref);
    w.Write();
}

struct EntryPersons {
    RecordNumber Person = 0, Father = 0, Mother = 0;
};

// The parents of the person just filled (CurrentPerson holds it).
EntryPersons PersonsOf(RecordNumber person) {
    EntryPersons e;
    if (person == 0 || SheetFillerMode()) return e;
    e.Person = person;
    e.Father = Store().CurrentPerson.Father;
    e.Mother = Store().CurrentPerson.Mother;
    return e;
}

bool PrintMainFixed(const EntryPersons& e) {
    const GroupSheetState& g = GroupSheets();
    std::string& line = Line();
    PutText(line, 1, SheetLabel(kMainPerson));
    PutCut(line, SheetLabelWidth(kMainPerson) > 0 ? SheetLabelWidth(kMainPerson) + 2 : 1,
           g.Person.Name, sheet::kLeftPartEnd);
    PutText(line, sheet::kRightPartStart, SheetLabel(kFather));
    PutText(line, SheetLabelWidth(kFather) + 66, ParentName(0));
    Refer(e.Person, kMainRef);
    Refer(e.Father, kFatherRef);
    WriteReportLine();
    PutBirthPart(line, g.Person);
    PutParentDates(line, 0);
    WriteReportLine();
    if (AnsweredEsc()) return false;
    PutDeathPart(line, g.Person);
    PutText(line, sheet::kRightPartStart, SheetLabel(kMother));
    PutText(line, SheetLabelWidth(kMother) + 66, ParentName(1));
    Refer(e.Mother, kMotherRef);
    WriteReportLine();
    PutParentDates(line, 1);
    if (SectionFlag(sheet::kComments) == '2') {
        WriteReportLine();
        return !AnsweredEsc();
    }
    PageState& page = state().ReportPage;
    page.CurrentColumn = 0;
    page.IndentColumn = 3;
    GroupSheets().RightLimitOverride = 58;
    GroupSheets().BlankNoteLines = static_cast<std::int16_t>(SectionCount(sheet::kComments));
    PrintSheetNotes();
    if (AnsweredEsc()) return false;
    WriteLineAfterLine();
    return PrintEventsBlock();
}

bool PrintMainFree(const EntryPersons& e) {
    const GroupSheetState& g = GroupSheets();
    PageState& page = state().ReportPage;
    page.CurrentColumn = 1;
    page.IndentColumn = 3;
    FlowingText& w = SheetParagraph();
    PutFreeName(w, kMainPerson, e.Person, g.Person.Name);
    PutFreeVitals(w, g.Person, e.Person);
    ReferTo(e.Person, kMainRef);
    w.Write();
    WriteFreeParent(0, kFather, e.Father, kFatherRef);
    WriteFreeParent(1, kMother, e.Mother, kMotherRef);
    if (SectionFlag(sheet::kComments) == '2') {
        WriteReportLine();
        return !AnsweredEsc();
    }
    PrintSheetNotes();
    WriteLineAfterLine();
    if (AnsweredEsc()) return false;
    return PrintEventsBlock();
}

bool PrintSpouseFixed(const EntryPersons& e, bool partner) {
    const GroupSheetState& g = GroupSheets();
    std::string& line = Line();
    PutText(line, 1, SheetLabel(kSpouse));
    PutCut(line, SheetLabelWidth(kSpouse) + 2, g.Person.Name, sheet::kLeftPartEnd);
    PutText(line, sheet::kRightPartStart, SheetLabel(kFather));
    PutText(line, SheetLabelWidth(kFather) + 66, ParentName(0));
    Refer(e.Person, kSpouseRef);
    Refer(e.Father, kSpouseFatherRef);
    WriteReportLine();
    PutBirthPart(line, g.Person);
    PutParentDates(line, 0);
    WriteReportLine();
    if (AnsweredEsc()) return false;
    PutText(line, 3, SheetLabel(kMarried));
    PutText(line, SheetLabelWidth(kMarried) + 4, g.Marriage.MarriageDate);
    PutText(line, SheetLabelWidth(kMarried) + 18, SheetLabel(kMarriagePlace));
    PutCut(line, SheetLabelWidth(kMarried) + SheetLabelWidth(kMarriagePlace) + 19,
           g.Marriage.MarriagePlace, sheet::kLeftPartEnd);
    PutText(line, sheet::kRightPartStart, SheetLabel(kMother));
    PutText(line, SheetLabelWidth(kMother) + 66, ParentName(1));
    Refer(e.Mother, kSpouseMotherRef);
    WriteReportLine();
    const bool endPart =
        g.Marriage.EndDate != std::string(11, g.SheetFillChar) || !partner || SheetFillerMode();
    if (endPart) {
        PutText(line, 5, SheetLabel(kEnded));
        PutText(line, SheetLabelWidth(kEnded) + 6, g.Marriage.EndDate);
        PutText(line, SheetLabelWidth(kEnded) + 20, SheetLabel(kEndPlace));
        PutCut(line, SheetLabelWidth(kEnded) + SheetLabelWidth(kEndPlace) + 21, g.Marriage.EndPlace,
               sheet::kLeftPartEnd);
    } else {
        PutDeathPart(line, g.Person);
    }
    PutParentDates(line, 1);
    WriteReportLine();
    if (AnsweredEsc()) return false;
    if (endPart) {
        PutDeathPart(line, g.Person);
        WriteReportLine();
        if (AnsweredEsc()) return false;
    }
    return true;
}

bool PrintSpouseFree(const EntryPersons& e) {
    const GroupSheetState& g = GroupSheets();
    const SheetMarriageBlock& m = g.Marriage;
    PageState& page = state().ReportPage;
    page.CurrentColumn = 1;
    page.IndentColumn = 3;
    FlowingText& w = SheetParagraph();
    PutLabel(w, kMarried);
    if (!IsBlank(m.MarriageDate)) w.PutAfterBlank(m.MarriageDate);
    if (!IsBlank(m.MarriagePlace)) PutLabelled(w, kMarriagePlace, m.MarriagePlace);
    if (!IsBlank(m.EndDate)) {
        PutLabelled(w, kEnded, m.EndDate);
        if (!IsBlank(m.EndPlace)) PutLabelled(w, kEndPlace, m.EndPlace);
    }
    PutLabel(w, kSpouse);
    if (g.IdsOn != 0 && e.Person != 0) w.PutAfterBlank(FreeIdGroup(e.Person));
    w.PutAfterBlank(std::string_view(g.Person.Name).substr(0, 52));
    PutFreeVitals(w, g.Person, e.Person);
    ReferTo(e.Person, kSpouseRef);
    w.Write();
    WriteFreeParent(0, kFather, e.Father, kSpouseFatherRef);
    WriteFreeParent(1, kMother, e.Mother, kSpouseMotherRef);
    return !AnsweredEsc();
}

// One spouse entry from the blocks as filled.
bool PrintSpouseEntry(const EntryPersons& e, bool partner, std::int32_t& printed) {
    OutputReportLine();
    if (AnsweredEsc()) return false;
    const bool ok = SheetFreeForm() ? PrintSpouseFree(e) : PrintSpouseFixed(e, partner);
    if (!ok) return false;
    if (SectionFlag(sheet::kComments) != '2') {
        PageState& page = state().ReportPage;
        if (!SheetFreeForm()) {
            page.CurrentColumn = 3;
            page.IndentColumn = 3;
        }
        GroupSheets().BlankNoteLines = static_cast<std::int16_t>(SectionCount(sheet::kComments));
        if (SectionFlag(sheet::kComments) != '4') TextReports().SecondNotesChainHead = 0;
        PrintSheetNotes();
    }
    ++printed;
    return !AnsweredEsc();
}

struct ChildMarks {
    RecordNumber Id = 0, Partner = 0;
    char Own = ' ', Other = ' ';
    // The child's fill, when its entry is kept in the run.
    SheetPersonFill* Kept = nullptr;
    // Where the entry's fixed lines are kept as composed once (null: not kept), and whether the
    // blocks are filled (an entry whose lines are both kept fills them only to compose a line
    // anew), with the other parent they then name.
    std::array<KeptFields, 2>* Lines = nullptr;
    bool BlocksFilled = true;
    RecordNumber OtherParent = 0;
    // Where the entry's own fields are kept (ChildEntryFields), read in their place while the
    // blocks are not filled.
    std::array<KeptFields, 5> Entry{};
};

void FillOtherParentId(RecordNumber other);
bool TakeKeptChildEntry(const SheetPersonFill& kept);

// The room of the ring of child lines (a power of two), and the longest line it keeps.
constexpr std::int64_t kChildLineRing = std::int64_t{1} << 15;
constexpr std::int64_t kLongestRingLine = 1024;

// Where a place of the ring stands in its room.
std::size_t RingOffset(std::int64_t at) {
    return static_cast<std::size_t>(at & (kChildLineRing - 1));
}

// A child line into the ring (none kept for a line too long, or once the ring has taken as
// many characters as its places count).
KeptFields KeepChildLine(std::string_view text) {
    GroupSheetState& g = GroupSheets();
    std::string& ring = g.ChildLineRing;
    if (ring.empty()) ring.resize(static_cast<std::size_t>(kChildLineRing));
    const auto size = static_cast<std::int64_t>(text.size());
    std::int64_t at = g.ChildLineRingTaken;
    // A line is kept whole: one that would run past the room's end starts it again.
    const auto offset = static_cast<std::int64_t>(RingOffset(at));
    if (offset + size > kChildLineRing) at += kChildLineRing - offset;
    if (size > kLongestRingLine || at + size > std::numeric_limits<std::int32_t>::max()) return {};
    std::copy(text.begin(), text.end(), ring.begin() + static_cast<std::ptrdiff_t>(RingOffset(at)));
    g.ChildLineRingTaken = static_cast<std::int32_t>(at + size);
    return {static_cast<std::int32_t>(at), static_cast<std::int32_t>(size)};
}

// Whether the ring still holds a kept line: nothing was written over it since.
bool RingHolds(const KeptFields& kept) {
    const GroupSheetState& g = GroupSheets();
    return kept.At >= 0 && !g.ChildLineRing.empty() &&
           std::int64_t{g.ChildLineRingTaken} - kept.At <= kChildLineRing;
}

// A line the ring holds (RingHolds).
std::string_view RingLine(const KeptFields& kept) {
    return std::string_view(GroupSheets().ChildLineRing)
        .substr(RingOffset(kept.At), static_cast<std::size_t>(kept.Size));
}

// Whether the fixed form's child lines can be kept: every field of the first line stands at
// column 5 or after, and the mark of the second line within the other parent's id, which both
// are put again for each sheet.
bool ChildLinesKept() {
    const GroupSheetState& g = GroupSheets();
    return g.SpouseIdTag.size() <= 120 && g.PersonTemplate.OtherParentId.size() >= 2;
}

// The blocks of a child entry whose lines are kept, filled where a line is composed anew.
void FillChildBlocks(ChildMarks& c) {
    if (c.BlocksFilled) return;
    c.BlocksFilled = true;
    if (c.Kept != nullptr) TakeKeptChildEntry(*c.Kept);
    FillOtherParentId(c.OtherParent);
}

void ComposeChildFirstLine(std::string& line) {
    const GroupSheetState& g = GroupSheets();
    const SheetPersonBlock& b = g.Person;
    const SheetMarriageBlock& m = g.Marriage;
    PutText(line, 5, b.Sex);
    PutText(line, 8, std::string_view(b.Name).substr(0, 32));
    PutText(line, 42, b.BirthDate);
    PutText(line, 61, b.ChildCount);
    PutText(line, 66, b.DeathDate);
    PutText(line, 90, m.MarriageDate);
    if (g.IdsOn != 0) {
        PutText(line, 124 - static_cast<std::int64_t>(g.SpouseIdTag.size()) + 1, g.SpouseIdTag);
        PutText(line, 119, m.SpouseId);
    }
}

// The second line's id group: the entry's id, then the other parent's id and mark, which are
// the sheet's own.
void PutChildIds(std::string& line, const ChildMarks& c, bool entryPart) {
    const GroupSheetState& g = GroupSheets();
    const SheetPersonBlock& b = g.Person;
    if (g.IdsOn == 0) return;
    const auto t = static_cast<std::int64_t>(g.IdTag.size());
    const auto u = static_cast<std::int64_t>(g.OtherParentTag.size());
    if (entryPart) {
        PutText(line, 8, g.IdTag);
        PutText(line, t + 2, b.Id);
        PutText(line, t + 7, ";");
        PutText(line, t + 9, g.OtherParentTag);
    }
    PutText(line, t + u + 3, b.OtherParentId);
    if (c.Other != ' ') PutText(line, t + u + 4, std::string_view(&c.Other, 1));
}

void ComposeChildSecondLine(std::string& line, const ChildMarks& c) {
    const GroupSheetState& g = GroupSheets();
    const SheetPersonBlock& b = g.Person;
    const SheetMarriageBlock& m = g.Marriage;
    PutText(line, 42, std::string_view(b.BirthPlace).substr(0, 22));
    PutText(line, 66, std::string_view(b.DeathPlace).substr(0, 22));
    PutText(line, 90, std::string_view(m.SpouseName).substr(0, 35));
    PutChildIds(line, c, true);
}

// The entry's two lines after the number its first line holds. Lines kept as composed once in
// the run are put whole where the line is blank (as it was when they were composed), the second
// with the sheet's own other parent's id and mark put again.
void PrintChildFixed(ChildMarks& c) {
    std::string& line = Line();
    constexpr std::size_t kFirstFrom = 4;
    std::array<KeptFields, 2>* kept = c.Lines != nullptr && ChildLinesKept() ? c.Lines : nullptr;
    // Lines written leave the buffer blank but for the number: only a cancel leaves it as it is.
    const bool blank =
        kept != nullptr && !AnsweredEsc() &&
        (!GroupSheets().LineMayHoldRest || IsBlank(std::string_view(line).substr(kFirstFrom)));
    if (blank && RingHolds((*kept)[0])) {
        PutText(line, kFirstFrom + 1, RingLine((*kept)[0]));
    } else {
        FillChildBlocks(c);
        ComposeChildFirstLine(line);
        if (blank) (*kept)[0] = KeepChildLine(RTrimView(std::string_view(line).substr(kFirstFrom)));
    }
    Refer(c.Id, kChildRef);
    WriteReportLine();
    // A line written leaves the buffer blank; once cancelled it is left as it is.
    const bool written = kept != nullptr && !AnsweredEsc();
    if (written && RingHolds((*kept)[1])) {
        PutText(line, 1, RingLine((*kept)[1]));
        if (!c.BlocksFilled) FillOtherParentId(c.OtherParent);
        PutChildIds(line, c, false);
    } else {
        FillChildBlocks(c);
        ComposeChildSecondLine(line, c);
        if (written) (*kept)[1] = KeepChildLine(RTrimView(line));
    }
    Refer(c.Partner, kChildSpouseRef);
    WriteReportLine();
    if (SectionFlag(sheet::kChildComments) != '2') {
        PageState& page = state().ReportPage;
        page.IndentColumn = 8;
        page.CurrentColumn = 0;
        GroupSheets().BlankNoteLines =
            static_cast<std::int16_t>(SectionCount(sheet::kChildComments));
        PrintSheetNotes(true);
    }
}

// The entry's own field k (of ChildEntryFields) as its block holds it, or where it is kept
// while the blocks are not filled.
std::string_view ChildEntryField(const ChildMarks& c, std::size_t k, const std::string& filled) {
    return c.BlocksFilled ? std::string_view(filled) : KeptText(c.Entry[k]);
}

void PrintChildFree(ChildMarks& c) {
    const GroupSheetState& g = GroupSheets();
    const SheetPersonBlock& b = g.Person;
    const SheetMarriageBlock& m = g.Marriage;
    PageState& page = state().ReportPage;
    page.CurrentColumn = 5;
    page.IndentColumn = 8;
    FlowingText& w = SheetParagraph();
    w.PutAt(1, ChildEntryField(c, 1, b.Sex));
    if (g.IdsOn != 0) {
        std::string& group = GroupSheets().IdGroupScratch;
        w.PutAt(4, group.assign(g.IdGroupStart).append(LTrimView(ChildEntryField(c, 0, b.Id))));
        // The block's other parent's id is the one last filled, its group made with it.
        if (!g.OtherParentGroup.empty()) w.Put(g.OtherParentGroup);
        if (c.Other != ' ') w.Put(std::string_view(&c.Other, 1));
        w.PutFlowing(")");
    }
    // The name, the vitals and the count of children are the entry's own: a kept entry's are
    // composed once in the run.
    const bool ids = g.IdsOn != 0;
    PutKeptItems(w, ids ? w.End() : 4, c.Kept != nullptr ? &c.Kept->FreeChildTail : nullptr, [&] {
        FillChildBlocks(c);
        const std::string_view name = std::string_view(b.Name).substr(0, 52);
        if (ids) {
            w.PutAfterBlank(name);
        } else {
            w.PutAt(4, name);
        }
        PutFreeVitals(w, b, c.Id);
        if (!IsBlank(b.ChildCount)) {
            const std::int64_t count = Val(b.ChildCount);
            w.PutFlowing(",");
            w.PutAfterBlank(Decimal(count));
            w.PutAfterBlank(count < 2 ? SheetLabel(kChildWord) : SheetLabel(kChildrenWord));
        }
    });
    ReferTo(c.Id, kChildRef);
    w.Write();
    if (!IsBlank(ChildEntryField(c, 4, m.SpouseName))) {
        // A kept entry's partner paragraph is composed once in the run.
        KeptFields* piece = c.Kept != nullptr ? &c.Kept->ChildPartnerPiece : nullptr;
        PutKeptItems(w, 1, piece, [&] {
            FillChildBlocks(c);
            PutFreeName(w, kChildSpouse, c.Partner, m.SpouseName);
            if (!IsBlank(m.MarriageDate)) {
                PutLabelled(w, kChildMarried, m.MarriageDate);
                if (!IsBlank(m.MarriagePlace)) PutLabelled(w, kMarriagePlace, m.MarriagePlace);
            }
        });
        ReferTo(c.Partner, kChildSpouseRef);
        w.Write();
    }
    if (SectionFlag(sheet::kChildComments) != '2') {
        page.IndentColumn = 8;
        PrintSheetNotes();
        WriteLineAfterLine();
    } else {
        WriteReportLine();
    }
}

// The number of a person's own children (CountOwnChildren), counted once in the run.
std::int32_t KeptChildCount(RecordNumber person, RecordNumber first) {
    SheetPersonFill* kept = KeptFill(person);
    if (kept != nullptr && kept->HasChildCount) return kept->ChildCount;
    const std::int64_t damage = ReadDamageSoFar();
    const std::int32_t count = CountOwnChildren(person, first);
    if (kept != nullptr && ReadDamageSoFar() == damage) {
        kept->ChildCount = count;
        kept->HasChildCount = true;
    }
    return count;
}

// The marriage block of a child entry from the child's first family, with the partner's id and
// name. The partner named (0 for none), and whether the block was filled from the family.
struct ChildMarriage {
    RecordNumber Partner = 0;
    bool FromFamily = false;
};

ChildMarriage FillChildMarriage(RecordNumber child, RecordNumber family) {
    GroupSheetState& g = GroupSheets();
    SheetMarriageBlock& m = g.Marriage;
    if (!ReadFamilyRecord(family)) {
        CopySheetBlock(m, g.MarriageTemplate);
        return {};
    }
    // The family's fill sets every field of the block, each from the family or the template.
    const FamilyRecord f = Store().CurrentFamily;
    FillMarriage(f, family, SheetFreeForm());
    const RecordNumber partner = OtherSpouseOf(f, child);
    RecordNumber named = 0;
    if (partner != 0) {
        if (ReadPersonRecord(partner)) {
            named = partner;
            FillSheetField(m.SpouseId, AlignedNumber(partner, 5));
            FillNameField(m.SpouseName, partner);
        }
    } else {
        FillSheetField(m.SpouseName, "(" + g.UnknownText + ")");
    }
    if (g.UnderscoreMode != 0) UnderscoreSheetBlock(4);
    return {named, true};
}

// The fields of a child entry that its fill keeps as the entry's own: the id, the sex and the
// count of children of the person block, the partner's id and name of the marriage block. The
// name, the vitals and the rest of the marriage block are kept by the fills of the person and
// of the family.
std::array<std::string*, 5> ChildEntryFields() {
    GroupSheetState& g = GroupSheets();
    SheetPersonBlock& b = g.Person;
    SheetMarriageBlock& m = g.Marriage;
    return {&b.Id, &b.Sex, &b.ChildCount, &m.SpouseId, &m.SpouseName};
}

// Where a fill keeps each of the child entry's own fields, as wide as the templates'.
bool FindKeptChildEntry(const SheetPersonFill& kept, std::array<KeptFields, 5>& places) {
    const GroupSheetState& g = GroupSheets();
    const SheetPersonBlock& p = g.PersonTemplate;
    const SheetMarriageBlock& m = g.MarriageTemplate;
    const std::array<std::size_t, 5> widths{p.Id.size(), p.Sex.size(), p.ChildCount.size(),
                                            m.SpouseId.size(), m.SpouseName.size()};
    return FindKeptFields(kept.ChildEntry, widths, places);
}

// The other parent's id of a child entry, in the person block filled otherwise.
void FillOtherParentId(RecordNumber other) {
    GroupSheetState& g = GroupSheets();
    std::string& text = g.OtherParentIdText;
    if (!g.HasOtherParentIdText || g.OtherParentIdOf != other ||
        g.OtherParentIdUnderscores != g.UnderscoreMode) {
        CopySheetField(text, g.PersonTemplate.OtherParentId);
        if (other != 0) FillSheetField(text, AlignedNumber(other, 5));
        if (g.UnderscoreMode != 0) FillBlanksWithUnderscores(text);
        g.OtherParentGroup.clear();
        if (SheetFreeForm() && !IsBlank(text))
            g.OtherParentGroup.assign(SheetLabel(kOtherParentLabel)).append(LTrimView(text));
        g.HasOtherParentIdText = true;
        g.OtherParentIdOf = other;
        g.OtherParentIdUnderscores = g.UnderscoreMode;
    }
    CopySheetField(g.Person.OtherParentId, text);
}

// The blocks of a child entry kept in the child's fill, as its first fill made them: the name
// and the vitals as the person's fill keeps them (their blanks then underscores where the run
// asks for it, as the person block's are), the marriage block as the family's fill keeps it or
// the template's, then the entry's own fields. False when a part is not kept (the blocks are
// then filled whole).
// Whether a fill keeps every part of the person's child entry (each part's layout aside): the
// entry's own fields, the name, the vitals and the family's marriage block.
bool ChildEntryKept(const SheetPersonFill& kept) {
    if (!kept.HasChildEntry || !kept.HasName || !kept.HasVitals) return false;
    if (kept.ChildFamily == 0) return true;
    const KeptFields* marriage = KeptMarriage(kept.ChildFamily, SheetFreeForm());
    return marriage != nullptr && marriage->At >= 0;
}

bool TakeKeptChildEntry(const SheetPersonFill& kept) {
    GroupSheetState& g = GroupSheets();
    SheetPersonBlock& b = g.Person;
    if (!ChildEntryKept(kept)) return false;
    const KeptFields* marriage =
        kept.ChildFamily != 0 ? KeptMarriage(kept.ChildFamily, SheetFreeForm()) : nullptr;
    g.PersonVitalsFrom = nullptr;
    if (!UnpackFields(kept.Vitals, VitalFields(b), kWholeDates)) return false;
    g.PersonVitalsFrom = &kept;
    if (marriage != nullptr) {
        if (!TakeKeptMarriage(*marriage, SheetFreeForm())) return false;
    } else {
        CopySheetBlock(g.Marriage, g.MarriageTemplate);
    }
    if (!UnpackFields(kept.ChildEntry, ChildEntryFields(), 0)) return false;
    CopySheetField(b.Name, g.PersonTemplate.Name);
    FillSheetField(b.Name, KeptText(kept.Name));
    if (g.UnderscoreMode != 0) {
        g.PersonVitalsFrom = nullptr;
        for (std::string* field :
             {&b.Name, &b.BirthDate, &b.BirthPlace, &b.DeathDate, &b.DeathPlace})
            FillBlanksWithUnderscores(*field);
    }
    return true;
}

// Fills the blocks of a child (read into CurrentPerson) and its marks. A child's entry is
// filled once in the run; only its other parent's id and the marks are the sheet's own.
ChildMarks FillChild(RecordNumber child, RecordNumber person) {
    GroupSheetState& g = GroupSheets();
    ChildMarks marks;
    const KeptPerson c = Keep(Store().CurrentPerson);
    const bool viaMother = SameRecord(c.Mother, person);
    marks.Id = child;
    SheetPersonFill* kept = KeptFill(child);
    if (kept == nullptr || !kept->HasLinkMarks) {
        // The marks are the child's record's own: taken once in the run where it is kept.
        const char father = GetQualifierMark(kFatherLinkMark);
        const char mother = GetQualifierMark(kMotherLinkMark);
        marks.Own = viaMother ? mother : father;
        marks.Other = viaMother ? father : mother;
        if (kept != nullptr) {
            kept->FatherLinkMark = father;
            kept->MotherLinkMark = mother;
            kept->HasLinkMarks = true;
        }
    } else {
        marks.Own = viaMother ? kept->MotherLinkMark : kept->FatherLinkMark;
        marks.Other = viaMother ? kept->FatherLinkMark : kept->MotherLinkMark;
    }
    const RecordNumber other = viaMother ? c.Father : c.Mother;
    TextReports().NotesChainHead = c.NotesHead;
    if (kept != nullptr && !SheetFreeForm() && RingHolds(kept->FixedChildLines[0]) &&
        RingHolds(kept->FixedChildLines[1]) && ChildEntryKept(*kept)) {
        // The entry is taken as kept: its blocks are filled from it where a line is composed
        // anew.
        marks.Partner = kept->ChildPartner;
        marks.Kept = kept;
        marks.Lines = &kept->FixedChildLines;
        marks.BlocksFilled = false;
        marks.OtherParent = other;
        return marks;
    }
    if (kept != nullptr && SheetFreeForm() && kept->FreeChildTail.At >= 0 &&
        ChildEntryKept(*kept) && FindKeptChildEntry(*kept, marks.Entry)) {
        // The entry's pieces are put as kept: its blocks are filled from it where one is
        // composed anew.
        FillOtherParentId(other);
        marks.Partner = kept->ChildPartner;
        marks.Kept = kept;
        marks.BlocksFilled = false;
        marks.OtherParent = other;
        return marks;
    }
    if (kept != nullptr && TakeKeptChildEntry(*kept)) {
        FillOtherParentId(other);
        marks.Partner = kept->ChildPartner;
        marks.Kept = kept;
        if (!SheetFreeForm()) marks.Lines = &kept->FixedChildLines;
        return marks;
    }
    const std::int64_t damage = ReadDamageSoFar();
    CopySheetBlock(g.Person, g.PersonTemplate);
    g.PersonVitalsFrom = nullptr;
    FillSheetField(g.Person.Id, AlignedNumber(child, 5));
    if (FillNameField(g.Person.Name, child)) ReadPersonOrKeep(child);
    FillPersonVitals(g.Person, child);
    FillSheetField(g.Person.Sex, std::string(1, c.Sex));
    const std::int32_t own = KeptChildCount(child, c.FirstChild);
    if (own > 0)
        FillSheetField(g.Person.ChildCount, AlignedNumber(static_cast<RecordNumber>(own), 3));
    if (g.UnderscoreMode != 0) UnderscoreSheetBlock(1);
    ChildMarriage marriage;
    if (c.FirstFamily != 0) {
        marriage = FillChildMarriage(child, c.FirstFamily);
    } else {
        CopySheetBlock(g.Marriage, g.MarriageTemplate);
    }
    marks.Partner = marriage.Partner;
    TextReports().NotesChainHead = c.NotesHead;
    if (kept != nullptr) kept->FixedChildLines = {};
    if (kept != nullptr && ReadDamageSoFar() == damage) {
        kept->ChildEntry = PackFields(ChildEntryFields(), 0);
        kept->ChildFamily = marriage.FromFamily ? c.FirstFamily : RecordNumber{0};
        kept->ChildPartner = marks.Partner;
        kept->HasChildEntry = kept->ChildEntry.At >= 0;
        if (kept->HasChildEntry) {
            marks.Kept = kept;
            if (!SheetFreeForm() && ChildEntryKept(*kept)) marks.Lines = &kept->FixedChildLines;
        }
    }
    FillOtherParentId(other);
    return marks;
}

void PutChildNumber(std::int32_t number, char mark) {
    std::string& line = Line();
    if (number >= 0 && number < 100) {
        std::array<char, 3> text{' ', ' ', '.'};
        PutUnsignedRightAligned(std::span<char>(text.data(), 2), static_cast<std::int16_t>(number));
        PutText(line, 1, std::string_view(text.data(), text.size()));
    } else {
        PutText(line, 1, FormatUnsignedRightAligned(static_cast<std::int16_t>(number), 2) + ".");
    }
    if (mark != ' ') PutText(line, 3, std::string(1, mark));
}

// The blocks of the filler child lines, filled once for all of a sheet's fillers (their lines
// only read them): the blank forms name the date and place fields.
void FillFillerChildBlocks() {
    GroupSheetState& g = GroupSheets();
    CopySheetBlock(g.Person, g.PersonTemplate);
    g.PersonVitalsFrom = nullptr;
    CopySheetBlock(g.Marriage, g.MarriageTemplate);
    if (g.BlankFormRun != 0) {
        g.Person.Name = std::string(52, '_');
        FitInto(g.Person.BirthDate, SheetLabel(kBlankChildFields), g.Person.BirthDate.size());
        FitInto(g.Person.BirthPlace, SheetLabel(kBlankChildFields + 1), g.Person.BirthPlace.size());
        FitInto(g.Person.DeathDate, SheetLabel(kBlankChildFields + 2), g.Person.DeathDate.size());
        FitInto(g.Person.DeathPlace, SheetLabel(kBlankChildFields + 3), g.Person.DeathPlace.size());
    }
}

// A filler child line (fixed form) from the filler blocks, numbered on.
void PrintFillerChild(std::int32_t number) {
    GroupSheetState& g = GroupSheets();
    const std::int16_t filler = g.FillerLineMode;
    g.FillerLineMode = -1;
    PutChildNumber(number, ' ');
    TextReports().NotesChainHead = 0;
    ChildMarks marks;
    marks.Lines = &g.FillerChildLines;
    PrintChildFixed(marks);
    g.FillerLineMode = filler;
}

}  // namespace

std::string_view SheetPersonName(RecordNumber person, bool& formattedNow) {
    SheetPersonFill* kept = KeptFill(person);
    formattedNow = kept == nullptr || !kept->HasName;
    if (!formattedNow) return KeptText(kept->Name);
    const std::int64_t damage = ReadDamageSoFar();
    std::string& name = GroupSheets().NameScratch;
    name = FormatPersonName(kNameStyleReport);
    if (kept == nullptr || ReadDamageSoFar() != damage) return name;
    kept->Name = KeepText(name);
    kept->HasName = true;
    return KeptText(kept->Name);
}

void PutCut(std::string& line, std::int64_t column, std::string_view text, std::int64_t last) {
    if (column > last) return;
    const auto room = static_cast<std::size_t>(last - column + 1);
    PutText(line, column, text.substr(0, std::min(room, text.size())));
}

bool PrintMainPersonBlock() {
    GroupSheetState& g = GroupSheets();
    if (!FillPersonBlocks(g.SheetPersonId)) return true;
    const EntryPersons e = PersonsOf(g.SheetPersonId);
    if (!SheetFillerMode()) TextReports().NotesChainHead = Store().CurrentPerson.NotesHead;
    return SheetFreeForm() ? PrintMainFree(e) : PrintMainFixed(e);
}

bool PrintSpouseEntries() {
    GroupSheetState& g = GroupSheets();
    if (SectionFlag(sheet::kSpouses) == '2') return true;
    std::int32_t printed = 0;
    // A chain that leads back to a family already printed has no more families to show.
    ChainWalk families(ChainDataset::Misc);
    while (!SheetFillerMode() && families.Visit(g.SheetNextFamily)) {
        if (!ReadFamilyRecord(g.SheetNextFamily)) {
            // Without the family its next link is unknown; the reversed order goes on below it.
            if (g.SheetSpouseOrder == 0) break;
            NextSheetFamily();
            continue;
        }
        const FamilyRecord f = Store().CurrentFamily;
        const RecordNumber family = g.SheetNextFamily;
        NextSheetFamily();
        const RecordNumber partner = OtherSpouseOf(f, g.SheetPersonId);
        if (f.AddressHead != 0) g.AddressQueue.push_back(f.AddressHead);
        if (!FillPersonBlocks(partner)) continue;
        EntryPersons e = PersonsOf(partner);
        TextReports().SecondNotesChainHead = partner != 0 ? Store().CurrentPerson.NotesHead : 0;
        if (partner == 0) {
            FillSheetField(g.Person.Name, "(" + g.UnknownText + ")");
            PutIdTag(g.Person.Name, 0);
            if (g.UnderscoreMode != 0) UnderscoreSheetBlock(1);
        }
        FillMarriage(f, family, true);
        TextReports().NotesChainHead = f.NotesHead;
        if (!PrintSpouseEntry(e, partner != 0, printed)) return false;
    }
    std::int32_t count = SectionCount(sheet::kSpouses);
    if (!SectionCountAdds(sheet::kSpouses)) count -= printed;
    const std::int16_t filler = g.FillerLineMode;
    for (; count > 0; --count) {
        g.FillerLineMode = -1;
        FillPersonBlocks(0);
        CopySheetBlock(g.Marriage, g.MarriageTemplate);
        TextReports().NotesChainHead = 0;
        TextReports().SecondNotesChainHead = 0;
        const bool ok = PrintSpouseEntry(EntryPersons{}, false, printed);
        g.FillerLineMode = filler;
        if (!ok) return false;
    }
    return true;
}

bool PrintChildrenSection() {
    GroupSheetState& g = GroupSheets();
    const std::int32_t count = SectionCount(sheet::kChildren);
    // The sheet's start read the person.
    RecordNumber child = SheetFillerMode() ? RecordNumber{0} : g.SheetFirstChild;
    if (SectionFlag(sheet::kChildren) == '2' || (child == 0 && count == 0)) return true;
    OutputReportLine();
    if (AnsweredEsc()) return false;
    PutText(Line(), 1, g.ChildrenHeading);
    WriteReportLine();
    if (AnsweredEsc()) return false;
    const bool blankLines = g.BlankLinesAround != 0;
    std::int32_t number = 0;
    for (ChainWalk children(ChainDataset::Persons); children.Visit(child);) {
        if (!ReadPersonRecord(child)) break;
        const PersonRecord& c = Store().CurrentPerson;
        const RecordNumber next =
            SameRecord(c.Mother, g.SheetPersonId) ? c.NextSiblingViaMother : c.NextSiblingViaFather;
        ChildMarks marks = FillChild(child, g.SheetPersonId);
        ++number;
        PutChildNumber(number, marks.Own);
        if (SheetFreeForm()) {
            PrintChildFree(marks);
        } else {
            PrintChildFixed(marks);
        }
        if (AnsweredEsc()) return false;
        const bool more = next != 0 || (!SheetFreeForm() && count >= 2);
        if (blankLines && more) OutputReportLine();
        child = next;
    }
    if (SheetFreeForm()) return true;
    std::int32_t fillers = SectionCountAdds(sheet::kChildren) ? count : count - number;
    if (fillers > 0 && !AnsweredEsc()) FillFillerChildBlocks();
    for (; fillers > 0 && !AnsweredEsc(); --fillers) {
        PrintFillerChild(++number);
        if (blankLines && fillers > 1) OutputReportLine();
    }
    return !AnsweredEsc();
}

bool PrintEventsBlock() {
    GroupSheetState& g = GroupSheets();
    TextReportState& text = TextReports();
    std::int32_t count = SectionCount(sheet::kEvents);
    if (SheetFillerMode()) text.NextEventId = 0;
    if (SectionFlag(sheet::kEvents) == '2' || (text.NextEventId == 0 && count == 0)) return true;
    PrintSheetEvent("HDR");
    for (ChainWalk events(ChainDataset::Misc); !AnsweredEsc() && events.Visit(text.NextEventId);)
        PrintSheetEvent("DATA");
    if (!SectionCountAdds(sheet::kEvents)) count -= text.EventCounter;
    const std::int16_t filler = g.FillerLineMode;
    for (; count > 0 && !AnsweredEsc(); --count) {
        g.FillerLineMode = -1;
        PrintSheetEvent("DATA");
        g.FillerLineMode = filler;
    }
    return !AnsweredEsc();
}

}  // namespace jqv
