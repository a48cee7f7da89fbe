/*
 * Prepares a repeatable report run: a fixed clock, a printer setup and report definitions kept in
 * memory. Tests change these first; Begin then writes the definitions to a file, loads them and
 * begins ARPT, so a later change to them counts only from the next Begin. The output must be open
 * before Line fills the shared line buffer and writes it. Finish ends the report, closes the
 * channel and reads the file back, which suits file output only.
 */
#include "reportkit/ReportRunFixtures.h"

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportSink.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportState.h"

namespace jqv::testing {

namespace {

constexpr std::string_view kReportFile = "REPORT.TXT";

ReportDefinitionContents RunContents() {
    ReportDefinitionContents c;
    c.Header.Tag = "RDF";
    c.Header.Version = 1;
    c.CommonTexts = {MakeReportText("BLANKPG", "<<This page is left blank>>"),
                     MakeReportText("COPYRITE", "(c) [DATE] page [PAGE]")};
    RdfReport arpt = SampleReport("ARPT", "Test Report");
    arpt.Record.HeadingBlankLines = 1;
    arpt.Record.TitleBlankLines = 1;
    arpt.Record.FooterBlankLines = 1;
    // The tests see these codes with XXXX in front, such as XXXXM015 for the progress message and
    // XXXXM018 for the cancel message.
    arpt.Record.MessageSlots = {"M015", "M016", "M017", "M018", "M019"};
    // ARPT must stay first, because Arpt() returns entry 0.
    c.Reports = {arpt, SampleReport("FSUM", "Summary")};
    return c;
}

}  // namespace

void ReportRunTest::SetUp() {
    ReportkitTest::SetUp();
    SharedState& s = state();
    FixClock(ClockReading{2024, 3, 9, 14, 5, 30});
    s.MessageVars.DATE = " 9 Mar 2024";
    EnsureMonthTable();
    SetMeasuringSamples();

    PrinterSetup& p = Reports().CurrentPrinterSetup;
    p.SetupName = Fit("TEST", 15);
    p.Destination = "FILE ";
    p.FontSize = 10;
    p.FormWidth = 850;
    p.FormLength = 1100;
    p.TopMargin = 50;
    p.BottomMargin = 50;
    p.InsideMargin = 80;
    p.OutsideMargin = 50;
    p.SetupOptions = kSetupSingleSide;
    Reports().PrinterFontNames = {"", "Courier New"};
    s.ProgramContext.CurrentPrinterIndex = 1;

    // SetOptions and SetHeadings edit the report inside contents_, so it has to be filled before
    // they are called.
    contents_ = RunContents();
    SetOptions({});
    SetHeadings({"H00[DATE]<<Test Report>>Page [PAGE]", "T00Name", "F00<<- [PAGE] ->>"});
}

void ReportRunTest::SetOptions(const std::vector<std::pair<std::string, std::int16_t>>& options) {
    // A given option does not replace its default but follows it in the list: {"CPRT", 1} leaves
    // CPRT 2 and then CPRT 1, and the later entry counts.
    std::vector<std::pair<std::string, std::int16_t>> all = {{"HEAD", 1}, {"FOOT", 1}, {"CPRT", 2}};
    all.insert(all.end(), options.begin(), options.end());
    Arpt().Options.clear();
    for (const auto& [code, value] : all)
        Arpt().Options.push_back(MakeRdfOption(code, value));
}

void ReportRunTest::SetHeadings(const std::vector<std::string>& lines) {
    Arpt().HeadingLines.clear();
    // "H00Page" splits into 'H', '0', '0' and "Page"; a line needs at least three characters, or
    // substr throws.
    for (const std::string& line : lines)
        Arpt().HeadingLines.push_back(MakeHeadingLine(line[0], line[1], line[2], line.substr(3)));
}

PrinterSetup& ReportRunTest::Printer() {
    return Reports().CurrentPrinterSetup;
}

void ReportRunTest::Begin() {
    WriteReportFile(contents_);
    LoadReportDefinitions("INITIAL");
    ASSERT_EQ(state().LastStatus, -1);
    BeginReport("ARPT");
    ASSERT_EQ(state().LastStatus, -1);
}

void ReportRunTest::OpenOutput(std::int16_t destination) {
    OutputControl& out = state().ReportOutput;
    out.OutputDestination = destination;
    out.OutputFileName = Fit(kReportFile, 14);
    OpenReportOutput();
    ASSERT_EQ(state().LastStatus, -1);
}

void ReportRunTest::Start() {
    Begin();
    OpenOutput();
}

void ReportRunTest::Line(std::string_view text) {
    std::string& buffer = ReportRun().LineBuffer;
    // Fitted to the buffer's present size, so the length set by the open is kept.
    buffer = Fit(text, buffer.size());
    WriteReportLine();
}

void ReportRunTest::Lines(int first, int count) {
    for (int k = first; k < first + count; ++k)
        Line("Line " + std::to_string(k));
}

std::string ReportRunTest::Finish() {
    // Comes before the close, since ending the report still writes the rest of the last page.
    EndReportSection("EOF");
    CloseChannel(kReportOutputChannel);
    return ReadFile(kReportFile);
}

}  // namespace jqv::testing
