#pragma once
// Loading a family file setup as the main window does when one is chosen: the setup made
// current, its family file opened quietly for validation, its index file checked, the whole
// family file selected.

#include <string_view>

namespace jqv {

// Makes the named setup current ("DEFAULT" when the name is empty) and sets FamilyFileValid,
// IndexFileOK and the selection kind from its files; the base set is built when the family file
// opened. The family file is left open so the caller can read its counts. False when no setup
// has the name (nothing is opened then).
bool LoadFamilySetup(std::string_view name);

}  // namespace jqv
