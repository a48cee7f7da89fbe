#pragma once
// The GEDCOM export (setup GDEX): the selected persons of the current family file, with their
// families, places, events, life records, addresses and notes, written as a transfer file in
// one of five dialects.

namespace jqv {

// Asks for the person order, the tag column (and line form), the case conversion and the
// header fields, numbers persons and families, and writes the header, the INDI and FAM records
// and the trailer, with the totals in the counters panel. Every way out closes the files, the
// message window and the panel, deletes the pointer work files and puts the month names back.
// The selection flags and the selected count stay as they were.
void RunGedcomExport();

}  // namespace jqv
