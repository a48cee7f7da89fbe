#pragma once
// The printer setup report (program PRTC, setup PRTC): the default setup, then the current setup
// or every setup with its destination, device, font, orientation, page sizes, options and the
// codes of its three symbol strings. Its words are the texts of the report definition PRTC.

#include <string>
#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

// "PRINT" prints the report; any other phase opens the report program dialog with setup PRTC.
void RunPrinterSetupTableProgram(ProgramPhase phase);

// Asks PRTCM015 (1 the current setup, 2 every setup) and prints; the setup that was current is
// current again afterwards, also when the report could not start.
void PrintPrinterSetupReport();

// The codes of a count-prefixed string (its first character's code is the number of codes that
// follow) as decimal numbers separated by commas: "218,193,191".
std::string FormatCodeList(std::string_view codes);

// A number as the report prints it: a blank in front unless it is negative, no zero before the
// point and no trailing zeros (" .75", " 8.5", " 11"), in single precision.
std::string FormatReportNumber(float value);

}  // namespace jqv
