#pragma once
// Registers the programs of the data exchange with the program registry.

namespace jqv {

// The GEDCOM program ("GDCM"), which runs through the utility program dialog.
void RegisterExchangePrograms();

}  // namespace jqv
