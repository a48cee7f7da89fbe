#pragma once
// Lineage (Ahnentafel) numbers as text: the one formatter every report and chart prints them
// through. An exact number prints in plain digits however deep. A stored real prints in plain
// digits below 2^53, where every real is exact; from 2^53 up, where the real may have rounded
// a mother's number onto her husband's, it prints in 15 significant digits with an exponent
// ("9.00719925474099E+15"), so that no rounded real looks like an exact number.

#include <string>

#include "relations/AhnentafelNumber.h"

namespace jqv {

// 1, 2147483648, 1180591620717411303424 for exact numbers; near ones as above.
std::string LineageNumberText(const AhnentafelNumber& number);

// The real as LineageNumberText(AhnentafelNumber::Stored(number)), "-" before a negative one.
// A fraction is rounded to the nearest whole number; a real that is no number (infinite, NaN)
// gives "0".
std::string LineageNumberText(double number);

// The characters of the longest text LineageNumberText gives the stored real of a number of
// generations 0 to g: the digits of 2^(g + 1) - 1, or from 2^53 on the 15 significant digits
// and the exponent.
std::size_t LineageNumberWidth(int generation);

}  // namespace jqv
