#include "entry/forms/EntryRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "entry/forms/frmJQVWList.h"

namespace jqv {

void RegisterEntryWindows() {
    RegisterWindow("frmJQVWList", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWList::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::List});
}

}  // namespace jqv
