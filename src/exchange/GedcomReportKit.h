#pragma once
// The GEDCOM listing and the log of skipped lines printed through the report framework: the
// report begun for its setup, its output opened for the dialog's destination, each line put into
// the line buffer from column 1 and written, and the pass ended by the report output.

namespace jqv {

// Installs the report framework's run as the GEDCOM report (see exchange/GedcomReport.h).
void InstallReportKitGedcomReport();

}  // namespace jqv
