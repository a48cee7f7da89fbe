#include "core/ProgramRunScope.h"

#include "core/SharedState.h"

namespace jqv {

ProgramRunScope::ProgramRunScope() {
    SharedState& s = state();
    if (s.RunResult.ProgramRuns++ != 0) return;
    s.RunResult.DamagedReads = 0;
    s.RunResult.DamagedChains = 0;
    s.RunResult.DamagedIndexFiles = 0;
    s.RunResult.DamagedHeaders = 0;
    s.RunResult.ChainDamageShown = 0;
    s.RunResult.ReadDamageShown = 0;
    s.RunResult.IndexDamageShown = 0;
    s.RunResult.HeaderDamageShown = 0;
    s.RunResult.IndexAgeShown = 0;
}

ProgramRunScope::~ProgramRunScope() {
    --state().RunResult.ProgramRuns;
}

bool InProgramRun() {
    return state().RunResult.ProgramRuns > 0;
}

bool RunMetDamage() {
    const ProgramRunResult& run = state().RunResult;
    return InProgramRun() &&
           (run.DamagedReads > 0 || run.DamagedChains > 0 || run.DamagedHeaders > 0);
}

}  // namespace jqv
