#pragma once
// The account pass 2 of the GEDCOM import keeps of every line it reads. Each line ends as held
// (its value reached the family file, or is the record's own), listed (an entry of the listing
// names it with its reason, under its person or family), or passed over (a line that carries
// nothing the family file could hold: change dates, submitter records, record numbers of the
// sending program, the trailer). A line that ends as none of these is listed by the import
// itself as not imported when pass 2 ends, so no reader can drop a line in silence.
//
// The account also counts every entry of the listing by the tag of its line and its reason;
// the listing ends with those counts.

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/GedcomLineAccountState.h"
#include "exchange/GedcomState.h"

namespace jqv {

// Marks the line just read with its fate; a listing wins over a hold: the line is named,
// whatever else of it arrived. Inline: most lines are marked so.
inline void MarkGedcomLine(GedcomLineFate fate) {
    GedcomLineAccountState& a = Gedcom().LineAccount;
    if (a.Current != GedcomLineFate::Listed) a.Current = fate;
}

// The line just read: its value reached the family file (or is kept as the record's own).
inline void HoldGedcomLine() {
    MarkGedcomLine(GedcomLineFate::Held);
}
// Lists one entry for the line just read under the current person or family: the report text
// of the reason (a text name of the import's setup; the name itself when the setup has none),
// ": " and the text (the reason alone for an empty text). The line counts as listed.
void ListGedcomEntry(std::string_view reason, std::string_view text);
// The same with the line just read, as the listing shows lines, for the text.
void ListGedcomLine(std::string_view reason);
// The line just read starts a block whose lines the record takes: held when it has no value of
// its own (or the "Y" that says the event happened); a value stays open for its reader to keep
// or list.
void HoldGedcomBlockLine();
// The line just read carries nothing the family file could hold.
inline void PassOverGedcomLine() {
    MarkGedcomLine(GedcomLineFate::PassedOver);
}
// True when the line just read was passed over.
bool GedcomLinePassedOver();
// The line just read is one of a run of lines that one entry, written already, lists.
void MarkGedcomLineInEntry();

// An entry whose reason is already a text (not a text name): written, counted and, for the
// line just read, marking it listed.
void ListGedcomReasonEntry(std::string_view reasonText, std::string_view text);
// The line just read was listed by a writer of its own (the skipped-line entry): the line
// counts as listed and its entry is counted under the reason text.
void MarkGedcomLineListed(std::string_view reasonText);
// Counts an entry of the listing under a tag (blank for an entry of no line) and reason text.
void CountGedcomEntry(std::string_view tag, std::string_view reasonText);
// The one name the counts give every line that is no GEDCOM line (text with no level number).
std::string GedcomTextLineTag();

// The run starts: no entries counted, no account open.
void StartGedcomEntryCounts();
// Pass 2 starts with its first line just read: from here every line read is accounted for.
void StartGedcomLineAccount();
// The parts of leaving a line that few lines take (LeaveGedcomLine): the first line of a
// record names the record, a held line is kept for a caller that asked, and a line none
// accounted for is noted to be listed.
void NoteGedcomRecordLine(GedcomLineAccountState& a);
void KeepGedcomHeldLine(GedcomLineAccountState& a);
void NoteGedcomOpenLine(GedcomLineAccountState& a);

// The line just read is about to be left for the next one (NextGedcomImportLine), and the next
// line has been read. Inline: every line of pass 2 is left so (by a caller that holds the
// GEDCOM state, of that state).
inline void LeaveGedcomLine(GedcomModuleState& g = Gedcom()) {
    GedcomLineAccountState& a = g.LineAccount;
    if (!a.Active) return;
    if (g.GedcomLineLevel == 0 && !g.GedcomLineNoLevel) NoteGedcomRecordLine(a);
    switch (a.Current) {
        case GedcomLineFate::Held:
            ++a.Tally.Held;
            if (a.KeepHeldLines) KeepGedcomHeldLine(a);
            break;
        case GedcomLineFate::Listed:
            ++a.Tally.Listed;
            break;
        case GedcomLineFate::PassedOver:
            ++a.Tally.PassedOver;
            break;
        case GedcomLineFate::Open:
            ++a.Tally.Unaccounted;
            NoteGedcomOpenLine(a);
            break;
    }
    a.Current = GedcomLineFate::Open;
}
inline void EnterGedcomLine(GedcomModuleState& g = Gedcom()) {
    g.LineAccount.Current = GedcomLineFate::Open;
}
// Pass 2 ends: the current line is left, and every line that ended as none of held, listed and
// passed over is listed as not imported, under the person or family it was read in. The
// account closes.
void ListUnaccountedGedcomLines();

// Ends the listing with "Entries of this listing by tag and reason:" and one line per tag and
// reason with its count; nothing when the listing has no entries.
void WriteGedcomEntryCounts();

// A line of the header was read: it is passed over (its fields go to the header dialog).
void PassOverGedcomHeaderLine();

// What became of the lines of the last run (GedcomLineAccountState.h).
const GedcomLineTally& GedcomLineTallies();

}  // namespace jqv
