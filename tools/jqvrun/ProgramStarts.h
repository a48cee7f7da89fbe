#pragma once
// How a person starts each program, done without the windows, up to the program's "INIT" (which
// shows its program dialog): the menu item that runs it, or the window whose button does, for
// the programs that no menu item runs. A report or chart program that joins with a menu item
// needs nothing here.

#include "jqvrun/RunRequest.h"

namespace jqv::run {

// Starts the request's program as a person does. Throws RunStopped when the program is not
// built or nothing starts it.
void StartProgram(const RunRequest& request);

}  // namespace jqv::run
