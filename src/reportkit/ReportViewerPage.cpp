#include "reportkit/ReportViewerPage.h"

#include <algorithm>

namespace jqv {

namespace {

constexpr char kFormFeed = '\f';
constexpr std::string_view kLineEnd = "\r\n";

// The 0-based index of the line (the end mark included) that starts at position, from first
// on; false when none does.
bool FindLineStart(const std::vector<std::int64_t>& starts, std::size_t from, std::int64_t position,
                   std::size_t& found) {
    const auto begin = starts.begin() + static_cast<std::ptrdiff_t>(std::min(from, starts.size()));
    const auto at = std::lower_bound(begin, starts.end(), position);
    if (at == starts.end() || *at != position) return false;
    found = static_cast<std::size_t>(at - starts.begin());
    return true;
}

// One line from the offset: the bytes up to the next line's start, at most 512, with CR LF
// after a cut; an empty line when the offset reaches the next line.
std::string LinePiece(std::int64_t from, std::int64_t next, const ReportFileReader& read) {
    if (from >= next) return std::string(kLineEnd);
    const auto length = static_cast<std::size_t>(
        std::min<std::int64_t>(next - from, static_cast<std::int64_t>(kViewerLineLength)));
    std::string piece(read(from, length));
    std::replace(piece.begin(), piece.end(), '\0', ' ');
    if (next - from > static_cast<std::int64_t>(kViewerLineLength)) piece += kLineEnd;
    return piece;
}

}  // namespace

bool FindPageLines(const ReportFileIndex& index, std::int32_t page, std::size_t& first,
                   std::size_t& end) {
    const auto p = static_cast<std::size_t>(page);
    const auto lines = static_cast<std::size_t>(index.LineCount);
    // The first line is one of the lines, the end one of the lines after it or the end mark.
    std::vector<std::int64_t> const& starts = index.LineStarts;
    if (!FindLineStart(starts, 0, index.PageStarts[p - 1], first) || first >= lines) return false;
    return FindLineStart(starts, first + 1, index.PageStarts[p], end);
}

ReportPageText AssembleReportPage(const ReportFileIndex& index, std::int32_t page,
                                  std::int32_t columnOffset, const ReportFileReader& read) {
    ReportPageText shown;
    if (page < 1 || page > index.PageCount) return shown;
    shown.Shown = true;
    const auto p = static_cast<std::size_t>(page);
    std::size_t first = 0;
    std::size_t end = 0;
    if (!FindPageLines(index, page, first, end)) {
        // The page's bytes as they stand.
        const std::int64_t start = index.PageStarts[p - 1];
        const std::int64_t length = std::min<std::int64_t>(
            index.PageStarts[p] - start, static_cast<std::int64_t>(kViewerBufferLength));
        if (length > 0) shown.Text = std::string(read(start, static_cast<std::size_t>(length)));
        return shown;
    }
    shown.FirstLine = static_cast<std::int32_t>(first + 1);
    const std::int64_t offset = std::max(columnOffset, 0);
    for (std::size_t line = first; line < end; ++line) {
        std::string piece =
            LinePiece(index.LineStarts[line] + offset, index.LineStarts[line + 1], read);
        const std::size_t room = kViewerBufferLength - shown.Text.size();
        if (piece.size() > room) piece.resize(room);
        if (room == 0 || piece.front() == kFormFeed) break;
        shown.Text += piece;
    }
    return shown;
}

}  // namespace jqv
