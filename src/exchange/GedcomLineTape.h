#pragma once
// The lines of the GEDCOM import's first pass, kept as the reader split them, so that the
// second pass is given them again without reading, decoding and splitting the file once more.
// A line given from the tape sets every line field, the line count, the count of characters
// the code page could not hold and the end flag as reading it did.

#include <cstdint>
#include <string_view>

#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomState.h"

namespace jqv {

// Starts keeping every line the reader splits, after dropping those kept before. Nothing is
// kept from a file on removable disks, whose volumes the reader changes under its lines.
void StartGedcomLineRecording();
// Stops keeping lines, noting where the reader stands for a read past the last one.
void StopGedcomLineRecording();

// Lets the reader give the kept lines from the one that starts where the reader stands, when
// every read of the recording gave a line and such a line was kept.
void StartGedcomLineReplay();
// Drops the kept lines (the line last read moves out of them first).
void ReleaseGedcomLineTape();

// For the reader: keeps the line just split into the parts, which starts at the position
// (after the end flag it may have set).
void RecordGedcomLine(GedcomModuleState& g, std::int64_t start, const GedcomTapeLine& split);
// For the reader: a read that gave no split line breaks the recording.
void BreakGedcomLineRecording(GedcomModuleState& g);
// For the reader: gives the next kept line when a replay is on; false otherwise. When no kept
// line is left, or the caller wants a line's text alone (split false), the replay ends and the
// reader is set at the start of the line that would have come next. Inline: every line of a
// replay is given so.
void EndGedcomLineReplay(GedcomModuleState& g);
void TakeGedcomTapeChanges(GedcomModuleState& g);
[[gnu::always_inline]] inline bool ReplayGedcomLine(GedcomModuleState& g, bool split) {
    GedcomLineTape& tape = g.LineTape;
    if (!tape.Replaying) return false;
    if (!split || tape.Next >= tape.Lines.size()) {
        EndGedcomLineReplay(g);
        return false;
    }
    const GedcomTapeLine& kept = tape.Lines[tape.Next++];
    g.GedcomLineText = std::string_view(tape.Texts.data() + kept.Text, kept.Size);
    SetGedcomLineFields(g, kept, tape.ValueWidth);
    if ((kept.Flags & GedcomTapeLine::kChanged) != 0)
        TakeGedcomTapeChanges(g);
    else
        g.GedcomLineChanged.Clear();
    if (g.GedcomLineCount < INT32_MAX) ++g.GedcomLineCount;
    if ((kept.Flags & GedcomTapeLine::kEndsFile) != 0) g.GedcomEndFlag = -1;
    return true;
}

}  // namespace jqv
