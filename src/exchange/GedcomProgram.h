#pragma once
// The GEDCOM program ("JQVGDCM", program code "GDCM"): its entry with the setups GDEX (export),
// GDIM (import) and GDLS (listing), and the run counters of the dialog's GEDCOM panel.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/MessageFacility.h"
#include "core/ProgramPhase.h"
#include "core/SharedState.h"
#include "exchange/GedcomLineAccountState.h"

namespace jqv {

// "INIT" (or any phase other than "PROCESS" and "PRINT") opens the utility dialog with the
// current setup and GDLS; "PROCESS" and "PRINT" run the current setup. Every call starts with
// cleared counters and tag table and the setup's default transfer file.
void RunGedcomProgram(ProgramPhase phase);

// Counts one item on GedcomCounterIndex (1 to 10, or 99 for a skipped line, which also goes to
// the log while GedcomLogSkipped is set) and shows the counter in its panel row. Nothing moves
// after an Esc answer.
void CountGedcomItem();

// The entries of the skipped-lines log. CountSkippedGedcomEntry counts one entry in the skipped
// counter and tells whether the log is written; GedcomLogEntry lays an entry out with the INDI
// and FAM records in columns 1-5 and 7-11 (a cross-reference written out where it gives no
// number, wider where it is longer) and the text from column 15, with room kept for the bytes
// the caller appends; LoggedGedcomLine is the line just read as the log shows it; GedcomLogText
// is a report text of the setup by name, or the fallback where the setup has none.
bool CountSkippedGedcomEntry();
std::string GedcomLogEntry(const GedcomEntryRecords& records, std::string_view text,
                           std::size_t room = 0);
std::string LoggedGedcomLine();
std::string GedcomLogText(std::string_view name, std::string_view fallback);
// Whether GedcomLogText keeps the texts it looks up, so that the entries of one name look it up
// once: set where an import run starts, cleared where it ends; the kept texts start afresh.
void KeepGedcomLogTexts(bool keep);
// The records being imported (GedcomCurrentIndi and GedcomCurrentFam with their cross-references
// as written), as the entries name them.
GedcomEntryRecords CurrentGedcomEntryRecords();
// The records of the cross-reference texts (without their @ signs; empty for none) as the
// entries name them: the number the reader takes from each, or the cross-reference written out
// where it gives none.
GedcomEntryRecords GedcomEntryRecordsOf(std::string_view indiXref, std::string_view famXref);
// Makes those the records being imported.
void SetCurrentGedcomRecords(const GedcomEntryRecords& records);
// Writes an entry of the log whole, wrapped from column 15 where it is wider than the page.
void WriteGedcomLogEntry(const GedcomEntryRecords& records, std::string_view text);
// Counts an entry and writes it for the records being imported; nothing after Esc.
void LogGedcomEntry(std::string_view text);
// The same with the report text of the name (or the fallback), ": " and the line just read:
// the entry of a line whose value the family file could not take as written.
void LogGedcomLineEntry(std::string_view name, std::string_view fallback);

// Shows the INDI and FAM records and the lines in panel rows 11, 12 and 13.
void ShowGedcomTotals();

// True when the last answer was Esc: AnswerKey 27, or Esc left in AnswerText (a page wait of the
// report output answers that way). Asked before and after every line: inline, the key and the
// one-character text read directly (by a caller that holds the shared state, of that state).
inline bool GedcomEscAnswered(const SharedState& s = state()) {
    const std::string& text = s.AnswerText;
    return s.AnswerKey == kEscKey || (text.size() == 1 && text.front() == '\x1b');
}

}  // namespace jqv
