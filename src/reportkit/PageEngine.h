#pragma once
// The page engine: puts the lines composed in LineBuffer onto the running report's pages with
// their margins, headings, titles, footers, line numbers and page ends. Nothing is written once
// the user has pressed Esc (AnswerKey 27).
//
// The engine calls itself: a page start prints its headings, and a page end its filling and
// footer lines, through OutputReportLine; PageStarting, PageEnding and TopPartInProgress keep
// those inner calls from starting or ending pages again.

#include <cstdint>
#include <string_view>

namespace jqv {

// Outputs LineBuffer as the next line, even when blank: starts a page first when none is
// started, ends the page after it when the body is full. Leaves LineBuffer blank and
// CurrentColumn 0, and records the line's page and position in ReferencePage and
// ReferencePosition when ReferencePage was 0 (and in FirstLinePage and FirstLinePosition when
// FirstLinePage was 0).
void OutputReportLine();
// A continuous-form line of any length (a chart in one pass of wide lines): the text as it
// stands, trailing blanks dropped, with no margins, clipping, headings or page ends.
void OutputWideReportLine(std::string_view text);
// The last line of a report: on its last page while that page is open, else right after the
// page the program ended itself.
void OutputClosingLine(std::string_view text);
// n blank lines through OutputReportLine (none for n of 0 or less).
void OutputBlankLines(std::int64_t n);

// Outputs LineBuffer only when it is not blank, and writes the references collected for it;
// then CurrentColumn := IndentColumn and RightLimit := PrintWidth.
void WriteReportLine();

// OutputReportLine and WriteReportLine for a LineBuffer that its writer knows to be blank from
// the 0-based position end on (it was blank when the writer began, and nothing was put at or
// past end): only the characters before end are searched for the line's end.
void OutputReportLineWithin(std::size_t end);
void WriteReportLineWithin(std::size_t end);
// A line its writer composes straight into the report file, when it goes out as a plain body
// line (no page starts before it, no strip or line number) into room the file has: the place
// after the line's left margin where up to most characters may be put, else null (the line then
// goes through LineBuffer). EndReportLineInRoom writes the length characters put at text (the place
// given) as WriteReportLineWithin writes them from LineBuffer; nothing else is output between the
// two.
char* ReportLineRoom(std::size_t most);
void EndReportLineInRoom(char* text, std::size_t length);

// Begins the next page: page number, margins by parity, the footer count, the body limit, and
// with option HEAD the heading and title groups. The line being composed is kept.
void StartReportPage();
// Ends the current page (nothing on a page without lines): blank lines to the body limit, the
// footer group with option FOOT, then a form feed or blank lines to the page length, and the
// page wait.
void EndReportPage();
// Prints the title group for a new section here, or on a new page when the titles and two body
// lines no longer fit.
void PrintTitleBlock();
// kind "EOF" ends the report, "noEOF" a section: the page ends, and with option EVPG a blank
// page carrying the text BLANKPG follows an odd page, so that the next page is odd.
void EndReportSection(std::string_view kind);
// The wait after a page: the report's page-wait message (slot 5 after the last page, slot 3
// after others), then its progress message (slot 1) unless the user pressed Esc.
void ShowPageWaitMessages();

// Shows the running report's message of slot 1 to 5 ("XXXX" + the slot's code: 1 progress,
// 3 page done, 4 cancelled, 5 last page done); a blank slot shows nothing.
void ShowReportSlotMessage(int slot);

// True when the page of this number is output under the side selection.
bool PageSelected(std::int32_t pageNumber);

}  // namespace jqv
