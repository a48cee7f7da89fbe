#include "reportkit/ReportSink.h"

#include <algorithm>
#include <string>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/PrintDevice.h"
#include "platform/RunTimeError.h"
#include "reportkit/ReportSinkState.h"

namespace jqv {

namespace {

constexpr char kFormFeed = '\f';
constexpr std::string_view kLineEnd = "\r\n";

bool ToPrinter() {
    return state().ReportOutput.OutputDestination == kPrinterDestination;
}

template <typename Write>
void Retrying(const Write& write) {
    for (;;) {
        try {
            write();
            return;
        } catch (const RunTimeError& e) {
            ShowErrorMessage("XXXXM080", e.Number(), e.Line());
            if (AnsweredEsc()) return;
        }
    }
}

}  // namespace

void SendReportLine(std::string_view text) {
    Retrying([text] {
        if (ToPrinter()) {
            printDevice().PrintLine(text);
        } else {
            PrintLine(kReportOutputChannel, text);
        }
    });
}

void SendReportLine(std::size_t blanks, std::string_view text) {
    if (ToPrinter()) {
        std::string line(blanks, ' ');
        line.append(text);
        SendReportLine(line);
        return;
    }
    Retrying([blanks, text] { PrintLine(kReportOutputChannel, blanks, text); });
}

std::int64_t SendReportLines(std::string_view text, std::int64_t count) {
    if (ToPrinter()) {
        for (std::int64_t sent = 1; sent <= count; ++sent) {
            SendReportLine(text);
            if (AnsweredEsc()) return sent;
        }
        return count;
    }
    if (count <= 0) return count;
    const std::size_t each = text.size() + kLineEnd.size();
    const std::size_t total = each * static_cast<std::size_t>(count);
    // Lines that all fit in the room of the file's pending text are put there one after another.
    if (char* at = LineRoom(kReportOutputChannel, total)) {
        for (std::int64_t line = 0; line < count; ++line, at += each)
            channel_lines::PutText(at, 0, text, true);
        EndLineInRoom(kReportOutputChannel, total);
        return count;
    }
    // Else they go into the file as one text, made in room kept from run to run of lines: the
    // first line, then what is made so far copied after itself until all count are there.
    std::string& lines = ReportSinkKept().Lines;
    lines.clear();
    lines.reserve(total);
    lines.append(text).append(kLineEnd);
    while (lines.size() < total)
        lines.append(lines.data(), std::min(lines.size(), total - lines.size()));
    bool sent = false;
    Retrying([&lines, &sent] {
        PrintText(kReportOutputChannel, lines);
        sent = true;
    });
    return sent ? count : 1;
}

void SendPageBreak() {
    Retrying([] {
        if (ToPrinter()) {
            printDevice().NewPage();
        } else {
            PrintText(kReportOutputChannel, std::string_view(&kFormFeed, 1));
        }
    });
}

}  // namespace jqv
