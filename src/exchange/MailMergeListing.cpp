/*
 * Prints a text file as a report, once for each pass the report asks for. ListMailMergeFile opens
 * the file and the report output; in a pass, ListRows sets a new ListedRowReader on the open
 * channel and writes the pieces of its rows as report lines. ListedPieces cuts a row with the same
 * ForEachPiece but returns the pieces instead of printing them. LastStatus in the shared state, -1
 * for success, decides after the opens whether the work goes on.
 */
#include "exchange/MailMergeListing.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomText.h"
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
// Leaves four blank columns before a further piece; the width - 4 in ForEachPiece rests on this
// number, so the two change together.
constexpr std::int64_t kFurtherColumn = 5;
// Far more passes than strips and sides of any report.
constexpr int kMaxPasses = 1000;

// The row as it prints, right-trimmed, composed in text (its room is kept for the next row).
std::string_view PrintableRow(std::string_view row, std::string& text) {
    // The view returned points into text, so it holds only until text is used for another row.
    const GedcomTextForm printable{.Printable = true};
    if (text.size() < GedcomTextRoom(row.size(), printable))
        text.resize(GedcomTextRoom(row.size(), printable));
    const char* end = PutGedcomText(text.data(), row, printable);
    return RTrimView(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

// Hands each piece of the printable row to take (column, text) until take returns false.
template <typename Take>
void ForEachPiece(std::string_view text, std::int64_t width, Take&& take) {
    // At width 80 the first piece takes up to 80 characters at column 1 and a further one up to 76
    // at column 5, which again ends at column 80. The lower bound of 1 keeps the loop moving for a
    // tiny or negative width.
    const std::size_t first = static_cast<std::size_t>(std::max<std::int64_t>(width, 1));
    const std::size_t further = static_cast<std::size_t>(std::max<std::int64_t>(width - 4, 1));
    if (text.empty() || !take(1, text.substr(0, first))) return;
    std::size_t at = std::min(first, text.size());
    while (true) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string_view::npos) break;
        if (!take(kFurtherColumn, text.substr(at, further))) return;
        at += further;
    }
}

// Writes the pieces of the rows until the end of the file or Esc.
void ListRows(std::int64_t width) {
    ListedRowReader reader(kMailMergeChannel);
    std::string row;
    std::string printable;
    while (!AnsweredEsc() && reader.Next(row)) {
        bool going = true;
        ForEachPiece(PrintableRow(row, printable), width,
                     [&going](std::int64_t column, std::string_view piece) {
                         std::string& line = ReportRun().LineBuffer;
                         const std::size_t needed = static_cast<std::size_t>(column) + piece.size();
                         if (line.size() < needed) line.resize(needed, ' ');
                         PutText(line, column, piece);
                         WriteReportLine();
                         // ForEachPiece returns nothing, so going carries an Esc out to the loop
                         // over the rows.
                         going = !AnsweredEsc();
                         return going;
                     });
        if (!going) return;
    }
}

}  // namespace

std::vector<ListedPiece> ListedPieces(std::string_view row, std::int64_t width) {
    std::vector<ListedPiece> pieces;
    std::string printable;
    ForEachPiece(PrintableRow(row, printable), width,
                 [&pieces](std::int64_t column, std::string_view piece) {
                     pieces.push_back({column, std::string(piece)});
                     return true;
                 });
    return pieces;
}

ListedRowReader::ListedRowReader(int channel) : channel_(channel) {
    length_ = ChannelLength(channel);
}

bool ListedRowReader::Fill() {
    // Positions count from 1: of 100000 bytes the first block takes 65536, the second the
    // remaining 34464, and at position 100001 nothing is left.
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
        // Set only once there are bytes to read, so a line feed at the end of the file adds no
        // empty row, while an empty line within it counts as one.
        any = true;
        const std::size_t end = buffer_.find('\n', at_);
        const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
        if (row.size() < kListedRowLimit)
            row.append(buffer_, at_, std::min(stop - at_, kListedRowLimit - row.size()));
        at_ = end == std::string::npos ? buffer_.size() : end + 1;
        if (end != std::string::npos) break;
    }
    // Done after the blocks are joined, as the carriage return may end one block and its line feed
    // begin the next.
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
            // The first test of LastStatus judges the report output's open, the later ones the
            // quiet reopening of the file.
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
