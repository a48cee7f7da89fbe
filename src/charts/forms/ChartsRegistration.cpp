/*
 * Hooks the node work file window into the program's window registry, so that other code can show
 * or close it by name without including its class, and ties it to its open-form flag.
 */
#include "charts/forms/ChartsRegistration.h"

#include "charts/forms/frmJQVWNdWk.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "reportkit/ProgramDialogSetup.h"

namespace jqv {

void RegisterChartsWindows() {
    RegisterWindow(kNodeWorkWindow, {.Show = [] { frmJQVWNdWk::Load(); },
                                     .Unload =
                                         [] {
                                             frmJQVWNdWk::UnloadWindow();
                                             return true;
                                         },
                                     .Flag = forms::NdWk});
}

}  // namespace jqv
