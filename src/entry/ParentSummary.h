#pragma once
// What the parents window shows of a father or a mother: the name, id, age, birth and death with
// their places, and whether the parent has a first child.

#include <cstdint>
#include <string>

#include "store/RecordNumber.h"

namespace jqv {

struct ParentSummary {
    bool Present = false;  // false for a parent id of 0 or one that could not be read
    std::string Id;
    std::string GivenNames;
    std::string Surname;
    std::string Age;
    std::string Born;
    std::string BirthPlace;
    std::string Died;
    std::string DeathPlace;
    bool HasFirstChild = false;
};

// Reads the parent (id 0: none) and fills its summary; a missing parent counts as having a first
// child, so that the couple's children button is bold when the one parent has children.
ParentSummary ReadParentSummary(RecordNumber id);

// The birth and death places of CurrentPerson into BirthPlaceText and DeathPlaceText (GetPLACES):
// the long places are followed until the chain ends, bounded by the misc dataset's size.
void GetPLACES();

}  // namespace jqv
