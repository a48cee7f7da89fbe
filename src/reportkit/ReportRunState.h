#pragma once
// The running report: its page state (ReportPage), its output control (ReportOutput), and the
// texts it lays out: the heading lines, the title, and the line being composed.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace jqv {

// Sums and differences of the 16-bit fields are computed wide and brought back into range.
inline std::int16_t Clamp16(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

// The page state of the running report. Columns are 1-based positions in the composed line;
// lines are lines of the print device's font.
struct PageState {
    std::int16_t TopMarginLines = 0;
    std::int16_t BottomMarginLines = 0;
    std::int16_t InsideMarginChars = 0;  // binding side
    std::int16_t OutsideMarginChars = 0;
    std::int16_t BlankAfterHeadings = 0;  // after the H group
    std::int16_t BlankAfterTitles = 0;    // after the T group
    std::int16_t BlankBeforeFooters = 0;  // before the F group
    std::int16_t Reserved = 0;            // the definition's reserved word, never used
    std::int16_t NotesIndent = 0;         // option CMIN
    std::int16_t FirstPageNumber = 0;     // option BGNP, or continuing the reference file
    std::int16_t LeftMarginChars = 0;     // of the current page
    std::int16_t RightMarginChars = 0;
    std::int16_t FullLineWidth = 0;  // PrintWidth and both margins
    std::int16_t PrintWidth = 0;     // the text area
    std::int16_t BodyLineLimit = 0;  // the page line count at which the body is full
    std::int16_t RightLimit = 0;     // last column wrapped text may fill on this line
    std::int32_t PageLineCount = 0;  // lines output on the current page
    std::int16_t PageNumber = 0;
    std::int16_t LineReferenceCount = 0;  // references collected for the line, 0 to 100
    std::int16_t ReferencePerson = 0;     // the person the next collected reference names
    std::int16_t ReferenceKind = 0;       // its kind, an index into the REFERENC table
    double ReferencePosition = 0;         // page line (or chart position) of references
    std::int16_t ReferencePage = 0;
    // Page and line of the first line output since a caller set FirstLinePage to 0. No line
    // writer resets them, so after wrapped text they still name its first line.
    double FirstLinePosition = 0;
    std::int16_t FirstLinePage = 0;
    std::int16_t CurrentColumn = 0;  // where the next text goes into LineBuffer
    std::int16_t IndentColumn = 0;   // where continuation lines start
    std::int16_t ColumnSlotCount = 0;
    std::int16_t ColumnSlotMark = 0;
    std::int16_t PageWaitOn = 0;        // -1 while page waiting is active in this run
    std::int16_t PageStarting = 0;      // -1 from a page's start until its first line is out
    std::int16_t FooterInProgress = 0;  // -1 while a page end writes its footer and filling
    std::int16_t PageEnding = 0;        // -1 while a page is being ended
    // -1 while a page start prints its headings and titles: those lines never end the page, so
    // a page too short for its top part still takes its body line.
    std::int16_t TopPartInProgress = 0;
    // -1 while a program lays out the margin of its body lines itself (a chart with its row
    // numbers in the margin): only headings, titles and footers get the left margin then.
    std::int16_t BodyCarriesMargin = 0;
    std::int16_t HeadingLineTotal = 0;  // lines the last H group counted
    std::int16_t TitleLineTotal = 0;    // lines the last T group counted
    std::int16_t FooterLineTotal = 0;   // footer lines as last counted, blank lines before included
};

constexpr std::int16_t kScreenDestination = 1;
constexpr std::int16_t kPrinterDestination = 2;
constexpr std::int16_t kFileDestination = 3;

// The output control of the running report.
struct OutputControl {
    std::int16_t OutputDestination = 0;                 // 1 Screen, 2 Printer, 3 File
    std::string OutputFileName = std::string(14, ' ');  // in the report path
    std::string HeadingSelector = "0";                  // 1 character
    std::string OutputOpen = std::string(1, '\0');      // chr(255) while open
    std::int16_t RepeatPass = 0;                        // -1: another pass follows
    std::int16_t AllStrips = 0;                         // -1: further strips without asking
    // The run's answer to option APST: 1 wide lines print in strips, asked before each further
    // strip; 4 all strips without asking; any other value no strips.
    std::int16_t StripOption = 0;
    std::int16_t FirstPrintedPage = 0;  // option BGPP
    std::int16_t ReportEnded = 0;       // -1 once the last page was ended
    std::int16_t StripOffset = 0;       // characters cut at the left (FOFS)
    // -1 while a program cuts its own strips: EndReport keeps the RepeatPass the program set.
    std::int16_t ProgramPasses = 0;
    std::int16_t ContinuousForm = 0;  // -1: pages never end by length
    std::int16_t PageWidth = 0;       // characters
    std::int16_t PageLength = 0;      // lines
    // -1 single-sided; 0 two-sided, not yet chosen; 3 all pages, 2 odd only, 1 even only.
    std::int16_t SideSelection = 0;
    std::int16_t FormFeed = 0;  // -1: pages end with a form feed
    std::int16_t PageWait = 0;  // -1: wait after every page
    // The report file name the program dialog holds (what File writes), whatever the destination:
    // a printer report without a printer goes into a PDF file named after it.
    std::string ReportFileName;
};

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
    // The room in which the page engine lays out each line it outputs, kept between lines; and
    // the rooms lent (BorrowedText) to the line a page start or end keeps aside and to the text
    // being wrapped.
    std::string OutputLine;
    std::string KeptLine;
    std::string WrapText;
    // The rooms lent to the heading line being filled in, to the passes that fill in report
    // variables and to the value of each variable.
    std::string HeadingText;
    std::string HeadingLiteral;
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

}  // namespace jqv
