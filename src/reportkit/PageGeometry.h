#pragma once
// Page measures on the print device: sizes in 1/100 inch as lines and characters of the
// device's current font, and the geometry of the running report's page from the current
// printer setup.

#include <cstdint>

namespace jqv {

// Start-up's two measuring samples: CharWidthSample, the 224 characters of codes 32 to 255,
// and LineHeightSample, ten "x" separated by carriage returns.
void SetMeasuringSamples();

// Whole lines of the device font in value/100 inches: the line height is a tenth of the height
// of LineHeightSample (ten lines); a height of 0 counts as one inch. 0 to 32767.
std::int16_t HundredthsToLines(std::int16_t value);
// Whole characters of the device font's average width (CharWidthSample's width divided by its
// length; a width of 0 counts as one inch) in value/100 inches. 0 to 32767.
std::int16_t HundredthsToChars(std::int16_t value);

// Ends any print document, applies the current printer setup's orientation (landscape with
// option 0x20), its form as the sheet, and its font to the print device, and measures the page:
// margins, page width and length, sides, form feed and page wait. Resets the page counters
// (PageNumber to the first page - 1).
void ApplyPageGeometry();

// Applies the orientation ((options AND 0x30) / 16: 1 portrait, 2 landscape, else portrait; a
// device that refuses it keeps its own), the form as the sheet and the font before printer
// output.
void ApplyPrinterSetup();

}  // namespace jqv
