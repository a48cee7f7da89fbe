#pragma once
// What the utility programs ask of the utility program dialog frmJQVWUPgm: to show itself with a
// program's setup codes, its counters panels (ShowStats) and what its buttons do. The
// dialog installs itself here; until it does, nothing is shown.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// What a button of the utility dialog does when clicked; the dialog shows the caption of it.
enum class UtilityAction : std::uint8_t {
    Options,      // edit the options
    SaveOptions,  // the options being edited: save them
    Select,       // the select window
    Process,      // the first setup's run
    Print,        // a further setup's report
    BuildTable,   // the Tiny Tafel's table of surnames
    ShowTable,    // the Tiny Tafel's table, built: show it again
    Counters,     // show or hide the counters panel
    End,          // end the option edit, or hide the counters panel
    Return,       // close the dialog
    Save,         // keep the persons in error of a validation as a select file
};

// The command the Save button runs, registered by the validation programs.
inline constexpr const char* kSavePersonsInErrorCommand = "SavePersonsInError";

struct UtilityDialog {
    // Loads the dialog, adds the setup codes to its setup list, selects the first with the list's
    // click handler and shows the dialog without waiting.
    std::function<void(const std::vector<std::string>& setupCodes)> Show;
    // ShowStats(kind, row, text): for a panel kind ("PTRVLDT", "DATVLDT", "DUPVLDT", ...) row -1
    // clears and shows the panel, rows 1 to 12 fill a box, row 99 ends the display (a result
    // name keeps the panel and Save, empty hides them).
    std::function<void(std::string_view kind, std::int16_t row, std::string_view text)> ShowStats;
    // Hides the counters panel.
    std::function<void()> HideCounters = nullptr;
    // SetButtonAction(button, action): what the dialog's button 0 to 5 does (the Tiny Tafel's
    // table button shows the table once one is built).
    std::function<void(std::int16_t button, UtilityAction action)> SetButtonAction = nullptr;
    // ShowCount(kind, row, value): a count for a box of the counters panel, for a dialog that
    // keeps the number and makes its text only when it shows it; without it the count is
    // shown through ShowStats as its decimal text.
    std::function<void(std::string_view kind, std::int16_t row, std::int64_t value)> ShowCount =
        nullptr;
};

// Installs the dialog; an empty one forgets it.
void InstallUtilityDialog(UtilityDialog dialog);

void ShowUtilityDialog(const std::vector<std::string>& setupCodes);
void ShowUtilityStats(std::string_view kind, std::int16_t row, std::string_view text);
// Shows a count in a counter row; the number is put into text only when a dialog shows it.
void ShowUtilityCount(std::string_view kind, std::int16_t row, std::int64_t value);
void HideUtilityCounters();
void SetUtilityButtonAction(std::int16_t button, UtilityAction action);

}  // namespace jqv
