#pragma once
// The GEDCOM line reader: splits each line of the transfer file into level, own cross-reference,
// tag, pointer with its suffix, and value (the line state of GedcomModuleState), counts lines and
// INDI and FAM records, and carries a file on removable disks over to its next volume.

#include <cstdint>

#include "exchange/GedcomState.h"

namespace jqv {

// Reads the next line of the transfer file open on channel 5. LastStatus -1 when a line was read,
// 0 when the end flag was already set or the file could not be read (GDCMM039; the end flag is
// then set, so callers reading until the end stop). After an Esc answer it returns at once with
// level 0 and leaves LastStatus as it was. A level is read with all its digits; an empty or
// all-blank line is passed over; the end flag is set with the last line of the last volume.
void ReadGedcomLine();

// The character set the caller names for the lines that follow (a byte-order mark wins).
void SetGedcomEncoding(GedcomEncoding encoding);

// The exact 1-based byte position of the next line in the current volume, and a return to such
// a position (the end flag follows whether a line is left there).
std::int64_t GedcomReadPosition();
void SeekGedcomFile(std::int64_t position);

}  // namespace jqv
