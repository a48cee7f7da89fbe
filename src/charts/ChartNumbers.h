#pragma once
// The Ahnentafel numbers of the ancestor chart and the ancestor map: the base person is 1, the
// father of n is 2n and the mother 2n + 1. The charts work them out exactly from the work
// file's tree; a number only a stored real gives prints as one (LineageNumberText).

#include <cstdint>
#include <string>

#include "relations/AhnentafelNumber.h"

namespace jqv {

// The number after one blank, in the text of LineageNumberText (" 19",
// " 1180591620717411303424", " 9.00719925474099E+15" for a rounded real).
std::string AhnentafelNumberText(const AhnentafelNumber& number);

// 0 for a father's (even) number, 1 for a mother's (odd) one and for the base person.
std::int16_t AhnentafelParity(const AhnentafelNumber& number);

// "G-P": the generation and the number's position within it, counted from 1 at the all-father
// line ("4-4" for generation 4 and number 19).
std::string GenerationPositionText(std::int16_t generation, const AhnentafelNumber& number);

}  // namespace jqv
