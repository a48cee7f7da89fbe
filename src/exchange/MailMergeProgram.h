#pragma once
// The mail merge program ("JQVMLMG", program code "MLMG"): its entry with the setups MMEX (the
// export of the mail-merge file) and MMLS (its listing), run through the utility dialog.

#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

// "INIT" (or any phase other than "PROCESS" and "PRINT") opens the utility dialog with MMEX and
// MMLS; "PROCESS" and "PRINT" run the current setup. Every call starts with cleared counters
// and the setup's default mail-merge file.
void RunMailMergeProgram(ProgramPhase phase);

}  // namespace jqv
