#include "exchange/GedcomLineTape.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "exchange/GedcomFile.h"
#include "exchange/GedcomInput.h"

namespace jqv {

namespace {

static_assert(sizeof(GedcomTapeLine) == 32, "a kept line takes 32 bytes");

// The line count of the line kept at index.
std::int32_t CountAt(const GedcomLineTape& tape, std::size_t index) {
    const std::int64_t count = std::int64_t{tape.FirstCount} + static_cast<std::int64_t>(index);
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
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
    if (line == tape.Lines.end()) return;
    // The line must come with the same count and be split at the same value width as it was.
    const auto index = static_cast<std::size_t>(line - tape.Lines.begin());
    const std::int32_t count = std::min(g.GedcomLineCount, INT32_MAX - 1) + 1;
    if (CountAt(tape, index) != count || tape.ValueWidth != g.GedcomValueWidth) return;
    tape.Next = index;
    tape.NextChange = static_cast<std::size_t>(std::count_if(
        tape.Lines.begin(), line,
        [](const GedcomTapeLine& l) { return (l.Flags & GedcomTapeLine::kChanged) != 0; }));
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

void RecordGedcomLine(GedcomModuleState& g, std::int64_t start, const GedcomTapeLine& split) {
    GedcomLineTape& tape = g.LineTape;
    const std::string_view line = g.GedcomLineText;
    if (tape.Lines.empty()) tape.FirstCount = g.GedcomLineCount;
    // The line's length fits a part's fields, its place in the file and in the texts fit
    // theirs, it comes with the next count and it is split at the tape's value width.
    const bool fits = line.size() < GedcomTapePart::kNoPart && start >= 0 && start <= UINT32_MAX &&
                      tape.Texts.size() <= UINT32_MAX - line.size() &&
                      g.GedcomLineCount == CountAt(tape, tape.Lines.size()) &&
                      g.GedcomPointerSuffix.size() == 1 && g.GedcomValueWidth == tape.ValueWidth;
    if (!fits) {
        BreakGedcomLineRecording(g);
        return;
    }
    GedcomTapeLine& kept = tape.Lines.emplace_back(split);
    kept.Start = static_cast<std::uint32_t>(start);
    kept.Text = static_cast<std::uint32_t>(tape.Texts.size());
    kept.Size = static_cast<std::uint16_t>(line.size());
    if (g.GedcomEndFlag != 0) kept.Flags |= GedcomTapeLine::kEndsFile;
    if (!Unchanged(g.GedcomLineChanged)) {
        kept.Flags |= GedcomTapeLine::kChanged;
        tape.Changes.push_back(g.GedcomLineChanged);
    }
    tape.Texts.append(line);
}

void BreakGedcomLineRecording(GedcomModuleState& g) {
    GedcomLineTape& tape = g.LineTape;
    tape.Recording = false;
    tape.Whole = false;
}

void EndGedcomLineReplay(GedcomModuleState& g) {
    StopReplay(g);
}

void TakeGedcomTapeChanges(GedcomModuleState& g) {
    GedcomLineTape& tape = g.LineTape;
    g.GedcomLineChanged = tape.Changes[tape.NextChange++];
    const GedcomLineChanges& changed = g.GedcomLineChanged;
    g.GedcomUnmappedCount +=
        std::min(changed.BaseLetters + changed.Unmapped, INT32_MAX - g.GedcomUnmappedCount);
}

}  // namespace jqv
