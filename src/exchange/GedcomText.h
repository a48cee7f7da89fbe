#pragma once
// Texts of GEDCOM lines that leave the program, in a transfer file or on a report.

#include <string>
#include <string_view>

namespace jqv {

// The text with the bytes below 32 (tab aside) and 127 made blanks, so that no byte can end a
// line of a transfer file or reach the printer as a control code.
std::string PrintableGedcomText(std::string_view text);

}  // namespace jqv
