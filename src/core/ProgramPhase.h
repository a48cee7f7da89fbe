#pragma once
// The phases a program runs in: Init shows its dialog, Print and Process do its work, Build and
// Show are the steps of the programs that build a file first.

namespace jqv {

enum class ProgramPhase { Init, Print, Process, Build, Show };

}  // namespace jqv
