#pragma once
// data/printers.txt, the source of the printer definition file: one section per printer setup,
// in file order.
//
//   [NAME]                       the setup name, 1 to 15 characters
//   @default                     in one section: the default setup (else the first)
//   description TEXT             up to 50 characters
//   destination SCRN:            "SCRN:", "LPT1:" or "FILE"
//   font TEXT                    the font name
//   device TEXT                  the print device's name (default none)
//   size N   style N             font size in points; style 0 normal, 1 bold, 2 italic, 3 both
//   symbols SET                  TYPEWRIT, CP437, CP850 or a custom name
//   line-symbols N ... (12)      the character codes; only needed for a custom set, or to
//   box-symbols N ... (10)       differ from the named set
//   hilite-symbols N ... (10)
//   form WIDTH LENGTH            1/100 inch
//   margins TOP BOTTOM INSIDE OUTSIDE
//   options WORD ...             single-side form-feed page-wait portrait landscape
// A TEXT keeps its blanks at either end when it is written |TEXT|.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "reportkit/PrinterDefinitionLayout.h"

namespace jqv::defc {

constexpr std::string_view kPrinterDefinitionFileName = "JQVPRINT.PDF";
constexpr std::string_view kPrintersSourceName = "printers.txt";

// The compiled file from printers.txt, empty when there is no such file. Throws DefcError.
std::string CompilePrinterSetups(const std::filesystem::path& source);

// Throws DefcError naming fileName and the line of a problem.
PrinterDefinitionContents ReadPrinterSource(std::string_view bytes, const std::string& fileName);

// The source text of a compiled file. Throws SourceProblem when it could not give the same file
// again (a default setup out of range, option bits without a word, ...).
std::string PrinterSourceText(const PrinterDefinitionContents& contents);

// A readable listing of a compiled file.
void PrintPrinterSetups(std::string_view bytes, std::ostream& out);

}  // namespace jqv::defc
