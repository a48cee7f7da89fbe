#pragma once
// Pass 1 of the GEDCOM import: every INDI and FAM record gets its sequence number in the maps,
// every link it names goes into its pointer record as a cross-reference number, the child
// lines of each family are kept in file order, and the records pass 2 may create are tallied.
// Also the family lines of an INDI record that pass 2 links in dialects 1 and 2.

#include <cstdint>

#include "exchange/GedcomImportRun.h"

namespace jqv {

// Runs from the line just read (the first record line) to the first T000 line or the end of
// the file, then writes the open record, makes FamilyRecordMap and gives the children of each
// family their sibling links and adoption marks, whatever the order of the lines was.
void RunGedcomPass1(GedcomImportRun& run);

// The family line (I040) just read, of the person of the sequence number: puts the family in
// front of the person's chain when it names the person as husband or wife and has not yet
// taken that spouse's line. False when the family names the person as neither.
bool LinkGedcomSpouseFamily(const GedcomImportRun& run, std::int16_t personSequence);

// The child's tie to its father (_FREL) or mother (_MREL) that Legacy and Family Tree Maker
// write under a CHIL line, as the line just read gives it: a birth tie, an adoption, another
// kind the family file has no mark for, or no such line.
enum class GedcomChildTie { Birth, Adopted, Other, None };
GedcomChildTie GedcomChildTieOfLine();

}  // namespace jqv
