#pragma once
// What the parts of a family group sheet call: the spouse order, the notes printer with its
// fill lines, the events printer, the person filter of the sheets, and the small steps of
// composing a line.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

class FlowingText;

// With the sheet's person in CurrentPerson: SheetNextFamily := the family whose spouse prints
// first (with the reversed order, the last of the person's chain).
void StackSheetFamilies();
// After SheetNextFamily was read into CurrentFamily: SheetNextFamily := the next one, 0 at the
// end.
void NextSheetFamily();

// Prints the pending note chains of the record just printed, or, when it has none, the comments
// label with BlankNoteLines fill lines; then ends the line. afterLine: a line was just written,
// so that nothing stands in the line buffer.
void PrintSheetNotes(bool afterLine = false);

// WriteReportLine where a line was just written (as PrintSheetNotes ends with one): nothing
// stands in the line buffer, so its end is known without searching it.
void WriteLineAfterLine();

// Starts a list of events: a line output, the event counter back to 0, and unless Esc was
// pressed the heading at column, its line written.
void WriteEventsHeading(std::int64_t column, const std::string& heading);

// "HDR" the events heading; "DATA" the event NextEventId (or, in filler mode, an empty one).
void PrintSheetEvent(std::string_view kind);

// Whether a selected person gets no sheet: rule A (nothing of the person's own to show in the
// record and event sections) and rule B (a childless child of a chosen parent with nothing of
// its own) or rule C (a wife all of whose children are her chosen husband's). chosen tells
// whether a parent or partner already gets an entry of its own. Reads the person and its first
// family.
bool SheetPersonBypassed(RecordNumber person, bool ruleB, bool ruleC,
                         const std::function<bool(RecordNumber)>& chosen);
// The number of children along a parent's child chain from first: each child leads on by its
// mother's sibling link when person is its mother, else by its father's. Stops at a read that
// fails and after as many children as the file holds persons. Leaves the last child read in
// CurrentPerson.
std::int32_t CountOwnChildren(RecordNumber person, RecordNumber first);
// The same test under another report's print flags (the twelve positions of the sheets' section
// flags: PRSP, PRCH, PRAD, PRCM, PRME, PRED, PRWK, PRML, PRXA, PRXC, PREV, CHCM).
bool SheetPersonBypassed(RecordNumber person, bool ruleB, bool ruleC,
                         const std::function<bool(RecordNumber)>& chosen, std::string_view flags);

// The free form's paragraph, empty: one paragraph of the run keeps its room for the next.
FlowingText& SheetParagraph();

// The next record of a chain is read at most this many times (the misc dataset's records).
std::int32_t MiscChainLimit();
std::int32_t AddressChainLimit();

// The person and kind the next collected reference names (never in filler mode).
void ReferTo(RecordNumber person, std::int16_t kind);

}  // namespace jqv
