#include "reportkit/PageEngine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/HeadingLines.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportSink.h"
#include "reportkit/ReportTexts.h"

namespace jqv {

namespace {

constexpr int kLineNumberStep = 10;
constexpr std::int16_t kLineNumbersOn = 1;
constexpr std::int16_t kNumbersLeft = 2;
constexpr std::int16_t kNumbersRight = 4;
constexpr std::int16_t kNumbersInside = 8;
constexpr std::int16_t kNumbersOutside = 16;
constexpr int kProgressSlot = 1;
constexpr int kPageWaitSlot = 3;
constexpr int kLastPageSlot = 5;

bool Cancelled(const SharedState& s) {
    return s.AnswerKey == kEscKey;
}

bool Cancelled() {
    return Cancelled(state());
}

bool Odd(std::int32_t pageNumber) {
    return pageNumber % 2 != 0;
}

bool Selected(const SharedState& s, std::int32_t pageNumber) {
    return (s.ReportOutput.SideSelection & (Odd(pageNumber) ? 2 : 1)) != 0;
}

// The line being composed, right-trimmed, taken out of LineBuffer (left blank) into kept.
void KeepLine(ReportRunState& run, std::string& kept) {
    const std::string_view text = RTrimView(run.LineBuffer);
    kept.assign(text);
    BlankPrefix(run.LineBuffer, text.size());
}

void UpdateBodyLineLimit() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    const std::int64_t footer = s.ReportOptions.Footers == -1 ? page.FooterLineTotal : 0;
    page.BodyLineLimit =
        Clamp16(std::int64_t{s.ReportOutput.PageLength} - page.BottomMarginLines - footer);
}

// True when the line carries the page line count in its margins: every tenth body line, with
// line numbers on.
bool LineNumberDue(const SharedState& s) {
    const PageState& page = s.ReportPage;
    const std::int16_t bits = s.ReportOptions.LineReferences;
    if (page.PageStarting == -1 || page.FooterInProgress == -1) return false;
    return (bits & kLineNumbersOn) != 0 && page.PageLineCount % kLineNumberStep == 0;
}

std::size_t FullLineWidth(const PageState& page) {
    return static_cast<std::size_t>(std::max<std::int16_t>(page.FullLineWidth, 0));
}

// The blanks before a line's text: the left margin, except on body lines of a program that lays
// out its own body margin.
std::size_t LeftMargin(const PageState& page) {
    const bool body = page.TopPartInProgress == 0 && page.PageEnding == 0;
    const std::int16_t margin =
        page.BodyCarriesMargin == -1 && body ? std::int16_t{0} : page.LeftMarginChars;
    return static_cast<std::size_t>(std::max<std::int16_t>(margin, 0));
}

// The page line count in the margins where the placement asks for it, on a line that is due
// one; end becomes the full width when the number stands on the right. The line is first made
// full width, as the numbers are placed within it.
void PlaceLineNumbers(const SharedState& s, std::string& line, std::int64_t& end) {
    const PageState& page = s.ReportPage;
    const std::int16_t bits = s.ReportOptions.LineReferences;
    const std::string number = Decimal(page.PageLineCount);
    const bool odd = Odd(page.PageNumber);
    const bool left = (bits & kNumbersLeft) != 0 || ((bits & kNumbersInside) != 0 && odd) ||
                      ((bits & kNumbersOutside) != 0 && !odd);
    const bool right = (bits & kNumbersRight) != 0 || ((bits & kNumbersOutside) != 0 && odd) ||
                       ((bits & kNumbersInside) != 0 && !odd);
    line.resize(FullLineWidth(page), ' ');
    if (left && page.LeftMarginChars > 3) {
        std::int64_t o = page.LeftMarginChars - 4;
        if (o == 0) o = 1;
        PutText(line, o, number + ">");
    }
    if (right && page.RightMarginChars > 3) {
        const std::int64_t u = std::int64_t{page.FullLineWidth} - page.RightMarginChars + 2;
        PutText(line, u, "<" + number);
        end = page.FullLineWidth;
    }
}

// The line as the output receives it: the left margin, the text, the line numbers, cut to the
// current strip and the page width, all within the full line width. It is laid out in
// OutputLine (only as far as it is output), valid until the next line.
std::string_view ComposeOutputLine(SharedState& s, std::string_view text) {
    const PageState& page = s.ReportPage;
    const OutputControl& out = s.ReportOutput;
    std::string& line = ReportRun().OutputLine;
    const std::size_t width = FullLineWidth(page);
    const std::size_t left = LeftMargin(page);
    std::int64_t end = static_cast<std::int64_t>(text.size() + left);
    if (!LineNumberDue(s)) {
        // Most lines: only the part that is output is laid out.
        end = std::min<std::int64_t>(end - out.StripOffset, out.PageWidth);
        const std::int64_t from = std::max<std::int16_t>(out.StripOffset, 0);
        if (end <= 0 || from >= static_cast<std::int64_t>(width)) return {};
        const std::size_t to = std::min(width, static_cast<std::size_t>(from + end));
        line.resize(to);
        const std::size_t blanks = std::min(left, to);
        std::fill_n(line.begin(), blanks, ' ');
        const std::size_t taken = left < to ? std::min(text.size(), to - left) : 0;
        std::copy_n(text.begin(), taken, line.begin() + static_cast<std::ptrdiff_t>(blanks));
        std::fill(line.begin() + static_cast<std::ptrdiff_t>(blanks + taken), line.end(), ' ');
        return std::string_view(line).substr(static_cast<std::size_t>(from));
    }
    line.assign(std::min(left, width), ' ');
    if (left < width) line.append(text.substr(0, width - left));
    PlaceLineNumbers(s, line, end);
    end -= out.StripOffset;
    end = std::min<std::int64_t>(end, out.PageWidth);
    const std::int64_t from = std::max<std::int16_t>(out.StripOffset, 0);
    if (end <= 0 || from >= static_cast<std::int64_t>(width)) return {};
    // The strip's part of the line; past the text it is blank.
    const std::size_t to = std::min(width, static_cast<std::size_t>(from + end));
    if (line.size() < to) line.resize(to, ' ');
    return std::string_view(line).substr(static_cast<std::size_t>(from),
                                         to - static_cast<std::size_t>(from));
}

// A line without a strip offset or a line number is its left margin and its text, cut to the
// page: the blanks and the characters of a text of that length that go out.
struct PlainLineParts {
    std::size_t Blanks = 0;
    std::size_t Taken = 0;
};

PlainLineParts PlainLine(const PageState& page, const OutputControl& out, std::size_t length) {
    const std::size_t width = FullLineWidth(page);
    const std::size_t left = LeftMargin(page);
    const std::int64_t end =
        std::min<std::int64_t>(static_cast<std::int64_t>(length + left), out.PageWidth);
    if (end <= 0 || width == 0) return {};
    const std::size_t to = std::min(width, static_cast<std::size_t>(end));
    const std::size_t blanks = std::min(left, to);
    return {blanks, std::min(length, to - blanks)};
}

// Sends the line as ComposeOutputLine lays it out; a plain line goes out as its two parts.
void SendOutputLine(SharedState& s, std::string_view text) {
    if (s.ReportOutput.StripOffset != 0 || LineNumberDue(s)) {
        SendReportLine(ComposeOutputLine(s, text));
        return;
    }
    const PlainLineParts parts = PlainLine(s.ReportPage, s.ReportOutput, text.size());
    SendReportLine(parts.Blanks, text.substr(0, parts.Taken));
}

// After a line is output or passed over: the column and the page start are reset, the line is
// recorded where its page and position are asked for, and the page ends when its body is full.
void CloseOutputLine(PageState& page, const OutputControl& out, bool recordReference,
                     bool recordFirstLine) {
    page.CurrentColumn = 0;
    page.PageStarting = 0;
    if (recordReference) {
        page.ReferencePage = page.PageNumber;
        page.ReferencePosition = static_cast<double>(page.PageLineCount);
    }
    if (recordFirstLine) {
        page.FirstLinePage = page.PageNumber;
        page.FirstLinePosition = static_cast<double>(page.PageLineCount);
    }
    if (out.ContinuousForm == 0 && page.PageEnding == 0 && page.TopPartInProgress == 0 &&
        page.PageLineCount >= page.BodyLineLimit)
        EndReportPage();
}

// Nearly every line: no page starts before it, its page is output, it has no strip offset or
// line number, and it goes into the report file's pending text, which has room for it. It is
// put there at once and taken out of buffer, which it leaves blank. False, with nothing done,
// for any other line.
[[gnu::always_inline]] inline bool PlainLineDue(const SharedState& s) {
    const PageState& page = s.ReportPage;
    const OutputControl& out = s.ReportOutput;
    if (page.PageLineCount == 0 && page.PageStarting != -1) return false;
    if (page.PageNumber < out.FirstPrintedPage || !Selected(s, page.PageNumber)) return false;
    return out.StripOffset == 0 && (s.ReportOptions.LineReferences & kLineNumbersOn) == 0;
}

// A plain line has been handed to the report file: it is counted and closed.
[[gnu::always_inline]] inline void ClosePlainLine(SharedState& s) {
    PageState& page = s.ReportPage;
    const bool recordReference = page.ReferencePage == 0;
    const bool recordFirstLine = page.FirstLinePage == 0;
    ++page.PageLineCount;
    CloseOutputLine(page, s.ReportOutput, recordReference, recordFirstLine);
}

[[gnu::always_inline]] inline bool OutputPlainLine(SharedState& s, std::string& buffer,
                                                   std::size_t length) {
    if (!PlainLineDue(s)) return false;
    const std::string_view text = std::string_view(buffer).substr(0, length);
    const PlainLineParts parts = PlainLine(s.ReportPage, s.ReportOutput, text.size());
    if (!SendReportLineInRoom(s.ReportOutput, parts.Blanks, text.substr(0, parts.Taken)))
        return false;
    BlankPrefix(buffer, length);
    ClosePlainLine(s);
    return true;
}

// OutputLineOfLength for any line: a page start before it, a page not output, a strip or a line
// number, the printer, or a file whose pending text is to be written first.
[[gnu::noinline]] void OutputAnyLine(SharedState& s, std::size_t length) {
    PageState& page = s.ReportPage;
    const OutputControl& out = s.ReportOutput;
    const bool recordReference = page.ReferencePage == 0;
    const bool recordFirstLine = page.FirstLinePage == 0;
    if (page.PageLineCount == 0 && page.PageStarting != -1) {
        // The page start keeps the line and puts it back as it was.
        StartReportPage();
        if (Cancelled()) return;
    }
    ++page.PageLineCount;
    std::string& buffer = ReportRun().LineBuffer;
    if (page.PageNumber >= out.FirstPrintedPage && Selected(s, page.PageNumber))
        SendOutputLine(s, std::string_view(buffer).substr(0, length));
    BlankPrefix(buffer, length);
    CloseOutputLine(page, out, recordReference, recordFirstLine);
}

// OutputReportLine for a line whose text in LineBuffer ends at length (blanks after it).
[[gnu::always_inline]] inline void OutputLineOfLength(SharedState& s, std::size_t length) {
    if (Cancelled(s)) return;
    if (OutputPlainLine(s, ReportRun().LineBuffer, length)) [[likely]]
        return;
    OutputAnyLine(s, length);
}

// A quiet blank line (no line number) as ComposeOutputLine lays it out: without a strip offset,
// the left margin's blanks cut to the page, taken from blanks kept for them.
std::string_view BlankOutputLine(SharedState& s) {
    static constexpr std::string_view kBlanks =
        "                                                                "
        "                                                                ";
    if (s.ReportOutput.StripOffset == 0) {
        const std::size_t blanks = PlainLine(s.ReportPage, s.ReportOutput, 0).Blanks;
        if (blanks <= kBlanks.size()) return kBlanks.substr(0, blanks);
    }
    return ComposeOutputLine(s, {});
}

// Of n blank lines to go, how many can go out as one run: none of them starts a page, ends
// one or carries a line number.
std::int64_t QuietBlankLines(const SharedState& s, std::int64_t n) {
    const PageState& page = s.ReportPage;
    const OutputControl& out = s.ReportOutput;
    if (page.PageLineCount == 0 && page.PageStarting != -1) return 0;
    if ((s.ReportOptions.LineReferences & kLineNumbersOn) != 0) return 0;
    if (out.ContinuousForm == 0 && page.PageEnding == 0 && page.TopPartInProgress == 0)
        n = std::min<std::int64_t>(n, std::int64_t{page.BodyLineLimit} - page.PageLineCount - 1);
    return n;
}

// n quiet blank lines (QuietBlankLines) as OutputLineOfLength outputs them one by one, the
// same line sent n times; returns the lines output, fewer when the output was abandoned.
std::int64_t OutputBlankRun(SharedState& s, std::int64_t n) {
    PageState& page = s.ReportPage;
    const OutputControl& out = s.ReportOutput;
    std::int64_t sent = n;
    if (page.PageNumber >= out.FirstPrintedPage && Selected(s, page.PageNumber))
        sent = SendReportLines(BlankOutputLine(s), n);
    const double first = static_cast<double>(page.PageLineCount + 1);
    page.PageLineCount = static_cast<std::int32_t>(page.PageLineCount + sent);
    const double last = static_cast<double>(page.PageLineCount);
    page.CurrentColumn = 0;
    page.PageStarting = 0;
    // Each line records itself while no page is recorded: on a page numbered 0, every one.
    if (page.ReferencePage == 0) {
        page.ReferencePage = page.PageNumber;
        page.ReferencePosition = page.PageNumber != 0 ? first : last;
    }
    if (page.FirstLinePage == 0) {
        page.FirstLinePage = page.PageNumber;
        page.FirstLinePosition = page.PageNumber != 0 ? first : last;
    }
    return sent;
}

// The length of the line in LineBuffer, which is blank from end on: its text ends before end.
std::size_t LengthWithin(std::size_t end) {
    const std::string_view line = ReportRun().LineBuffer;
    assert(RTrimView(line).size() <= end);
    return RTrimView(line.substr(0, std::min(end, line.size()))).size();
}

// After a line written: the report's first page and the references collected for the line.
[[gnu::always_inline]] inline void ReferenceWrittenLine(SharedState& s) {
    const PageState& page = s.ReportPage;
    if (!Cancelled(s) && s.ReportOptions.ReportReferences == -1) {
        ReferenceReportHeader& entry = References().CurrentReportEntry;
        if (entry.FirstPage == 0) entry.FirstPage = page.PageNumber;
        if (page.LineReferenceCount > 0) WriteLineReferences();
    }
}

// WriteReportLine for a line whose text in LineBuffer ends at length (0 when cancelled), laid
// out where it is called: nearly every report line is written so.
[[gnu::always_inline]] inline void WriteLineOfLength(SharedState& s, std::size_t length) {
    PageState& page = s.ReportPage;
    if (length > 0) {
        page.ReferencePage = 0;
        page.ReferencePosition = 0;
        OutputLineOfLength(s, length);
        ReferenceWrittenLine(s);
    }
    page.CurrentColumn = page.IndentColumn;
    page.RightLimit = page.PrintWidth;
}

}  // namespace

void ShowReportSlotMessage(int slot) {
    const auto& slots = state().CurrentReport.MessageSlots;
    if (slot < 1 || static_cast<std::size_t>(slot) > slots.size()) return;
    const std::string& code = slots[static_cast<std::size_t>(slot - 1)];
    if (Trim(code).empty()) return;
    ShowMessage("XXXX" + Fit(code, 4));
}

bool PageSelected(std::int32_t pageNumber) {
    return Selected(state(), pageNumber);
}

void OutputBlankLines(std::int64_t n) {
    SharedState& s = state();
    if (n <= 0 || Cancelled()) return;
    // A blank line leaves the buffer blank, page starts and ends included (they put back the
    // line they keep aside), so it is blanked once for all of them.
    std::string& buffer = ReportRun().LineBuffer;
    BlankPrefix(buffer, RTrimView(buffer).size());
    for (std::int64_t k = 0; k < n && !Cancelled();) {
        const std::int64_t quiet = QuietBlankLines(s, n - k);
        if (quiet > 1) {
            k += OutputBlankRun(s, quiet);
        } else {
            OutputLineOfLength(s, 0);
            ++k;
        }
    }
}

void OutputWideReportLine(std::string_view text) {
    SharedState& s = state();
    if (Cancelled()) return;
    ++s.ReportPage.PageLineCount;
    SendReportLine(RTrimView(text));
}

void OutputClosingLine(std::string_view text) {
    SharedState& s = state();
    if (Cancelled()) return;
    if (s.ReportPage.PageLineCount == 0) {
        // The program ended its last page itself: the line follows it without a page of its own.
        SendReportLine(RTrimView(text));
        return;
    }
    std::string& line = ReportRun().LineBuffer;
    if (!RTrimView(line).empty()) WriteReportLine();
    FitInto(line, text, line.size());
    OutputReportLine();
}

void OutputReportLine() {
    SharedState& s = state();
    OutputLineOfLength(s, RTrimView(ReportRun().LineBuffer).size());
}

void OutputReportLineWithin(std::size_t end) {
    // Nothing is output once cancelled, when the buffer may hold what was not output.
    SharedState& s = state();
    OutputLineOfLength(s, Cancelled(s) ? 0 : LengthWithin(end));
}

void WriteReportLine() {
    SharedState& s = state();
    WriteLineOfLength(s, Cancelled(s) ? 0 : RTrimView(ReportRun().LineBuffer).size());
}

void WriteReportLineWithin(std::size_t end) {
    SharedState& s = state();
    WriteLineOfLength(s, Cancelled(s) ? 0 : LengthWithin(end));
}

char* ReportLineRoom(std::size_t most) {
    SharedState& s = state();
    if (Cancelled(s) || !PlainLineDue(s)) return nullptr;
    const std::size_t margin = LeftMargin(s.ReportPage);
    char* const at = ReportLineRoomInFile(s.ReportOutput, margin, most);
    return at != nullptr ? at + margin : nullptr;
}

void EndReportLineInRoom(char* text, std::size_t length) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    // Most lines end in a character that is not a blank: they are kept whole without a search.
    const std::size_t kept = length == 0 || text[length - 1] != ' '
                                 ? length
                                 : RTrimView(std::string_view(text, length)).size();
    if (kept > 0) {
        page.ReferencePage = 0;
        page.ReferencePosition = 0;
        // The margin is the one ReportLineRoom put: nothing changed the page since.
        const std::size_t margin = LeftMargin(page);
        char* const start = text - margin;
        const PlainLineParts parts = PlainLine(page, s.ReportOutput, kept);
        // A page narrower than the margin cuts the margin too.
        if (parts.Blanks != margin) std::memmove(start + parts.Blanks, text, parts.Taken);
        EndReportLineInFile(start, parts.Blanks + parts.Taken);
        ClosePlainLine(s);
        ReferenceWrittenLine(s);
    }
    page.CurrentColumn = page.IndentColumn;
    page.RightLimit = page.PrintWidth;
}

void StartReportPage() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    if (Cancelled()) return;
    page.PageNumber = Clamp16(std::int64_t{page.PageNumber} + 1);
    if (Odd(page.PageNumber) || s.ReportOutput.SideSelection < 0) {
        page.LeftMarginChars = page.InsideMarginChars;
        page.RightMarginChars = page.OutsideMarginChars;
    } else {
        page.LeftMarginChars = page.OutsideMarginChars;
        page.RightMarginChars = page.InsideMarginChars;
    }
    if (s.ReportOutput.ReportEnded == -1) return;
    BorrowedText kept(ReportRun().KeptLine);
    KeepLine(ReportRun(), *kept);
    PrintHeadingGroup("FC");
    UpdateBodyLineLimit();
    page.PageStarting = -1;
    if (s.ReportOptions.Headings == -1) {
        page.TopPartInProgress = -1;
        PrintHeadingGroup("H");
        PrintHeadingGroup("T");
        page.TopPartInProgress = 0;
    }
    FitInto(ReportRun().LineBuffer, *kept, ReportRun().LineBuffer.size());
}

void EndReportPage() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    const OutputControl& out = s.ReportOutput;
    if (Cancelled() || page.PageLineCount == 0) return;
    if (out.ContinuousForm == -1 || page.PageNumber < out.FirstPrintedPage) {
        page.PageLineCount = 0;
        return;
    }
    BorrowedText kept(ReportRun().KeptLine);
    KeepLine(ReportRun(), *kept);
    page.PageEnding = -1;
    OutputBlankLines(std::int64_t{page.BodyLineLimit} - page.PageLineCount);
    page.FooterInProgress = -1;
    if (s.ReportOptions.Footers == -1) PrintHeadingGroup("F");
    const bool selected = Selected(s, page.PageNumber);
    if (!Cancelled() && selected) {
        if (out.FormFeed == -1) {
            SendPageBreak();
        } else {
            OutputBlankLines(std::int64_t{out.PageLength} - page.PageLineCount);
        }
    }
    page.FooterInProgress = 0;
    FitInto(ReportRun().LineBuffer, *kept, ReportRun().LineBuffer.size());
    if (selected && page.PageWaitOn == -1) ShowPageWaitMessages();
    page.PageEnding = 0;
    page.PageLineCount = 0;
}

void PrintTitleBlock() {
    PageState& page = state().ReportPage;
    if (page.PageLineCount == 0) return;
    PrintHeadingGroup("TC");
    PrintHeadingGroup("FC");
    UpdateBodyLineLimit();
    if (std::int64_t{page.BodyLineLimit} - page.PageLineCount <
        std::int64_t{page.TitleLineTotal} + 2) {
        EndReportPage();
        StartReportPage();
        return;
    }
    PrintHeadingGroup("T");
}

void EndReportSection(std::string_view kind) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    const bool endOfReport = kind == "EOF";
    if (s.ReportOptions.OddPageSections == -1 && Odd(page.PageNumber)) {
        EndReportPage();
        if (endOfReport) s.ReportOutput.ReportEnded = -1;
        std::string text(ReportRun().LineBuffer.size(), ' ');
        const std::int16_t cell = FindReportText("BLANKPG");
        if (cell != 0) {
            text = Fit(ReportTextAt(cell), text.size());
            LayoutHeadingLine(text, page.PrintWidth);
        }
        OutputBlankLines(std::lround(page.BodyLineLimit / 3.0));
        if (!Cancelled()) {
            ReportRun().LineBuffer = text;
            OutputReportLine();
        }
    } else if (endOfReport) {
        s.ReportOutput.ReportEnded = -1;
    }
    EndReportPage();
}

void ShowPageWaitMessages() {
    const SharedState& s = state();
    if (Cancelled()) return;
    if (s.ReportOutput.ReportEnded == -1) {
        ShowReportSlotMessage(kLastPageSlot);
    } else if (s.ReportPage.PageEnding == -1) {
        ShowReportSlotMessage(kPageWaitSlot);
    }
    if (!Cancelled()) ShowReportSlotMessage(kProgressSlot);
}

}  // namespace jqv
