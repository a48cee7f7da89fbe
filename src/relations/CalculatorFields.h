#pragma once
// What the relationship calculator's fields take and show: the person ids typed into its id
// fields, and the result fields txtValue(2) to txtValue(12) for the common ancestor shown.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "relations/CommonAncestorSearch.h"

namespace jqv {

inline constexpr int kFirstResultField = 2;
inline constexpr int kLastResultField = 12;
inline constexpr int kRelationshipField = 3;
// The texts of txtValue(n) at entry n, for n = 2 to 12 (entries 0 and 1 stay empty).
using CalculatorResults = std::array<std::string, kLastResultField + 1>;

// An id typed into id field `which` (0 person 1, 1 person 2): an id from 1 to the person count
// is taken (the family file is opened with "READ" when it is not open) and the person's name in
// style 1 is returned. Any other id, or a person that cannot be read, is not taken: nothing
// changes and the name field is to be cleared.
std::optional<std::string> TakePersonId(RelationshipCalculation& calc, int which, std::int64_t id);

// The result fields for the common ancestor shown (read into CurrentPerson), or, with none
// shown, empty fields but the word for no relationship in the relationship field.
CalculatorResults CalculatorResultFields(const RelationshipCalculation& calc);

// The relationship text of the common ancestor shown under the current rule, or the word for no
// relationship.
std::string CalculatorRelationshipText(const RelationshipCalculation& calc);

// A whole number as the platform's number-to-text conversion writes it: a blank in front of a
// number that is not negative; up to 15 digits in full, larger numbers with 15 significant
// digits and an exponent (" 1.15292150460685E+18"). A lineage number too large for an 8-byte
// real shows the text of run-time error 6.
std::string SignedNumberText(double value);

}  // namespace jqv
