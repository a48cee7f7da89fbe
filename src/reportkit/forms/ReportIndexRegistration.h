#pragma once
// Registers the report index window ("frmJQVWRPIX"); its program registers with the others in
// RegisterPrograms.

namespace jqv {

void RegisterReportIndexWindows();

}  // namespace jqv
