#include "reportkit/ReportStart.h"

#include <string>

#include "core/FamilySetups.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/HeadingLines.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportChains.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/ReportVariables.h"

namespace jqv {

namespace {

constexpr std::string_view kTitleHead = "T49";
constexpr std::string_view kCopyrightHead = "F00";
constexpr std::size_t kHeadSize = 3;
constexpr std::size_t kSubstitutionRoom = 50;

// The definition's heading lines in chain order, right-trimmed; a "T49" line gives its text to
// the report title instead.
void TakeHeadingLines() {
    ReportRunState& run = ReportRun();
    const ReportState& r = Reports();
    run.HeadingLines.clear();
    run.HeadingLineLiterals.clear();
    ForEachInChain(r.HeadingLinePool, r.ReportDirectory[r.CurrentReportIndex].HeadingHead,
                   [&run](const std::string& line) {
                       if (line.compare(0, kHeadSize, kTitleHead) == 0) {
                           SetReportTitle(RTrim(line.substr(kHeadSize)));
                       } else {
                           run.HeadingLines.push_back(RTrim(line));
                       }
                   });
}

// With option CPRT, the named text COPYRITE as one more footer line, its variables known at the
// start filled in and laid into exactly the print width.
void AddCopyrightLine() {
    SharedState& s = state();
    if (s.ReportOptions.Copyright != -1) return;
    const std::int16_t cell = FindReportText("COPYRITE");
    if (cell == 0) return;
    const std::size_t width =
        static_cast<std::size_t>(std::max<std::int16_t>(s.ReportPage.PrintWidth, 0));
    MarkedText text{ReportTextAt(cell), {}};
    text.Fit(width + kSubstitutionRoom);
    SubstituteMarkedVariables(text, kSubstituteAtStart);
    text.Fit(width);
    ReportRunState& run = ReportRun();
    run.HeadingLineLiterals.resize(run.HeadingLines.size());
    run.HeadingLines.push_back(std::string(kCopyrightHead) + text.Text);
    run.HeadingLineLiterals.push_back(std::string(kHeadSize, '\0') + text.Literal);
}

}  // namespace

void BeginReport(std::string_view setupCode) {
    SharedState& s = state();
    s.AnswerKey = 0;
    ForgetFilledHeadingLines();
    if (!setupCode.empty()) {
        LoadReportDefinitions(setupCode);
        if (s.LastStatus == -1) BuildReportOptionSwitches();
    }
    const std::int16_t current = Reports().CurrentReportIndex;
    const bool ready = (setupCode.empty() || s.LastStatus == -1) && current > 0 &&
                       static_cast<std::size_t>(current) < Reports().ReportDirectory.size();
    if (ready) {
        PageState& page = s.ReportPage;
        const ReportRecord& report = s.CurrentReport;
        page.FirstPageNumber = GetReportOption("BGNP");
        ApplyPageGeometry();
        page.BlankAfterHeadings = report.HeadingBlankLines;
        page.BlankAfterTitles = report.TitleBlankLines;
        page.BlankBeforeFooters = report.FooterBlankLines;
        page.Reserved = report.Reserved;
        page.PrintWidth = report.PrintWidth > 0
                              ? report.PrintWidth
                              : Clamp16(std::int64_t{s.ReportOutput.PageWidth} -
                                        page.InsideMarginChars - page.OutsideMarginChars);
        SetReportTitle(report.Description);
        TakeHeadingLines();
        AddCopyrightLine();
        s.ReportOptions.ReferenceMode = 0;
        s.LastStatus = -1;
    }
    if (AnsweredEsc()) s.LastStatus = 0;
    if (s.LastStatus != -1) CloseFamilyFileAndAll();
}

}  // namespace jqv
