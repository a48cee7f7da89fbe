/*
 * Opens the family file for writing only when its flag is not already -1.
 */
#include "entry/FamilyFileReopen.h"

#include "core/SharedState.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

bool ReopenFamilyFile() {
    if (state().FamilyFileOpen != -1) OpenFamilyFile(FamilyFileMode::Write);
    return state().FamilyFileOpen == -1;
}

}  // namespace jqv
