#pragma once
// The Tiny Tafel file: the surname groups as built and edited, written through the report output
// under setup TTFL. Header lines N, A, T, S, B and R from the header dialog, the F line naming
// the source, the Z count line, one line per listed group, and the W date line.

#include <cstdint>

namespace jqv {

// The "PRINT" phase of the Tiny Tafel program.
void WriteTinyTafelFile();

// Puts the groups' order entries into ascending Soundex key order: a Shell sort with the gaps
// 2^k - 1, an entry moving only past entries with a strictly greater key.
void SortGroupsBySoundex();

}  // namespace jqv
