#include "entry/FamilyFileReopen.h"

#include "core/SharedState.h"
#include "store/FamilyFile.h"

namespace jqv {

bool ReopenFamilyFile() {
    if (state().Store.FamilyFileOpen != -1) OpenFamilyFile(FamilyFileMode::Write);
    return state().Store.FamilyFileOpen == -1;
}

}  // namespace jqv
