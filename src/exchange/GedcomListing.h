#pragma once
// The GEDCOM listing (setup GDLS): a transfer file printed line by line as a report, indented by
// level on request.

namespace jqv {

// Lets the user choose the file, asks GDCMM040 (indent?), and writes every line as a report line
// through the GEDCOM report output, one pass after the other while the report asks for more.
void ListGedcomFile();

}  // namespace jqv
