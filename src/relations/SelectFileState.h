#pragma once
// The select files' own state: the header of the select file last opened or
// created.

#include "core/StateSlot.h"
#include "relations/SelectFileLayout.h"

namespace jqv {

struct SelectFileState {
    SelectFileHeader SelectHeader;
};

namespace state_slots {
inline constinit StateSlot<SelectFileState> SelectFiles;
}  // namespace state_slots

// The select file last opened or created: made on first use, fresh after each ResetState().
inline SelectFileState& SelectFiles() {
    return state_slots::SelectFiles.Get();
}

}  // namespace jqv
