#pragma once
// Reading the open report reference file record by record, as the report index does: the report
// headers in file order and the entries of the current report.

#include <cstdint>
#include <string_view>

namespace jqv {

namespace referencerecord {
inline constexpr std::int16_t kReport = 1;  // a report header, in CurrentReportEntry
inline constexpr std::int16_t kEntry = 2;   // an entry, in CurrentReference
inline constexpr std::int16_t kEnd = 9;     // past the end of data, or a record that overruns it
}  // namespace referencerecord

// Places the reader at the first report, the one a Read open of the file loaded; false
// when the file holds no readable report.
bool RewindReferenceRecords();

enum class ReferenceRead { First, NextReport, Next };

// First starts again at the first report header; NextReport steps to the next report header;
// Next reads the next entry of the current report, or the next report header after its last
// entry. A report's title text, or an entry's text, goes into ReferenceText.
// Every offset is checked against the file's end of data.
void ReadReferenceRecord(ReferenceRead mode, std::int16_t& kind);

}  // namespace jqv
