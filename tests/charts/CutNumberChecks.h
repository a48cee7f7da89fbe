#pragma once
// What the tests of the charts' numbers look for in a printed chart: numbers that are neither
// whole nor marked cut.

#include <string>
#include <vector>

namespace jqv::testing {

// Every run of at least six digits in text that is not one of the allowed texts and is not
// marked cut (followed by the cut mark) wherever it stands, once each.
std::vector<std::string> UnmarkedNumbers(const std::string& text,
                                         const std::vector<std::string>& allowed);

// True when text holds needle followed by neither a digit nor the cut mark: whole.
bool HoldsWhole(const std::string& text, const std::string& needle);

}  // namespace jqv::testing
