#pragma once
// The index file's name as the index window shows and takes it: the name of file-name table
// slot 4 without its extension, always stored back with ".NDX".

#include <string>
#include <string_view>

namespace jqv {

// The longest name the index window takes: with ".NDX" it fills the 12 characters of slot 4.
inline constexpr std::size_t kIndexNameWidth = 8;

// Slot 4 without its extension (everything from the first "." on dropped) and trailing blanks.
std::string CurrentIndexName();
// Sets slot 4 to name + ".NDX".
void SetIndexName(std::string_view name);
// Whether a typed name can stand for a file in the family path: at most 8 characters
// (XXXXM093), no \, /, : or ".." (XXXXM094). Shows why when it cannot.
bool IndexNameFits(std::string_view name);

}  // namespace jqv
