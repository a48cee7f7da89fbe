// Arbitrary bytes as a report file in the viewer: the scan and the assembly of every page, from
// column 0 and from a column the input chooses. Nothing crashes, the scan ends, the page and
// line tables run forward inside the file, and every page's lines lie inside that page.

#include <cstdlib>
#include <string_view>

#include "platform/RunTimeError.h"
#include "reportkit/ReportViewerPage.h"
#include "reportkit/ReportViewerScan.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckTables(const jqv::ReportFileIndex& index) {
    const std::int64_t endMark = index.FileLength + 1;
    Check(index.LineStarts.size() == static_cast<std::size_t>(index.LineCount) + 1);
    Check(index.PageStarts.size() == static_cast<std::size_t>(index.PageCount) + 1);
    Check(index.LineWidths.size() == static_cast<std::size_t>(index.LineCount));
    Check(index.LineStarts.front() == 1 && index.LineStarts.back() == endMark);
    Check(index.PageStarts.back() == endMark);
    for (std::size_t l = 1; l < index.LineStarts.size(); ++l) {
        Check(index.LineStarts[l] > index.LineStarts[l - 1]);
        Check(index.LineWidths[l - 1] >= 0 &&
              index.LineWidths[l - 1] <= index.LineStarts[l] - index.LineStarts[l - 1]);
    }
    for (std::size_t p = 1; p + 1 < index.PageStarts.size(); ++p)
        Check(index.PageStarts[p] > index.PageStarts[p - 1]);
}

void CheckPage(const jqv::ReportFileIndex& index, std::int32_t page, std::int32_t offset,
               const jqv::ReportFileReader& read) {
    const auto p = static_cast<std::size_t>(page);
    std::size_t first = 0;
    std::size_t end = 0;
    if (jqv::FindPageLines(index, page, first, end)) {
        Check(first < end);
        Check(index.LineStarts[first] == index.PageStarts[p - 1]);
        Check(index.LineStarts[end] == index.PageStarts[p]);
    } else {
        // Only a page that starts at the end mark (a form feed as the last byte) has no lines.
        Check(index.PageStarts[p - 1] == index.FileLength + 1);
    }
    const jqv::ReportPageText shown = jqv::AssembleReportPage(index, page, offset, read);
    Check(shown.Shown && shown.Text.size() <= jqv::kViewerBufferLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReportFileReader read = [bytes](std::int64_t position, std::size_t count) {
        Check(position >= 1 && static_cast<std::size_t>(position - 1) + count <= bytes.size());
        return bytes.substr(static_cast<std::size_t>(position - 1), count);
    };
    ReportFileIndex index;
    try {
        index = IndexReportFile(static_cast<std::int64_t>(size), read);
    } catch (const RunTimeError& e) {
        Check(e.Number() == err::kOverflow);
        return 0;
    }
    CheckTables(index);
    const std::int32_t offset = size > 0 ? data[0] : 0;
    for (std::int32_t page = 1; page <= index.PageCount; ++page) {
        CheckPage(index, page, 0, read);
        CheckPage(index, page, offset, read);
    }
    Check(!AssembleReportPage(index, 0, 0, read).Shown);
    Check(!AssembleReportPage(index, index.PageCount + 1, 0, read).Shown);
    return 0;
}
