/*
 * Opens and ends a report output through a pair of replaceable functions. The built-in pair works
 * out line widths, allocates the line buffers, and writes to a file channel or the print device
 * according to OutputDestination. Opening reports through LastStatus, and the end must follow an
 * opening because it closes that same channel or document.
 */
#include "utilities/ValidationOutput.h"

#include <string>
#include <utility>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/PrintDevice.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportSink.h"

namespace jqv {

namespace {

constexpr std::string_view kScreenFile = "$PRTSCRN.RPT";
constexpr std::size_t kDateWidth = 11;

const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string TodayText() {
    const ClockReading now = Now();
    // A month outside 1 to 12 falls back to January, which keeps the name lookup inside the array.
    const int month = now.month >= 1 && now.month <= 12 ? now.month : 1;
    // Two-digit day, month name and year make 11 characters, as in " 5 Mar 2024".
    return Fit(
        PadLeft(Decimal(now.day), 2, ' ') + " " + kMonthNames[month - 1] + " " + Decimal(now.year),
        kDateWidth);
}

std::string ReportFilePath() {
    const SharedState& s = state();
    const std::string name = s.ReportOutput.OutputDestination == kFileDestination
                                 ? RTrim(s.ReportOutput.OutputFileName)
                                 : std::string(kScreenFile);
    // A destination other than the file one gets the fixed screen file name; the printer does not
    // come here.
    return s.Setups.ReportFilePath + name;
}

// The widths and buffers of the output, and its file or device.
void OpenPlainOutput() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    OutputControl& out = s.ReportOutput;
    // Stays 0 until the last step, so an early return on a failed open already reports failure.
    s.LastStatus = 0;
    s.MessageVars.DATE = TodayText();
    ApplyPageGeometry();
    page.CurrentColumn = 1;
    page.IndentColumn = 1;
    page.ReferencePosition = 0;
    page.ReferencePage = 0;
    page.PageWaitOn = out.PageWait;
    out.ReportEnded = 0;
    // Whichever width is missing is derived from the other. With margins of 5 and 5, a page width
    // of 80 gives a print width of 70, and a set print width of 70 gives a full line of 80. The
    // sums are made in 64 bits and then clamped to 16.
    if (page.PrintWidth <= 0) {
        page.FullLineWidth = out.PageWidth;
        page.PrintWidth = Clamp16(std::int64_t{page.FullLineWidth} - page.InsideMarginChars -
                                  page.OutsideMarginChars);
    } else {
        page.FullLineWidth = Clamp16(std::int64_t{page.PrintWidth} + page.InsideMarginChars +
                                     page.OutsideMarginChars);
    }
    page.RightLimit = page.PrintWidth;
    if (out.OutputDestination != kPrinterDestination) out.PageWidth = page.FullLineWidth;
    // A negative width is raised to 0 first; converted to size_t it would become an enormous
    // length.
    s.ReportRun.LineBuffer.assign(
        static_cast<std::size_t>(std::max<std::int16_t>(page.FullLineWidth, 0)) + 1, ' ');
    s.ReportRun.WrapBuffer = s.ReportRun.LineBuffer;
    if (out.OutputDestination != kPrinterDestination) {
        try {
            OpenChannel(kReportOutputChannel, ReportFilePath(), OpenMode::Output);
        } catch (const RunTimeError& e) {
            s.MessageVars.FILENAME = ReportFilePath();
            ShowErrorMessage("XXXXM030", e.Number(), e.Line());
            // OutputOpen has not been set yet, so a failed open leaves it as it was.
            return;
        }
    }
    out.OutputOpen = std::string(1, Chr(255));
    s.LastStatus = -1;
}

void EndPlainOutput() {
    SharedState& s = state();
    // The closing section is written while the output is still open, and is left out after Esc.
    if (s.AnswerKey != 27) EndReportSection("EOF");
    s.ReportOutput.RepeatPass = 0;
    try {
        if (s.ReportOutput.OutputDestination == kPrinterDestination) {
            if (printDevice().DocumentOpen()) printDevice().EndDocument();
        } else {
            CloseChannel(kReportOutputChannel);
        }
    } catch (const RunTimeError& e) {
        // A failure to close is shown but does not stop the cleanup: OutputOpen is cleared below
        // either way.
        ShowErrorMessage("XXXXM080", e.Number(), e.Line());
    }
    s.ReportOutput.OutputOpen = std::string(1, '\0');
}

ValidationOutput& Installed() {
    // Created on first use with the built-in pair, so opening works without any installation.
    static ValidationOutput output{OpenPlainOutput, EndPlainOutput};
    return output;
}

}  // namespace

void InstallValidationOutput(ValidationOutput output) {
    // An empty function restores the built-in one, separately for opening and ending.
    Installed().Open = output.Open ? std::move(output.Open) : OpenPlainOutput;
    Installed().End = output.End ? std::move(output.End) : EndPlainOutput;
}

void OpenValidationOutput() {
    Installed().Open();
}

void EndValidationOutput() {
    Installed().End();
}

}  // namespace jqv
