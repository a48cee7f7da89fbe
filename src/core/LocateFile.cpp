#include "core/LocateFile.h"

#include <utility>

#include "core/SharedState.h"

namespace jqv {

namespace {
LocateDialog& Installed() {
    static LocateDialog dialog;
    return dialog;
}
}  // namespace

void LocateFile(std::string_view kind, std::string_view mode) {
    if (Installed()) {
        Installed()(kind, mode);
        return;
    }
    state().LastStatus = 0;
}

void InstallLocateDialog(LocateDialog dialog) {
    Installed() = std::move(dialog);
}

}  // namespace jqv
