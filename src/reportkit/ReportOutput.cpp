#include "reportkit/ReportOutput.h"

#include <string>

#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/DosPath.h"
#include "platform/PrintDevice.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportSink.h"
#include "reportkit/ReportVariablesState.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr char kOpen = '\xff';
constexpr std::int16_t kYes = 1;
// Past this full line width the composed line keeps 255 characters.
constexpr std::int16_t kWidestLineBuffer = 32711;
constexpr std::size_t kNarrowedLineBuffer = 255;
constexpr std::size_t kWrapRoom = 55;
constexpr std::size_t kReportNameSlot = 14;
// The names a PDF file tries beside the report file's own: its name with a digit 1 to 9.
constexpr int kPdfNameVariants = 9;

// The line-number placements: inside and outside become left and right on single-sided output.
constexpr std::int16_t kLineNumbersOn = 1;
constexpr std::int16_t kNumbersLeft = 2;
constexpr std::int16_t kNumbersRight = 4;
constexpr std::int16_t kNumbersInside = 8;
constexpr std::int16_t kNumbersOutside = 16;

bool ToPrinter() {
    return state().ReportOutput.OutputDestination == kPrinterDestination;
}

// A cancelled or failed open.
void CancelOpen() {
    SharedState& s = state();
    s.AnswerKey = kEscKey;
    s.AnswerText = std::string(1, static_cast<char>(kEscKey));
    s.LastStatus = 0;
}

void SetReportDate() {
    const ClockReading today = Now();
    state().MessageVars.DATE =
        FormatDateWithMonthName(static_cast<std::int16_t>(today.month * 100 + today.day),
                                static_cast<std::int16_t>(today.year), 1);
}

// The reference questions and the reference file, for Printer and File only, and only while
// reference files are allowed. False when the open is to be cancelled.
bool OpenReferences() {
    SharedState& s = state();
    ReportOptionFlags& switches = s.ReportOptions;
    const std::int16_t destination = s.ReportOutput.OutputDestination;
    if ((destination != kPrinterDestination && destination != kFileDestination) ||
        s.ProgramContext.ReferenceFilesAllowed == 0) {
        switches.ReportReferences = 0;
        return true;
    }
    switches.ReportReferences = GetReportOption("AREF") == kYes ? -1 : 0;
    if (switches.ReportReferences == 0) return true;
    ShowMessage("XXXXM061");
    if (AnsweredEscKeyOrText()) return false;
    switches.ReportReferences = AnsweredYes() ? -1 : 0;
    if (switches.ReportReferences == 0) return true;
    if (switches.ReferenceMode != 0) {
        ShowMessage("XXXXM063");
        if (AnsweredEscKeyOrText()) return false;
        switches.ReferenceMode = Clamp16(Val(s.AnswerText) - 1);
    }
    OpenReportReference(ReferenceFileMode::Write);
    return s.LastStatus == -1 && !AnsweredEsc();
}

// The output options read at the open.
void ReadOutputOptions() {
    SharedState& s = state();
    OutputControl& out = s.ReportOutput;
    GetReportOption("CMIN");
    out.StripOffset = GetReportOption("FOFS");
    out.ContinuousForm = GetReportOption("CFRM") == kYes ? -1 : 0;
    out.StripOption = GetReportOption("APST");
    out.AllStrips = out.StripOption == 4 ? -1 : 0;
    out.RepeatPass = out.StripOption == kYes ? -1 : out.AllStrips;
}

// The widths of the composed line and its buffers. Only the printer keeps the paper's width,
// so only printer output can need strips.
void SetLineWidths() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    OutputControl& out = s.ReportOutput;
    const std::int64_t margins = std::int64_t{page.InsideMarginChars} + page.OutsideMarginChars;
    if (page.PrintWidth <= 0) {
        page.FullLineWidth = out.PageWidth;
        page.PrintWidth = Clamp16(page.FullLineWidth - margins);
    } else {
        page.FullLineWidth = Clamp16(page.PrintWidth + margins);
    }
    page.RightLimit = page.PrintWidth;
    if (!ToPrinter()) out.PageWidth = page.FullLineWidth;

    const std::size_t length =
        page.FullLineWidth > kWidestLineBuffer
            ? kNarrowedLineBuffer
            : static_cast<std::size_t>(std::max<std::int16_t>(page.FullLineWidth, 0)) + 1;
    ReportRunState& run = ReportRun();
    run.LineBuffer.assign(length, ' ');
    run.WrapBuffer.assign(length + kWrapRoom, ' ');
}

// Single-sided: line numbers placed inside stand on the left, outside ones on the right.
void PlaceLineNumbersOnOneSide() {
    std::int16_t& bits = state().ReportOptions.LineReferences;
    if ((bits & kLineNumbersOn) == 0) return;
    if ((bits & kNumbersInside) != 0)
        bits = static_cast<std::int16_t>((bits & ~kNumbersInside) | kNumbersLeft);
    if ((bits & kNumbersOutside) != 0)
        bits = static_cast<std::int16_t>((bits & ~kNumbersOutside) | kNumbersRight);
}

// Two-sided: XXXXM072 asks which pages to print. False on Esc.
bool ChooseSide() {
    SharedState& s = state();
    OutputControl& out = s.ReportOutput;
    if (out.SideSelection == -1) {
        PlaceLineNumbersOnOneSide();
        return true;
    }
    ShowMessage("XXXXM072");
    if (AnsweredEscKeyOrText()) return false;
    const std::string& answer = s.AnswerText;
    out.SideSelection = answer == "1" ? kOddPagesFirst : answer == "2" ? kEvenPagesOnly : kAllPages;
    return true;
}

// The printer, or the report file on channel #4 (replacing a file of that name). An error shows
// XXXXM030 and gives false.
bool OpenDestination() {
    SharedState& s = state();
    OutputControl& out = s.ReportOutput;
    if (out.OutputDestination == kScreenDestination) out.OutputFileName = kScreenReportFile;
    out.OutputFileName = RTrim(out.OutputFileName);
    s.MessageVars.FILENAME =
        ToPrinter() ? out.OutputFileName : s.Setups.ReportFilePath + out.OutputFileName;
    try {
        if (ToPrinter()) {
            ApplyPrinterSetup();
            printDevice().CheckDocument();
        } else {
            OpenChannel(kReportOutputChannel, s.MessageVars.FILENAME, OpenMode::Output);
            if (out.OutputDestination == kFileDestination)
                s.Setups.FileNameTable[kReportNameSlot] = Fit(out.OutputFileName, kFileNameWidth);
        }
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        return false;
    }
    return true;
}

// CloseFamilyFile's part: the print document ends and the output counts as closed (the files
// close with every other file).
void CloseOutputWithFiles() {
    OutputControl& out = state().ReportOutput;
    if (ReportOutputOpen() && ToPrinter()) {
        try {
            if (printDevice().DocumentOpen()) printDevice().EndDocument();
        } catch (const RunTimeError&) {
            // The run is over either way; the device has reported what it could.
        }
    }
    WriteHeldReportReferences();
    out.OutputOpen = std::string(1, '\0');
}

}  // namespace

void OpenReportOutput() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    OutputControl& out = s.ReportOutput;
    out.DataFile = 0;
    ForgetReportVariables();
    InstallReportOutputCloser(CloseOutputWithFiles);
    SetReportDate();
    if (!OpenReferences()) return CancelOpen();
    ApplyPageGeometry();
    ReadOutputOptions();
    page.CurrentColumn = 1;
    page.IndentColumn = 1;
    page.ReferencePosition = 0;
    page.ReferencePage = 0;
    page.PageWaitOn = out.PageWait;
    out.ReportEnded = 0;
    SetLineWidths();
    GetReportOption("LREF");
    GetReportOption("REFL");
    if (!ChooseSide() || !OpenDestination()) return CancelOpen();
    s.LastStatus = -1;
    out.OutputOpen = std::string(1, kOpen);
}

std::string ReportPdfPath() {
    const SharedState& s = state();
    const std::string name = Trim(s.ReportOutput.ReportFileName);
    std::string stem = Trim(name.substr(0, name.find('.')));
    if (stem.empty()) stem = "REPORT";
    const std::string folder = s.Setups.ReportFilePath;
    std::string path = folder + stem + ".PDF";
    for (int n = 1; n <= kPdfNameVariants && !MayPrintPdfInto(HostPath(path)); ++n)
        path = folder + stem + Decimal(n) + ".PDF";
    return path;
}

void WidenReportPrintWidth(std::int16_t width) {
    if (width <= state().ReportPage.PrintWidth) return;
    state().ReportPage.PrintWidth = width;
    SetLineWidths();
}

// A document that went into a file instead of a printer (no printer installed): the person is
// told where it is, and the message stays until it is answered, so the closing of the run's
// other messages cannot take it away. The answer only closes it: the run's own answer stays.
void TellPrintedFile() {
    SharedState& s = state();
    const std::string file = printDevice().DocumentFile();
    if (file.empty()) return;
    const std::int16_t answerKey = s.AnswerKey;
    const std::string answerText = s.AnswerText;
    const std::int16_t status = s.LastStatus;
    s.MessageVars.FILENAME = file;
    ShowMessage("XXXXM005");
    s.AnswerKey = answerKey;
    s.AnswerText = answerText;
    s.LastStatus = status;
}

bool ReportOutputOpen() {
    const std::string& open = state().ReportOutput.OutputOpen;
    return !open.empty() && open[0] == kOpen;
}

void CloseReportOutput() {
    SharedState& s = state();
    OutputControl& out = s.ReportOutput;
    CloseMessageWindow();
    if (!ReportOutputOpen()) return;
    try {
        if (ToPrinter()) {
            printDevice().EndDocument();
            TellPrintedFile();
        } else {
            CloseChannel(kReportOutputChannel);
        }
    } catch (const RunTimeError& e) {
        // The last lines may be lost: say so, and do not show the file as if it were whole.
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        s.AnswerKey = kEscKey;
    }
    out.OutputOpen = std::string(1, '\0');
    if (out.OutputDestination != kScreenDestination || AnsweredEsc()) return;
    if (const Command* viewer = FindCommand(kReportViewerCommand)) (*viewer)(0);
}

}  // namespace jqv
