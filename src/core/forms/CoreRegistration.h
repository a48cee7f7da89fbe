#pragma once
// The windows of the application core that the program registry knows.

namespace jqv {

// Registers the message window (its unload and OpenFormFlags bit).
void RegisterCoreWindows();

}  // namespace jqv
