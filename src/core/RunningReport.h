#pragma once
// What every program reads of the running report: its page state, its output control, the record
// of its definition and its option switches. The report kernel fills them; the message variables
// (PAGE, LINE, RPTNAME) and the name formatting of the store read them too.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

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
    // -1 while the output is a data file another program reads (the Tiny Tafel): it holds only
    // its records, so a run that did not read all of the family file says so in its messages
    // and its result, never in the file.
    std::int16_t DataFile = 0;
    std::int16_t PageWidth = 0;   // characters
    std::int16_t PageLength = 0;  // lines
    // -1 single-sided; 0 two-sided, not yet chosen; 3 all pages, 2 odd only, 1 even only.
    std::int16_t SideSelection = 0;
    std::int16_t FormFeed = 0;  // -1: pages end with a form feed
    std::int16_t PageWait = 0;  // -1: wait after every page
    // The report file name the program dialog holds (what File writes), whatever the destination:
    // a printer report without a printer goes into a PDF file named after it.
    std::string ReportFileName;
};

// A report or utility setup's record in the report definition file (86 bytes on disk).
struct ReportRecord {
    std::string Code;  // 4 characters
    std::int16_t ChangeCounter = 0;
    std::int16_t ReferenceFlags = 0;
    std::string Description;                    // 40 characters
    std::array<std::string, 5> MessageSlots{};  // 4 characters each, "M015" ...
    std::int16_t OptionCount = 0;
    std::int16_t HeadingCount = 0;
    std::int16_t TextCount = 0;
    std::int16_t LabelCount = 0;
    std::int16_t PrintWidth = 0;  // 0 or less: the page width less both margins
    std::int16_t HeadingBlankLines = 0;
    std::int16_t TitleBlankLines = 0;
    std::int16_t Reserved = 0;  // copied into the page state, never used
    std::int16_t FooterBlankLines = 0;
};

// The 25 option switches of a report (ReportOptionFlags). -1 on and 0 off unless noted.
struct ReportOptionFlags {
    std::int16_t Built = 0;             // 1: -1 once built for its report
    std::int16_t FreeForm = 0;          // 2: set by the report programs
    std::int16_t Timeline = 0;          // 3
    std::int16_t Indentation = 0;       // 4
    std::int16_t ColumnLayout = 0;      // 5
    std::int16_t GenerationLevels = 0;  // 6: PRGL
    std::int16_t PersonIds = 0;         // 7: PRID, PIDH (2: in headings or second line only)
    std::int16_t Relationships = 0;     // 8: RELA
    std::int16_t NameStyle = 0;         // 9: bit 0 SURF, bit 1 SURU
    std::int16_t Sex = 0;               // 10: SEX
    std::int16_t Age = 0;               // 11: AGE, 1 or 2
    std::int16_t Dates = 0;             // 12: DATE
    std::int16_t Places = 0;            // 13: PLAC
    std::int16_t Marriages = 0;         // 14: MARY, 1 or 2
    std::int16_t Comments = 0;          // 15: COMM, the answer (0 for the no key)
    std::int16_t BracesOmitted = 0;     // 16: BRKT no: text in braces is left out
    std::int16_t BracesBlanked = 0;     // 17: BRKT yes: the braces are blanked
    std::int16_t BlankLines = 0;        // 18: BLKL
    std::int16_t ReportReferences = 0;  // 19: AREF
    std::int16_t ReferenceMode = 0;     // 20: not an option
    std::int16_t LineReferences = 0;    // 21: bit 0 LREF, bits 1-4 REFL
    std::int16_t OddPageSections = 0;   // 22: EVPG
    std::int16_t Headings = 0;          // 23: HEAD
    std::int16_t Footers = 0;           // 24: FOOT
    std::int16_t Copyright = 0;         // 25: CPRT
};

}  // namespace jqv
