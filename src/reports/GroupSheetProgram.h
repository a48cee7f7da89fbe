#pragma once
// The family group sheet program GRPR: one sheet per selected person in a fixed form (FXGR) or a
// free form (FFGR), or blank forms to fill in by hand (BLGR).

#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

inline constexpr std::string_view kGroupSheetProgramCode = "GRPR";

// Any phase but "PRINT": the program context, and the report dialog with BLGR, FFGR and FXGR.
// "PRINT": the sheets of ReportSetupCode.
void RunGroupReportProgram(ProgramPhase phase);

// The body of the program for FXGR, FFGR or BLGR.
void PrintGroupSheets(std::string_view setupCode);

}  // namespace jqv
