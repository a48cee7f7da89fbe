#pragma once
// Registers the programs of the data exchange with the program registry.

namespace jqv {

// The GEDCOM program ("GDCM"), the mail merge program ("MLMG") and the Tiny Tafel program
// ("TTFL"), which run through the utility program dialog.
void RegisterExchangePrograms();

}  // namespace jqv
