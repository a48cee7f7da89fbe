#pragma once
// The record side of the notes editor: a note is a chain of 38-character note line records whose
// pieces, joined, form the stored text, in which a backslash marks a line break. The first
// record's sequence number holds the number of line records, every other one its position.
// Loading joins the pieces and turns the breaks into lines; saving cuts the text into pieces
// again, reusing the old records in chain order, allocating new ones and freeing the rest, and
// stores the new head in the owner.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/RecordNumber.h"

namespace jqv {

// Text positions and lengths are 16-bit: the longest note the editor saves.
inline constexpr std::size_t kMaxNoteLength = 32767;

// A note as loaded: its line records in chain order and the text as the editor shows it (lines
// ended by CR LF).
struct LoadedNote {
    std::vector<RecordNumber> Lines;
    std::string Shown;
};

// Walks the chain from head; false when a record could not be read or was no note line, or
// the walk went round a loop (the store has said so).
bool LoadNote(RecordNumber head, LoadedNote& note);

// The stored text as shown: each backslash ends a line (CR LF); what follows the last one loses
// its trailing blanks.
std::string ShownNoteText(std::string_view stored);
// The shown text as stored: each CR LF becomes a backslash, trailing blanks go.
std::string StoredNoteText(std::string_view shown);

enum class NoteSave {
    Saved,
    // The note is longer than kMaxNoteLength (UPDTM020): nothing was written.
    TooLong,
    // The owner number is 0: nothing is saved.
    NoOwner,
    // A record could not be read, allocated, written or freed; the store has said why.
    Failed,
};

// Saves the shown text for the owner over the old line records; head receives the new head
// (0 for an empty text), which is also stored in the owner.
NoteSave SaveNote(std::uint8_t ownerKind, RecordNumber ownerId,
                  const std::vector<RecordNumber>& oldLines, std::string_view shown,
                  RecordNumber& head);

// The line counters: the 38-character line of a caret position and the lines of a text length.
std::int32_t NoteLinesOf(std::int32_t characters);

}  // namespace jqv
