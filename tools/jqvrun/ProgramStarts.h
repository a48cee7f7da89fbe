#pragma once
// How a person starts each program, done without the windows, up to the program's "INIT" (which
// shows its program dialog): the menu item that runs it, or the window whose button does, for
// the programs that no menu item runs. A report or chart program that joins with a menu item
// needs nothing here.

#include <functional>

#include "jqvrun/RunRequest.h"

namespace jqv::run {

// Starts the request's program as a person does. Throws RunStopped when the program is not
// built or nothing starts it.
void StartProgram(const RunRequest& request);

// Starts the request's program by each of its menu items in turn, with the item's own setup
// code, until offersSetup() tells that the dialog shown offers the request's setup (one that no
// menu item names but another setup's dialog lists). False when none does.
bool StartProgramOffering(const RunRequest& request, const std::function<bool()>& offersSetup);

}  // namespace jqv::run
