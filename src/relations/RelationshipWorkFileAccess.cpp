#include "relations/RelationshipWorkFileAccess.h"

#include <utility>
#include <vector>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "relations/SelectionServices.h"

namespace jqv {

namespace {

bool OpenForReading(std::int16_t kind, bool quiet) {
    OpenRelationshipWorkFile(ModeWord(WorkFileMode::Read, quiet), kind);
    return state().LastStatus == -1;
}

// The step of the record of the kind just read.
RelationshipWalkStep StepOf(std::int16_t kind) {
    const RelationshipWorkState& work = RelationshipWork();
    return RelationshipWalkStep{
        .RecordKind = kind,
        .PersonId = work.CurrentDescendantRecord.PersonId,
        .DescendantDepth = work.CurrentDescendantLevel.Depth,
        // The level's generation word is minus the generation of the block's ancestor.
        .AncestorGeneration = static_cast<std::int16_t>(-work.CurrentDescendantLevel.Generation),
        .Flags = work.CurrentDescendantRecord.Flags,
    };
}

RelationshipWalkStep Step(bool first) {
    std::int16_t kind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(first ? WorkRecordRequest::Base : WorkRecordRequest::WorkRecord,
                               kind, position);
    return StepOf(kind);
}

void Walk(std::int64_t steps, const std::function<void(const RelationshipWalkStep&)>& visit) {
    WalkRelationshipWorkRecords(steps,
                                [&visit](std::int16_t kind, std::int32_t) { visit(StepOf(kind)); });
}

std::int32_t PersonCount() {
    return RelationshipWork().WorkHeader.PersonCount;
}

// The persons the build kept, taken once, while the open that found the file to hold the bytes
// the build wrote is still the channel's.
bool BuiltPersons(const std::function<void(std::int32_t)>& visit) {
    RelationshipWorkState& work = RelationshipWork();
    const std::vector<std::uint8_t> persons = std::move(work.BuiltPersons);
    work.BuiltPersons.clear();
    const std::uint64_t opening = std::exchange(work.BuiltPersonsOpening, 0);
    if (persons.empty() || opening == 0 || opening != work.FileBytesOpening ||
        ChannelOpening(kWorkFileChannel) != opening)
        return false;
    for (std::size_t id = 1; id < persons.size(); ++id) {
        if (persons[id] != 0) visit(static_cast<std::int32_t>(id));
    }
    return true;
}

}  // namespace

void InstallRelationshipWorkFileAccess() {
    InstallRelationshipWorkAccess({.OpenForReading = OpenForReading,
                                   .Step = Step,
                                   .Walk = Walk,
                                   .PersonCount = PersonCount,
                                   .BuiltPersons = BuiltPersons});
}

}  // namespace jqv
