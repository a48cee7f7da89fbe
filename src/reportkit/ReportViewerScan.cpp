#include "reportkit/ReportViewerScan.h"

#include <algorithm>
#include <memory>

#include "platform/Channels.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

constexpr char kFormFeed = '\f';

class Scan {
public:
    Scan(std::int64_t fileLength, const ScanProgress& progress) : progress_(progress) {
        index_.FileLength = fileLength;
        index_.PageStarts.clear();
        index_.LineStarts.clear();
    }

    // Takes the lines of one load that starts at position; returns the bytes taken, at least
    // one.
    std::size_t Load(std::int64_t position, std::string_view bytes) {
        ++index_.BufferCount;
        if (index_.BufferCount == 1 || !formFeedSeen_) AddPage(position);
        const bool lastLoad =
            position + static_cast<std::int64_t>(bytes.size()) > index_.FileLength;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == kFormFeed) {
                AddLine(position + static_cast<std::int64_t>(lineStart), i - lineStart);
                CountPageLength();
                formFeedSeen_ = true;
                lineStart = i + 1;
                // The page starts once something follows the form feed.
                pendingPage_ = position + static_cast<std::int64_t>(lineStart);
            } else if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                // The empty rest of a form-feed line that ends the file opens no page either.
                const bool restOfFormFeedLine = pendingPage_ != 0 && i == lineStart;
                const auto lineFeedAt = position + static_cast<std::int64_t>(i) + 1;
                if (restOfFormFeedLine && lineFeedAt == index_.FileLength) {
                    pendingPage_ = 0;
                } else {
                    AddLine(position + static_cast<std::int64_t>(lineStart), i - lineStart);
                }
                lineStart = i + 2;
                ++i;
            }
        }
        // The rest is a line that ends in a later load; at the file's end, or when no line of
        // this load ended (a line longer than a load), it is taken as it stands.
        if (lineStart < bytes.size() && (lastLoad || lineStart == 0)) {
            AddLine(position + static_cast<std::int64_t>(lineStart), bytes.size() - lineStart);
            lineStart = bytes.size();
        }
        return lineStart;
    }

    ReportFileIndex Finish() {
        // A form feed that ends the file ends its last page and opens none.
        pendingPage_ = 0;
        if (!formFeedSeen_) index_.PageLength = index_.LineCount;
        const std::int64_t endMark = index_.FileLength + 1;
        index_.PageStarts.push_back(endMark);
        index_.LineStarts.push_back(endMark);
        return std::move(index_);
    }

private:
    void AddPage(std::int64_t start) {
        if (index_.PageCount >= kViewerPageLimit) throw RunTimeError(err::kOverflow);
        index_.PageStarts.push_back(start);
        ++index_.PageCount;
        if (progress_) progress_(index_);
    }

    void AddLine(std::int64_t start, std::size_t width) {
        if (pendingPage_ != 0) {
            AddPage(pendingPage_);
            pendingPage_ = 0;
        }
        const auto w = static_cast<std::int16_t>(std::min(width, kViewerBufferLength));
        index_.LineStarts.push_back(start);
        index_.LineWidths.push_back(w);
        ++index_.LineCount;
        index_.WidestLine = std::max(index_.WidestLine, w);
    }

    // The line just added was ended by a form feed.
    void CountPageLength() {
        index_.PageLength = std::max(index_.PageLength, index_.LineCount - pageMark_);
        pageMark_ = index_.LineCount - 1;
    }

    ReportFileIndex index_;
    const ScanProgress& progress_;
    bool formFeedSeen_ = false;
    std::int64_t pendingPage_ = 0;  // the start of the page after a form feed, until it has a line
    std::int32_t pageMark_ = 0;
};

}  // namespace

ReportFileIndex IndexReportFile(std::int64_t fileLength, const ReportFileReader& read,
                                const ScanProgress& progress) {
    Scan scan(fileLength, progress);
    std::int64_t position = 1;
    while (position <= fileLength) {
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(kViewerBufferLength, fileLength - position + 1));
        position += static_cast<std::int64_t>(scan.Load(position, read(position, count)));
    }
    ReportFileIndex index = scan.Finish();
    if (progress) progress(index);
    return index;
}

std::string FileStatisticsText(const ReportFileIndex& index) {
    return "Total of:" + std::to_string(index.LineCount) + " Lines, " +
           std::to_string(index.PageCount) +
           " Pages; Page Width=" + std::to_string(index.WidestLine) +
           ", Page Length=" + std::to_string(index.PageLength) +
           ";  File Size=" + std::to_string(index.FileLength) +
           "; #Buffers=" + std::to_string(index.BufferCount);
}

ReportFileReader ChannelReportFileReader(int channel) {
    auto scratch = std::make_shared<std::string>();
    return [channel, scratch](std::int64_t position, std::size_t count) {
        scratch->resize(count);
        return ReadBytesView(channel, position, std::span<char>(scratch->data(), count));
    };
}

}  // namespace jqv
