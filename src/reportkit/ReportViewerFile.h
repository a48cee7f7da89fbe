#pragma once
// The report file the viewer shows, on channel #4: its path from the current setup and the
// report output, the scan of the open file, and each page read again with the channel opened
// and closed around it. Between these steps no file is open.

#include <cstdint>
#include <string>
#include <string_view>

#include "reportkit/ReportViewerPage.h"
#include "reportkit/ReportViewerScan.h"

namespace jqv {

constexpr int kViewerChannel = 4;

// The report folder of the current setup with OutputFileName of ReportOutput: the file the
// report output wrote.
std::string ReportViewerPath();

// Scans the file open on channel #4 and closes the channel, also when the scan fails.
ReportFileIndex IndexOpenReportFile(const ScanProgress& progress);

// Page n of the file at path, with the channel opened and closed around the reads.
ReportPageText ReadReportFilePage(const std::string& path, const ReportFileIndex& index,
                                  std::int32_t page, std::int32_t columnOffset);

// What the viewer prints.
enum class PrintWhat { AllPages, ThisPage, Pages };
struct PageRange {
    std::int32_t First = 1;
    std::int32_t Last = 0;  // below First: nothing to print
};
// The pages of a print run: every page; the page in the Page field; or from-page to to-page,
// a range from page 0 starting at page 1 and none going past the last page. Out-of-range
// numbers of "ThisPage" stay as they are (the shown text is printed for them).
PageRange PagesToPrint(PrintWhat what, std::int32_t shownPage, std::int32_t fromPage,
                       std::int32_t toPage, std::int32_t pageCount);

}  // namespace jqv
