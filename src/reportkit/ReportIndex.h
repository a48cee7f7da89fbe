#pragma once
// The report index program (program code "RPIX"): a table of contents (TOCR) and a name index
// (NDXR) printed from the report reference file, which the other report programs fill. It
// writes no references of its own.

#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

inline constexpr std::string_view kReportIndexProgramCode = "RPIX";
inline constexpr std::string_view kReportIndexWindow = "frmJQVWRPIX";

// The program's entry. Every phase first unloads the report index window; "INIT" shows the
// report program dialog with TOCR and NDXR, "PRINT" prints the setup of ReportSetupCode from
// the reference file.
void RunReportIndexProgram(ProgramPhase phase);

// The report index window's Continue: refuses, with its literal message, when the reference
// file or the index file did not pass its check; otherwise closes every file, keeps the name
// index row's title as the run's base text and runs "INIT". False when it refused.
bool ContinueReportIndex(bool referenceValid, bool indexValid, std::string_view baseText);

// Prints NDXR when the code is "NDXR", else TOCR. ContentsLines must be built.
void PrintReportIndex(std::string_view setupCode);

// ContentsLines from the open reference file: the table of contents itself, the reports the
// file holds in file order (ending early at a header that cannot be read), and the name index
// on the page after the file's last. IndexReportCount holds the reports found.
void BuildContentsLines();

// The table of contents, one line per entry of ContentsLines.
void PrintTableOfContents();

}  // namespace jqv
