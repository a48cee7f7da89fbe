#pragma once
// The viewer's scan of a report file: one pass over the file in loads of 32,766 bytes that
// records where every page and every line starts, how wide each line is, and the figures of the
// viewer's status line. The viewer never holds the file; it reads each page again from these
// tables.
//
// Pages end at form feeds. A form feed that ends the file (alone or with the CR LF of its line)
// opens no page: the report writer ends every page with one, the last page too. Until the first
// form feed, every load after the first also starts a page, so no page before it is longer than
// a load. Lines end at CR LF and at form feeds. Bad
// input never stops the scan: a line longer than a load is taken up to the load's end, and a
// last line without CR LF is a line of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// The length of a load of the scan and of a page's text.
constexpr std::size_t kViewerBufferLength = 32766;
// The most pages a report file may have in the viewer.
constexpr std::int32_t kViewerPageLimit = 32700;

// Reads count bytes of the report file from a 1-based position; the caller never asks past the
// file's end.
using ReportFileReader = std::function<std::string_view(std::int64_t position, std::size_t count)>;

struct ReportFileIndex {
    std::int64_t FileLength = 0;
    // 1-based start of page p at PageStarts[p - 1]; PageStarts[PageCount] holds the end mark
    // (the position after the last byte). The same for lines.
    std::vector<std::int64_t> PageStarts{1};
    std::int16_t PageCount = 0;
    std::vector<std::int64_t> LineStarts{1};
    std::vector<std::int16_t> LineWidths;  // width of line l at LineWidths[l - 1]
    std::int32_t LineCount = 0;
    std::int16_t WidestLine = 0;
    std::int32_t PageLength = 0;
    std::int16_t BufferCount = 0;
};

// Called each time the scan finds a page, with the tables so far.
using ScanProgress = std::function<void(const ReportFileIndex&)>;

// Scans a file of the given length. More than kViewerPageLimit pages throws RunTimeError 6
// (overflow); a read error of the reader goes through.
ReportFileIndex IndexReportFile(std::int64_t fileLength, const ReportFileReader& read,
                                const ScanProgress& progress = nullptr);

// The status line: "Total of:16 Lines, 3 Pages; Page Width=11, Page Length=7;  File Size=162;
// #Buffers=1".
std::string FileStatisticsText(const ReportFileIndex& index);

// A reader over a binary channel that is open for reading.
ReportFileReader ChannelReportFileReader(int channel);

}  // namespace jqv
