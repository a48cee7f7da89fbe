/*
 * Keeps the columns of a text report line and works out where each one starts. Labels, widths and
 * gaps are held by slot, while the order along the line is held by position, each position naming
 * a slot. All of it is shared state reached through ReportRun, TextReports and the page state, so
 * the functions pass only numbers between them. Slots are reset first, then labels, widths, gaps
 * and positions are set and spare room is spread. PlaceColumnStarts comes last, because a later
 * change of width, gap or slot does not move starts already stored.
 */
#include "reports/ColumnModel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"
#include "reports/TextReportState.h"

namespace jqv {

namespace {

ReportRunState& Run() {
    return ReportRun();
}
TextReportState& Text() {
    return TextReports();
}

}  // namespace

// One entry more than count, so that slots can be numbered from 1. The position lists keep a
// single unused entry 0, on which PositionCount and AppendPosition rely.
void ResetLabelSlots(std::size_t count) {
    Run().ReportLabelText.assign(count + 1, std::string());
    Run().ReportLabelWidth.assign(count + 1, 0);
    Text().ColumnGaps.assign(count + 1, 0);
    Text().ColumnSlots.assign(1, 0);
    Text().ColumnStarts.assign(1, 0);
    state().ReportPage.ColumnSlotCount = 0;
}

// An empty key is handled like one that is not found. A width set before the call wins over the
// field's own, so a caller that wants a fixed width sets it first.
bool LoadLabelSlot(std::size_t slot, std::string_view key, char variant) {
    ReportRunState& run = Run();
    if (slot >= run.ReportLabelText.size()) return false;
    const std::int16_t cell = key.empty() ? 0 : FindReportField(key);
    if (cell == 0) {
        run.ReportLabelText[slot].clear();
        return false;
    }
    run.ReportLabelText[slot] = FieldLabelVariant(cell, variant);
    if (run.ReportLabelWidth[slot] == 0) SetSlotWidth(slot, FieldLabelWidth(cell));
    return true;
}

// FoundFlag is read after GetReportOption has run; the two lines must keep this order.
std::int16_t ReportOptionAtLeast(std::string_view code, std::int16_t least, std::int16_t fallback) {
    const std::int16_t value = GetReportOption(code);
    return state().FoundFlag == -1 && value >= least ? value : fallback;
}

std::int32_t SlotWidth(std::size_t slot) {
    const std::vector<std::int16_t>& widths = Run().ReportLabelWidth;
    return slot < widths.size() ? widths[slot] : 0;
}

std::span<const std::int16_t> SlotWidths() {
    return Run().ReportLabelWidth;
}

std::int32_t SlotLabelLength(std::size_t slot) {
    const std::vector<std::string>& texts = Run().ReportLabelText;
    return slot < texts.size() ? static_cast<std::int32_t>(texts[slot].size()) : 0;
}

std::int32_t SlotGap(std::size_t slot) {
    const std::vector<std::int16_t>& gaps = Text().ColumnGaps;
    return slot < gaps.size() ? gaps[slot] : 0;
}

// The width arrives in 64 bits so that a large sum is still whole when Clamp16 narrows it. A slot
// outside the list is ignored.
void SetSlotWidth(std::size_t slot, std::int64_t width) {
    std::vector<std::int16_t>& widths = Run().ReportLabelWidth;
    if (slot < widths.size()) widths[slot] = Clamp16(width);
}

void SetSlotGap(std::size_t slot, std::int64_t gap) {
    std::vector<std::int16_t>& gaps = Text().ColumnGaps;
    if (slot < gaps.size()) gaps[slot] = Clamp16(gap);
}

std::int32_t SlotColumnWidth(std::size_t slot) {
    return std::max(SlotWidth(slot), SlotLabelLength(slot));
}

// Both lists grow together, so one position indexes either of them. The start stays 0 until
// PlaceColumnStarts runs, and the count after the append is the new position's number.
std::size_t AppendPosition(std::int16_t slot) {
    TextReportState& text = Text();
    text.ColumnSlots.push_back(slot);
    text.ColumnStarts.push_back(0);
    state().ReportPage.ColumnSlotCount = Clamp16(static_cast<std::int64_t>(PositionCount()));
    return PositionCount();
}

std::size_t PositionCount() {
    const std::vector<std::int16_t>& slots = Text().ColumnSlots;
    // Without the test for empty, the unsigned subtraction would wrap to a huge count.
    return slots.empty() ? 0 : slots.size() - 1;
}

std::int16_t SlotAt(std::size_t position) {
    const std::vector<std::int16_t>& slots = Text().ColumnSlots;
    return position >= 1 && position < slots.size() ? slots[position] : 0;
}

void SetSlotAt(std::size_t position, std::int16_t slot) {
    std::vector<std::int16_t>& slots = Text().ColumnSlots;
    if (position >= 1 && position < slots.size()) slots[position] = slot;
}

// A gap of 0 takes a column off the line whatever its width. Positions outside the list give slot
// 0 and so take no room either.
bool PositionTakesRoom(std::size_t position) {
    const std::int16_t slot = SlotAt(position);
    return slot >= 1 && SlotGap(static_cast<std::size_t>(slot)) >= 1;
}

// Gaps 2 and 3 with column widths 10 and 5 give 2 + 10 + 3 + 5 - 1 = 19, the last column filled
// when the starts are placed from offset 0. A line with no column that takes room gives -1.
std::int32_t ColumnLineTotal() {
    std::int64_t total = 0;
    for (std::size_t p = 1; p <= PositionCount(); ++p) {
        if (!PositionTakesRoom(p)) continue;
        const auto slot = static_cast<std::size_t>(SlotAt(p));
        total += SlotGap(slot) + SlotColumnWidth(slot);
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total - 1, -1, 1'000'000));
}

void SpreadColumnGaps(std::int32_t spare, std::size_t first, std::int32_t most,
                      const std::function<bool(std::int16_t slot)>& counted) {
    if (spare <= 0) return;
    std::vector<std::size_t> slots;
    for (std::size_t p = std::max<std::size_t>(first, 1); p <= PositionCount(); ++p) {
        if (PositionTakesRoom(p) && counted(SlotAt(p)))
            slots.push_back(static_cast<std::size_t>(SlotAt(p)));
    }
    if (slots.empty()) return;
    const auto n = static_cast<std::int32_t>(slots.size());
    // Spare 11 over 4 gaps gives share 2 and rest 3, so the gaps grow by 3, 3, 3 and 2. With most
    // at 2 each grows by 2 and the other 3 characters stay unspent. A share below most can take
    // the extra one without passing it.
    std::int32_t share = spare / n;
    std::int32_t rest = spare % n;
    if (share >= most) {
        share = std::max(most, 0);
        rest = 0;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::int32_t more = share + (static_cast<std::int32_t>(i) < rest ? 1 : 0);
        SetSlotGap(slots[i], std::int64_t{SlotGap(slots[i])} + more);
    }
}

void PlaceColumnStarts(std::int64_t offset) {
    TextReportState& text = Text();
    std::int64_t end = offset;
    for (std::size_t p = 1; p <= PositionCount(); ++p) {
        // A position passed over keeps the start it had, and the next column follows as if it were
        // not there.
        if (!PositionTakesRoom(p)) continue;
        const auto slot = static_cast<std::size_t>(SlotAt(p));
        const std::int64_t w = SlotColumnWidth(slot);
        // The column's room begins after the gap; data narrower than the label is centred in
        // it, and the next gap counts from the room's end, so the line keeps its total.
        const std::int64_t room = end + SlotGap(slot);
        // With room 10, label length 9 and slot width 4, the start is 10 + 5 - 2 = 13: three
        // blanks before the data and two after. When the width is at least the label's length, the
        // two halves cancel and the start is the room itself.
        text.ColumnStarts[p] = Clamp16(room + (w + 1) / 2 - (SlotWidth(slot) + 1) / 2);
        end = room + w;
    }
}

void PutColumnText(std::string& line, std::int64_t column, std::string_view text,
                   std::int64_t width) {
    // A negative width cast to an unsigned size would let the whole text through, so it is turned
    // away here.
    if (width <= 0 || column < 1) return;
    PutText(line, column, text.substr(0, static_cast<std::size_t>(width)));
}

// With 80 available, a total of 95 and margins of 10 together, the message gets 90 and 105. A
// refusal returns before the page width or the line buffer is touched.
bool WidenColumnLine(std::int32_t available, std::int32_t total) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    const std::int32_t margins = std::int32_t{page.InsideMarginChars} + page.OutsideMarginChars;
    const std::int32_t needed = total + margins;
    if (s.ReportOutput.OutputDestination == kPrinterDestination) {
        s.MessageVars.NVAR[1] = available + margins;
        s.MessageVars.NVAR[2] = needed;
        ShowMessage("XXXXM009");
        if (!AnsweredYes()) return false;
    }
    // The page width only grows here, so a wider line met earlier keeps its room.
    page.FullLineWidth = std::max(page.FullLineWidth, Clamp16(needed));
    std::string& line = ReportRun().LineBuffer;
    if (needed > 0 && line.size() < static_cast<std::size_t>(needed))
        line.resize(static_cast<std::size_t>(needed), ' ');
    return true;
}

// A negative slot becomes a very large index through the cast and so gives the empty text. The
// result is a copy and outlives a reload of the labels.
std::string SlotLabelText(std::int16_t slot) {
    const std::vector<std::string>& labels = Run().ReportLabelText;
    return static_cast<std::size_t>(slot) < labels.size() ? labels[static_cast<std::size_t>(slot)]
                                                          : std::string();
}

std::string_view SlotLabelView(std::int16_t slot) {
    const std::vector<std::string>& labels = Run().ReportLabelText;
    return static_cast<std::size_t>(slot) < labels.size()
               ? std::string_view(labels[static_cast<std::size_t>(slot)])
               : std::string_view();
}

// The span includes the unused entry 0, so a walk starts at index 1. Appending a position may move
// the list's storage, which would leave the span dangling.
std::span<const std::int16_t> PositionSlots() {
    return Text().ColumnSlots;
}

std::span<const std::int16_t> PositionStarts() {
    return Text().ColumnStarts;
}

// A result of 0 can also mean a position that exists but has not been placed.
std::int32_t PositionStart(std::size_t position) {
    const std::vector<std::int16_t>& starts = Text().ColumnStarts;
    return position < starts.size() ? starts[position] : 0;
}

}  // namespace jqv
