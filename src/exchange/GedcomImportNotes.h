#pragma once
// The note chains the GEDCOM import writes: texts cut into note lines of 38 characters (misc
// type 5), added to the end of the owner's chain.

#include <cstdint>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

// Adds the text, after the label, to the notes of the owner (owner kind and id) whose chain
// starts at head (0 for none); returns the head, the first line written when there was none.
// Each line written is counted (counter 10); a line that cannot be allocated is lost.
RecordNumber AddGedcomNoteText(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head,
                               std::string_view label, std::string_view text);

}  // namespace jqv
