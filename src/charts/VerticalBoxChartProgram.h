#pragma once
// The vertical box chart program VBOX: the descendants (DVBX) or ancestors (AVBX) of a base
// person, one column per generation, drawn straight from the family file.

#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

inline constexpr std::string_view kVerticalBoxChartProgramCode = "VBOX";

// Any phase but "PRINT": starts the program context and shows the report dialog with only the
// setup the menu chose. "PRINT" asks the base person and draws the chart for it (none for 0).
// Every phase resets the chart and loads DVBX then AVBX; the direction follows RelationshipKind.
void RunVerticalBoxChartProgram(ProgramPhase phase);

// The twelve label slots of the chart, and the report's print width.
void LoadVerticalBoxChartLabels();

// Draws the chart of ReportBaseRecordId for ReportSetupCode; ends with every file closed.
void RenderVerticalBoxChart();

}  // namespace jqv
