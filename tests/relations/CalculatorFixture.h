#pragma once
// The family of the relationship calculator's tests: 28 persons in four pedigrees with known
// answers.
//
//   Adam (1) + Eve (2): Carl (3), Cora (4), Cyril (5)
//   Carl (3) + Sara (6): Dan (8)        Sam (7) + Cora (4): Dora (9), Fay (16)
//   Dan (8) + Dora (9): Ed (10), who descends from Adam and Eve on two lines
//   Gus (17) + Fay (16): Gil (18), Dan's first cousin once removed
//   Hal (11) + Mia (12): Hugo (14)      Ian (13) + Mia (12): Ivy (15), half-siblings by Mia
//   Abe (19) + Amy (20): Al (23), Ada (24)    Bob (21) + Bea (22): Beth (25), Ben (26)
//   Al (23) + Beth (25): Kim (27)       Ben (26) + Ada (24): Lee (28), Kim's double cousin
//
// Adam was born 12 March 1850 and died in 1921 (the death date marked "?"); Eve was born in
// 1852 (marked "?").

#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

TestFamilyFile CalculatorFamily();

}  // namespace jqv::testing
