/*
 * Opens the report output and then adjusts its width and side settings, which is done once
 * LastStatus shows it open.
 */
#include "utilities/ValidationListing.h"

#include <string>

#include "core/SharedState.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"

namespace jqv {

void OpenValidationListing(std::size_t shortestLine) {
    SharedState& s = state();
    OpenReportOutput();
    if (s.LastStatus != -1) return;
    OutputControl& out = s.ReportOutput;
    out.PageWidth = s.ReportPage.FullLineWidth;
    if (out.SideSelection == kOddPagesFirst) out.SideSelection = kAllPages;
    std::string& line = ReportRun().LineBuffer;
    // A short buffer is lengthened, but one that is already longer keeps its length.
    if (line.size() < shortestLine) line.resize(shortestLine, ' ');
}

void EndValidationListing() {
    EndReport();
}

}  // namespace jqv
