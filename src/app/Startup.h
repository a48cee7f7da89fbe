#pragma once
// The program's start-up: builds the shared state from the init data file, the environment, the
// configuration and the definition files, shows the main window and offers help for getting
// started when the current setup's family file is not usable.

#include <functional>
#include <string>

namespace jqv {

// Runs start-up. showMainWindow shows the main window (not modally); its load selects the setup
// and sets FamilyFileValid. Returns false when start-up ended the program: a run-time error
// showed the "Error Code=" box, or the system tables could not be loaded.
bool Main(const std::function<void()>& showMainWindow);

// The address of the getting-started page: an http(s) address from the settings (section
// "Help", key "GettingStarted"), else the local page in the start-up folder.
std::string GettingStartedAddress();

}  // namespace jqv
