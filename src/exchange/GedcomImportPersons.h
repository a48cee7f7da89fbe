#pragma once
// Pass 2 of the GEDCOM import for INDI records: each becomes a new person with its name, sex,
// own-surname mark, birth and death dates, times, places and qualifiers, and its place records.

#include "exchange/GedcomImportRun.h"

namespace jqv {

// Imports the INDI record whose level-0 line was just read; returns with the next line of
// level 0 (or the trailer) as the current line, or at the end of the lines. A record without
// a sequence number, a second record of the same xref, or one the family file has no room for
// is skipped line by line. Throws RunTimeError when the new person's id is not ImportBase + its
// sequence number.
void ImportGedcomIndividual(GedcomImportRun& run);

}  // namespace jqv
