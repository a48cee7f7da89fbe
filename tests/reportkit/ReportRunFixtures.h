#pragma once
// A running report on the fixed print device: a report definition file with one report (ARPT)
// whose items a test sets, a printer setup, the clock fixed, and the report output opened.

#include <string>
#include <string_view>

#include "reportkit/ReportFixtures.h"
#include "reportkit/ReportRunState.h"

namespace jqv::testing {

class ReportRunTest : public ReportkitTest {
protected:
    void SetUp() override;

    // The report definition file: common texts BLANKPG and COPYRITE, and ARPT "Test Report"
    // with HEAD and FOOT on, CPRT off, a heading, a title and a footer line, one blank line
    // after the heading, the title and before the footer.
    ReportDefinitionContents& Contents() { return contents_; }
    RdfReport& Arpt() { return contents_.Reports[0]; }
    // Replaces ARPT's options (HEAD, FOOT and CPRT stay unless given) or heading lines.
    void SetOptions(const std::vector<std::pair<std::string, std::int16_t>>& options);
    void SetHeadings(const std::vector<std::string>& lines);  // "H00text", ...

    // The printer setup in force: 8.5 by 11 inches, margins top 1/2, bottom 1/2, inside 0.8,
    // outside 1/2 inch (3, 3, 8 and 5 at 10 characters and 6 lines to the inch), single side,
    // no form feed.
    PrinterSetup& Printer();

    // Writes and loads the definition file and begins ARPT; the test fails unless it is ready.
    void Begin();
    // Opens the report output (OpenReportOutput) to the destination, REPORT.TXT for a file; the
    // test fails unless it opens.
    void OpenOutput(std::int16_t destination = kFileDestination);
    // Begin and OpenOutput.
    void Start();

    // Composes a line and writes it (WriteReportLine).
    void Line(std::string_view text);
    // Writes lines "Line 1" ... "Line n" from first.
    void Lines(int first, int count);
    // Ends the report (EndReportSection "EOF"), closes channel #4 and gives the file's bytes.
    std::string Finish();

private:
    ReportDefinitionContents contents_;
};

}  // namespace jqv::testing
