#pragma once
// The option grid of the report and utility program dialogs without its window: the rows of the
// current setup's options, and the editing of one value cell (the key rules by option type and
// the commit of a typed value through the option checks).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// The width of a value cell's text, right-justified.
constexpr std::size_t kOptionValueWidth = 5;
constexpr std::size_t kOptionDescriptionWidth = 30;

// One row of the grid: the option's cell in OptionStrings, its description and its value text.
struct OptionGridRow {
    std::int16_t Cell = 0;
    std::string Description;
    std::string Display;
};

// The options of the current definition in chain order, each entry cut to its first 16
// characters, resolved against RPTOPTS, formatted, and given its description as characters 17
// to 46. Then the report's switches are built.
std::vector<OptionGridRow> FillOptionRows();

// The text right-justified in the value cell's width.
std::string OptionCellText(std::string_view text);

// The editing state of the current value cell.
struct OptionEdit {
    std::int16_t Row = 0;   // the recorded grid row, 0 none
    std::int16_t Cell = 0;  // the current option's cell in OptionStrings, 0 none
    int Type = 0;
    std::size_t Limit = 0;  // characters that can be typed
    std::string Pending;    // typed so far
    std::string Old;        // the cell's text before typing began, without leading blanks
};

// Makes the option of a cell current, its value cell showing cellText.
void SelectOptionRow(OptionEdit& edit, std::int16_t cell, std::string_view cellText);

// A key typed into the value cell (already upper-cased). True when it was added to the pending
// text; a key the type does not take, or one past the limit, sounds the alert. A cell that takes
// no input ignores every key silently.
bool TakeOptionKey(OptionEdit& edit, char key);

// Commits the pending text to the current option: unchanged text does nothing. Otherwise the
// text is checked (XXXXM041 or XXXXM042 when refused); an accepted value goes into the report's
// switches, running and stored, and marks the setup's options edited. shown is what the value cell
// shows afterwards. False when the value was refused (the option keeps its old value).
bool CommitOptionText(const OptionEdit& edit, std::string& shown);

}  // namespace jqv
