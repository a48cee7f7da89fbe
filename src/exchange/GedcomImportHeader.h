#pragma once
// The header record of a GEDCOM import: the character set its CHAR line names, the header
// fields of the header dialog, the header counts, the dialect and the restart point of pass 2.

#include <string>

#include "exchange/GedcomImportRun.h"

namespace jqv {

// Reads the header of the file just opened for its CHAR line and names that character set
// for the lines that follow (a byte-order mark still wins); the caller reopens the file. A
// character set the import does not know is read as the code page (1252): its name is
// returned, and an empty text otherwise.
std::string NameGedcomCharacterSet();

// Reads the header lines after the H000 line just read, up to the first line of the records,
// which is left as the current line. False for a short exit: an Esc answer, a failed read, or
// the end of the file within the header or at the line that ends it.
bool ReadGedcomImportHeader(GedcomImportRun& run);

// The dialect when the header named none: with tag column 5 the answer to GDCMM006 (1 to 3
// that dialect, 4 dialect 5, anything else 1), else the column. False after Esc.
bool DecideGedcomDialect();

}  // namespace jqv
