/*
 * Wraps the viewer's scan and page reads in the closing of one shared channel. The scan expects
 * that channel to be open already; its index then goes into each page read, which opens the file
 * by its path again.
 */
#include "reportkit/ReportViewerFile.h"

#include <algorithm>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// Closes the channel when the work leaves, by an error or not.
struct ChannelCloser {
    ~ChannelCloser() { CloseChannel(kViewerChannel); }
};

}  // namespace

std::string ReportViewerPath() {
    const SharedState& s = state();
    return s.Setups.ReportFilePath + RTrim(s.ReportOutput.OutputFileName);
}

ReportFileIndex IndexOpenReportFile(const ScanProgress& progress) {
    // The channel is open on entry, so the closer comes first and also covers a failing length
    // query.
    ChannelCloser closer;
    return IndexReportFile(ChannelLength(kViewerChannel), ChannelReportFileReader(kViewerChannel),
                           progress);
}

ReportPageText ReadReportFilePage(const std::string& path, const ReportFileIndex& index,
                                  std::int32_t page, std::int32_t columnOffset) {
    if (page < 1 || page > index.PageCount) return {};
    OpenChannel(kViewerChannel, path, OpenMode::BinaryRead);
    ChannelCloser closer;
    return AssembleReportPage(index, page, columnOffset, ChannelReportFileReader(kViewerChannel));
}

PageRange PagesToPrint(PrintWhat what, std::int32_t shownPage, std::int32_t fromPage,
                       std::int32_t toPage, std::int32_t pageCount) {
    switch (what) {
        case PrintWhat::AllPages:
            return {1, pageCount};
        case PrintWhat::ThisPage:
            return {shownPage, shownPage};
        case PrintWhat::Pages:
            break;
    }
    // With 5 pages, 0 to 9 gives 1 to 5, while 7 to 9 gives 7 to 5, an empty range.
    return {std::max(fromPage, 1), std::min(toPage, pageCount)};
}

}  // namespace jqv
