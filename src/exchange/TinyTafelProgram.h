#pragma once
// The Tiny Tafel program ("JQVTTFL", program code "TTFL"): its entry with the phases the utility
// program dialog's Tiny Tafel buttons run.

#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

// "INIT" opens the utility dialog with the single setup TTFL, its Build Table and Print buttons
// disabled; "BUILD" builds the surname groups and shows the table (the dialog's button then reads
// "Show Table"); "SHOW" shows the table again; "PRINT" writes the Tiny Tafel file; "PROCESS" does
// nothing more. Every phase but "INIT" ends by closing the family file.
void RunTinyTafelProgram(ProgramPhase phase);

}  // namespace jqv
