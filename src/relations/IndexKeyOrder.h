#pragma once
// Whether persons stand in the order a key definition gives them, judged against the family
// file: the key of each person, built as index generation builds it, must lie above the key of
// the person before. The ID ends every key, so no two keys are equal.

#include <cstdint>
#include <span>

namespace jqv {

enum class KeyOrder {
    Ascending,  // every key lies above the one before
    Broken,     // a key lies at or below the one before
    Unknown,    // the collating table of the definition could not be built
};

// The order of ids under the current definition (Index(): key words and options;
// ProgramContext.HusbandSurname). The family file must be open for reading. Ids outside 1 to
// the family file's person count are passed over, and so are persons that cannot be read (the
// store reports those).
KeyOrder OrderOfPersons(std::span<const std::int16_t> ids);

}  // namespace jqv
