#pragma once
// A names-and-notes report of the generated family file, written through the page engine to a
// report file: an entry line per person (number and name) followed by the person's notes,
// wrapped, with headings, footers, line numbers and form feeds. The report output benchmark
// times it; the viewer benchmark opens the file it writes.

#include <string>
#include <string_view>
#include <vector>

#include "reportkit/WrappedText.h"
#include "store/RecordNumber.h"

namespace jqv::bench {

inline constexpr std::string_view kNamesReportCode = "BNCH";
inline constexpr std::string_view kNamesReportFile = "BENCH.TXT";
inline constexpr std::string_view kNamesReferenceFile = "BENCH.REF";

struct NamesReportEntry {
    RecordNumber Id = 0;
    std::string Name;
    std::vector<NoteSegment> Notes;
};

// Every person's number, name and note segments of the generated family file, read once.
const std::vector<NamesReportEntry>& NamesReportEntries();

// In the generated folder: the report BNCH with or without report references, to the File
// destination BENCH.TXT, every question answered yes. False when it could not be prepared.
bool PrepareNamesReport(bool references);

// Runs the report over the entries, copies times over in one pass.
void RunNamesReport(const std::vector<NamesReportEntry>& entries, int copies = 1);

}  // namespace jqv::bench
