#pragma once
// The start of every report run: the setup's definition made current, its option switches, the
// page measured on the print device, the heading lines, the title and the COPYRITE footer.

#include <string_view>

namespace jqv {

// setup code: four characters, or empty to keep the current definition and switches.
// LastStatus -1 when the report is ready to open its output; else 0 with every file closed
// (also after Esc in any step). With an empty code and no current definition nothing is set up
// and LastStatus stays as it was (files are closed unless it was -1).
void BeginReport(std::string_view setupCode);

}  // namespace jqv
