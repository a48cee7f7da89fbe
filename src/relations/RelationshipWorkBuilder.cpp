#include "relations/RelationshipWorkBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "relations/PersonLinks.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkState.h"
#include "store/AncestorLoops.h"
#include "store/ChainWalk.h"
#include "store/FamilyFile.h"
#include "store/PersonRecord.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr auto kAncestorSize = static_cast<std::int32_t>(kRelAncestorRecordSize);
constexpr auto kLevelSize = static_cast<std::int32_t>(kRelGenLevelRecordSize);
constexpr std::int16_t kNotByBloodMarks = kNotNaturalLink | kNotByBlood;
constexpr int kFather = 0;
constexpr int kMother = 1;

// A person read that failed; the store has said why.
struct BuildStopped {};

// The links of a person that the build follows.
struct PersonLinks {
    std::int32_t Father = 0;
    std::int32_t Mother = 0;
    std::int32_t FirstChild = 0;
    std::int32_t NextViaFather = 0;
    std::int32_t NextViaMother = 0;
    std::uint8_t Qualifiers = 0;
    char Sex = ' ';

    std::int16_t LinkCode(int side) const {
        return static_cast<std::int16_t>(side == kFather
                                             ? Qualifiers & kFatherQualifierBits
                                             : (Qualifiers & kMotherQualifierBits) >> 2);
    }
};

// The file as it is written, held in memory and patched by position; it goes to the file in one
// write when it is complete.
class WorkFileImage {
public:
    WorkFileImage() : bytes_(kRelWorkHeaderSize, '\0') {}

    // Room for about an ancestor and a descendant record per person, so that the image seldom
    // grows (and is copied) on the way.
    void ReserveFor(std::int32_t persons) {
        const auto count = static_cast<std::size_t>(std::max<std::int32_t>(persons, 0)) + 1;
        bytes_.reserve(kRelWorkHeaderSize +
                       count * (kRelAncestorRecordSize + kRelDescendantRecordSize));
    }

    std::int32_t Append(const RelAncestorRecord& record) {
        return Append(record, StoreRelAncestorRecord);
    }
    std::int32_t Append(const RelGenLevelRecord& record) {
        return Append(record, StoreRelGenLevelRecord);
    }
    std::int32_t Append(const RelDescendantRecord& record) {
        return Append(record, StoreRelDescendantRecord);
    }
    std::int32_t End() const { return static_cast<std::int32_t>(bytes_.size()); }

    RelAncestorRecord Ancestor(std::int32_t at) const { return DecodeRelAncestorRecord(View(at)); }
    RelDescendantRecord Descendant(std::int32_t at) const {
        return DecodeRelDescendantRecord(View(at));
    }

    void PatchInt32(std::int32_t at, std::size_t field, std::int32_t value) {
        auto u = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i, u >>= 8)
            bytes_[static_cast<std::size_t>(at) + field + i] = static_cast<char>(u & 0xff);
    }
    void PatchInt16(std::int32_t at, std::size_t field, std::int32_t value) {
        const auto u = static_cast<std::uint16_t>(value);
        bytes_[static_cast<std::size_t>(at) + field] = static_cast<char>(u & 0xff);
        bytes_[static_cast<std::size_t>(at) + field + 1] = static_cast<char>(u >> 8);
    }
    void PatchByte(std::int32_t at, std::size_t field, std::int32_t value) {
        bytes_[static_cast<std::size_t>(at) + field] = static_cast<char>(value & 0xff);
    }

    // The whole file with the header in front.
    const std::string& WithHeader(const RelWorkHeader& header) {
        bytes_.replace(0, kRelWorkHeaderSize, EncodeRelWorkHeader(header));
        return bytes_;
    }
    // The bytes, given away once the file is written.
    std::string Take() { return std::move(bytes_); }

private:
    // The record stored in room added at the end; its position.
    template <typename Record, std::size_t Size>
    std::int32_t Append(const Record& record, void (*store)(const Record&, std::span<char, Size>)) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + Size);
        store(record, std::span<char, Size>(bytes_.data() + at, Size));
        return static_cast<std::int32_t>(at);
    }
    std::string_view View(std::int32_t at) const {
        return std::string_view(bytes_).substr(static_cast<std::size_t>(at));
    }
    std::string bytes_;
};

// One ancestor generation as the descendant part walks it again.
struct Generation {
    std::int32_t Level = 0;  // position of its level record
    std::int32_t First = 0;
    std::int32_t Records = 0;
    std::int16_t Number = 0;
};

// A depth of the descendant block being written.
struct DepthState {
    std::int32_t Level = 0;  // position of the depth's level record, 0 until written
    std::int32_t Last = 0;   // the last record written at the depth
    std::int32_t Families = 0;
    std::int32_t Records = 0;
};

// A descendant record whose children are being written.
struct Parent {
    std::int32_t Position = 0;
    std::int32_t Person = 0;
    std::int16_t Flags = 0;
    std::int32_t NextChild = 0;  // person id of the next child in its chain, 0 at the end
    std::int32_t FirstChildRecord = 0;
    std::int32_t Written = 0;
};

// A record just written: where, and the child to start its own children with (0 for none).
struct Written {
    std::int32_t Position = 0;
    std::int32_t FirstChild = 0;
    std::int16_t Flags = 0;
};

class Builder {
public:
    explicit Builder(const std::function<void()>& showStats)
        : work_(RelationshipWork()),
          header_(work_.WorkHeader),
          options_(DecodeRelWorkOptions(header_.Options)),
          showStats_(showStats) {}

    bool Start(std::int16_t kind, std::int16_t baseId);
    void Build();
    void Finish();
    // Keeps the persons with a record of their own in the file just finished, for a selection
    // of them that need not walk the file: only when the build met no damage and a walk of the
    // file returns every record written.
    void KeepPersons();
    // Reads into CurrentPerson the person that reading each one into it would have left there:
    // the one last asked for, or when its read failed, the last one read.
    void RestoreCurrentPerson() const;

private:
    void Progress() {
        if (showStats_) showStats_();
    }
    std::int32_t PersonCount() const { return DecodeRecordNumber(Store().NameHeader.PersonCount); }
    // The person id of a link, 0 when it names no person of the family file (damage when it
    // names one past them).
    std::int32_t Linked(RecordNumber stored) const { return FollowedPersonId(stored, persons_); }
    PersonLinks Read(std::int32_t id);
    bool OfLine(const PersonLinks& person, std::int16_t line) const;

    // True when person stands in the ancestor record at position or in one of the records of
    // its line down to the base person, at most generations below it.
    bool OnLineBelow(std::int32_t position, std::int32_t person, std::int32_t generations) const;
    void BuildAncestors();
    void BuildGeneration(const Generation& children, RelGenLevelRecord& level,
                         std::int32_t& levelRecords, std::int32_t& levelFamilies);
    void BuildDescendants();
    void WriteBlock(std::int32_t ancestorPosition, std::int16_t relativeBase);
    Written WriteRecord(std::int32_t person, const PersonLinks& links, std::size_t depth,
                        std::int32_t parent, std::int16_t linkCode, bool notByBlood,
                        std::int32_t ordinal);
    // Writes the next child of the parent in its chain, when it is to be written; its record
    // when it may have children of its own.
    std::optional<Written> WriteNextChild(Parent& parent, std::size_t depth);
    void FinishParent(const Parent& parent);
    void WriteFamilyOrder(const Written& root, std::int32_t person);
    void WriteGenerationOrder();
    void CompleteBlock();

    RelationshipWorkState& work_;
    RelWorkHeader& header_;
    RelWorkOptions options_;
    const std::function<void()>& showStats_;
    WorkFileImage image_;
    std::vector<std::int32_t> lastRecordById_;
    // For each person, the parent record in whose child chain it was last met: a child met twice
    // in one chain ends the chain (it goes round a loop).
    std::vector<std::int32_t> metUnder_;
    std::vector<Generation> generations_;
    std::vector<DepthState> depths_;
    std::int32_t blockAncestor_ = 0;
    std::int16_t relativeBase_ = 0;
    std::int16_t baseId_ = 0;
    // By person id: the links of a person read before whose links all name persons of the file
    // (or none), served again without a read; a person with a link past them is read each time,
    // so that each read reports it.
    std::vector<PersonLinks> readLinks_;
    std::vector<std::uint8_t> linksRead_;
    std::int32_t lastAsked_ = 0;
    bool lastFromMemory_ = false;
    // The person last read from the file (the reads take only the links, not CurrentPerson).
    std::int32_t lastRead_ = 0;
    // The family file's person count, which stays as it is while the file is read.
    std::int32_t persons_ = 0;
    // False once a record was written that a walk may not return as written: a child number or
    // a generation's record count past what its field holds.
    bool walkable_ = true;
    // The damage reported before the build, to tell whether the build met any.
    std::int32_t damagedChains_ = 0;
    std::int32_t damagedReads_ = 0;
};

PersonLinks Builder::Read(std::int32_t id) {
    const auto at = static_cast<std::size_t>(id);
    lastAsked_ = id;
    lastFromMemory_ = at < linksRead_.size() && linksRead_[at] != 0;
    if (lastFromMemory_) return readLinks_[at];
    PersonScratch scratch;
    const std::optional<PersonRecordView> view = ViewPersonRecord(EncodeRecordNumber(id), scratch);
    if (!view) throw BuildStopped{};
    lastRead_ = id;
    const PersonRecordView& p = *view;
    const PersonLinks links{.Father = Linked(p.Father()),
                            .Mother = Linked(p.Mother()),
                            .FirstChild = Linked(p.FirstChild()),
                            .NextViaFather = Linked(p.NextSiblingViaFather()),
                            .NextViaMother = Linked(p.NextSiblingViaMother()),
                            .Qualifiers = p.QualifierBits(),
                            .Sex = p.Sex()};
    const bool inRange = (links.Father != 0 || p.Father() == 0) &&
                         (links.Mother != 0 || p.Mother() == 0) &&
                         (links.FirstChild != 0 || p.FirstChild() == 0) &&
                         (links.NextViaFather != 0 || p.NextSiblingViaFather() == 0) &&
                         (links.NextViaMother != 0 || p.NextSiblingViaMother() == 0);
    if (inRange && at < linksRead_.size()) {
        readLinks_[at] = links;
        linksRead_[at] = 1;
    }
    return links;
}

void Builder::RestoreCurrentPerson() const {
    const std::int32_t person = lastFromMemory_ ? lastAsked_ : lastRead_;
    if (person != 0) ReadPersonOrKeep(EncodeRecordNumber(person));
}

// The line filter: 0 all lines, 1 or 2 the sex code of that GENDER entry.
bool Builder::OfLine(const PersonLinks& person, std::int16_t line) const {
    if (line == 0) return true;
    const std::vector<std::string>& genders = state().Tables.GenderCodes;
    const auto entry = static_cast<std::size_t>(line);
    return entry < genders.size() && genders[entry].size() == 1 && genders[entry][0] == person.Sex;
}

bool Builder::Start(std::int16_t kind, std::int16_t baseId) {
    OpenFamilyFile(FamilyFileMode::Read);
    if (state().LastStatus != -1) return false;
    if (!ReadTypedPerson(baseId)) return false;
    baseId_ = baseId;
    work_.BuiltPersons.clear();
    work_.BuiltBytes.clear();
    damagedChains_ = state().RunResult.DamagedChains;
    damagedReads_ = Store().ReadDamageReported;
    header_.HighestGeneration = 0;
    header_.HighestDepth = 0;
    header_.HighestRelativeGeneration = 0;
    header_.AncestorCount = 0;
    header_.PersonCount = 0;
    header_.AncestorMaxGL = std::clamp<std::int16_t>(header_.AncestorMaxGL, 0, kLargestMaxGL);
    header_.DescendantMaxGL = std::clamp<std::int16_t>(header_.DescendantMaxGL, 0, kLargestMaxGL);
    const std::uint8_t options = header_.Options;
    OpenRelationshipWorkFile(WorkFileMode::New, kind);
    if (state().LastStatus != -1) return false;
    header_.Options = options;
    header_.RecordCount = 2;
    WriteWorkHeader();
    persons_ = PersonCount();
    lastRecordById_.assign(static_cast<std::size_t>(PersonCount()) + 1, 0);
    metUnder_.assign(lastRecordById_.size(), 0);
    readLinks_.assign(lastRecordById_.size(), PersonLinks{});
    linksRead_.assign(lastRecordById_.size(), 0);
    image_.ReserveFor(PersonCount());
    return true;
}

void Builder::Build() {
    BuildAncestors();
    if (header_.DescendantMaxGL != 0) BuildDescendants();
}

void Builder::Finish() {
    header_.Status = kWorkFileComplete;
    try {
        WriteBytes(kWorkFileChannel, 1, image_.WithHeader(header_));
        CloseChannel(kWorkFileChannel);
    } catch (...) {
        header_.Status = kWorkFileBeingBuilt;
        throw;
    }
}

void Builder::KeepPersons() {
    if (!walkable_ || state().RunResult.DamagedChains != damagedChains_ ||
        Store().ReadDamageReported != damagedReads_)
        return;
    // Without a descendant record past the blocks' roots a walk returns the ancestor records,
    // whose persons the descendant part did not keep.
    const bool ancestorFile = header_.DescendantMaxGL == 0;
    if (!ancestorFile && header_.HighestDepth == 0) return;
    // A person's last record is its own record or its last repeat: either way it has one. A
    // walk of an ancestor file also returns the base record.
    std::vector<std::uint8_t> persons(lastRecordById_.size(), 0);
    for (std::size_t id = 1; id < lastRecordById_.size(); ++id)
        persons[id] = lastRecordById_[id] != 0 ? 1 : 0;
    if (ancestorFile) persons[static_cast<std::size_t>(baseId_)] = 1;
    work_.BuiltPersons = std::move(persons);
    work_.BuiltBytes = image_.Take();
}

void Builder::BuildAncestors() {
    image_.Append(RelAncestorRecord{.Index = 1, .Lineage = 1, .PersonId = baseId_});
    RelGenLevelRecord level{.First = kBaseRecordPosition};
    std::int32_t records = 1;
    std::int32_t families = 0;
    std::int32_t previous = 0;
    for (std::int16_t g = 0;; ++g) {
        if (records == 0) return;
        header_.HighestGeneration = static_cast<std::uint8_t>(g);
        level.Generation = g;
        level.Families = static_cast<std::int16_t>(families);
        level.Records = static_cast<std::int16_t>(records);
        if (records > std::numeric_limits<std::int16_t>::max()) walkable_ = false;
        const std::int32_t at = image_.Append(level);
        ++header_.RecordCount;
        if (previous != 0) image_.PatchInt32(previous, relfield::kLevelNext, at);
        generations_.push_back(
            {.Level = at, .First = level.First, .Records = records, .Number = g});
        previous = at;
        if (g + 1 > header_.AncestorMaxGL) return;
        level = RelGenLevelRecord{.Previous = at};
        records = 0;
        families = 0;
        BuildGeneration(generations_.back(), level, records, families);
    }
}

bool Builder::OnLineBelow(std::int32_t position, std::int32_t person,
                          std::int32_t generations) const {
    for (std::int32_t step = 0; position != 0 && step <= generations; ++step) {
        const RelAncestorRecord record = image_.Ancestor(position);
        if (std::abs(static_cast<std::int32_t>(record.PersonId)) == person) return true;
        position = record.Child;
    }
    return false;
}

void Builder::BuildGeneration(const Generation& children, RelGenLevelRecord& level,
                              std::int32_t& levelRecords, std::int32_t& levelFamilies) {
    const std::int16_t g = static_cast<std::int16_t>(children.Number + 1);
    for (std::int32_t i = 0; i < children.Records; ++i) {
        const std::int32_t childAt = children.First + kAncestorSize * i;
        const RelAncestorRecord child = image_.Ancestor(childAt);
        // A repeat gets no parents.
        if (child.PersonId < 0) continue;
        const PersonLinks person = Read(child.PersonId);
        const bool notByBlood = (child.Flags & kNotByBloodMarks) != 0;
        if (g >= 2 && !OfLine(person, options_.AncestorLine)) continue;
        std::int32_t firstParent = 0;
        for (const int side : {kFather, kMother}) {
            const std::int32_t p = side == kFather ? person.Father : person.Mother;
            const std::int16_t link = person.LinkCode(side);
            if (p == 0 || (!options_.Adoptions && (link & kNotNaturalLink) != 0)) continue;
            // A parent met again on the line down to the base is the person's own ancestor: the
            // parent links go round a loop there. The record is written as any repeat is, and
            // gets no parents of its own.
            if (OnLineBelow(childAt, p, g)) ReportChainDamage(ChainDataset::Persons, p);
            std::int32_t& last = lastRecordById_[static_cast<std::size_t>(p)];
            if (last == 0) {
                ++header_.AncestorCount;
                ++header_.PersonCount;
            }
            if (firstParent == 0) ++levelFamilies;
            ++levelRecords;
            const RelAncestorRecord record{
                .Index = levelRecords,
                .Lineage = 2 * child.Lineage + side,
                .PersonId = static_cast<std::int16_t>(last != 0 ? -p : p),
                .Flags = static_cast<std::int16_t>(link + kFatherRecord + kFatherRecord * side +
                                                   (notByBlood ? kNotByBlood : 0)),
                .Child = childAt,
                .PreviousOccurrence = last};
            const std::int32_t at = image_.Append(record);
            ++header_.RecordCount;
            if (last != 0) image_.PatchInt32(last, relfield::kAncestorNextOccurrence, at);
            last = at;
            if (level.First == 0) level.First = at;
            if (firstParent == 0) firstParent = at;
            Progress();
        }
        if (firstParent != 0)
            image_.PatchInt32(childAt, relfield::kAncestorFirstParent, firstParent);
    }
}

void Builder::BuildDescendants() {
    header_.PersonCount = 0;
    std::fill(lastRecordById_.begin(), lastRecordById_.end(), 0);
    for (const Generation& generation : generations_) {
        const auto relativeBase = static_cast<std::int16_t>(-generation.Number);
        for (std::int32_t i = 0; i < generation.Records; ++i)
            WriteBlock(generation.First + kAncestorSize * i, relativeBase);
    }
}

void Builder::WriteBlock(std::int32_t ancestorPosition, std::int16_t relativeBase) {
    const RelAncestorRecord ancestor = image_.Ancestor(ancestorPosition);
    blockAncestor_ = ancestorPosition;
    relativeBase_ = relativeBase;
    depths_.assign(static_cast<std::size_t>(header_.DescendantMaxGL) + 2, DepthState{});
    const std::int32_t person = std::abs(static_cast<std::int32_t>(ancestor.PersonId));
    const Written root = WriteRecord(person, Read(person), 0, 0,
                                     static_cast<std::int16_t>(ancestor.Flags & kLinkCodeBits),
                                     (ancestor.Flags & kNotByBloodMarks) != 0, 1);
    if (options_.GenerationOrder()) {
        WriteGenerationOrder();
    } else {
        WriteFamilyOrder(root, person);
    }
    CompleteBlock();
}

Written Builder::WriteRecord(std::int32_t person, const PersonLinks& links, std::size_t depth,
                             std::int32_t parent, std::int16_t linkCode, bool notByBlood,
                             std::int32_t ordinal) {
    DepthState& here = depths_[depth];
    if (here.Level == 0) {
        const std::int32_t above = depth > 0 ? depths_[depth - 1].Level : 0;
        here.Level = image_.Append(RelGenLevelRecord{.First = blockAncestor_,
                                                     .Generation = relativeBase_,
                                                     .Depth = static_cast<std::int16_t>(depth),
                                                     .Previous = above});
        ++header_.RecordCount;
        if (depth == 0) {
            image_.PatchInt32(blockAncestor_, relfield::kAncestorBlock, here.Level);
        } else {
            image_.PatchInt32(above, relfield::kLevelNext, here.Level);
        }
    }
    const std::int32_t at = image_.End();
    if (here.Last != 0) image_.PatchInt32(here.Last, relfield::kDescendantSameDepthNext, at);
    here.Last = at;
    ++here.Records;

    RelDescendantRecord record{
        .Level = here.Level,
        .Parent = parent,
        .PersonId = static_cast<std::int16_t>(person),
        .Flags = static_cast<std::int16_t>(linkCode + (notByBlood ? kNotByBlood : 0)),
        .Ordinal = static_cast<std::uint8_t>(ordinal)};
    std::int32_t& last = lastRecordById_[static_cast<std::size_t>(person)];
    if (last != 0) {
        record.PersonId = static_cast<std::int16_t>(-person);
        record.FirstChild = last;
        const RelDescendantRecord previous = image_.Descendant(last);
        record.ChildCount =
            static_cast<std::uint8_t>(previous.PersonId < 0 ? previous.ChildCount + 1 : 1);
    } else if (static_cast<std::int32_t>(depth) < header_.DescendantMaxGL &&
               OfLine(links, options_.DescendantLine)) {
        // The first child's person id until the record's children are written.
        record.FirstChild = links.FirstChild;
    }
    image_.Append(record);
    ++header_.RecordCount;
    if (last != 0) {
        image_.PatchInt32(last, relfield::kDescendantNextOccurrence, at);
    } else if (depth != 0 || relativeBase_ != 0) {
        ++header_.PersonCount;
    }
    const bool repeat = last != 0;
    last = at;
    header_.HighestDepth =
        std::max<std::uint8_t>(header_.HighestDepth, static_cast<std::uint8_t>(depth));
    const int relative = static_cast<int>(depth) + relativeBase_;
    if (relative > header_.HighestRelativeGeneration)
        header_.HighestRelativeGeneration = static_cast<std::uint8_t>(relative);
    Progress();
    return Written{
        .Position = at, .FirstChild = repeat ? 0 : record.FirstChild, .Flags = record.Flags};
}

std::optional<Written> Builder::WriteNextChild(Parent& parent, std::size_t depth) {
    const std::int32_t child = parent.NextChild;
    parent.NextChild = 0;
    const PersonLinks links = Read(child);
    // A chain that leaves the parent's children, or comes back to one, is damaged: it ends here.
    const bool viaFather = links.Father == parent.Person;
    if (!viaFather && links.Mother != parent.Person) return std::nullopt;
    std::int32_t& met = metUnder_[static_cast<std::size_t>(child)];
    if (met == parent.Position) {
        ReportChainDamage(ChainDataset::Persons, child);
        return std::nullopt;
    }
    met = parent.Position;
    NoticeAncestorLoopAt(child);
    parent.NextChild = viaFather ? links.NextViaFather : links.NextViaMother;

    const std::int16_t link = links.LinkCode(viaFather ? kFather : kMother);
    // A child through a link marked "*" is left out with all below it, unless adoptions count.
    if (!options_.Adoptions && (link & kNotNaturalLink) != 0) return std::nullopt;
    ++parent.Written;
    if (parent.Written > std::numeric_limits<std::uint8_t>::max()) walkable_ = false;
    const Written record = WriteRecord(child, links, depth, parent.Position, link,
                                       (parent.Flags & kNotByBloodMarks) != 0, parent.Written);
    if (parent.Written == 1) {
        ++depths_[depth].Families;
        parent.FirstChildRecord = record.Position;
    }
    if (record.FirstChild == 0) return std::nullopt;
    return record;
}

void Builder::FinishParent(const Parent& parent) {
    image_.PatchByte(parent.Position, relfield::kDescendantChildCount, parent.Written);
    image_.PatchInt32(parent.Position, relfield::kDescendantFirstChild,
                      parent.Written > 0 ? parent.FirstChildRecord : 0);
}

// Depth first: each record's children right after it.
void Builder::WriteFamilyOrder(const Written& root, std::int32_t person) {
    std::vector<Parent> path;
    const auto descend = [&path](const Written& record, std::int32_t who) {
        path.push_back({.Position = record.Position,
                        .Person = who,
                        .Flags = record.Flags,
                        .NextChild = record.FirstChild});
    };
    if (root.FirstChild == 0) {
        FinishParent({.Position = root.Position});
        return;
    }
    descend(root, person);
    while (!path.empty()) {
        Parent& parent = path.back();
        const std::size_t depth = path.size();
        if (parent.NextChild == 0) {
            FinishParent(parent);
            path.pop_back();
            if (path.size() == 1) Progress();
            continue;
        }
        const std::int32_t child = parent.NextChild;
        if (const std::optional<Written> record = WriteNextChild(parent, depth))
            descend(*record, child);
    }
}

// Level by level: the children of every record of a depth before the next depth.
void Builder::WriteGenerationOrder() {
    for (std::size_t depth = 0; depth + 1 < depths_.size() && depths_[depth].Level != 0; ++depth) {
        if (header_.AncestorMaxGL == 0) Progress();
        std::int32_t at = depths_[depth].Level + kLevelSize;
        for (std::int32_t n = 0; at != 0 && n < depths_[depth].Records; ++n) {
            const RelDescendantRecord record = image_.Descendant(at);
            if (record.PersonId > 0 && record.FirstChild > 0) {
                Parent parent{.Position = at,
                              .Person = record.PersonId,
                              .Flags = record.Flags,
                              .NextChild = record.FirstChild};
                while (parent.NextChild != 0)
                    WriteNextChild(parent, depth + 1);
                FinishParent(parent);
            }
            at = record.SameDepthNext;
        }
    }
}

void Builder::CompleteBlock() {
    for (std::size_t depth = 0;
         depth < depths_.size() && static_cast<std::int32_t>(depth) <= header_.DescendantMaxGL &&
         depths_[depth].Level != 0;
         ++depth) {
        const DepthState& d = depths_[depth];
        image_.PatchInt16(d.Level, relfield::kLevelFamilies, d.Families);
        image_.PatchInt16(d.Level, relfield::kLevelFamilies + 2, d.Records);
    }
}

}  // namespace

void RWRKBuild(std::int16_t kind, std::int16_t baseId, const std::function<void()>& showStats) {
    SharedState& s = state();
    Builder builder(showStats);
    if (builder.Start(kind, baseId)) {
        try {
            builder.Build();
            builder.Finish();
            builder.KeepPersons();
            s.LastStatus = -1;
        } catch (const RunTimeError& e) {
            ShowErrorMessage("XXXXM032", e.Number(), e.Line());
            s.LastStatus = 0;
        } catch (const BuildStopped&) {
            s.LastStatus = 0;
        }
        const std::int16_t status = s.LastStatus;
        builder.RestoreCurrentPerson();
        s.LastStatus = status;
    } else {
        s.LastStatus = 0;
    }
    const std::int16_t status = s.LastStatus;
    CloseFamilyFile();
    CloseMessageWindow();
    s.LastStatus = status;
}

}  // namespace jqv
