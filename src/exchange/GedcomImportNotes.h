#pragma once
// The note chains the GEDCOM import writes: texts cut into note lines of 38 characters (misc
// type 5), added to the end of the owner's chain, and the NOTE lines of a transfer file with
// their continuation lines read into such a chain.

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/GedcomImportRun.h"
#include "store/RecordNumber.h"

namespace jqv {

// Adds the text, after the label, to the notes of the owner (owner kind and id) whose chain
// starts at head (0 for none); returns the head, the first line written when there was none.
// Each line written is counted (counter 10); a line that cannot be allocated is lost.
RecordNumber AddGedcomNoteText(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head,
                               std::string_view label, std::string_view text);

// How the line just read continues a note when it is a continuation line: in dialect 1
// (GEDCOM 5.5) a CONT line after a line break and a CONC line as written, in the other dialects
// a continuation line with one blank. Start when the line is no continuation line.
GedcomNoteJoin GedcomContinuationJoin();

// True when a continuation line just read belongs to the note started at the level: at its
// continuation level, or at the note's own level, as some programs write them.
bool GedcomNoteContinues(std::int16_t level, std::int16_t continuationLevel);

// The note whose first line (a note tag, or an event place handed over as a note) was just
// read, into the owner's chain as AddGedcomNoteText does. A note started at level N takes its
// continuation lines at level N + 1 (N in dialects 3 and 4), joined as GedcomContinuationJoin
// says, and further note tags at level N after a line break ("\"); a value that points at a
// NOTE record takes that record's text. The note keeps its text as written, blanks included,
// but for the blanks at its end and before a line break, and those a continuation with one
// blank replaces. Returns the head; the current line is the first one that does not belong to
// the note (or the end of the lines).
// The label, when given, comes before the note's first text: it names the event a note of the
// owner came under (GedcomNoteLabel).
RecordNumber ImportGedcomNote(GedcomImportRun& run, std::uint8_t ownerKind, RecordNumber ownerId,
                              RecordNumber head, std::string_view label = {});

// The label of a note that came under an event of its owner, named by the word ("Born",
// "Married"): the word, ":" and a blank.
std::string GedcomNoteLabel(std::string_view word);

}  // namespace jqv
