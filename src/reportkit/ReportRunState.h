#pragma once
// The texts the running report lays out: the heading lines, the title, and the line being
// composed. Its page state and output control are in core/RunningReport.h.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/RunningReport.h"
#include "core/StateSlot.h"

namespace jqv {

// The side selections of a two-sided setup (each page's parity bit: odd 2, even 1).
constexpr std::int16_t kEvenPagesOnly = 1;
constexpr std::int16_t kOddPagesFirst = 2;
constexpr std::int16_t kAllPages = 3;

constexpr std::size_t kReportTitleWidth = 72;

// The texts of the running report. A text may carry a literal mask beside it, of the same
// length: character '\1' marks a character that came from a value outside the report
// definitions (a name, a file name, the date). Such characters are printed as they stand: they
// never form report variables or layout markers. An empty or short mask marks nothing.
struct ReportRunState {
    // The heading lines: group letter, selector, mode digit, then the text. Report programs may
    // append lines of their own; a line without an entry in HeadingLineLiterals has no literal
    // characters.
    std::vector<std::string> HeadingLines;
    std::vector<std::string> HeadingLineLiterals;
    // The report title, 72 characters, and its literal mask.
    std::string ReportTitle = std::string(kReportTitleWidth, ' ');
    std::string ReportTitleLiteral;
    // The line being composed, and the text waiting to be wrapped into it.
    std::string LineBuffer;
    std::string WrapBuffer;
    // The room in which the page engine lays out each line it outputs, kept between lines; the
    // room lent (BorrowedText) to the line a page start or end keeps aside; the room of the
    // word the wrapping carries over to the next line; and the room of a note record's text.
    std::string OutputLine;
    std::string KeptLine;
    std::string WrapText;
    std::string NoteText;
    // The rooms lent to the passes that fill in report variables and to the value of each
    // variable.
    std::string PassText;
    std::string PassLiteral;
    std::string VariableValue;
    // The label slots of the running report, filled by the report programs: each slot's heading
    // or in-line label and the width of its data. Slot 1 holds the label that leads into notes.
    std::vector<std::string> ReportLabelText;
    std::vector<std::int16_t> ReportLabelWidth;
};

// A working text that uses the room kept in spare while it lives and gives it back after, so the
// lines and pages of a report allocate nothing for it. A use within a use of the same room just
// gets room of its own.
class BorrowedText {
public:
    explicit BorrowedText(std::string& spare) : spare_(spare) {
        text_.swap(spare_);
        text_.clear();
    }
    ~BorrowedText() { text_.swap(spare_); }
    BorrowedText(const BorrowedText&) = delete;
    BorrowedText& operator=(const BorrowedText&) = delete;

    std::string& operator*() { return text_; }

private:
    std::string& spare_;
    std::string text_;
};

namespace state_slots {
inline constinit StateSlot<ReportRunState> ReportRun;
}  // namespace state_slots

// The running report's texts: made on first use, fresh after each ResetState().
inline ReportRunState& ReportRun() {
    return state_slots::ReportRun.Get();
}

}  // namespace jqv
