/*
 * Plans and writes the fixed-width lines of a listing with one count column and one column per
 * key. LayoutDuplicateColumns must run first: it loads widths and headings into the report run
 * state, places the columns, and sizes LineBuffer. AddDuplicateHeadingLine and FillDuplicateLine
 * then use those same widths and positions, so headings and values stay aligned. When the layout
 * ends with LastStatus 0, no column has been placed and the page widths are untouched.
 */
#include "utilities/DuplicateColumns.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"

namespace jqv {

namespace {

constexpr std::size_t kSlotCount = 9;
// Index 0 is a filler so that a slot number indexes the table directly; the loading loop starts at
// 1.
constexpr const char* kLabelKeys[kSlotCount + 1] = {"",      "08001", "01022", "01021", "01030",
                                                    "02020", "01040", "01032", "01042", "01015"};
constexpr std::int32_t kSmallestGap = 2;
constexpr std::int32_t kLargestGap = 5;
constexpr std::int32_t kWidestLine = 32000;

// An option value of 0 counts as not set.
std::int32_t OptionOr(std::string_view code, std::int32_t fallback) {
    const std::int16_t value = GetReportOption(code);
    return value == 0 ? fallback : value;
}

std::int32_t Width(std::size_t slot) {
    const std::vector<std::int16_t>& widths = ReportRun().ReportLabelWidth;
    return slot < widths.size() ? widths[slot] : 0;
}

const std::string& Heading(std::size_t slot) {
    // Static because a reference is returned, which must stay valid after the call.
    static const std::string none;
    const std::vector<std::string>& texts = ReportRun().ReportLabelText;
    return slot < texts.size() ? texts[slot] : none;
}

std::int32_t HeadingLength(std::size_t slot) {
    return static_cast<std::int32_t>(Heading(slot).size());
}

void LoadLabelSlots() {
    ReportRunState& run = ReportRun();
    // Clearing all slots first means that a label not found below keeps width 0 and an empty
    // heading, not those of an earlier report.
    run.ReportLabelWidth.assign(kSlotCount + 1, 0);
    run.ReportLabelText.assign(kSlotCount + 1, std::string());
    for (std::size_t slot = 1; slot <= kSlotCount; ++slot) {
        const std::int16_t cell = FindReportField(kLabelKeys[slot]);
        if (cell == 0) continue;
        run.ReportLabelWidth[slot] = static_cast<std::int16_t>(FieldLabelWidth(cell));
        run.ReportLabelText[slot] = RTrim(FieldLabelVariant(cell, 'H'));
    }
}

// Writes text into the line from the 1-based position, at most width characters, cut at the
// line's end.
void Put(std::string& line, std::int64_t position, std::string_view text, std::int64_t width) {
    if (position < 1 || width <= 0) return;
    const auto at = static_cast<std::size_t>(position - 1);
    if (at >= line.size()) return;
    // Takes the shortest of text, column width and remaining line, so the replacement never
    // lengthens the line.
    const std::size_t n =
        std::min({text.size(), static_cast<std::size_t>(width), line.size() - at});
    line.replace(at, n, text.substr(0, n));
}

// The width the print area and the composed line take for W.
void TakePrintWidth(std::int32_t w) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    const std::int32_t margins = std::int32_t{page.InsideMarginChars} + page.OutsideMarginChars;
    page.PrintWidth = Clamp16(w);
    page.FullLineWidth = Clamp16(std::int64_t{w} + margins);
    page.RightLimit = page.PrintWidth;
    // Other destinations take the new full width as their page width; for the printer it is left
    // alone.
    if (s.ReportOutput.OutputDestination != kPrinterDestination)
        s.ReportOutput.PageWidth = page.FullLineWidth;
    ReportRun().LineBuffer.assign(
        static_cast<std::size_t>(std::max<std::int16_t>(page.FullLineWidth, 0)), ' ');
}

}  // namespace

void LayoutDuplicateColumns(const std::vector<DuplicateKeyField>& fields, DuplicateLayout& layout) {
    SharedState& s = state();
    const PageState& page = s.ReportPage;
    const std::int32_t smallest = OptionOr("MNGP", kSmallestGap);
    const std::int32_t largest = OptionOr("MXGP", kLargestGap);
    // Needed before any Width or HeadingLength call, as both read the slots filled here.
    LoadLabelSlots();
    layout.Columns.clear();
    layout.Columns.push_back({1, 0, smallest});
    // Slot 1 is the count column, so key type 1 uses slot 2 and so on.
    for (const DuplicateKeyField& field : fields)
        layout.Columns.push_back({static_cast<std::size_t>(field.Type) + 1, 0, smallest});
    const std::int32_t margins = std::int32_t{page.InsideMarginChars} + page.OutsideMarginChars;
    std::int32_t w = page.PrintWidth > 0 ? page.PrintWidth : s.ReportOutput.PageWidth - margins;
    // Stays 0 for the screen, which therefore never asks about width and can go on to widen the
    // gaps.
    std::int32_t needed = 0;
    if (s.ReportOutput.OutputDestination != kScreenDestination) {
        // A column takes the wider of its values and its heading, plus 2: width 20 with a heading
        // of 7 needs 22.
        for (const DuplicateColumn& column : layout.Columns)
            needed += std::max(Width(column.Slot), HeadingLength(column.Slot)) + 2;
    }
    if (needed > w) {
        // The margins are added back, so the message gives full line widths, not print widths.
        s.MessageVars.NVAR[1] = w + margins;
        s.MessageVars.NVAR[2] = needed + margins;
        ShowMessage("XXXXM009");
        if (!AnsweredYes()) {
            s.LastStatus = 0;
            return;
        }
        w = std::min(needed, kWidestLine);
    } else if (needed < w) {
        const auto n = static_cast<std::int32_t>(layout.Columns.size());
        const std::int32_t share = (w - needed) / n;
        const std::int32_t rest = (w - needed) % n;
        for (std::int32_t k = 0; k < n; ++k) {
            DuplicateColumn& column = layout.Columns[static_cast<std::size_t>(k)];
            // Spreads the spare width over the gaps up to the largest one. With 10 spare, 4
            // columns and gaps of 2 to 5, share is 2 and rest is 2, giving gaps of 5, 5, 4 and 4.
            column.Gap +=
                share >= largest - smallest ? largest - smallest : share + (k < rest ? 1 : 0);
        }
    }
    std::int32_t end = 0;
    for (DuplicateColumn& column : layout.Columns) {
        const std::int32_t width = Width(column.Slot);
        const std::int32_t room = std::max(width, HeadingLength(column.Slot));
        // Centres the values in the room shared with the heading. A first column with gap 2, width
        // 4 and a heading of 9 starts at 2 + 0 + 5 - 2 = 5.
        column.Position = column.Gap + end + (room + 1) / 2 - (width + 1) / 2;
        end = room + column.Position;
    }
    // Done only now, once a wider listing has been accepted, since it changes the shared page
    // state.
    TakePrintWidth(w);
    s.LastStatus = -1;
}

void AddDuplicateHeadingLine(const DuplicateLayout& layout) {
    SharedState& s = state();
    std::string line(static_cast<std::size_t>(std::max<std::int16_t>(s.ReportPage.PrintWidth, 0)),
                     ' ');
    for (const DuplicateColumn& column : layout.Columns) {
        const std::string& heading = Heading(column.Slot);
        const auto d = static_cast<std::int32_t>(heading.size());
        if (column.Position <= 0 || d == 0) continue;
        // Centres the heading on the values: for width 4 at position 5, a heading of 9 starts at 5
        // + 2 - 5 = 2.
        const std::int32_t start = column.Position + (Width(column.Slot) + 1) / 2 - (d + 1) / 2;
        if (start >= 1) Put(line, start, heading, d);
    }
    const std::string text = RTrim(line);
    // Without any heading text no line is added, not even a blank one.
    if (!text.empty()) ReportRun().HeadingLines.push_back("T10" + text);
}

void FillDuplicateLine(const DuplicateLayout& layout, const std::vector<std::string>& values,
                       std::int32_t a, std::int32_t b, bool wholeFile) {
    std::string& line = ReportRun().LineBuffer;
    // Blanks the buffer without resizing it; its length is the one set by the layout.
    std::fill(line.begin(), line.end(), ' ');
    for (std::size_t k = 0; k < layout.Columns.size(); ++k) {
        const DuplicateColumn& column = layout.Columns[k];
        const std::int32_t width = Width(column.Slot);
        std::string text;
        if (k == 0) {
            // A single sum is right-aligned to width / 2 + 3. For a pair, the first number is
            // padded to (width - 1) / 2 so that the commas line up: with width 9, counts 12 and 3
            // give two blanks and then "12,3".
            text = wholeFile
                       ? PadLeft(Decimal(a + b), static_cast<std::size_t>(width / 2 + 3), ' ')
                       : PadLeft(Decimal(a), static_cast<std::size_t>(std::max((width - 1) / 2, 0)),
                                 ' ') +
                             "," + Decimal(b);
        } else if (k - 1 < values.size()) {
            // The values have no entry for the count column, hence k - 1; a column without a value
            // stays blank.
            text = values[k - 1];
        }
        Put(line, column.Position, text, width);
    }
}

}  // namespace jqv
