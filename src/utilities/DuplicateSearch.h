#pragma once
// The duplicate person search, setup "MDAT" of the validation program: the persons in the order
// of the current index file, each run of consecutive persons whose key values agree a group,
// listed and marked in ErrorCountById when it is large enough and holds members of both chosen
// selections.

namespace jqv {

void FindDuplicatePersons();

}  // namespace jqv
