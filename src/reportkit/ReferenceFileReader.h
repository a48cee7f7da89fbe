#pragma once
// Reading a report reference file opened with OpenReportReference(ReferenceFileMode::Read) (the
// report index): its reports in file order, the entries of a report, and the chain of one person's
// entries. Everything read is checked against the file's end of data; a chain that does not move
// forward inside the data ends there.

#include <cstdint>
#include <vector>

#include "reportkit/ReferenceFileScan.h"

namespace jqv {

// The report whose header is at offset: 26 for the first, a report's Header.End for the next.
// False at or past the end of data, or when the report overruns it.
bool ReadReferenceReport(std::int32_t offset, ReferenceReportAt& report);
// A report's entries in file order.
std::vector<ReferenceEntryAt> ReadReportEntries(const ReferenceReportAt& report);
// The entry at offset, which must end before limit (a report's end); false when it does not.
bool ReadReferenceEntry(std::int32_t offset, std::int32_t limit, ReferenceEntryAt& entry);
// A person's entries from the first (PersonEntryPositions) along the next-entry offsets.
std::vector<ReferenceEntryAt> ReadPersonReferences(std::int16_t personId);

}  // namespace jqv
