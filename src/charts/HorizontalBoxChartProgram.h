#pragma once
// The horizontal box chart program HBOX: the ancestor, descendant and family path charts (AHBX,
// DHBX, FPTH) of an aligned node work file, and its summary (HSUM).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramPhase.h"

namespace jqv {

inline constexpr std::string_view kHorizontalBoxChartProgramCode = "HBOX";

// The setups the dialog lists: the chart's own setup, then HSUM; for HSUM itself the setup of
// the node file type's chart (1 AHBX, 3 FPTH, else DHBX) comes first.
std::vector<std::string> HorizontalChartSetupList(std::string_view setupCode,
                                                  std::int16_t nodeFileType = 2);

// Any phase but "PRINT": starts the program context and shows the report dialog with the
// chart's setup and HSUM. "PRINT" checks the node work file against NodeFileType (HBOXM002 when
// it does not suit) and prints the summary or the chart.
void RunHorizontalBoxChartProgram(ProgramPhase phase);

// The chart (type 1 ancestor, 2 descendant, 3 family path) and the summary of the node work
// file.
void PrintHorizontalBoxChart(std::int16_t chartType);
void PrintNodeFileSummary(std::int16_t chartType);

}  // namespace jqv
