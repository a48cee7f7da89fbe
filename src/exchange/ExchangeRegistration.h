#pragma once
// Registers the programs of the data exchange with the program registry.

namespace jqv {

// The GEDCOM program ("GDCM") and the mail merge program ("MLMG"), which run through the
// utility program dialog.
void RegisterExchangePrograms();

}  // namespace jqv
