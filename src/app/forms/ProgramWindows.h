#pragma once
// The one place where the program puts every subsystem's programs, windows and commands into
// the program registry (core/ProgramRegistry). Each subsystem registers its own with one
// function (RegisterCoreWindows, RegisterEntryWindows, ...), which this place calls; a subsystem
// that joins adds its call here. The menus of the main window find everything through the
// registry, so an item comes alive once its subsystem is registered.

namespace jqv {

// Registers everything. The program calls it once at start-up, before the main window loads;
// tests that need the program's registrations call it after clearing the registry.
void RegisterProgramWindows();

}  // namespace jqv
