#include "relations/forms/IndexRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "relations/forms/frmJQVWINDX.h"

namespace jqv {

void RegisterIndexWindows() {
    RegisterWindow("frmJQVWINDX", {.Show = [] { frmJQVWINDX::Load().ShowWindow(); },
                                   .Unload =
                                       [] {
                                           frmJQVWINDX::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::INDX});
}

}  // namespace jqv
