#pragma once
// The GEDCOM import (setup GDIM): a transfer file appended to the open family file, with the
// log of the lines it skips.

namespace jqv {

// Asks for the transfer file, reads its header, asks the run's questions, numbers its records
// (pass 1), checks that they fit the family file, creates them (pass 2) and ends by the end
// sequence, or by the short exit when it stops before anything is written. MonthTable is the
// caller's again afterwards, whatever way the run ends, and RunResult.SkippedCount holds the
// lines the run skipped, the links it cut and the records it left out.
void ImportGedcomFile();

// Sets MonthTable to the month names the import's date parser matches: the English ones, unless
// the tag column is one of the program's own and "GD00" keeps the report's; upper case either
// way.
void SetGedcomImportMonthTable();

}  // namespace jqv
