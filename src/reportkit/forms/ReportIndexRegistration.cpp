/*
 * Registers the report index window by name with its open flag and its show and unload callbacks,
 * so that code holding only the name can open or close it without knowing its class.
 */
#include "reportkit/forms/ReportIndexRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "reportkit/ReportIndex.h"
#include "reportkit/forms/frmJQVWRPIX.h"

namespace jqv {

void RegisterReportIndexWindows() {
    RegisterWindow(kReportIndexWindow, {.Show = frmJQVWRPIX::ShowWindow,
                                        .Unload =
                                            [] {
                                                frmJQVWRPIX::UnloadWindow();
                                                return true;
                                            },
                                        .Flag = forms::RPIX});
}

}  // namespace jqv
