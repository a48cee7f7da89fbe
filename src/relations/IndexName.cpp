#include "relations/IndexName.h"

#include "core/FamilySetupState.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr int kIndexSlot = 4;
constexpr std::string_view kExtension = ".NDX";

std::string& IndexSlot() {
    return state().Setups.FileNameTable[kIndexSlot];
}

}  // namespace

std::string CurrentIndexName() {
    const std::string& slot = IndexSlot();
    return RTrim(std::string_view(slot).substr(0, slot.find('.')));
}

void SetIndexName(std::string_view name) {
    IndexSlot() = Fit(std::string(name) + std::string(kExtension), kFileNameWidth);
}

bool IndexNameFits(std::string_view name) {
    MessageVariables& vars = state().MessageVars;
    if (name.find_first_of("\\/:") != std::string_view::npos ||
        name.find("..") != std::string_view::npos) {
        vars.MVAR = std::string(name);
        ShowMessage("XXXXM094");
        return false;
    }
    if (name.size() > kIndexNameWidth) {
        vars.MVAR = std::string(name);
        vars.NVAR[1] = static_cast<std::int32_t>(kIndexNameWidth);
        ShowMessage("XXXXM093");
        return false;
    }
    return true;
}

}  // namespace jqv
