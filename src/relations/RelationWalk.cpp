#include "relations/RelationWalk.h"

#include <cstdint>

namespace jqv {

namespace {

// Far more records than a work file of the largest family file holds.
constexpr std::int64_t kMaxWalkSteps = std::int64_t{1} << 22;

}  // namespace

void WalkRelationshipWorkFile(const RelationshipWorkAccess& access,
                              const std::function<void(const RelationshipWalkStep&)>& visit) {
    if (access.Walk) {
        access.Walk(kMaxWalkSteps, visit);
        return;
    }
    for (std::int64_t n = 0; n < kMaxWalkSteps; ++n) {
        const RelationshipWalkStep step = access.Step(n == 0);
        if (step.RecordKind < 1 || step.RecordKind > 8) return;
        visit(step);
    }
}

}  // namespace jqv
