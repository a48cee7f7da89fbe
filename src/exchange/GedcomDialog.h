#pragma once
// What the GEDCOM program asks of the utility program dialog frmJQVWUPgm: to show itself with
// the program's setups, and the rows of its GEDCOM counters panel (its ShowStats with the kind
// "GEDCOM"). The dialog installs itself here; until then nothing is shown.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

struct GedcomDialog {
    // Loads the dialog with the setup codes (the first selected) and shows it without waiting.
    std::function<void(const std::vector<std::string>& setupCodes)> Show;
    // ShowStats("GEDCOM", row, text): -1 clears and shows the panel, 1 to 13 fill a row, 99 with
    // an empty text hides it again.
    std::function<void(std::int16_t row, std::string_view text)> ShowStats;
};

void InstallGedcomDialog(GedcomDialog dialog);

void ShowGedcomDialog(const std::vector<std::string>& setupCodes);
void ShowGedcomStats(std::int16_t row, std::string_view text);

}  // namespace jqv
