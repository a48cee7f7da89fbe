#pragma once
// The file validation program ("JQVVLDT", program code "VLDT") with its setups PVLD (pointer
// validation), DVLD (data validation) and MDAT (duplicate person search).

#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

// "PROCESS" runs the current setup (VLDTM015 for an empty family file); any other phase
// ("INIT", and "PRINT", which the dialog's Print button sends) discards the last result and
// opens the utility dialog with the current setup.
void RunFileValidationProgram(ProgramPhase phase);

// Registers the utility programs of the plain part ("VLDT", "FILE") and its commands
// ("ConvertAddressFileToLongFormat") with the program registry.
void RegisterUtilityPrograms();

}  // namespace jqv
