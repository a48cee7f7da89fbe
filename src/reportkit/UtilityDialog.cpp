#include "reportkit/UtilityDialog.h"

#include <utility>

namespace jqv {

namespace {

UtilityDialog& Installed() {
    static UtilityDialog dialog;
    return dialog;
}

}  // namespace

void InstallUtilityDialog(UtilityDialog dialog) {
    Installed() = std::move(dialog);
}

void ShowUtilityDialog(const std::vector<std::string>& setupCodes) {
    if (Installed().Show) Installed().Show(setupCodes);
}

void ShowUtilityStats(std::string_view kind, std::int16_t row, std::string_view text) {
    if (Installed().ShowStats) Installed().ShowStats(kind, row, text);
}

void SetUtilityButtonCaption(std::int16_t button, std::string_view caption) {
    if (Installed().SetButtonCaption) Installed().SetButtonCaption(button, caption);
}

}  // namespace jqv
