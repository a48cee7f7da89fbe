#pragma once
// Every report, chart and utility program, with the services they look up, registered with
// core/ProgramRegistry in one place: a program joins with one line here and nowhere else. The
// program calls it once at start-up (through RegisterProgramWindows), and the headless runner
// calls it instead of the windows' registration, so every program runs both ways.

namespace jqv {

void RegisterPrograms();

}  // namespace jqv
