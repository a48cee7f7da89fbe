#pragma once
// The ancestor chart's and map's reads of the relationship work file by position. A record that
// cannot be read (the file ended early) or names no person of the family file means the work
// file is damaged: the first such read of a run shows XXXXM031 naming the work file, and the run
// that met it does not end as a success.

#include <cstdint>
#include <unordered_map>

#include "platform/RunTimeError.h"
#include "relations/AhnentafelNumber.h"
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

// The exact Ahnentafel numbers of a work file's ancestor records, found by following each
// record's child pointers down to the base record: each step is a father's or a mother's by the
// record's flags. The stored real cannot tell a mother from her husband past 2^53; the tree can.
// A chain that breaks, runs past the deepest generation a work file holds, or disagrees with
// the stored real leaves the stored real as the record's number (printed as not exact). Each
// record's number is found once and kept for the run.
class AncestorNumbers {
public:
    AhnentafelNumber Of(std::int64_t position, const RelAncestorRecord& record);

private:
    std::unordered_map<std::int64_t, AhnentafelNumber> known_;
};

}  // namespace jqv
