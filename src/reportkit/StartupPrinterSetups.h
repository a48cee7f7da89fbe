#pragma once
// The printer setups at start-up: which printer definition file is tried, in which order, and
// the built-in screen setup "JQVINIT" when none can be used.

#include "reportkit/ReportState.h"

namespace jqv {

// The built-in setup: "JQVINIT", "JQV Default Values", to the screen, 10 points, the
// typewriter symbols, a page of 850 by 1100 hundredths of an inch, single side and form feed.
PrinterSetup BuiltInPrinterSetup();

// Tries PdfName, then SavedPdfName, then "JQVWPRNT" (PdfName and SavedPdfName follow the names
// tried). The first file that exists is used when it has the tag "PDF" and version 1; a file of
// another kind or version, a damaged one, or no file at all gives the built-in setup instead,
// without a message. Always leaves a current printer setup and LastStatus -1.
void LoadStartupPrinterSetups();

}  // namespace jqv
