#include "core/ProgramRunScope.h"

#include "core/SharedState.h"

namespace jqv {

ProgramRunScope::ProgramRunScope() {
    SharedState& s = state();
    if (s.Store.ProgramRuns++ != 0) return;
    s.RunResult.DamagedReads = 0;
    s.RunResult.DamagedChains = 0;
    s.Store.ChainDamageShown = 0;
    s.Store.ReadDamageShown = 0;
}

ProgramRunScope::~ProgramRunScope() {
    --state().Store.ProgramRuns;
}

bool InProgramRun() {
    return state().Store.ProgramRuns > 0;
}

}  // namespace jqv
