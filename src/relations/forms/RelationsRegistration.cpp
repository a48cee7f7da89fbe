#include "relations/forms/RelationsRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "relations/BaseSet.h"
#include "relations/RelationshipWorkFileAccess.h"
#include "relations/forms/frmJQVWRelW.h"

namespace jqv {

void RegisterRelationsWindows() {
    RegisterWindow("frmJQVWRelW", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWRelW::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::RelW});
    RegisterCommand(kBuildWorkFileCommand, [](std::int16_t kind) { frmJQVWRelW::BUILD(kind); });
    InstallRelationshipWorkFileAccess();
}

}  // namespace jqv
