#include "reportkit/UtilityDialog.h"

#include <utility>

#include "platform/Text.h"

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

namespace {

// A dialog without a count of its own is given the count's text; made apart from the passing on
// of a count, which then needs nothing of its own.
[[gnu::noinline]] void ShowCountAsText(const UtilityDialog& dialog, std::string_view kind,
                                       std::int16_t row, std::int64_t value) {
    if (dialog.ShowStats) dialog.ShowStats(kind, row, Decimal(value));
}

}  // namespace

void ShowUtilityCount(std::string_view kind, std::int16_t row, std::int64_t value) {
    // Counters are shown for every item a utility counts: a dialog that keeps the number is
    // given it as it is.
    const UtilityDialog& dialog = Installed();
    if (dialog.ShowCount) [[likely]] {
        dialog.ShowCount(kind, row, value);
        return;
    }
    ShowCountAsText(dialog, kind, row, value);
}

void HideUtilityCounters() {
    if (Installed().HideCounters) Installed().HideCounters();
}

void SetUtilityButtonAction(std::int16_t button, UtilityAction action) {
    if (Installed().SetButtonAction) Installed().SetButtonAction(button, action);
}

}  // namespace jqv
