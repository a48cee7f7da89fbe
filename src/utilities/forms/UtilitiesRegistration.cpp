#include "utilities/forms/UtilitiesRegistration.h"

#include <optional>

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "utilities/forms/frmJQVWCUST.h"
#include "utilities/forms/frmJQVWDCLC.h"
#include "utilities/forms/frmJQVWFFDF.h"
#include "utilities/forms/frmJQVWMSGS.h"
#include "utilities/forms/frmJQVWTABL.h"

namespace jqv {

namespace {

template <typename Window>
void Register(std::string_view name, std::optional<FormFlag> flag) {
    RegisterWindow(name, {.Show = [] { SingleWindow<Window>::Show(); },
                          .Unload =
                              [] {
                                  SingleWindow<Window>::Unload();
                                  return true;
                              },
                          .Flag = flag});
}

}  // namespace

void RegisterUtilitiesWindows() {
    Register<frmJQVWTABL>("frmJQVWTABL", std::nullopt);
    Register<frmJQVWMSGS>("frmJQVWMSGS", std::nullopt);
    Register<frmJQVWCUST>("frmJQVWCUST", std::nullopt);
    Register<frmJQVWDCLC>("frmJQVWDCLC", forms::DCLC);
    Register<frmJQVWFFDF>("frmJQVWFFDF", forms::FFDF);
}

}  // namespace jqv
