#pragma once
// How a transfer file (the GEDCOM file, the mail merge file) is opened: Read or Write, loud (with
// the path/file dialog) or quiet.

#include "core/ModeWord.h"

namespace jqv {

enum class TransferFileMode { Read, Write };

}  // namespace jqv
