#include "relations/RelationshipWorkFileAccess.h"

#include "core/SharedState.h"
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

}  // namespace

void InstallRelationshipWorkFileAccess() {
    InstallRelationshipWorkAccess(
        {.OpenForReading = OpenForReading, .Step = Step, .Walk = Walk, .PersonCount = PersonCount});
}

}  // namespace jqv
