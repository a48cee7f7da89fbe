/*
 * Turns the current report's chain of option entries into grid rows, and takes one value cell
 * through selection, typing and commit. Rows and edits work on the same texts in
 * Reports().OptionStrings, addressed by cell number, so an accepted value lands in the entry its
 * row was built from. SelectOptionRow has to come first: it sets the type and limit by which
 * TakeOptionKey judges keys, and the old text that CommitOptionText compares with and falls back
 * on.
 */
#include "reportkit/OptionGrid.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportChains.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOptionSwitches.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

constexpr std::size_t kEntryHeadWidth = 16;  // code to display text
// The value takes offsets 11 to 15, so 11 plus kOptionValueWidth makes up the 16 of the entry
// head.
constexpr std::size_t kDisplayOffset = 11;
constexpr std::size_t kDescriptionOffset = 9;  // characters 10 to 39 of an RPTOPTS row
constexpr std::string_view kUnknownOption = "Unknown Option";
constexpr int kFirstCountedType = 22;

// The description of an entry's RPTOPTS row.
std::string OptionDescription(std::string_view entry) {
    const std::int16_t slot = OptionEntryRowSlot(entry);
    const TextPool& pool = state().Tables.Pool;
    // Pool slots count from 1 up to and including Size().
    if (slot < 1 || slot > pool.Size()) return Fit(kUnknownOption, kOptionDescriptionWidth);
    const std::string& row = pool.Texts[slot];
    const std::string_view text =
        row.size() > kDescriptionOffset ? std::string_view(row).substr(kDescriptionOffset) : "";
    return Fit(text, kOptionDescriptionWidth);
}

std::string DisplayText(std::string_view entry) {
    return entry.size() > kDisplayOffset
               ? Fit(entry.substr(kDisplayOffset, kOptionValueWidth), kOptionValueWidth)
               : std::string(kOptionValueWidth, ' ');
}

std::size_t InputLimit(int type) {
    if (type == kNoValueOptionType) return 0;
    // From type 22 on, the type itself tells the length: 22 takes 22 - 20 = 2 characters.
    if (type >= kFirstCountedType && type <= kMaxOptionType) return type - 20;
    return 1;
}

// Types up to 20 take any key here and leave the judgement to the check at commit; higher types
// take digits and "+".
bool KeyFitsType(int type, char key) {
    if (type <= 20) return true;
    return (key >= '0' && key <= '9') || key == '+';
}

}  // namespace

std::vector<OptionGridRow> FillOptionRows() {
    ReportState& r = Reports();
    std::vector<OptionGridRow> rows;
    const std::int16_t current = r.CurrentReportIndex;
    if (current > 0 && static_cast<std::size_t>(current) < r.ReportDirectory.size()) {
        for (const std::int16_t cell :
             ChainCells(r.OptionStrings, r.ReportDirectory[current].OptionHead)) {
            std::string& entry = r.OptionStrings.Texts[cell];
            // The entry is changed in place, so a description added by an earlier fill is cut off
            // before a new one is appended.
            entry = entry.substr(0, std::min(entry.size(), kEntryHeadWidth));
            FindOptionDefault(entry);
            FormatOptionValue(entry);
            const std::string description = OptionDescription(entry);
            // Brings the head back to exactly 16 characters, so that the description starts at
            // character 17 whatever length the formatting left.
            entry.resize(kEntryHeadWidth, ' ');
            entry += description;
            rows.push_back({cell, description, DisplayText(entry)});
        }
    }
    BuildReportOptionSwitches();
    return rows;
}

// "12" becomes three blanks and "12"; a longer text keeps its first five characters.
std::string OptionCellText(std::string_view text) {
    const std::string_view cut = text.substr(0, std::min(text.size(), kOptionValueWidth));
    return std::string(kOptionValueWidth - cut.size(), ' ') + std::string(cut);
}

void SelectOptionRow(OptionEdit& edit, std::int16_t cell, std::string_view cellText) {
    const TextPool& pool = Reports().OptionStrings;
    // A cell outside the pool becomes 0, which gives the no-value type and limit 0, so no key is
    // taken.
    edit.Cell = cell >= 1 && cell <= pool.Size() ? cell : 0;
    edit.Type = edit.Cell != 0 ? OptionEntryType(pool.Texts[edit.Cell]) : kNoValueOptionType;
    edit.Limit = InputLimit(edit.Type);
    edit.Old = edit.Limit == 0 ? std::string() : LTrim(cellText);
    edit.Pending.clear();
}

bool TakeOptionKey(OptionEdit& edit, char key) {
    if (edit.Limit == 0) return false;
    if (!KeyFitsType(edit.Type, key) || edit.Pending.size() >= edit.Limit) {
        SoundAlert(0);
        return false;
    }
    edit.Pending += key;
    return true;
}

bool CommitOptionText(const OptionEdit& edit, std::string& shown) {
    SharedState& s = state();
    TextPool& pool = Reports().OptionStrings;
    shown = OptionCellText(edit.Pending);
    if (edit.Pending == edit.Old || edit.Cell < 1 || edit.Cell > pool.Size()) {
        shown = OptionCellText(edit.Old);
        return true;
    }
    std::string& entry = pool.Texts[edit.Cell];
    // The replace below needs the whole value field to exist in the entry.
    if (entry.size() < kDisplayOffset + kOptionValueWidth)
        entry.resize(kDisplayOffset + kOptionValueWidth, ' ');
    // The new value goes in before the check, which works on the entry itself; a refusal puts the
    // old text back below.
    entry.replace(kDisplayOffset, kOptionValueWidth, shown);
    ValidateOptionValue(entry);
    if (s.LastStatus == -1) {
        ApplyReportOptionSwitch(entry, s.ReportOptions);
        // The report's stored switches take the value too: the report's start takes its
        // switches from them, and the edit would be lost there.
        ReportState& r = Reports();
        // A stored set that has not been built is left alone.
        const std::int16_t current = r.CurrentReportIndex;
        if (current > 0 && static_cast<std::size_t>(current) < r.ReportOptionSets.size() &&
            r.ReportOptionSets[current].Built == -1)
            ApplyReportOptionSwitch(entry, r.ReportOptionSets[current]);
        MarkReportOptionEdited();
        // Read back from the entry, so the cell shows what the entry holds after the check.
        shown = DisplayText(entry);
        return true;
    }
    shown = OptionCellText(edit.Old);
    entry.replace(kDisplayOffset, kOptionValueWidth, shown);
    return false;
}

}  // namespace jqv
