#pragma once
// The note chains the GEDCOM import writes: texts cut into note lines of 38 characters (misc
// type 5), added to the end of the owner's chain, and the NOTE lines of a transfer file with
// their continuation lines read into such a chain.

#include <cstdint>
#include <string_view>

#include "exchange/GedcomImportRun.h"
#include "store/RecordNumber.h"

namespace jqv {

// Adds the text, after the label, to the notes of the owner (owner kind and id) whose chain
// starts at head (0 for none); returns the head, the first line written when there was none.
// Each line written is counted (counter 10); a line that cannot be allocated is lost.
RecordNumber AddGedcomNoteText(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head,
                               std::string_view label, std::string_view text);

// The note whose first line (a note tag, or an event place handed over as a note) was just
// read, into the owner's chain as AddGedcomNoteText does. A note started at level N takes its
// continuation lines at level N + 1 (N in dialects 3 and 4), joined with one blank, CONC lines
// there in dialect 1 joined without one, and further note tags at level N joined with "\"; a
// value that points at a NOTE record takes that record's text. Returns the head; the current
// line is the first one that does not belong to the note (or the end of the lines).
RecordNumber ImportGedcomNote(GedcomImportRun& run, std::uint8_t ownerKind, RecordNumber ownerId,
                              RecordNumber head);

}  // namespace jqv
