/*
 * Steps through the open work file one record per request and leaves what it read in the shared
 * RelationshipWork state. Walk passes a request to NextRecord, which moves inside the current
 * descendant block and falls back to AncestorStep once the block is used up; AncestorStep then
 * opens the next ancestor's block. The place of the walk is kept in that state and not in Request,
 * so a new Request can continue it, but a Base request has to come first. Damaged records throw a
 * RunTimeError, which the public functions turn into a message and a failure kind.
 */
#include "relations/RelationshipWorkReader.h"

#include <cstdlib>
#include <limits>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkState.h"
#include "store/PersonStore.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace workrecord;

constexpr std::int64_t kLevelSize = static_cast<std::int64_t>(kRelGenLevelRecordSize);
constexpr std::int64_t kAncestorSize = static_cast<std::int64_t>(kRelAncestorRecordSize);
// Keeps the link code and kNotByBlood and drops kFatherRecord and kMotherRecord, which lie above
// the low four bits.
constexpr std::int16_t kViewFlagBits = 15;

[[noreturn]] void Damaged() {
    throw RunTimeError(err::kBadRecordNumber);
}

// Positions are worked out in 64 bits and narrowed here, so a sum past 2147483647 is refused
// instead of wrapping.
std::int32_t Position(std::int64_t position) {
    if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) Damaged();
    return static_cast<std::int32_t>(position);
}

// The ordinal fills the low byte and the flags the high one: ordinal 3 with flags 4 gives 1027.
// Ordinals count from 1, which leaves 0 to mean that a depth is not on the path.
std::int16_t PathCode(const RelDescendantRecord& record) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(record.Ordinal + 256 * record.Flags));
}

// One request: the work file's records, the family file's person count and the reader's state,
// taken once for all the reads the request makes.
class Request {
public:
    Request()
        : work_(RelationshipWork()), persons_(DecodeRecordNumber(Store().NameHeader.PersonCount)) {}

    std::int16_t Walk(WorkRecordRequest request, std::int32_t& position);
    void ReadAtPosition(bool withLevels, std::int64_t position);

private:
    void CheckPerson(std::int16_t id) const {
        // Taken in 32 bits, because the size of -32768 does not fit in 16.
        const std::int32_t n = std::abs(static_cast<std::int32_t>(id));
        if (n < 1 || n > persons_) Damaged();
    }
    RelDescendantRecord DescendantAt(std::int64_t position) const {
        const RelDescendantRecord record = records_.Descendant(position);
        CheckPerson(record.PersonId);
        return record;
    }
    RelAncestorRecord AncestorAt(std::int64_t position) const {
        const RelAncestorRecord record = records_.Ancestor(position);
        CheckPerson(record.PersonId);
        return record;
    }
    // The index of a depth in the path arrays.
    std::size_t PathIndex(std::int16_t depth) const {
        if (depth < 0 || static_cast<std::size_t>(depth) >= work_.RelPathCodes.size()) Damaged();
        return static_cast<std::size_t>(depth);
    }

    void ResetPath();
    void FillDescendantView(std::int64_t ancestorPosition, std::int32_t& position);
    std::int16_t AncestorStep(std::int32_t& position);
    void RepairPath(const RelDescendantRecord& returned, std::size_t depth);
    std::int16_t ReturnDescendant(std::int64_t at, const RelGenLevelRecord& level, bool descended,
                                  std::int32_t& position);
    bool ClimbToLaterSibling();
    std::int16_t NextRecord(std::int32_t& position);
    void LoadPerson() const;

    RelationshipWorkState& work_;
    const WorkFileRecords records_;
    const std::int32_t persons_;
};

void Request::ResetPath() {
    // Indexes run from 0 to HighestDepth with one entry to spare: a highest depth of 3 gives five
    // entries. The three arrays share this size, so one PathIndex check covers them all.
    const std::size_t size = static_cast<std::size_t>(work_.WorkHeader.HighestDepth) + 2;
    work_.RelPathCodes.assign(size, 0);
    work_.RelPathChildCounts.assign(size, 0);
    work_.RelPathRecords.assign(size, 0);
}

// The descendant view of the ancestor record just read: its block's root, or in a file without
// descendant records the ancestor itself at depth 0.
void Request::FillDescendantView(std::int64_t ancestorPosition, std::int32_t& position) {
    const RelAncestorRecord& ancestor = work_.CurrentAncestorRecord;
    if (work_.WorkHeader.HighestDepth != 0) {
        // The root follows straight after the block's depth-0 level record, so a block at 200 has
        // its root at 220. position moves from the ancestor record to that root.
        const std::int64_t block = ancestor.DescendantBlock;
        const RelGenLevelRecord level = records_.Level(block);
        const RelDescendantRecord root = DescendantAt(block + kLevelSize);
        // Called for its range check alone, before the view is replaced.
        PathIndex(level.Depth);
        work_.CurrentDescendantLevel = level;
        work_.CurrentDescendantRecord = root;
        position = Position(block + kLevelSize);
        // ClimbToLaterSibling compares the ordinals at depth 1 with this entry.
        work_.RelPathChildCounts[0] = root.ChildCount;
        return;
    }
    RelGenLevelRecord level;
    // Built in the form of a block's level record: First names the ancestor and the generation is
    // negated, so generation 2 shows as -2.
    level.First = Position(ancestorPosition);
    level.Generation = static_cast<std::int16_t>(-work_.CurrentAncestorLevel.Generation);
    work_.CurrentDescendantLevel = level;
    RelDescendantRecord record;
    record.PersonId = ancestor.PersonId;
    record.NextOccurrence = ancestor.NextOccurrence;
    record.Flags = static_cast<std::int16_t>(ancestor.Flags & kViewFlagBits);
    work_.CurrentDescendantRecord = record;
}

// The next ancestor record of the walk, or kEnd after the last generation.
std::int16_t Request::AncestorStep(std::int32_t& position) {
    ResetPath();
    RelGenLevelRecord& level = work_.CurrentAncestorLevel;
    // The level's Previous word counts the records of the generation already returned.
    const std::int64_t returned = level.Previous;
    std::int64_t at = 0;
    std::int16_t kind = kGenerationStart;
    // Records is a signed word in the file but counted unsigned, so a stored -25536 means 40000
    // records.
    if (returned < static_cast<std::uint16_t>(level.Records)) {
        // A generation's records lie end to end: with First 90, the second is at 90 + 36 * 1 =
        // 126.
        at = level.First + kAncestorSize * returned;
        if (returned > 0) kind = kGenerationMore;
        work_.CurrentAncestorRecord = AncestorAt(at);
        level.Previous = static_cast<std::int32_t>(returned + 1);
    } else {
        if (level.Next == 0) return kEnd;
        const RelGenLevelRecord next = records_.Level(level.Next);
        at = next.First;
        work_.CurrentAncestorRecord = AncestorAt(at);
        level = next;
        // Replaces the value read from the file with the count, as the generation's first record
        // is being returned now.
        level.Previous = 1;
    }
    position = Position(at);
    FillDescendantView(at, position);
    return kind;
}

// The returned record's path entries: the codes of its depth, and the entries above it when
// the walk descended or began a new parent's children.
void Request::RepairPath(const RelDescendantRecord& returned, std::size_t depth) {
    // RelPathRecords[n] holds the position of the parent of the path's record at depth n. Going
    // up, each entry that names another parent is replaced and that parent is read to fill the
    // depth above; the first entry that agrees ends the loop. Moving at depth 3 to a cousin with
    // the same grandparent thus reads one record, the new parent.
    RelDescendantRecord examined = returned;
    for (std::size_t n = depth; n >= 1 && work_.RelPathRecords[n] != examined.Parent; --n) {
        work_.RelPathRecords[n] = examined.Parent;
        examined = DescendantAt(examined.Parent);
        work_.RelPathCodes[n - 1] = PathCode(examined);
        work_.RelPathChildCounts[n - 1] = examined.ChildCount;
    }
}

std::int16_t Request::ReturnDescendant(std::int64_t at, const RelGenLevelRecord& level,
                                       bool descended, std::int32_t& position) {
    const RelDescendantRecord record = DescendantAt(at);
    const std::size_t depth = PathIndex(level.Depth);
    // Decided before the path code is overwritten below: a 0 means the depth is new to the path.
    // After a descent a negative code, which flags with bit 7 set produce, counts as new as well.
    const std::int16_t kind = descended
                                  ? (work_.RelPathCodes[depth] < 1 ? kDepthStart : kDepthMore)
                                  : (work_.RelPathCodes[depth] != 0 ? kDepthMore : kDepthStart);
    work_.CurrentDescendantRecord = record;
    work_.CurrentDescendantLevel = level;
    work_.RelPathCodes[depth] = PathCode(record);
    work_.RelPathChildCounts[depth] = record.ChildCount;
    // A later sibling has the same parent as the one before it, so the entries above it still
    // hold.
    if (descended || record.Ordinal <= 1) RepairPath(record, depth);
    position = Position(at);
    return kind;
}

// Climbs from the current record to the nearest one on its path that has a later sibling;
// false when the climb reached the block's root.
bool Request::ClimbToLaterSibling() {
    // Both are references into the shared state, so climbing itself replaces the current record
    // and level, and NextRecord goes on from where the climb stopped.
    RelDescendantRecord& record = work_.CurrentDescendantRecord;
    RelGenLevelRecord& level = work_.CurrentDescendantLevel;
    // Each step climbs one depth, so the path arrays bound the climb.
    for (std::size_t steps = 0; steps <= work_.RelPathCodes.size(); ++steps) {
        const std::size_t depth = PathIndex(level.Depth);
        if (depth == 0) return false;
        // Ordinal 2 of 3 stops the climb here; ordinal 3 of 3 clears this depth and moves to the
        // parent.
        if (record.Ordinal < work_.RelPathChildCounts[depth - 1]) return true;
        // Cleared so that the next descent to this depth is reported as kDepthStart.
        work_.RelPathCodes[depth] = 0;
        work_.RelPathChildCounts[depth] = 0;
        work_.RelPathRecords[depth] = 0;
        record = DescendantAt(record.Parent);
        level = records_.Level(record.Level);
    }
    Damaged();
}

std::int16_t Request::NextRecord(std::int32_t& position) {
    if (work_.WorkHeader.HighestDepth == 0) return AncestorStep(position);
    const RelDescendantRecord& record = work_.CurrentDescendantRecord;
    const RelGenLevelRecord& level = work_.CurrentDescendantLevel;
    if (!DecodeRelWorkOptions(work_.WorkHeader.Options).GenerationOrder()) {
        // Children come before siblings in this order. A repeat is not descended into, because its
        // FirstChild holds the previous occurrence and not a child.
        if (record.PersonId > 0 && record.FirstChild != 0) {
            const RelGenLevelRecord below = records_.Level(level.Next);
            return ReturnDescendant(record.FirstChild, below, true, position);
        }
        if (!ClimbToLaterSibling()) return AncestorStep(position);
    }
    // After a climb this is the later sibling just found. In generation order the chain also runs
    // on to the children of other parents at the same depth.
    if (record.SameDepthNext != 0)
        return ReturnDescendant(record.SameDepthNext, level, false, position);
    if (level.Next == 0) return AncestorStep(position);
    const std::int64_t below = level.Next;
    return ReturnDescendant(below + kLevelSize, records_.Level(below), false, position);
}

// "RELREC" and "PTRREC".
void Request::ReadAtPosition(bool withLevels, std::int64_t position) {
    // In this branch the reads are done before the first assignment, so a refused record leaves
    // the current view as it was.
    if (work_.WorkHeader.HighestDepth != 0) {
        const RelDescendantRecord record = DescendantAt(position);
        if (withLevels) {
            const RelGenLevelRecord level = records_.Level(record.Level);
            work_.CurrentAncestorRecord = AncestorAt(level.First);
            work_.CurrentDescendantLevel = level;
        }
        work_.CurrentDescendantRecord = record;
        return;
    }
    const RelAncestorRecord ancestor = AncestorAt(position);
    // Generation 0 holds the base record alone; its level record is the one at 70.
    const std::int64_t first =
        position - kAncestorSize * (static_cast<std::int64_t>(ancestor.Index) - 1);
    RelGenLevelRecord level = records_.Level(kBaseLevelPosition);
    // Just before a later generation's first record lies the level record of the generation nearer
    // the base, and its Next leads to the level wanted. For a first of 90 that is the level at 70.
    if (first != kBaseRecordPosition)
        level = records_.Level(records_.Level(first - kLevelSize).Next);
    work_.CurrentAncestorRecord = ancestor;
    work_.CurrentAncestorLevel = level;
    // FillDescendantView sets no position when the file has no descendant records, so this only
    // fills the argument.
    std::int32_t unchanged = 0;
    FillDescendantView(position, unchanged);
}

// Reads the record's person into CurrentPerson unless it holds that person already.
void Request::LoadPerson() const {
    if (state().FamilyFileOpen == 0) return;
    // Ancestor steps fill the descendant view too, so this id serves both kinds of record.
    const std::int16_t id = work_.CurrentDescendantRecord.PersonId;
    const RecordNumber person = EncodeRecordNumber(std::abs(static_cast<std::int32_t>(id)));
    if (id < 0 || Store().CurrentPerson.OwnId != person) ReadPersonOrKeep(person);
}

std::int16_t Request::Walk(WorkRecordRequest request, std::int32_t& position) {
    std::int16_t kind = kEnd;
    if (request == WorkRecordRequest::Base) {
        work_.CurrentAncestorLevel = records_.Level(kBaseLevelPosition);
        work_.CurrentAncestorLevel.Previous = 0;
        work_.RecordsWalked = 0;
        kind = AncestorStep(position);
    } else {
        kind = NextRecord(position);
    }
    if (kind == kEnd) return kind;
    // Counted over the whole walk in shared state, so records linked in a circle end in a failure
    // and not in an endless walk.
    if (++work_.RecordsWalked > work_.WalkLimit) Damaged();
    if (request != WorkRecordRequest::WorkRecord) LoadPerson();
    return kind;
}

// A read that failed: reported naming the work file, and the reads since the open failed.
void ReportReadFailure(const RunTimeError& e) {
    SharedState& s = state();
    s.MessageVars.FILENAME = RelationshipWork().WorkFilePath;
    RelationshipWork().ReadFailed = true;
    ShowErrorMessage("XXXXM031", e.Number(), e.Line());
    // Set last, so the caller finds 0 whatever showing the message left there.
    s.LastStatus = 0;
}

bool ByPosition(WorkRecordRequest request) {
    return request == WorkRecordRequest::RelationRecord ||
           request == WorkRecordRequest::PointerRecord;
}

// A read by position with the request's reads.
void ReadAtPosition(Request& reads, WorkRecordRequest request, std::int16_t& kind,
                    std::int32_t position) {
    try {
        reads.ReadAtPosition(request == WorkRecordRequest::RelationRecord, position);
        kind = kEnd;
    } catch (const RunTimeError& e) {
        ReportReadFailure(e);
        kind = kFailure;
        return;
    }
    state().LastStatus = -1;
}

}  // namespace

void ReadRelationshipWorkRecord(WorkRecordRequest request, std::int16_t& kind,
                                std::int32_t& position) {
    SharedState& s = state();
    const bool walking = request == WorkRecordRequest::Base || request == WorkRecordRequest::Next ||
                         request == WorkRecordRequest::WorkRecord;
    if (!walking && !ByPosition(request)) {
        kind = kFailure;
        s.LastStatus = 0;
        return;
    }
    if (!walking) {
        Request reads;
        ReadAtPosition(reads, request, kind, position);
        return;
    }
    try {
        position = 0;
        // At the end of the walk position keeps the 0 set above.
        kind = Request().Walk(request, position);
    } catch (const RunTimeError& e) {
        ReportReadFailure(e);
        kind = kFailure;
        return;
    }
    s.LastStatus = -1;
}

void WalkRelationshipWorkRecords(
    std::int64_t requests,
    const std::function<void(std::int16_t kind, std::int32_t position)>& visit) {
    SharedState& s = state();
    Request reads;
    for (std::int64_t n = 0; n < requests; ++n) {
        std::int32_t position = 0;
        std::int16_t kind = kEnd;
        try {
            kind = reads.Walk(n == 0 ? WorkRecordRequest::Base : WorkRecordRequest::WorkRecord,
                              position);
        } catch (const RunTimeError& e) {
            ReportReadFailure(e);
            return;
        }
        // Set before visit runs, so the visitor already finds the status of a successful read.
        s.LastStatus = -1;
        if (kind < 1 || kind > 8) return;
        visit(kind, position);
    }
}

// Wraps Request, which is private to this source, so the header needs only the name Held.
struct RelationshipWorkPositionReads::Held {
    Request Reads;
};

RelationshipWorkPositionReads::RelationshipWorkPositionReads() : held_(std::make_unique<Held>()) {}

// Defined here because unique_ptr needs Held to be complete when it deletes it.
RelationshipWorkPositionReads::~RelationshipWorkPositionReads() = default;

void RelationshipWorkPositionReads::Read(WorkRecordRequest request, std::int16_t& kind,
                                         std::int32_t position) {
    // Walk requests are turned away without a message and without setting ReadFailed.
    if (!ByPosition(request)) {
        kind = kFailure;
        state().LastStatus = 0;
        return;
    }
    ReadAtPosition(held_->Reads, request, kind, position);
}

}  // namespace jqv
