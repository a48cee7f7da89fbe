#pragma once
// Adding the relatives of one selected person as secondary selections.

#include <cstdint>
#include <vector>

namespace jqv {

// The mark of a person added as a relative; it counts as secondary.
inline constexpr std::int16_t kAddedRelativeMark = 4;

// Gives every relative of the person chosen by bits (SecondarySelectionBits) whose flag is 0 the
// mark 4: parents, siblings through either parent (half-siblings included), children and the
// latest spouse of each child, spouses and their parents. Persons already selected are left as
// they are. The family file must be open.
void AddSecondarySelections(std::int32_t personId, std::int16_t bits,
                            std::vector<std::int16_t>& flags);

}  // namespace jqv
