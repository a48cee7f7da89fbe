#pragma once
// The programs that run without a window: every subsystem's report and utility programs and
// the services they look up, registered with core/ProgramRegistry. The program calls it once at
// start-up (through RegisterProgramWindows), and the headless runner calls it instead of the
// windows' registration.

namespace jqv {

void RegisterPrograms();

}  // namespace jqv
