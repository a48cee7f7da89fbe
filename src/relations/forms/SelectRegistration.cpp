#include "relations/forms/SelectRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "relations/SelectFile.h"
#include "relations/SelectWindowEntry.h"
#include "relations/forms/frmJQVWSlct.h"

namespace jqv {

void RegisterSelectWindows() {
    RegisterWindow(kSelectWindowName, {.Show = [] { frmJQVWSlct::ShowWindow(); },
                                       .Unload =
                                           [] {
                                               frmJQVWSlct::UnloadWindow();
                                               return true;
                                           },
                                       .Flag = forms::Slct});
    // The utility-program dialog waits for the window.
    RegisterCommand(kSelectWindowModalCommand, [](std::int16_t) { frmJQVWSlct::ShowModal(); });
    InstallSelectFileBaseSet();
}

}  // namespace jqv
