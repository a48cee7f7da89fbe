#pragma once
// The family setups: loading the family definition file into the setup list, the start-up
// fallbacks with the built-in "DEFAULT" setup, and making one setup current (CurrentSetup, the
// file-name table's first slots and the four setup folders).

#include <string>
#include <string_view>
#include <vector>

#include "core/DefinitionFileMode.h"
#include "core/FamilyFileClose.h"

namespace jqv {

constexpr int kFamilyDefinitionChannel = 1;

// The file name of FdfName: its trailing blanks removed, ".FDF" added.
std::string FamilyDefinitionFileName();

// Opens FdfName + ".FDF" in the current directory on channel #1. Modes Init (load the whole
// file, select the default setup, close it), Read, Write and New (replace, after XXXXM002 is
// answered yes), each loud or quiet. A loud open shows the path/file dialog (kind "FDF") first,
// which may change FdfName. LastStatus -1 on success, when the file stays open for Read, Write
// and New, and SavedFdfName takes FdfName; 0 on failure, with all files closed.
void OpenFamilyDefinitionFile(ModeWord<DefinitionFileMode> mode);

// Makes the named setup current; "DEFAULT" takes the header's default setup (1 when it is out of
// range). An unknown name shows XXXXM027. Selecting the current setup again changes nothing.
// Result in LastStatus; a new selection closes all files.
void SelectFamilySetup(std::string_view name);

// The list slots of the setups, walking the list from its head (bounded by the list's size).
std::vector<int> SetupSlotsInListOrder();

// Start-up: loads the setups of FdfName, else of the saved name, else of "JQVFILES"; when none
// opens, or the file is not a family definition file of version 0 or 1, the built-in setup
// "DEFAULT" takes their place. Always leaves a current setup and LastStatus -1.
void LoadStartupFamilySetups();

}  // namespace jqv
