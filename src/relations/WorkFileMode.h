#pragma once
// How a relations work file (the select file, the relationship work file) is opened: Read
// read-only, Write for reading and writing, New creating it (replacing one that is there after
// confirmation); loud or quiet.

#include "core/ModeWord.h"

namespace jqv {

enum class WorkFileMode { Read, Write, New };

}  // namespace jqv
