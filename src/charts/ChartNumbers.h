#pragma once
// The Ahnentafel numbers of the ancestor chart and the ancestor map: the base person is 1, the
// father of n is 2n and the mother 2n + 1. They are doubles, as the relationship work file keeps
// them, exact up to 2^53; past it each prints as the whole number the double holds.

#include <cstdint>
#include <string>

namespace jqv {

// The number after one blank, in the plain digits of LineageNumberText (" 19",
// " 1125899906842624"), never cut or in scientific form.
std::string AhnentafelNumberText(double number);

// 0 for a father's (even) number, 1 for a mother's (odd) one and for the base person. Exact
// below 2^53; above it every double is even.
std::int16_t AhnentafelParity(double number);

// "G-P": the generation and the number's position within it, counted from 1 at the all-father
// line ("4-4" for generation 4 and number 19).
std::string GenerationPositionText(std::int16_t generation, double number);

}  // namespace jqv
