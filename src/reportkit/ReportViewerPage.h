#pragma once
// A page of a report file as the viewer shows it, assembled from the scan's tables: the page's
// lines read again from the file, each from the column offset on and at most 512 characters,
// NULs shown as blanks, up to 32,766 characters and never past the form feed that ends it.

#include <cstdint>
#include <string>

#include "reportkit/ReportViewerScan.h"

namespace jqv {

// The most characters of a line the viewer shows from the column offset.
constexpr std::size_t kViewerLineLength = 512;

struct ReportPageText {
    // False for a page number outside 1 to the page count: the viewer keeps what it shows.
    bool Shown = false;
    std::string Text;
    // The line number of the page's first line; 0 when the page's lines were not found.
    std::int32_t FirstLine = 0;
};

// The page's first line and the line after its last (0-based indexes into LineStarts): found
// by a binary search for the page's start and the next page's; false when either is not a line
// start.
bool FindPageLines(const ReportFileIndex& index, std::int32_t page, std::size_t& first,
                   std::size_t& end);

// Page n from the column offset on.
ReportPageText AssembleReportPage(const ReportFileIndex& index, std::int32_t page,
                                  std::int32_t columnOffset, const ReportFileReader& read);

}  // namespace jqv
