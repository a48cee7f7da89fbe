#pragma once
// The two selections of persons that the duplicate person search compares.

#include <cstdint>
#include <vector>

namespace jqv {

// Asks VLDTM030 ([NVAR1] the selection number) until a selection is made: 1 every person, 2 the
// persons of the current relationship work file, 3 a select file, 4 a range of ids. flags
// (entries 0 to the person count, all 0) gets 1 for every person chosen and the count in entry
// 0; choice the answer. LastStatus -1, or 0 after Esc.
void AskRecordSelection(std::int16_t selectionNumber, std::vector<std::int16_t>& flags,
                        std::int16_t& choice);

}  // namespace jqv
