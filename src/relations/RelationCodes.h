#pragma once
// The relation codes of the name list: for every person of the relative work file, how the
// person is related to the base person.

#include <cstdint>

#include "relations/SelectionServices.h"

namespace jqv {

// The code of one work file record: the descendant depth, plus 256 times the generation of the
// common ancestor, plus 128 for a link that is not natural or a line not by blood.
std::int16_t RelationCodeOf(const RelationshipWalkStep& step);

// Reads the relative work file into RelationshipWorkCodes and sets RelationCodesValid; changes
// nothing when the file does not open or no work file access is installed.
void BuildRelationCodes();

}  // namespace jqv
