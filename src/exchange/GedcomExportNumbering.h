#pragma once
// The numbering passes of a GEDCOM export: every link the record writers need, translated into
// person sequence numbers and family numbers, in the pointer work files JQ$PTR1 and JQ$PTR2.
// Pass 1 numbers the families and links persons and families (forward along each spouse's
// family chain in the own dialects, backward in the standard ones); pass 2 reverses the child
// chains (dialect 3); pass 3 gives each child its family and makes families for parents
// without one (standard dialects, with the families option).

namespace jqv {

struct GedcomExportRun;

// Runs the passes of the dialect on the open family file and pointer work files, after the
// person order is settled. LastStatus -1 when they ran to the end; a run-time error shows
// GDCMM018 and leaves LastStatus 0.
void NumberGedcomExport(GedcomExportRun& run);

}  // namespace jqv
