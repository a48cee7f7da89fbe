#include "exchange/GedcomLineTape.h"

#include <algorithm>
#include <string_view>

#include "exchange/GedcomFile.h"
#include "exchange/GedcomInput.h"

namespace jqv {

namespace {

// The place of a part within the line's text; false when the part lies outside it.
bool PartOf(std::string_view line, std::string_view part, GedcomTapePart& place) {
    if (part.data() == nullptr) {
        place = {};
        return true;
    }
    // Before the line, the difference wraps to a number above any line's length.
    const auto from = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(part.data()) -
                                               reinterpret_cast<std::uintptr_t>(line.data()));
    if (from > line.size() || part.size() > line.size() - from) return false;
    place = {static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(part.size())};
    return true;
}

std::string_view TextOf(std::string_view line, GedcomTapePart part) {
    if (part.From == GedcomTapePart::kNoPart) return {};
    return {line.data() + part.From, part.Size};
}

bool Unchanged(const GedcomLineChanges& changed) {
    return changed.BaseLetters == 0 && changed.Unmapped == 0 && changed.AsWritten.empty();
}

void StopReplay(GedcomModuleState& g) {
    GedcomLineTape& tape = g.LineTape;
    tape.Replaying = false;
    const bool left = tape.Next < tape.Lines.size();
    SeekGedcomInput(g.Input, left ? tape.Lines[tape.Next].Start : tape.EndPosition);
}

}  // namespace

void StartGedcomLineRecording() {
    GedcomModuleState& g = Gedcom();
    ReleaseGedcomLineTape();
    GedcomLineTape& tape = g.LineTape;
    // A file larger than any the family file's persons need is read again instead of kept.
    constexpr std::int64_t kLargestKeptFile = std::int64_t{32} << 20;
    const std::int64_t length = g.Input.Length;
    tape.Recording = !IsRemovableGedcomPath(g.GedcomFilePath) && length <= kLargestKeptFile;
    tape.Whole = tape.Recording;
    tape.ValueWidth = g.GedcomValueWidth;
    if (!tape.Recording) return;
    // Room for the whole file at once: its lines hold no more text than it has bytes, and
    // fewer lines than one per kBytesPerLine bytes in a usual file.
    constexpr std::int64_t kBytesPerLine = 16;
    tape.Texts.reserve(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
    tape.Lines.reserve(static_cast<std::size_t>(std::max<std::int64_t>(length, 0) / kBytesPerLine));
}

void StopGedcomLineRecording() {
    GedcomModuleState& g = Gedcom();
    GedcomLineTape& tape = g.LineTape;
    if (!tape.Recording) return;
    tape.Recording = false;
    tape.EndPosition = GedcomInputPosition(g.Input);
}

void StartGedcomLineReplay() {
    GedcomModuleState& g = Gedcom();
    GedcomLineTape& tape = g.LineTape;
    tape.Replaying = false;
    if (!tape.Whole || g.GedcomEndFlag != 0 || IsRemovableGedcomPath(g.GedcomFilePath)) return;
    const std::int64_t at = GedcomInputPosition(g.Input);
    const auto line = std::find_if(tape.Lines.begin(), tape.Lines.end(),
                                   [at](const GedcomTapeLine& l) { return l.Start == at; });
    // The line must come with the same count and be split at the same value width as it was.
    const std::int32_t count = std::min(g.GedcomLineCount, INT32_MAX - 1) + 1;
    if (line == tape.Lines.end() || line->Count != count || tape.ValueWidth != g.GedcomValueWidth)
        return;
    tape.Next = static_cast<std::size_t>(line - tape.Lines.begin());
    tape.Replaying = true;
}

void ReleaseGedcomLineTape() {
    GedcomModuleState& g = Gedcom();
    GedcomLineTape& tape = g.LineTape;
    const char* line = g.GedcomLineText.data();
    if (line != nullptr && !tape.Texts.empty() && line >= tape.Texts.data() &&
        line <= tape.Texts.data() + tape.Texts.size())
        KeepGedcomLineText(g);
    tape = GedcomLineTape();
}

void RecordGedcomLine(GedcomModuleState& g, std::int64_t start) {
    GedcomLineTape& tape = g.LineTape;
    const std::string_view line = g.GedcomLineText;
    GedcomTapeLine& kept = tape.Lines.emplace_back();
    // Every part lies within the text, whose length fits a part's fields.
    const bool fits = line.size() < GedcomTapePart::kNoPart &&
                      PartOf(line, g.GedcomLineTagText, kept.Tag) &&
                      PartOf(line, g.GedcomLineValue, kept.Value) &&
                      PartOf(line, g.GedcomLineXrefText, kept.XrefText) &&
                      PartOf(line, g.GedcomLinePointerText, kept.PointerText) &&
                      PartOf(line, g.GedcomLineFullValue, kept.FullValue);
    if (!fits || g.GedcomPointerSuffix.size() != 1 || g.GedcomValueWidth != tape.ValueWidth) {
        tape.Lines.pop_back();
        BreakGedcomLineRecording(g);
        return;
    }
    kept.Start = start;
    kept.Count = g.GedcomLineCount;
    kept.Text = tape.Texts.size();
    kept.Size = static_cast<std::uint16_t>(line.size());
    kept.Level = g.GedcomLineLevel;
    kept.Xref = g.GedcomLineXref;
    kept.Pointer = g.GedcomLinePointer;
    if (!Unchanged(g.GedcomLineChanged)) {
        kept.Changed = static_cast<std::int32_t>(tape.Changes.size());
        tape.Changes.push_back(g.GedcomLineChanged);
    }
    kept.Suffix = g.GedcomPointerSuffix[0];
    kept.NoLevel = g.GedcomLineNoLevel;
    kept.EndsFile = g.GedcomEndFlag != 0;
    tape.Texts.append(line);
}

void BreakGedcomLineRecording(GedcomModuleState& g) {
    GedcomLineTape& tape = g.LineTape;
    tape.Recording = false;
    tape.Whole = false;
}

bool ReplayGedcomLine(GedcomModuleState& g, bool split) {
    GedcomLineTape& tape = g.LineTape;
    if (!tape.Replaying) return false;
    if (!split || tape.Next >= tape.Lines.size()) {
        StopReplay(g);
        return false;
    }
    const GedcomTapeLine& kept = tape.Lines[tape.Next++];
    const std::string_view line(tape.Texts.data() + kept.Text, kept.Size);
    g.GedcomLineText = line;
    g.GedcomLineLevel = kept.Level;
    g.GedcomLineNoLevel = kept.NoLevel;
    g.GedcomLineXref = kept.Xref;
    g.GedcomLinePointer = kept.Pointer;
    if (g.GedcomPointerSuffix.size() == 1)
        g.GedcomPointerSuffix[0] = kept.Suffix;
    else
        g.GedcomPointerSuffix.assign(1, kept.Suffix);
    g.GedcomLineTagText = TextOf(line, kept.Tag);
    g.GedcomLineValue = TextOf(line, kept.Value);
    g.GedcomLineXrefText = TextOf(line, kept.XrefText);
    g.GedcomLinePointerText = TextOf(line, kept.PointerText);
    g.GedcomLineFullValue = TextOf(line, kept.FullValue);
    if (kept.Changed >= 0) {
        g.GedcomLineChanged = tape.Changes[static_cast<std::size_t>(kept.Changed)];
        const GedcomLineChanges& changed = g.GedcomLineChanged;
        g.GedcomUnmappedCount +=
            std::min(changed.BaseLetters + changed.Unmapped, INT32_MAX - g.GedcomUnmappedCount);
    } else {
        g.GedcomLineChanged.Clear();
    }
    if (g.GedcomLineCount < INT32_MAX) ++g.GedcomLineCount;
    if (kept.EndsFile) g.GedcomEndFlag = -1;
    return true;
}

}  // namespace jqv
