/*
 * Turns the current printer setup into device settings and into page measures counted in lines and
 * characters. Sizes in 1/100 inch are divided by the height or average width of text samples,
 * which the print device measures in its current font. The samples live in shared state, so
 * SetMeasuringSamples has to run before anything is measured, and the font has to be applied
 * before the conversions. The results go into the shared ReportPage and ReportOutput.
 */
#include "reportkit/PageGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

constexpr double kSampleLines = 10;
constexpr double kHundredths = 100;
// Measures come as floating-point inches: a quotient this close below a whole number is that
// number (11 inches at 6 lines to the inch are 66 lines, not 65.99999).
constexpr double kWholeTolerance = 1e-7;

std::int16_t WholeUnits(double inches, double unit) {
    if (unit <= 0) unit = 1;
    // Part units are dropped: half an inch at 0.2 inch a line gives 2 lines. The clamp comes
    // before the cast, so a negative size becomes 0 and a huge one still fits 16 bits.
    const double units = std::trunc(inches / unit + kWholeTolerance);
    return static_cast<std::int16_t>(std::clamp(units, 0.0, 32767.0));
}

double LineHeight() {
    PrintDevice& device = printDevice();
    device.SetMeasureUnit(MeasureUnit::Inches);
    return device.TextHeight(state().LineHeightSample) / kSampleLines;
}

double AverageCharWidth() {
    PrintDevice& device = printDevice();
    device.SetMeasureUnit(MeasureUnit::Inches);
    const std::string& sample = state().CharWidthSample;
    // Avoids dividing by a zero length; WholeUnits then takes the 0 as one inch per character.
    if (sample.empty()) return 0;
    return device.TextWidth(sample) / static_cast<double>(sample.size());
}

void ApplyFont() {
    const SharedState& s = state();
    const PrinterSetup& setup = Reports().CurrentPrinterSetup;
    const std::int16_t index = s.ProgramContext.CurrentPrinterIndex;
    const std::vector<std::string>& fonts = Reports().PrinterFontNames;
    PrintDevice& device = printDevice();
    // An index outside the font list leaves the device's font name as it is, while size and style
    // are still set.
    if (index >= 0 && static_cast<std::size_t>(index) < fonts.size()) device.SetFont(fonts[index]);
    device.SetFontSize(setup.FontSize);
    device.SetBold((setup.FontStyle & 1) != 0);
    device.SetItalic((setup.FontStyle & 2) != 0);
    device.SetLineSymbols(SetupLineSymbols(setup));
}

// The sheet is the form: its width across and its length down.
void ApplyPaper() {
    const PrinterSetup& setup = Reports().CurrentPrinterSetup;
    printDevice().SetPaperSize({setup.FormWidth / kHundredths, setup.FormLength / kHundredths});
}

}  // namespace

void SetMeasuringSamples() {
    SharedState& s = state();
    s.CharWidthSample.clear();
    // The counter is an int because an unsigned char could never pass 255 and end the loop.
    for (int c = 32; c <= 255; ++c)
        s.CharWidthSample.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    s.LineHeightSample.clear();
    for (int k = 1; k <= 19; ++k)
        s.LineHeightSample.push_back(k % 2 == 1 ? 'x' : '\r');
}

std::int16_t HundredthsToLines(std::int16_t value) {
    return WholeUnits(value / 100.0, LineHeight());
}

std::int16_t HundredthsToChars(std::int16_t value) {
    return WholeUnits(value / 100.0, AverageCharWidth());
}

void ApplyPageGeometry() {
    SharedState& s = state();
    const PrinterSetup& setup = Reports().CurrentPrinterSetup;
    PageState& page = s.ReportPage;
    OutputControl& out = s.ReportOutput;
    PrintDevice& device = printDevice();
    if (device.DocumentOpen()) device.EndDocument();
    device.SetOrientation((setup.SetupOptions & kSetupLandscape) != 0 ? PageOrientation::Landscape
                                                                      : PageOrientation::Portrait);
    ApplyPaper();
    // Must precede the conversions below, which measure with the font set here.
    ApplyFont();

    if (page.FirstPageNumber == 0) page.FirstPageNumber = 1;
    page.PageLineCount = 0;
    page.PageStarting = 0;
    // One before the first page, so a first page of 5 gives 4 here; the subtraction is done in 64
    // bits and cannot overflow.
    page.PageNumber = Clamp16(std::int64_t{page.FirstPageNumber} - 1);

    page.TopMarginLines = HundredthsToLines(setup.TopMargin);
    page.BottomMarginLines = HundredthsToLines(setup.BottomMargin);
    page.InsideMarginChars = HundredthsToChars(setup.InsideMargin);
    page.OutsideMarginChars = HundredthsToChars(setup.OutsideMargin);
    out.PageWidth = HundredthsToChars(setup.FormWidth);
    out.PageLength = HundredthsToLines(setup.FormLength);

    out.SideSelection = (setup.SetupOptions & kSetupSingleSide) != 0 ? -1 : 0;
    out.FormFeed = (setup.SetupOptions & kSetupFormFeed) != 0 ? -1 : 0;
    out.PageWait = (setup.SetupOptions & kSetupPageWait) != 0 ? -1 : 0;
}

void ApplyPrinterSetup() {
    // Isolates bits 4 and 5 as a number from 0 to 3: 0x20 gives 2, landscape, while 0x30 gives 3
    // and so portrait.
    const int orientation = (Reports().CurrentPrinterSetup.SetupOptions & 0x30) / 16;
    printDevice().SetOrientation(orientation == 2 ? PageOrientation::Landscape
                                                  : PageOrientation::Portrait);
    ApplyPaper();
    ApplyFont();
}

}  // namespace jqv
