#pragma once
// Walk steps served through an installed RelationshipWorkAccess, for the walks a real work file
// cannot give (a kind the reader never returns, a walk that never ends). Opening it opens the
// family file for reading, so the person count is the family file's.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/SharedState.h"
#include "relations/SelectionServices.h"
#include "store/FamilyFile.h"

namespace jqv::testing {

struct FakeWorkFile {
    std::vector<RelationshipWalkStep> steps{};
    bool opens = true;
    std::int32_t personCount = 0;
    // What was asked of it: the kind and quiet flag of each open, and the number of steps read.
    std::vector<std::pair<std::int16_t, bool>> opened{};
    std::int64_t stepsRead = 0;
    std::size_t next = 0;

    void Install() {
        InstallRelationshipWorkAccess({
            .OpenForReading =
                [this](std::int16_t kind, bool quiet) {
                    opened.emplace_back(kind, quiet);
                    if (!opens) return false;
                    OpenFamilyFile(FamilyFileMode::Read);
                    return state().LastStatus == -1;
                },
            .Step =
                [this](bool first) {
                    ++stepsRead;
                    if (first) next = 0;
                    if (next >= steps.size()) return RelationshipWalkStep{};
                    return steps[next++];
                },
            .Walk = nullptr,
            .PersonCount = [this] { return personCount; },
            .BuiltPersons = nullptr,
        });
    }
};

// A record of the walk: kind 1 unless given.
inline RelationshipWalkStep Person(std::int16_t id, std::int16_t depth = 0,
                                   std::int16_t generation = 0, std::int16_t flags = 0,
                                   std::int16_t kind = 1) {
    return {.RecordKind = kind,
            .PersonId = id,
            .DescendantDepth = depth,
            .AncestorGeneration = generation,
            .Flags = flags};
}

}  // namespace jqv::testing
