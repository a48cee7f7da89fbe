/*
 * Opens the family file with "INIT" and stores LastStatus before closing, keeping the open's own
 * result.
 */
#include "jqvrun/FamilyFileInitialize.h"

#include "core/SharedState.h"
#include "store/FamilyFile.h"

namespace jqv::run {

void InitializeCurrentFamilyFile() {
    SharedState& s = state();
    OpenFamilyFile("INIT");
    s.ProgramContext.FamilyFileValid = s.LastStatus;
    CloseFamilyFile();
}

}  // namespace jqv::run
