#pragma once
// Printing a report on the program's print device without a printer, into a PDF file, and
// checking the sheets it printed against the pages of the same report written to a file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "reportkit/PrinterDefinitionLayout.h"

namespace jqv::testing {

// Letter sheets across (11 inches wide), single-sided, of the given length in hundredths of an
// inch.
PrinterSetupEntry LetterSheetsAcross(std::int16_t formLength);
// Installs a Qt print device that prints into the report's PDF file; the message that names
// the file is answered each time it comes.
void InstallPdfPrintDevice();
// Each sheet of the PDF has the given size in points, there is one sheet for each of the report
// file's pages (at least two), and each sheet ends with its page's last line.
void ExpectEachSheetHoldsOneReportPage(const std::filesystem::path& pdf,
                                       const std::string& reportFile, double width, double height);
// Runs print with the output sent to the file <name>.TXT and again with it sent to the printer
// (LPT1:), whose device writes <name>.PDF in the current folder, and checks that PDF against the
// file as ExpectEachSheetHoldsOneReportPage does.
void ExpectPrintedSheetsHoldTheFilePages(const std::string& name,
                                         const std::function<void()>& print, double width,
                                         double height);
// Keeps the PDF and a picture of its first sheet (at the given resolution) in the screenshot
// folder as <name>.pdf and <name>.png, to be looked at.
void KeepPdfToLookAt(const std::filesystem::path& pdf, const std::string& name, int dpi = 60);

}  // namespace jqv::testing
