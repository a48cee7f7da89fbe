#pragma once
// The work files of the validation runs, in the work path: each run creates its file anew and
// deletes it at its end.

#include <string>
#include <string_view>

namespace jqv {

// The work path followed by the name.
std::string ValidationWorkFilePath(std::string_view name);

// Deletes the file when it exists, puts its path into [FILENAME] and creates it new on the
// channel for binary reading and writing (an existing file or link in its place is not opened).
// Throws RunTimeError.
void CreateValidationWorkFile(int channel, std::string_view name);

// Closes the channel and deletes the file; a failure is ignored (the next run replaces it).
void DeleteValidationWorkFile(int channel, std::string_view name);

}  // namespace jqv
