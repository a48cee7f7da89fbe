#pragma once
// The link passes of the GEDCOM import: after pass 2 the links held as cross-reference numbers
// in the pointer records become the parent, child, sibling, family and spouse links of the new
// persons and family records, and a check walks every new chain and cuts what would loop or
// disagree.

#include "exchange/GedcomImportRun.h"

namespace jqv {

// Runs the passes GDCMM032 (dialect 3), GDCMM033 (dialects 1 to 3), GDCMM034 and GDCMM035,
// each after its message, and then the check; an Esc answer left before GDCMM033 or a later
// pass skips the rest.
void RunGedcomLinkPasses(GedcomImportRun& run);

// Walks the child and family chains of the persons and family records the run created, with
// visited marks: a link that revisits a record, leaves the new records, names a child or family
// that does not name the chain's owner, or makes a person their own ancestor is cut there and
// logged; a child or family left out of its parent's or spouse's chain is joined at its end.
void CheckGedcomImportLinks(const GedcomImportRun& run);

}  // namespace jqv
