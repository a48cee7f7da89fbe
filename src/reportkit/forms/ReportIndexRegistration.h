#pragma once
// Registers the report index program ("RPIX") and its window ("frmJQVWRPIX").

namespace jqv {

void RegisterReportIndexWindows();

}  // namespace jqv
