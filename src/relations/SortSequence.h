#pragma once
// The collating table of text keys, read from the system table SORTSEQ: every entry names a
// character (its first character) and its weight (characters 2 to 4, a decimal number 0 to 255).
// Characters without a weight are dropped from text keys.

#include <string>
#include <string_view>

namespace jqv {

inline constexpr std::size_t kCollatingTableSize = 255;

enum class SortSequenceOperation { Build, Translate };

// Build: fills table (255 characters, character c at position c - 1) from SORTSEQ and frees
// the table again. LastStatus -1 on success; 0 when SORTSEQ could not be loaded, and table is
// then left empty. Any other operation word does nothing.
void SortSequence(SortSequenceOperation operation, std::string& table);
// Translate: translates the first min(text length, length) characters of text in place; the weights
// are written from the start, dropped characters close up and the freed places at the end hold
// chr(0). Any other operation word does nothing.
void SortSequence(SortSequenceOperation operation, const std::string& table, std::string& text,
                  int length);

}  // namespace jqv
