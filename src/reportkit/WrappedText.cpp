#include "reportkit/WrappedText.h"

#include <algorithm>
#include <string_view>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportRunState.h"
#include "store/ChainWalk.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kNotFound = std::string::npos;

// A character a line may break after: a blank, comma, period or semicolon.
constexpr bool IsBreakCharacter(char c) {
    return c == ' ' || c == ',' || c == '.' || c == ';';
}

// The 0-based position of the first character of text that is not a break character; npos when
// there is none.
std::size_t FirstNonBreak(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!IsBreakCharacter(text[at])) return at;
    }
    return kNotFound;
}

// Columns from to to of line (as far as the line holds them) into taken, blanked in the line.
void TakeColumns(std::string& line, std::int64_t from, std::int64_t to, std::string& taken) {
    taken.clear();
    const std::int64_t first = std::max<std::int64_t>(from, 1);
    const std::int64_t last = std::min(to, static_cast<std::int64_t>(line.size()));
    if (last < first) return;
    const auto at = static_cast<std::size_t>(first - 1);
    const auto count = static_cast<std::size_t>(last - first + 1);
    taken.assign(line, at, count);
    std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(at), count, ' ');
}

// Blanks columns from to to of line, all of them within the line.
void BlankColumns(std::string& line, std::int64_t from, std::int64_t to) {
    if (to < from) return;
    std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(from - 1), to - from + 1, ' ');
}

void BlankWrapBuffer() {
    std::string& wrap = ReportRun().WrapBuffer;
    std::fill(wrap.begin(), wrap.end(), ' ');
}

// Where a full line breaks: the last break character after the indent column (a column the
// line holds), else the limit (a word longer than the line is cut there).
std::int64_t BreakColumn(const std::string& line, const PageState& page) {
    const std::int64_t last = std::min<std::int64_t>(page.RightLimit, std::ssize(line));
    const std::int64_t first = std::max<std::int64_t>(page.IndentColumn, 0);
    for (std::int64_t j = last; j > first; --j) {
        if (IsBreakCharacter(line[static_cast<std::size_t>(j - 1)])) return j;
    }
    return page.RightLimit;
}

// The room left on the line. A line with nothing on it takes at least one character, so the
// wrapping always moves on, even where the line has no room at all.
std::int64_t LineRoom(const PageState& page) {
    const bool fresh = page.CurrentColumn <= page.IndentColumn;
    return std::max<std::int64_t>(std::int64_t{page.RightLimit} - page.CurrentColumn + 1,
                                  fresh ? 1 : 0);
}

// True when the text, less the break characters a line never begins with, fits in the room left
// on the line, or is nothing but those: the wrapping then places it whole, or nothing.
bool FitsOnTheLine(std::string_view& text, const PageState& page) {
    if (page.CurrentColumn <= page.IndentColumn) {
        const std::size_t first = FirstNonBreak(text);
        text.remove_prefix(first == kNotFound ? text.size() : first);
    }
    return static_cast<std::int64_t>(text.size()) <= LineRoom(page);
}

// Puts text on the line from the column on; the current column moves past it.
void PlaceOnTheLine(std::string& line, std::string_view text, std::int64_t column,
                    PageState& page) {
    page.CurrentColumn = Clamp16(column + static_cast<std::int64_t>(text.size()));
    PutText(line, column, text);
}

[[gnu::always_inline]] inline void WrapIntoLine(std::string_view whole, bool leadingBlank);

// An open brace of a note chain under BRKT no: its text is being dropped from position (1-based
// in WrapBuffer) on.
struct OpenBrace {
    bool open = false;
    std::int64_t position = 1;
};

// Replaces the characters from..to (0-based, to within the first filled characters) of the
// buffer by one blank, the rest of those moving up and blanks filling in behind them (the
// buffer is blank after them).
void DropToOneBlank(std::string& wrap, std::size_t from, std::size_t to, std::size_t filled) {
    const auto at = [&wrap](std::size_t k) {
        return wrap.begin() + static_cast<std::ptrdiff_t>(k);
    };
    wrap[from] = ' ';
    const auto moved = std::copy(at(to + 1), at(filled), at(from + 1));
    std::fill(moved, at(filled), ' ');
}

// BRKT no, from the 0-based position at on: the text of a brace left open is dropped up to and
// including its "}"; each "{" with a "}" after it vanishes with its text, leaving one blank; a
// "{" without one blanks the rest and stays open. Braces are looked for in the first filled
// characters of the buffer, the rest being blank.
void OmitBracedText(std::string& wrap, std::size_t at, OpenBrace& brace, std::size_t filled) {
    if (at >= wrap.size()) return;
    const std::string_view text = std::string_view(wrap).substr(0, filled);
    if (brace.open) {
        const std::size_t close = text.find('}', at);
        if (close == kNotFound) {
            wrap.replace(at, kNotFound, wrap.size() - at, ' ');
            return;
        }
        DropToOneBlank(wrap, at, close, filled);
        brace.open = false;
        ++at;
    }
    for (;;) {
        const std::size_t open = text.find('{', at);
        if (open == kNotFound) return;
        const std::size_t close = text.find('}', open + 1);
        if (close == kNotFound) {
            wrap.replace(open, kNotFound, wrap.size() - open, ' ');
            brace = {true, static_cast<std::int64_t>(open) + 1};
            return;
        }
        DropToOneBlank(wrap, open, close, filled);
        at = open + 1;
    }
}

// BRKT yes: the braces print as blanks, their text between them (in the first filled characters
// of the buffer, the rest being blank).
void BlankBraces(std::string& wrap, std::size_t filled) {
    const auto end = wrap.begin() + static_cast<std::ptrdiff_t>(filled);
    std::replace(wrap.begin(), end, '{', ' ');
    std::replace(wrap.begin(), end, '}', ' ');
}

// Each backslash ends the line: the text before it is wrapped and the pending line written (a
// blank line when the wrapping wrote none); the text after it starts the next line. A pending
// line left by wrapping that wrote lines is written too, so the break is never lost and the
// words on either side of it never run together. Backslashes are looked for in the first filled
// characters of the buffer, the rest being blank.
void BreakAtBackslashes(OpenBrace& brace, std::int16_t& textWritten, std::size_t filled) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    std::string& wrap = ReportRun().WrapBuffer;
    const std::string_view text = std::string_view(wrap).substr(0, filled);
    for (std::size_t b = text.find('\\'); b != kNotFound && !AnsweredEsc(); b = text.find('\\')) {
        const std::int32_t lines = page.PageLineCount;
        // The text before the backslash is wrapped as it stands in the buffer, as if blanks
        // followed it; the text after it then moves to the buffer's start.
        const std::string_view before = std::string_view(wrap).substr(0, b);
        WrapIntoLine(RTrimView(before), b == 0 || wrap[0] == ' ');
        textWritten = 1;
        if (page.PageLineCount == lines || page.CurrentColumn > page.IndentColumn) {
            OutputReportLine();
            page.CurrentColumn = page.IndentColumn;
        }
        const std::size_t rest = RTrimView(text.substr(b + 1)).size();
        const auto restStart = wrap.begin() + static_cast<std::ptrdiff_t>(b + 1);
        const auto moved =
            std::copy(restStart, restStart + static_cast<std::ptrdiff_t>(rest), wrap.begin());
        std::fill(moved, wrap.begin() + static_cast<std::ptrdiff_t>(filled), ' ');
        brace.position =
            std::max<std::int64_t>(brace.position - static_cast<std::int64_t>(b) - 1, 1);
    }
}

std::string_view NotesLabel() {
    const std::vector<std::string>& labels = ReportRun().ReportLabelText;
    return labels.size() > 1 ? std::string_view(labels[1]) : std::string_view();
}

bool ReadNoteRecord(RecordNumber record, NoteSegment& segment) {
    const StoreState& store = Store();
    if (!ReadMiscRecord(record) || store.CurrentMiscPrefix.RecordType != kNoteLineType)
        return false;
    segment.Text = store.CurrentNoteLine.Text;
    segment.Next = store.CurrentNoteLine.Next;
    return true;
}

}  // namespace

namespace {

// The text that does not fit in the room left on the line, wrapped across lines: the line's
// first column is placed already. Kept apart from the fitting text's few steps, which most
// texts take.
[[gnu::noinline]] void WrapAcrossLines(std::string_view whole, PageState& page, std::string& line) {
    // The text still to wrap is the word carried over from the line last written, then the
    // rest of the given text: only the carried word is copied, never the given text. The page
    // starts and ends that writing a line may bring wrap no text, so the room is never in use
    // twice.
    std::string& carried = ReportRun().WrapText;
    carried.clear();
    std::string_view rest = whole;
    while (!carried.empty() || !rest.empty()) {
        std::size_t skipped = 0;  // of the carried word, then of the rest
        std::size_t restSkipped = 0;
        if (page.CurrentColumn <= page.IndentColumn) {
            // Nothing stands on the line yet: it never begins with a break character.
            skipped = FirstNonBreak(carried);
            if (skipped == kNotFound) {
                skipped = carried.size();
                restSkipped = FirstNonBreak(rest);
                if (restSkipped == kNotFound) break;
            }
        }
        const auto room = static_cast<std::size_t>(LineRoom(page));
        const std::string_view head = std::string_view(carried).substr(skipped);
        const std::string_view tail = rest.substr(restSkipped);
        const std::string_view placedHead = head.substr(0, room);
        const std::string_view placedTail = tail.substr(0, room - placedHead.size());
        const std::int64_t tailColumn =
            page.CurrentColumn + static_cast<std::int64_t>(placedHead.size());
        const std::int64_t tailEnd = tailColumn + static_cast<std::int64_t>(placedTail.size()) - 1;
        PutText(line, page.CurrentColumn, placedHead);
        PlaceOnTheLine(line, placedTail, tailColumn, page);
        if (placedHead.size() == head.size() && placedTail.size() == tail.size()) break;

        // What follows the break goes on before the text not yet placed.
        const std::int64_t j = BreakColumn(line, page);
        if (head.empty() && tailColumn >= 1 && j + 1 >= tailColumn && tailEnd == page.RightLimit &&
            page.RightLimit <= std::ssize(line)) {
            // What follows the break is the given text's own, as the line holds it to the
            // limit: the text goes on from there, nothing carried.
            carried.clear();
            BlankColumns(line, j + 1, page.RightLimit);
            rest.remove_prefix(restSkipped + static_cast<std::size_t>(j + 1 - tailColumn));
        } else if (placedHead.size() < head.size()) {
            // Part of the carried word found no room either: it follows the newly carried one.
            const std::string unplaced(head.substr(placedHead.size()));
            TakeColumns(line, j + 1, page.RightLimit, carried);
            carried.append(unplaced);
        } else {
            rest.remove_prefix(restSkipped + placedTail.size());
            TakeColumns(line, j + 1, page.RightLimit, carried);
        }
        WriteReportLine();
        if (AnsweredEsc()) break;
    }
}

// True when the line being composed names a person for the report's references.
bool RefersFromLine(const SharedState& s) {
    return s.ReportOptions.ReportReferences == -1 && s.ReportPage.ReferencePerson > 0;
}

// Before a text goes on the line: a full line is written first, then the line's reference is
// collected. False when Esc was answered meanwhile.
[[gnu::noinline]] bool StartTheLine(bool full) {
    if (full) {
        WriteReportLine();
        if (AnsweredEsc()) return false;
    }
    if (RefersFromLine(state())) CollectLineReference();
    return true;
}

// WriteWrappedText of the text whole (its trailing blanks gone), leadingBlank telling whether the
// wrap buffer's first character is a blank. The wrap buffer itself is neither read nor blanked.
// Laid out where it is called, as most texts take only its first few steps.
[[gnu::always_inline]] inline void WrapIntoLine(std::string_view whole, bool leadingBlank) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    const bool full = page.CurrentColumn > page.RightLimit + 1 ||
                      (page.CurrentColumn == page.RightLimit && leadingBlank);
    if ((full || RefersFromLine(s)) && !StartTheLine(full)) return;
    if (page.CurrentColumn == 0) page.CurrentColumn = page.IndentColumn;

    std::string& line = ReportRun().LineBuffer;
    if (std::string_view placed = whole; FitsOnTheLine(placed, page)) {
        // Most texts: placed as they stand, with no working copy.
        return PlaceOnTheLine(line, placed, page.CurrentColumn, page);
    }
    WrapAcrossLines(whole, page, line);
}

}  // namespace

namespace {

// WriteWrappedText of the wrap buffer, whose text (without its trailing blanks) is whole.
void WrapTheBuffer(std::string& wrap, std::string_view whole) {
    const bool leadingBlank = !wrap.empty() && wrap[0] == ' ';
    WrapIntoLine(whole, leadingBlank);
    // Nothing but the text stands in the buffer.
    BlankPrefix(wrap, whole.size());
}

// Blanks n columns of line from the 1-based column on, as far as the line holds them.
void PutBlanks(std::string& line, std::int64_t column, std::size_t n) {
    const std::int64_t from = std::max<std::int64_t>(column, 1);
    const std::int64_t to =
        std::min<std::int64_t>(column + static_cast<std::int64_t>(n) - 1, std::ssize(line));
    if (to < from) return;
    std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(from - 1), to - from + 1, ' ');
}

// The wrap buffer grown to room characters, blanks after its own.
[[gnu::noinline]] void GrowWrapBuffer(std::size_t room) {
    ReportRun().WrapBuffer.resize(room, ' ');
}

}  // namespace

void WriteWrappedText() {
    std::string& wrap = ReportRun().WrapBuffer;
    WrapTheBuffer(wrap, RTrimView(wrap));
}

void WriteWrappedText(std::string_view text) {
    std::string& wrap = ReportRun().WrapBuffer;
    // As if the text stood in the buffer, blank-filled to the buffer's room (or its own length).
    const std::size_t room = std::max(wrap.size(), text.size());
    const bool leadingBlank = text.empty() ? room > 0 : text[0] == ' ';
    // A text trimmed before, as a paragraph's is, needs no trimming.
    WrapIntoLine(text.empty() || text.back() != ' ' ? text : RTrimView(text), leadingBlank);
    // The buffer, blank between writes, is not written: it only grows to the text's length.
    if (wrap.size() < room) GrowWrapBuffer(room);
}

void WriteUnbrokenText() {
    PageState& page = state().ReportPage;
    const std::string_view text = RTrimView(ReportRun().WrapBuffer);
    const std::size_t first = FirstNonBreak(text);
    if (first != kNotFound && page.CurrentColumn > page.IndentColumn) {
        const auto length = static_cast<std::int64_t>(text.size());
        const std::int64_t room = std::int64_t{page.RightLimit} - page.CurrentColumn + 1;
        const std::int64_t line = std::int64_t{page.PrintWidth} - page.IndentColumn + 1;
        if (length > room && length - static_cast<std::int64_t>(first) <= line) {
            WriteReportLine();
            if (AnsweredEsc()) return BlankWrapBuffer();
        }
    }
    WriteWrappedText();
}

void WriteNoteChain(RecordNumber& first, std::int16_t& textWritten, const NoteSegmentReader& read,
                    std::int32_t maxRecords) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    std::string& wrap = ReportRun().WrapBuffer;
    const std::int16_t keptIndent = page.IndentColumn;
    const std::int16_t keptWidth = page.PrintWidth;
    page.IndentColumn = Clamp16(std::int64_t{keptIndent} + page.NotesIndent);
    page.PrintWidth = Clamp16(std::int64_t{keptWidth} - page.NotesIndent);
    if (page.CurrentColumn == 0) page.CurrentColumn = keptIndent;

    // The lead-in: the notes label, or ";" joining a paragraph already begun. The text starts
    // one position after its first blank.
    const std::string leadIn =
        s.ReportOptions.FreeForm == -1 || textWritten != 0 ? ";" : RTrim(NotesLabel());
    FitInto(wrap, leadIn, wrap.size());
    const std::size_t firstBlank = wrap.find(' ');
    std::int64_t start = firstBlank == kNotFound ? static_cast<std::int64_t>(wrap.size()) + 1
                                                 : static_cast<std::int64_t>(firstBlank) + 2;

    OpenBrace brace;
    ChainWalk walk(ChainDataset::Misc, maxRecords);
    // The segment keeps its room from record to record, and from chain to chain in the run's
    // room for it (a chain written meanwhile gets room of its own).
    NoteSegment segment;
    segment.Text.swap(ReportRun().NoteText);
    for (RecordNumber record = first; !AnsweredEsc() && walk.Visit(record);) {
        segment.Text.assign(kNoteTextWidth, ' ');
        segment.Next = 0;
        if (!read(record, segment)) break;
        record = segment.Next;
        // The segment's text, cut or blank-padded to the segment width.
        const std::string_view text = std::string_view(segment.Text).substr(0, kNoteTextWidth);
        const bool endsInBlank = text.size() < kNoteTextWidth || text.back() == ' ';
        PutText(wrap, start, text);
        PutBlanks(wrap, start + static_cast<std::int64_t>(text.size()),
                  kNoteTextWidth - text.size());
        const std::size_t from = static_cast<std::size_t>(start - 1);
        // The buffer is blank after the segment: the text before it ends before it, and what
        // follows moves only towards the buffer's start.
        const std::size_t filled = std::min(wrap.size(), from + kNoteTextWidth);
        if (s.ReportOptions.BracesOmitted == -1) {
            OmitBracedText(wrap, from, brace, filled);
        } else if (s.ReportOptions.BracesBlanked == -1) {
            BlankBraces(wrap, filled);
        }
        BreakAtBackslashes(brace, textWritten, filled);
        const std::string_view pending = RTrimView(std::string_view(wrap).substr(0, filled));
        const bool write = !pending.empty() && pending != ";" && pending != leadIn;
        // Wrapping leaves the buffer blank; else the pending text stays as it is.
        const std::size_t left = write ? 0 : pending.size();
        if (write) {
            WrapTheBuffer(wrap, pending);
            textWritten = 1;
            brace.position = 1;
        }
        start = brace.open ? brace.position
                           : static_cast<std::int64_t>(left) + 1 + (endsInBlank ? 1 : 0);
    }
    ReportRun().NoteText.swap(segment.Text);
    first = 0;
    BlankWrapBuffer();
    page.IndentColumn = keptIndent;
    page.PrintWidth = keptWidth;
    page.RightLimit = keptWidth;
}

void WriteNotesText(RecordNumber& first, std::int16_t& textWritten) {
    WriteNoteChain(first, textWritten, ReadNoteRecord,
                   DecodeRecordNumber(Store().MiscHeader.HighestRecord));
}

}  // namespace jqv
