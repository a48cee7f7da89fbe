#include "relations/forms/IndexRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "relations/forms/frmJQVWINDX.h"

namespace jqv {

namespace {

// The window is disabled while the list program's dialog prints its listing, and enabled and
// focused again when the dialog closes.
void EnableIndexWindow(bool enabled) {
    frmJQVWINDX* window = frmJQVWINDX::Loaded();
    if (window == nullptr) return;
    window->setEnabled(enabled);
    if (!enabled) return;
    window->activateWindow();
    window->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void RegisterIndexWindows() {
    RegisterWindow("frmJQVWINDX", {.Show = [] { frmJQVWINDX::Load().ShowWindow(); },
                                   .Unload =
                                       [] {
                                           frmJQVWINDX::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::INDX,
                                   .SetEnabled = EnableIndexWindow});
}

}  // namespace jqv
