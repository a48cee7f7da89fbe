/*
 * Fills the shared printer, font and output state so that a report run writes a plain text listing
 * to a named file, whatever printers the machine has.
 */
#include "ListingPrinter.h"

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportState.h"

namespace jqv::testing {

void UseListingFile(std::string_view fileName) {
    SharedState& s = state();
    s.CharWidthSample.clear();
    for (int c = 32; c <= 255; ++c)
        s.CharWidthSample.push_back(Chr(c));
    s.LineHeightSample = "x\rx\rx\rx\rx\rx\rx\rx\rx\rx";
    PrinterSetup& p = Reports().CurrentPrinterSetup;
    p.SetupName = Fit("LISTING", 15);
    p.Destination = "FILE ";
    p.FontSize = 10;
    // Lengths are in hundredths of an inch: 850 by 1100 is 8.5 by 11.
    p.FormWidth = 850;
    p.FormLength = 1100;
    p.TopMargin = 50;
    p.BottomMargin = 50;
    p.InsideMargin = 0;
    p.OutsideMargin = 0;
    p.SetupOptions = kSetupSingleSide;
    Reports().PrinterFontNames = {"", "Courier New"};
    s.ProgramContext.CurrentPrinterIndex = 1;
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit(fileName, 14);
}

}  // namespace jqv::testing
