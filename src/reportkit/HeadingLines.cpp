#include "reportkit/HeadingLines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/HeadingLinesState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"

namespace jqv {

namespace {

constexpr std::size_t kHeadSize = 3;  // group, selector, mode

// The 1-based position of the first marker made of two plain characters c at or after from
// (1-based) within the first a characters; 0 when none.
int FindMarker(const MarkedText& t, char c, int from, int a) {
    if (a < 2) return 0;
    // From each c to the next, as most lines hold few of them.
    const std::string_view text = std::string_view(t.Text).substr(0, static_cast<std::size_t>(a));
    for (std::size_t i = text.find(c, static_cast<std::size_t>(std::max(from, 1) - 1));
         i != std::string_view::npos && i + 1 < text.size(); i = text.find(c, i + 1)) {
        if (text[i + 1] == c && !t.IsLiteral(i) && !t.IsLiteral(i + 1))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// n / 2 rounded to the nearest whole number, an exact half to the even neighbour.
int HalfToEven(int n) {
    const int half = n / 2;
    if (n % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

// Copies count characters of text from 1-based position from to 1-based column to of result,
// as far as both hold them.
void Place(std::string& result, const std::string& text, int from, int to, int count) {
    const int first = std::max({0, 1 - to, 1 - from});
    const int last = std::min({count, static_cast<int>(result.size()) - to + 1,
                               static_cast<int>(text.size()) - from + 1});
    if (last <= first) return;
    std::copy_n(text.begin() + (from - 1 + first), last - first, result.begin() + (to - 1 + first));
}

// Lays the text out into result: width characters, then cut or blank-padded to length.
void Layout(const MarkedText& t, int width, std::size_t length, std::string& result) {
    result.assign(static_cast<std::size_t>(std::max(width, 0)), ' ');
    const int a = static_cast<int>(RTrimView(t.Text).size());
    int p = FindMarker(t, '<', 1, a);
    int q = FindMarker(t, '>', p > 0 ? p + 1 : 1, a);
    if (q == 0) q = a + 1;
    if (p == 0) p = q;
    if (p > 1) Place(result, t.Text, 1, 1, std::min(p - 1, width));
    if (p < q) {
        int c = a - q - 1;
        if (c > 0) {
            c = std::min(c, width);
            Place(result, t.Text, a - c + 1, width - c + 1, c);
        }
        c = q - p - 2;
        if (c > 0) {
            c = std::min(c, width);
            const int start = std::max(HalfToEven(width - c + 1), 1);
            Place(result, t.Text, p + 2, start, c);
        }
    }
    result.resize(length, ' ');
}

bool ModeFits(int mode) {
    const PageState& page = state().ReportPage;
    switch (mode) {
        case 0:
            return true;
        case 1:
            return page.PageNumber == page.FirstPageNumber;
        case 2:
            return page.PageNumber > page.FirstPageNumber;
        case 3:
            return page.PageNumber % 2 != 0;
        case 4:
            return page.PageNumber % 2 == 0;
        default:
            return false;
    }
}

int ModeOf(char digit) {
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

// The heading line's text after its head, with its literal mask, cut to length.
void TakeHeadingText(const ReportRunState& run, std::size_t line, std::size_t length,
                     MarkedText& text) {
    text.Text.assign(run.HeadingLines[line], kHeadSize, length);
    text.Literal.clear();
    if (line < run.HeadingLineLiterals.size() && run.HeadingLineLiterals[line].size() > kHeadSize)
        text.Literal.assign(run.HeadingLineLiterals[line], kHeadSize, text.Text.size());
}

// The filled-in line laid out in the print width into buffer; gives where its text ends at the
// latest: the layout leaves the buffer blank past the print width.
std::size_t LayOut(const MarkedText& text, std::string& buffer) {
    const std::int16_t width = state().ReportPage.PrintWidth;
    Layout(text, width, buffer.size(), buffer);
    return static_cast<std::size_t>(std::max<std::int16_t>(width, 0));
}

// The heading line, filled in and laid out in the print width, into LineBuffer; the values it
// takes are kept in taken, and the line as filled in in filled, when given. Gives where its
// text ends at the latest: the layout leaves the buffer blank past the print width.
std::size_t FillLine(HeadingLinesState& rooms, std::size_t line, FilledValues* taken = nullptr,
                     MarkedText* filled = nullptr) {
    ReportRunState& run = ReportRun();
    std::string& buffer = run.LineBuffer;
    TakeHeadingText(run, line, buffer.size(), rooms.Text);
    const MarkedText& text = SubstituteUnpaddedVariables(
        rooms.Text, buffer.size(), {rooms.Pass, rooms.Value, taken, &rooms.Spots});
    if (filled != nullptr) {
        filled->Text.assign(text.Text);
        filled->Literal.assign(text.Literal);
    }
    return LayOut(text, buffer);
}

std::string_view HeadingLiteral(const ReportRunState& run, std::size_t line) {
    return line < run.HeadingLineLiterals.size() ? std::string_view(run.HeadingLineLiterals[line])
                                                 : std::string_view();
}

// Where the text of a line laid out ends, when it is blank from end on: a line kept so is output
// again without its end searched for.
std::size_t TextEnd(std::string_view line, std::size_t end) {
    return RTrimView(line.substr(0, std::min(end, line.size()))).size();
}

// A line that has been filled in anew this often, and more than twice as often as it was
// reused, is taken to change from page to page.
constexpr int kChangingAfter = 4;

// FillLine in the kept rooms: the line as it was laid out last when it stands as it stood then
// and would take the same values, laid out anew from the line as filled in then when only
// values of the same lengths changed, else filled in and kept.
std::size_t FillKeptLine(HeadingLinesState& kept, std::size_t line) {
    if (kept.Filled.size() <= line) kept.Filled.resize(line + 1);
    FilledHeadingLine& last = kept.Filled[line];
    if (last.Changing) return FillLine(kept, line);
    ReportRunState& run = ReportRun();
    std::string& buffer = run.LineBuffer;
    const std::string& heading = run.HeadingLines[line];
    const std::string_view literal = HeadingLiteral(run, line);
    const std::int16_t width = state().ReportPage.PrintWidth;
    if (last.Known && last.Length == buffer.size() && last.Width == width &&
        last.Heading == heading && last.Literal == literal) {
        switch (RefreshFilledValues(last.Values, kept.Fresh, kept.Value, last.Filled)) {
            case FilledValuesNow::Same:
                ++last.Reused;
                buffer.assign(last.Laid);
                return last.LaidEnd;
            case FilledValuesNow::Refreshed:
                ++last.Reused;
                last.LaidEnd = TextEnd(buffer, LayOut(last.Filled, buffer));
                last.Laid.assign(buffer);
                return last.LaidEnd;
            case FilledValuesNow::Changed:
                break;
        }
    }
    ++last.Refilled;
    last.Changing = last.Refilled >= kChangingAfter && last.Refilled > 2 * last.Reused;
    last.Known = false;
    const std::size_t end = FillLine(kept, line, &last.Values, &last.Filled);
    last.Heading.assign(heading);
    last.Literal.assign(literal);
    last.Length = buffer.size();
    last.Width = width;
    last.Laid.assign(buffer);
    last.LaidEnd = TextEnd(buffer, end);
    last.Known = true;
    return last.LaidEnd;
}

// The heading line, output from LineBuffer. It is filled in, page after page, in rooms kept for
// it.
void PrintLine(std::size_t line) {
    HeadingLinesState& kept = HeadingLinesKept();
    std::size_t end = 0;
    if (kept.InUse) {
        HeadingLinesState own;
        end = FillLine(own, line);
    } else {
        kept.InUse = true;
        struct Release {
            bool& inUse;
            ~Release() { inUse = false; }
        } release{kept.InUse};
        end = FillKeptLine(kept, line);
    }
    OutputReportLineWithin(end);
}

}  // namespace

void PrintHeadingGroup(std::string_view group) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    if (group.empty()) return;
    const char letter = group[0];
    const bool counting = group.size() > 1 && group[1] == 'C';
    int before = 0;
    int after = 0;
    if (letter == 'H') {
        before = page.TopMarginLines;
        after = page.BlankAfterHeadings;
    } else if (letter == 'T') {
        after = page.BlankAfterTitles;
    } else if (letter == 'F') {
        before = page.BlankBeforeFooters;
    } else {
        return;
    }
    if (!counting) OutputBlankLines(before);

    const char selector =
        s.ReportOutput.HeadingSelector.empty() ? '0' : s.ReportOutput.HeadingSelector[0];
    std::int64_t count = 0;
    bool afterFirstPageLine = false;
    const std::vector<std::string>& lines = ReportRun().HeadingLines;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::string& heading = lines[line];
        if (heading.size() < kHeadSize || heading[0] != letter) continue;
        if (heading[1] != '0' && heading[1] != selector) continue;
        const int mode = ModeOf(heading[2]);
        if (!ModeFits(mode)) continue;
        if (mode >= 2 && afterFirstPageLine) continue;
        afterFirstPageLine = mode == 1;
        ++count;
        if (!counting) PrintLine(line);
    }
    if (count > 0) {
        count += after;
        if (!counting) OutputBlankLines(after);
    }
    if (letter == 'H') {
        page.HeadingLineTotal = Clamp16(count);
    } else if (letter == 'T') {
        page.TitleLineTotal = Clamp16(count);
    } else {
        page.FooterLineTotal = Clamp16(count + (counting ? before : 0));
    }
}

void ForgetFilledHeadingLines() {
    HeadingLinesKept().Filled.clear();
}

void LayoutHeadingLine(std::string& text, std::int16_t width) {
    MarkedText marked{text, {}};
    LayoutMarkedHeadingLine(marked, width);
    text = std::move(marked.Text);
}

void LayoutMarkedHeadingLine(MarkedText& text, std::int16_t width) {
    const std::size_t length = text.Text.size();
    SubstituteMarkedVariables(text, kSubstituteAll);
    std::string laid;
    Layout(text, width, length, laid);
    text.Text = std::move(laid);
    text.Literal.assign(length, '\0');
}

}  // namespace jqv
