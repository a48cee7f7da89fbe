#pragma once
// A program's run (a report, chart, utility or work-file build) as the store judges it: while a
// scope lives, a read of the family file that fails or follows a link out of range is damage,
// shown once for the whole run however often the file is opened, and counted in RunResult.
// Scopes nest: the outermost one starts the run's account afresh.

#include <cstdint>

namespace jqv {

class ProgramRunScope {
public:
    ProgramRunScope();
    ~ProgramRunScope();
    ProgramRunScope(const ProgramRunScope&) = delete;
    ProgramRunScope& operator=(const ProgramRunScope&) = delete;
};

// True while a program's run is in progress.
bool InProgramRun();

// True when the run in progress met damage of the family file: a read that failed or fell out of
// range, a damaged chain, or a dataset header that miscounts its records. A program that writes a
// file says so when it ends, as the file it wrote may not be whole. False outside a run.
bool RunMetDamage();

}  // namespace jqv
