#include "relations/forms/IndexRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "entry/forms/WindowEnabling.h"
#include "relations/forms/frmJQVWINDX.h"

namespace jqv {

void RegisterIndexWindows() {
    RegisterWindow("frmJQVWINDX", {.Show = [] { frmJQVWINDX::Load().ShowWindow(); },
                                   .Unload =
                                       [] {
                                           frmJQVWINDX::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::INDX,
                                   // Disabled while the list program's dialog prints its
                                   // listing, enabled and focused when the dialog closes.
                                   .SetEnabled = SetWindowEnabled<frmJQVWINDX>});
}

}  // namespace jqv
