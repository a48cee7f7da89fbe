#pragma once
// Lineage (Ahnentafel) numbers as text. The relationship work file keeps them as 8-byte reals:
// every whole number up to 2^53 is exact, and past it the real holds a whole number of its own
// (every real of that size is one). The text is that whole number in plain digits, never cut,
// clamped or written with an exponent, so a deep pedigree prints the same number everywhere.

#include <string>

namespace jqv {

// The whole number the lineage real holds, in plain digits, "-" before a negative one: 1,
// 2147483648, 9233015213391872, 1180591620717411303424. A fraction is rounded to the nearest whole
// number; a real that is no number (infinite, NaN) gives "0".
std::string LineageNumberText(double number);

}  // namespace jqv
