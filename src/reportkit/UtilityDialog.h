#pragma once
// What the utility programs ask of the utility program dialog frmJQVWUPgm: to show itself with a
// program's setup codes, its counters panels (ShowStats) and the captions of its buttons. The
// dialog installs itself here; until it does, nothing is shown.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

struct UtilityDialog {
    // Loads the dialog, adds the setup codes to its setup list, selects the first with the list's
    // click handler and shows the dialog without waiting.
    std::function<void(const std::vector<std::string>& setupCodes)> Show;
    // ShowStats(kind, row, text): kind "SHOW" or "HIDE" shows or hides the panel; a panel kind
    // ("PTRVLDT", "DATVLDT", "DUPVLDT", ...) with row -1 clears and shows it, rows 1 to 12 fill a
    // box, row 99 ends the display (a result name keeps the panel and Save, empty hides them).
    std::function<void(std::string_view kind, std::int16_t row, std::string_view text)> ShowStats;
    // SetButtonCaption(button, caption): the caption of the dialog's button 0 to 5 (the Tiny
    // Tafel names its table button "Show Table" once a table is built).
    std::function<void(std::int16_t button, std::string_view caption)> SetButtonCaption = nullptr;
};

// Installs the dialog; an empty one forgets it.
void InstallUtilityDialog(UtilityDialog dialog);

void ShowUtilityDialog(const std::vector<std::string>& setupCodes);
void ShowUtilityStats(std::string_view kind, std::int16_t row, std::string_view text);
void SetUtilityButtonCaption(std::int16_t button, std::string_view caption);

}  // namespace jqv
