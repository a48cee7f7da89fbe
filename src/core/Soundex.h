#pragma once
// Soundex codes: the system's own, through the SOUNDEX classes of the system tables, which the
// index keys, the searches and the stored files rely on; and the standard American Soundex that
// other genealogy programs match on, for the files written for them.

#include <string>
#include <string_view>

namespace jqv {

// Fills code (its length is the length of the code wanted, 4 in most callers) with the Soundex
// code of name: the upper-cased first letter, then the class digits of the following letters,
// padded with "0". Characters before the first letter that have no class are skipped; after it
// such a character ends the code. Class "0" letters are dropped without separating repeated
// classes.
void ComputeSoundex(std::string_view name, std::string& code);

// The four-character American Soundex code of name, independent of the system tables: the first
// letter, then the digits of the following letters (B F P V 1, C G J K Q S X Z 2, D T 3, L 4,
// M N 5, R 6), padded with "0". Letters of one digit next to each other give it once, also when
// the first letter has that digit; H and W between them do not part them, the vowels A E I O U Y
// do. Characters that are no letters are skipped, and a letter with an accent counts as its
// base letter (code page 1252). A name without letters gives "0000".
std::string AmericanSoundex(std::string_view name);

}  // namespace jqv
