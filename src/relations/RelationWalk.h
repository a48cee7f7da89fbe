#pragma once
// Walking a relationship work file from its base record to its end.

#include <functional>

#include "relations/SelectionServices.h"

namespace jqv {

// Calls visit for every record ("BASE", then "WRKREC" until the kind is 0 or 9, or anything but
// 1 to 8). The walk is bounded, so a damaged file cannot keep it going for ever.
void WalkRelationshipWorkFile(const RelationshipWorkAccess& access,
                              const std::function<void(const RelationshipWalkStep&)>& visit);

}  // namespace jqv
