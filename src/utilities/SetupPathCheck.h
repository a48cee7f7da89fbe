#pragma once
// The folder check of the family file setup window: a "drive:path" text names a folder (resolved
// as a setup's stored folder is); a missing drive is reported, a missing folder is created level
// by level after the yes key. The current directory is left as it is.

#include <string_view>

namespace jqv {

// True when the folder exists or was made. On failure AnswerKey is 27 and AnswerText Esc.
bool CheckSetupPath(std::string_view text);

}  // namespace jqv
