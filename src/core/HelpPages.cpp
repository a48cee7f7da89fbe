#include "core/HelpPages.h"

#include "core/SharedState.h"
#include "platform/Settings.h"

namespace jqv {

std::string ConfiguredWebAddress(std::string_view key) {
    std::string address = GetSetting(kHelpSection, key, "");
    if (address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0) return address;
    return {};
}

std::string LocalHelpPage(std::string_view relativePath) {
    return state().StartupDirectory + std::string(relativePath);
}

}  // namespace jqv
