#include "relations/forms/IndexRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "relations/IndexFile.h"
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
    RegisterCommand(kCheckIndexFileCommand, [](std::int16_t) { OpenIndexFile("CHECKQ"); });
}

}  // namespace jqv
