#pragma once
// The file table report (program "FILE", id "JQVFILE"): the logical file-name table and, for
// every family file setup, its four folders and four dataset files.

#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

// "PRINT" prints the report; any other phase starts the program context, loads the report
// definition "FILE" and shows the report program dialog with it.
void RunFileTableReportProgram(ProgramPhase phase);

}  // namespace jqv
