#include "exchange/MailMergeListing.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/MailMergeFile.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::size_t kReadBlock = 1 << 16;
constexpr std::int64_t kFurtherColumn = 5;
// Far more passes than strips and sides of any report.
constexpr int kMaxPasses = 1000;

std::string Printable(std::string_view row) {
    std::string text(row);
    for (char& c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u < 32 && c != '\t') || u == 127) c = ' ';
    }
    return text;
}

// Writes the pieces of the rows until the end of the file or Esc.
void ListRows(std::int64_t width) {
    ListedRowReader reader(kMailMergeChannel);
    std::string row;
    while (!AnsweredEsc() && reader.Next(row)) {
        for (const ListedPiece& piece : ListedPieces(row, width)) {
            std::string& line = ReportRun().LineBuffer;
            const std::size_t needed = static_cast<std::size_t>(piece.Column) + piece.Text.size();
            if (line.size() < needed) line.resize(needed, ' ');
            PutText(line, piece.Column, piece.Text);
            WriteReportLine();
            if (AnsweredEsc()) return;
        }
    }
}

}  // namespace

std::vector<ListedPiece> ListedPieces(std::string_view row, std::int64_t width) {
    std::vector<ListedPiece> pieces;
    const std::string text = RTrim(Printable(row));
    const std::size_t first = static_cast<std::size_t>(std::max<std::int64_t>(width, 1));
    const std::size_t further = static_cast<std::size_t>(std::max<std::int64_t>(width - 4, 1));
    if (text.empty()) return pieces;
    pieces.push_back({1, text.substr(0, first)});
    std::size_t at = std::min(first, text.size());
    while (true) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        pieces.push_back({kFurtherColumn, text.substr(at, further)});
        at += further;
    }
    return pieces;
}

ListedRowReader::ListedRowReader(int channel) : channel_(channel) {
    length_ = ChannelLength(channel);
}

bool ListedRowReader::Fill() {
    if (position_ > length_) return false;
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::int64_t>(kReadBlock, length_ - position_ + 1));
    buffer_ = ReadBytes(channel_, position_, count);
    position_ += static_cast<std::int64_t>(count);
    at_ = 0;
    return true;
}

bool ListedRowReader::Next(std::string& row) {
    row.clear();
    bool any = false;
    while (true) {
        if (at_ >= buffer_.size() && !Fill()) break;
        any = true;
        const std::size_t end = buffer_.find('\n', at_);
        const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
        if (row.size() < kListedRowLimit)
            row.append(buffer_, at_, std::min(stop - at_, kListedRowLimit - row.size()));
        at_ = end == std::string::npos ? buffer_.size() : end + 1;
        if (end != std::string::npos) break;
    }
    if (!row.empty() && row.back() == '\r') row.pop_back();
    return any;
}

void ListMailMergeFile() {
    SharedState& s = state();
    BeginReport("MMLS");
    if (s.LastStatus == -1) {
        OpenMailMergeFile(TransferFileMode::Read);
        if (s.LastStatus == -1 && !AnsweredEsc()) {
            // The headings name the listed file, which the report output's open replaces.
            const std::string listed = s.MessageVars.FILENAME;
            OpenReportOutput();
            s.MessageVars.FILENAME = listed;
            for (int pass = 0; pass < kMaxPasses && s.LastStatus == -1; ++pass) {
                ListRows(s.ReportPage.PrintWidth);
                EndReport();
                if (s.ReportOutput.RepeatPass != -1 || AnsweredEsc()) break;
                OpenMailMergeFile(Quietly(TransferFileMode::Read));
            }
        }
    }
    CloseFamilyFile();
}

}  // namespace jqv
