#pragma once
// How a definition file (table, message, family, report, printer) is opened: Read and Init
// read-only, Write for reading and writing, New replacing the file after confirmation. Each open
// says which of them it takes and what Init loads.

#include "core/ModeWord.h"

namespace jqv {

enum class DefinitionFileMode { Read, Write, Init, New };

}  // namespace jqv
