#pragma once
// Writing the in-memory family setups to the family definition file (the setup window's Save).

#include <string>
#include <vector>

#include "core/FamilyDefinitionFile.h"

namespace jqv {

// The file's contents for the setup list: the file-name table, then the setups sorted by name,
// each with its four dataset names; the header's default is the default setup's position.
FamilyDefinitionContents FamilySetupsForSaving();

// Shows the path/file dialog ("FDF"), asks XXXXM002 before an existing file is replaced, writes
// the file (through NAME.FD$, so that a failed write keeps the old one), reloads it and selects
// again the setup that was current. LastStatus -1 when saved; nothing in memory changes when the
// dialog is cancelled, the question is not answered yes or the file cannot be written.
void SaveFamilyDefinitionFile();

}  // namespace jqv
