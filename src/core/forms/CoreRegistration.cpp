#include "core/forms/CoreRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "platform/UserInterface.h"

namespace jqv {

void RegisterCoreWindows() {
    // The message window belongs to the installed user interface, which unloads it.
    RegisterWindow("frmJQVWMsg", {.Show = nullptr,
                                  .Unload =
                                      [] {
                                          ui().UnloadMessageWindow();
                                          return true;
                                      },
                                  .Flag = forms::Msg});
}

}  // namespace jqv
