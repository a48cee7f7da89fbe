#pragma once
// The report output: opened for the destination the program dialog chose (the screen's report
// file, the printer or a named file), ended pass by pass with its strips and sides, and closed.
//
// Every report program's PRINT phase runs by one protocol:
//   BeginReport(setup code); the data it reads opened; OpenReportOutput();
//   RunReportPasses(one pass of the report's lines); CloseFamilyFile().
// Each step that fails or is cancelled leaves LastStatus 0 (or AnswerKey 27), and the program
// then goes straight to CloseFamilyFile.

#include <functional>
#include <string>
#include <string_view>

namespace jqv {

// The report file of the Screen destination, in the report path.
constexpr std::string_view kScreenReportFile = "$PRTSCRN.RPT";
// The viewer's ReportFIL, registered as a command by the viewer; Screen output opens it.
constexpr std::string_view kReportViewerCommand = "frmJQVWView.ReportFIL";

// Opens the output of OutputDestination: asks about report references (Printer and File, with
// option AREF, while ReferenceFilesAllowed is not 0), measures the page again, reads the output
// options (CMIN, FOFS, CFRM, APST, LREF, REFL), sets the widths and buffers, asks which side to
// print on a two-sided setup, and opens the printer or the report file on channel #4. LastStatus -1
// when open; else 0 with AnswerKey 27 and AnswerText chr(27) (cancelled, or the file or printer
// could not be opened).
void OpenReportOutput();

// Ends a pass: the last page, the title's variables and the reference entry, or the cancel
// message after Esc; then decides whether another pass follows (the next strip of a printer
// report wider than the paper, or the even pages of a two-sided report) and leaves RepeatPass -1
// for it. Closes the output when none follows.
void EndReport();

// Closes the output (ends the print document or closes channel #4) and, for Screen unless the
// run was cancelled, shows the report file in the viewer.
void CloseReportOutput();

// True while a report's output is open (a run is printing).
bool ReportOutputOpen();

// Widens the print width of the open output to width (a narrower one stays), with the line width
// and line buffers that go with it; the line buffer is left blank.
void WidenReportPrintWidth(std::int16_t width);

// The PDF file a printer report goes into when no printer is installed, in the report path: the
// report file name of the dialog with ".PDF" for its extension ("REPORT.PDF" without one). A
// file of that name that is no PDF document (a printer definition file) is never printed over:
// a digit 1 to 9 after the name gives the first name that is free or a PDF document.
std::string ReportPdfPath();
// After a print document ended: when the device printed it into a file (a PDF file, no printer
// installed), XXXXM005 names the file and waits for a key.
void TellPrintedFile();

// Runs the report's pass and EndReport, and again while EndReport asks for another pass.
void RunReportPasses(const std::function<void()>& pass);

}  // namespace jqv
