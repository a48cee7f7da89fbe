#include "exchange/GedcomDialog.h"

#include <utility>

namespace jqv {

namespace {

GedcomDialog& Installed() {
    static GedcomDialog dialog;
    return dialog;
}

}  // namespace

void InstallGedcomDialog(GedcomDialog dialog) {
    Installed() = std::move(dialog);
}

void ShowGedcomDialog(const std::vector<std::string>& setupCodes) {
    if (Installed().Show) Installed().Show(setupCodes);
}

void ShowGedcomStats(std::int16_t row, std::string_view text) {
    if (Installed().ShowStats) Installed().ShowStats(row, text);
}

}  // namespace jqv
