#pragma once
// Pass 2 of the GEDCOM import for FAM records: each becomes a family record with its status
// and end status, marriage and end dates and places, addresses and notes. Its first marriage
// and its first end fill the record; further marriages and ends, and events of other kinds,
// become events of the husband (of the wife in a family without husband). The spouses and the
// family chains are written by the link passes.

#include "exchange/GedcomImportRun.h"

namespace jqv {

// Imports the FAM record whose level-0 line was just read; returns with the next line of
// level 0 (or the trailer) current, or at the end of the lines. Without option "GD02", or for a
// family without a sequence number, the record is skipped line by line; a further FAM record of
// a cross-reference read before is listed as not imported and skipped too.
void ImportGedcomFamily(GedcomImportRun& run);

}  // namespace jqv
