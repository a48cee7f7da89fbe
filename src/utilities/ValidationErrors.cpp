/*
 * Counts validation errors and writes their report lines. ReportPointerError and ReportDataError
 * follow the same path: raise the category and total counters, update the on-screen panel, charge
 * the person, then compose and write one line. Both work on the shared ValidationState and the
 * report's line buffer, and LastErrorPersonId decides whether a line starts a new person's block,
 * so errors should arrive grouped by person. WriteErrorKindLines turns counters into summary lines
 * afterwards.
 */
#include "utilities/ValidationErrors.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/ReportVariables.h"
#include "reportkit/UtilityDialog.h"
#include "utilities/ValidationState.h"

namespace jqv {

namespace {

constexpr std::size_t kTotalSlot = 12;
constexpr std::int16_t kTotalRow = 10;
constexpr std::int16_t kPersonsInErrorRow = 12;
// A 1-based column, hence the subtraction of 1 wherever it is used as a string position.
constexpr std::size_t kTextColumn = 8;
constexpr std::size_t kLongestErrorText = 255;
constexpr std::string_view kNoPerson = "-----";

// Grows the vector to reach the slot. A later growth can move the elements, so the returned
// reference should be used at once and not kept.
std::int16_t& Slot(std::vector<std::int16_t>& counters, std::size_t slot) {
    if (counters.size() <= slot) counters.resize(slot + 1, 0);
    return counters[slot];
}

// The error word of the number, or the note that the report has none. A run that declined
// its repair takes the error's "EN" text where the report has one: it says what a repair would
// do, where the "EM" text says what it did.
std::string ErrorText(std::int16_t errorNumber) {
    // Error 7 becomes "07" and looks up "EM07", or "EN07" first when the repair was declined.
    const std::string number = PadLeft(Decimal(errorNumber), 2, '0');
    if (Validation().RepairDeclined) {
        const std::int16_t declined = FindReportText("EN" + number);
        if (declined != 0) return ReportTextAt(declined);
    }
    const std::string name = "EM" + number;
    const std::int16_t cell = FindReportText(name);
    if (cell == 0) return "Error Message " + name + " Not Found";
    return ReportTextAt(cell);
}

// The line: the start text at column 1, the error text from column 8, its variables filled in.
void WriteErrorLine(std::string_view start, std::int16_t errorNumber) {
    std::string& line = ReportRun().LineBuffer;
    // The buffer is overwritten in place so that it keeps its length, and blanking it first
    // removes what the previous line left.
    std::fill(line.begin(), line.end(), ' ');
    line.replace(0, std::min(start.size(), line.size()), start.substr(0, line.size()));
    if (line.size() > kTextColumn - 1) {
        const std::string text = ErrorText(errorNumber).substr(0, kLongestErrorText);
        // An 80-character line leaves 73 for the text; anything longer is cut.
        const std::size_t room = line.size() - (kTextColumn - 1);
        line.replace(kTextColumn - 1, std::min(text.size(), room), text.substr(0, room));
    }
    // Runs after the text is in place, since the variables to fill are inside that text.
    SubstituteReportVariables(line, kSubstituteAll);
    WriteReportLine();
}

void ShowCounter(std::string_view kind, std::int16_t row, std::int16_t value) {
    ShowUtilityCount(kind, row, value);
}

// The counts of a category (not 0): its panel row and the total.
void CountCategory(std::vector<std::int16_t>& counters, std::string_view kind,
                   std::int16_t category) {
    std::vector<std::int16_t>& total = Validation().ErrorCounters;
    // For pointer errors counters and total are the same vector, and this call may enlarge it; the
    // lines below therefore index it afresh. The category's slot must already have been raised by
    // the caller.
    CountUp(Slot(total, kTotalSlot));
    ShowCounter(kind, category, counters[static_cast<std::size_t>(category)]);
    ShowCounter(kind, kTotalRow, total[kTotalSlot]);
}

// An id with no entry reads as 0. Entry 0 belongs to no person: it holds the number of persons in
// error.
std::int16_t EntryOf(std::int32_t id) {
    const std::vector<std::int16_t>& counts = Validation().ErrorCountById;
    return id >= 0 && static_cast<std::size_t>(id) < counts.size()
               ? counts[static_cast<std::size_t>(id)]
               : std::int16_t{0};
}

void CountEntry(std::int32_t id) {
    std::vector<std::int16_t>& counts = Validation().ErrorCountById;
    if (id >= 0 && static_cast<std::size_t>(id) < counts.size())
        CountUp(counts[static_cast<std::size_t>(id)]);
}

bool ValidCategory(std::int16_t category) {
    return category >= 0 && category <= 9;
}

}  // namespace

std::string ErrorIdColumn(std::int32_t id) {
    return PadLeft(Decimal(id), 5, ' ');
}

void CountUp(std::int16_t& counter) {
    // Stops at 32767 instead of overflowing on a badly damaged file.
    if (counter < INT16_MAX) ++counter;
}

std::int16_t CounterAt(const std::vector<std::int16_t>& counters, std::size_t slot) {
    return slot < counters.size() ? counters[slot] : std::int16_t{0};
}

void WriteCountLine(std::size_t width, std::int32_t count, const std::string& text) {
    std::string& line = ReportRun().LineBuffer;
    // Fitted to the buffer's current length, which stays unchanged. Width 5 and count 12 give "
    // 12  " and the text.
    line = Fit(PadLeft(Decimal(count), width, ' ') + "  " + text, line.size());
    WriteReportLine();
}

void WriteErrorKindLines(const std::vector<std::int16_t>& counters, std::size_t first,
                         std::size_t last, std::size_t width) {
    for (std::size_t slot = first; slot <= last && !AnsweredEsc(); ++slot) {
        if (CounterAt(counters, slot) <= 0) continue;
        // Slot 3 looks up "ET03"; a slot without such a text is skipped.
        const std::int16_t cell =
            FindReportText("ET" + PadLeft(Decimal(static_cast<int>(slot)), 2, '0'));
        if (cell != 0) WriteCountLine(width, counters[slot], ReportTextAt(cell));
    }
}

void ReportPointerError(std::int16_t category, std::int16_t errorNumber) {
    ValidationState& v = Validation();
    if (AnsweredEsc() || !ValidCategory(category)) return;
    CountUp(Slot(v.ErrorCounters, static_cast<std::size_t>(category)));
    // Category 0 raises its own slot but neither the total nor the panel.
    if (category != 0) CountCategory(v.ErrorCounters, "PTRVLDT", category);
    if (v.ErrorPersonId < 1) {
        v.ErrorIdText = kNoPerson;
    } else {
        CountEntry(v.ErrorPersonId);
        v.ErrorIdText = ErrorIdColumn(v.ErrorPersonId);
    }
    std::string start;
    // The id is printed on the first line of a block, and the person is counted in entry 0 then. A
    // person who returned after another one would be counted again.
    if (v.ErrorPersonId != v.LastErrorPersonId) {
        v.LastErrorPersonId = v.ErrorPersonId;
        if (v.ErrorPersonId != 0) {
            CountEntry(0);
            ShowCounter("PTRVLDT", kPersonsInErrorRow, EntryOf(0));
        }
        start = v.ErrorIdText;
    }
    WriteErrorLine(start, errorNumber);
}

void ReportDataError(std::int16_t category, std::int16_t errorNumber) {
    ValidationState& v = Validation();
    if (AnsweredEsc() || !ValidCategory(category)) return;
    // Here ErrorCounters is indexed by error number, while the categories have their own vector;
    // pointer validation indexes ErrorCounters by category.
    if (errorNumber > 0) CountUp(Slot(v.ErrorCounters, static_cast<std::size_t>(errorNumber)));
    if (category != 0) {
        CountUp(Slot(v.DataCategoryCounters, static_cast<std::size_t>(category)));
        CountCategory(v.DataCategoryCounters, "DATVLDT", category);
    }
    const std::int64_t id = Val(v.ErrorIdText);
    // Clamped to 0 to 32767 before narrowing, so a larger number cannot wrap to a negative id.
    v.ErrorPersonId = static_cast<std::int16_t>(std::clamp<std::int64_t>(id, 0, INT16_MAX));
    if (v.ErrorPersonId > 0) {
        // Tested before the person's own entry is raised, so that each person adds 1 to entry 0 on
        // the first error and not again.
        if (EntryOf(v.ErrorPersonId) == 0) CountEntry(0);
        CountEntry(v.ErrorPersonId);
    }
    std::string start;
    if (v.ErrorPersonId != v.LastErrorPersonId) {
        CountUp(Slot(v.ErrorCounters, 0));
        v.LastErrorPersonId = v.ErrorPersonId;
        ShowCounter("DATVLDT", kPersonsInErrorRow, v.ErrorCounters[0]);
        start = v.ErrorIdText;
    }
    WriteErrorLine(start, errorNumber);
}

}  // namespace jqv
