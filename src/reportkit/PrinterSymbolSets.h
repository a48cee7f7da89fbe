#pragma once
// The named symbol sets of the printer setups: the line-drawing and box-drawing symbols that
// reports and charts draw with, each taken by its position (1 top-left corner, 2 bottom tee,
// 3 top-right corner, 4 vertical line, 5 right tee, 6 left tee, 7 horizontal line, 8 bottom-left
// corner, 9 top tee, 10 bottom-right corner, 11 cross in the line symbols only).

#include <string>
#include <string_view>

#include "reportkit/ReportState.h"

namespace jqv {

struct SymbolStrings {
    std::string Line;        // 12: 11 symbols and a blank
    std::string RegularBox;  // 10
    std::string HilitedBox;  // 10
};

// The strings of "TYPEWRIT", "CP437" or "CP850" (trailing blanks of the name ignored); false
// for any other name, a custom set.
bool NamedSymbolSet(std::string_view name, SymbolStrings& strings);

// Fills the three symbol strings of a setup from its named symbol set; a custom set keeps its
// strings.
void ApplySymbolSet(PrinterSetup& setup);

// The bytes a setup draws its lines and boxes with: its three symbol strings together.
std::string SetupLineSymbols(const PrinterSetup& setup);

}  // namespace jqv
