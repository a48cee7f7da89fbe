#pragma once
// Soundex codes through the SOUNDEX classes of the system tables.

#include <string>
#include <string_view>

namespace jqv {

// Fills code (its length is the length of the code wanted, 4 in most callers) with the Soundex
// code of name: the upper-cased first letter, then the class digits of the following letters,
// padded with "0". Characters before the first letter that have no class are skipped; after it
// such a character ends the code. Class "0" letters are dropped without separating repeated
// classes.
void ComputeSoundex(std::string_view name, std::string& code);

}  // namespace jqv
