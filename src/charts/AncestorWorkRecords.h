#pragma once
// The ancestor chart's and map's reads of the relationship work file by position. A record that
// cannot be read (the file ended early) or names no person of the family file means the work
// file is damaged: the first such read of a run shows XXXXM031 naming the work file, and the run
// that met it does not end as a success.

#include <cstdint>

#include "platform/RunTimeError.h"
#include "relations/RelationshipWorkRecords.h"

namespace jqv {

// Reports the damage once for the work file opened last.
void ReportWorkFileDamage(const RunTimeError& error);

// The ancestor record at position into record; false for no record (a position of 0) and for a
// damaged one, which is reported.
bool ReadChartAncestorRecord(std::int64_t position, RelAncestorRecord& record);

// The generation-level record at position; false after a damaged read, which is reported.
bool ReadChartLevelRecord(std::int64_t position, RelGenLevelRecord& level);

// True once a read of the work file opened last has failed.
bool WorkFileDamageMet();

}  // namespace jqv
