#include "relations/forms/RelationsRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/ProgramRunScope.h"
#include "entry/forms/WindowEnabling.h"
#include "relations/BaseSet.h"
#include "relations/RelationshipWorkFileAccess.h"
#include "relations/forms/frmJQVWRCLC.h"
#include "relations/forms/frmJQVWRelW.h"

namespace jqv {

void RegisterRelationsWindows() {
    RegisterWindow("frmJQVWRelW", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWRelW::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::RelW,
                                   // The select window stands over it.
                                   .SetEnabled = SetWindowEnabled<frmJQVWRelW>});
    // The build is a program's run: damage of the family file it meets fails it.
    RegisterCommand(kBuildWorkFileCommand, [](std::int16_t kind) {
        const ProgramRunScope run;
        frmJQVWRelW::BUILD(kind);
    });
    InstallRelationshipWorkFileAccess();

    // The relationship calculator: without a first person from the menus, with the editor's
    // person from the editors' "RELCalc" buttons.
    RegisterWindow(kCalculatorWindow, {.Show = [] { frmJQVWRCLC::Load().RelCALC(0); },
                                       .Unload =
                                           [] {
                                               frmJQVWRCLC::UnloadWindow();
                                               return true;
                                           },
                                       .Flag = forms::RCLC});
    RegisterCommand(kCalculatorCommand,
                    [](std::int16_t personId) { frmJQVWRCLC::Load().RelCALC(personId); });
}

}  // namespace jqv
