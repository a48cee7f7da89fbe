#include "reportkit/ReportSink.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/PrintDevice.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

constexpr char kFormFeed = '\f';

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
            if (state().AnswerKey == 27) return;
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
