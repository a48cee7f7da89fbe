#pragma once
// A structural check of a GEDCOM 5.5 transfer file, as a reader of the standard needs it: the
// line form, the levels, the records and their cross-references, the header, the line lengths
// and the places of the CONC and CONT lines.

#include <string>
#include <vector>

namespace jqv::testing {

// The faults of the file's bytes, one text per fault naming its line ("line 12: ..."); empty
// for a sound file. Checked:
// - every line ends with CR LF, holds a level, an optional cross-reference, a tag of capitals,
//   digits and underscores, and a value after one blank; no line ends in a blank, and none is
//   longer than 255 characters;
// - the first line is level 0, and each line is at most one level below the one before it;
// - the file begins with the HEAD record and ends with the TRLR line;
// - every cross-reference of a record is defined once, only on a level-0 line, and every
//   pointer in a value names a record of the file;
// - the header holds SOUR, SUBM with a pointer, GEDC with VERS and FORM under it, and CHAR; the
//   submitter record it points at holds NAME;
// - a CONC or CONT line stands one level below a line with a value or a line it continues,
//   directly after that line or after another CONC or CONT line of it.
std::vector<std::string> GedcomStructureFaults(const std::string& bytes);

}  // namespace jqv::testing
