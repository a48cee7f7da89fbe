#include "reportkit/ReportSink.h"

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
    // The lines go into the file as one text, made in room kept from run to run of lines.
    std::string& lines = ReportSinkKept().Lines;
    lines.clear();
    for (std::int64_t k = 0; k < count; ++k)
        lines.append(text).append(kLineEnd);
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
