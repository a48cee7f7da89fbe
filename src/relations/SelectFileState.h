#pragma once
// The select files' part of the shared state: the header of the select file last opened or
// created.

#include "relations/SelectFileLayout.h"

namespace jqv {

struct SelectFileState {
    SelectFileHeader SelectHeader;
};

}  // namespace jqv
