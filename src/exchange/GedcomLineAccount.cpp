/*
 * Tracks the fate of the line just read and the counts of listing entries, both kept in
 * Gedcom().LineAccount. Readers set the fate in Current; LeaveGedcomLine adds it to the tally and
 * stores a line still open, and ListUnaccountedGedcomLines writes the stored ones out at the end.
 * Independently, CountGedcomEntry sums entries by tag and reason for WriteGedcomEntryCounts.
 * StartGedcomEntryCounts replaces the whole state, so it has to run before header lines are
 * counted and before StartGedcomLineAccount, which resets the line data but leaves the entry
 * counts.
 */
#include "exchange/GedcomLineAccount.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "exchange/GedcomImportRun.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::size_t kCountWidth = 7;
constexpr std::size_t kTagWidth = 6;
// The column where the reason normally starts: 7 for the count, 2 blanks and 6 for the tag give
// 15.
constexpr std::size_t kCountIndent = kCountWidth + kTagWidth + 2;

GedcomLineAccountState& account() {
    return Gedcom().LineAccount;
}

// The tag an entry of the line just read is counted under: the line's own as written (also one
// longer than the dialect's tags), or one name for every line that is no GEDCOM line (text with
// no level number).
std::string LineTag() {
    const GedcomModuleState& g = Gedcom();
    if (g.GedcomLineNoLevel) return GedcomTextLineTag();
    if (!g.GedcomLineTagText.empty()) return std::string(g.GedcomLineTagText);
    return RTrim(g.GedcomLineTag);
}

std::string EntryText(std::string_view reasonText, std::string_view text) {
    std::string entry;
    entry.reserve(reasonText.size() + 2 + text.size());
    entry += reasonText;
    if (!text.empty()) {
        entry += ": ";
        entry += text;
    }
    return entry;
}

// Pads on the left but never cuts: at width 7, 42 gets five blanks and 12345678 stays whole.
std::string RightAligned(std::int64_t n, std::size_t width) {
    std::string text = Decimal(n);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

void HoldGedcomBlockLine() {
    const std::string value = Trim(Gedcom().GedcomLineFullValue);
    // With any other value the fate is left as it was, so a value no reader takes up still gets
    // the line listed at the end of pass 2.
    if (value.empty() || value == "Y") MarkGedcomLine(GedcomLineFate::Held);
}

bool GedcomLinePassedOver() {
    return account().Current == GedcomLineFate::PassedOver;
}

// Counts no entry, because the one entry stands for the whole run; the tally of listed lines can
// therefore exceed the number of entries.
void MarkGedcomLineInEntry() {
    account().Current = GedcomLineFate::Listed;
}

void ListGedcomEntry(std::string_view reason, std::string_view text) {
    ListGedcomReasonEntry(GedcomLogText(reason, reason), text);
}

void ListGedcomLine(std::string_view reason) {
    ListGedcomEntry(reason, LoggedGedcomLine());
}

void ListGedcomReasonEntry(std::string_view reasonText, std::string_view text) {
    LogGedcomEntry(EntryText(reasonText, text));
    MarkGedcomLineListed(reasonText);
}

// Several entries for one line are counted one by one, while the tally counts the line once, when
// it is left.
void MarkGedcomLineListed(std::string_view reasonText) {
    CountGedcomEntry(LineTag(), reasonText);
    account().Current = GedcomLineFate::Listed;
}

std::string GedcomTextLineTag() {
    return GedcomLogText("NOTAG", "-");
}

void CountGedcomEntry(std::string_view tag, std::string_view reasonText) {
    if (GedcomEscAnswered()) return;
    GedcomLineAccountState& a = account();
    GedcomLastEntryCount::Entry* found = a.LastEntry.Found;
    if (found == nullptr || found->first.first != tag || found->first.second != reasonText) {
        auto& entries = a.Entries;
        const std::pair<std::string_view, std::string_view> key{tag, reasonText};
        auto at = entries.find(key);
        if (at == entries.end())
            at = entries.emplace(std::pair{std::string(tag), std::string(reasonText)}, 0).first;
        // The address stays good while other keys are added, since a map does not move its
        // elements on insertion.
        found = &*at;
        a.LastEntry.Found = found;
    }
    std::int32_t& count = found->second;
    if (count < INT32_MAX) ++count;
}

void StartGedcomEntryCounts() {
    GedcomLineAccountState& a = account();
    const bool keep = a.KeepHeldLines;
    // The assignment also sets LastEntry.Found to null, so it cannot point into the counts just
    // discarded.
    a = GedcomLineAccountState{};
    a.KeepHeldLines = keep;
}

void StartGedcomLineAccount() {
    GedcomLineAccountState& a = account();
    a.Active = true;
    a.Current = GedcomLineFate::Open;
    a.Open.clear();
    a.HeldLines.clear();
    a.RecordTag.clear();
    a.RecordXref.clear();
    // Keeps the header count gathered before pass 2 and zeroes the rest: 12 header lines give {12,
    // 0, 0, 0, 0}.
    a.Tally = GedcomLineTally{a.Tally.HeaderLines};
}

void PassOverGedcomHeaderLine() {
    std::int32_t& lines = account().Tally.HeaderLines;
    if (lines < INT32_MAX) ++lines;
}

void NoteGedcomRecordLine(GedcomLineAccountState& a) {
    const GedcomModuleState& g = Gedcom();
    a.RecordTag = RTrim(g.GedcomLineTag);
    a.RecordXref = std::string(g.GedcomLineXrefText);
}

// The line just read as a held line of the record it is read in.
void KeepGedcomHeldLine(GedcomLineAccountState& a) {
    const GedcomModuleState& g = Gedcom();
    GedcomHeldLine line;
    line.LineNumber = g.GedcomLineCount;
    line.RecordTag = a.RecordTag;
    line.RecordXref = a.RecordXref;
    line.Level = g.GedcomLineLevel;
    line.Tag = std::string(g.GedcomLineTagText);
    line.Value = GedcomImportValue();
    line.Pointer = std::string(g.GedcomLinePointerText);
    line.Text = LoggedGedcomLine();
    a.HeldLines.push_back(std::move(line));
}

// The records, tag and text are copied now, because the entry is written only after later lines
// have replaced them.
void NoteGedcomOpenLine(GedcomLineAccountState& a) {
    a.Open.push_back(GedcomOpenLine{CurrentGedcomEntryRecords(), LineTag(), LoggedGedcomLine()});
}

void ListUnaccountedGedcomLines() {
    GedcomLineAccountState& a = account();
    if (!a.Active) return;
    // Must come before Active is cleared: LeaveGedcomLine does nothing on a closed account, and
    // the last line would go missing.
    LeaveGedcomLine();
    a.Active = false;
    const std::string reason = GedcomLogText("LINEOPEN", "Line not imported");
    for (const GedcomOpenLine& line : a.Open) {
        if (GedcomEscAnswered()) break;
        // Counted first, so the closing counts include the line even when the next check keeps its
        // entry from being written.
        CountGedcomEntry(line.Tag, reason);
        if (!CountSkippedGedcomEntry()) continue;
        WriteGedcomLogEntry(line.Records, EntryText(reason, line.Text));
    }
    a.Open.clear();
}

void WriteGedcomEntryCounts() {
    const GedcomLineAccountState& a = account();
    if (a.Entries.empty() || Gedcom().GedcomLogSkipped == 0) return;
    GedcomReportOutput& report = gedcomReport();
    report.WriteLine(GedcomLogText("COUNTHDR", "Entries of this listing by tag and reason:"));
    for (const auto& [key, count] : a.Entries) {
        if (GedcomEscAnswered()) return;
        std::string line = RightAligned(count, kCountWidth) + "  ";
        // A tag longer than the column keeps two blanks before the reason, as the others do.
        std::string tag = key.first;
        // "FAM" is filled to 6 characters, while "SOURCE" grows to 8 and moves its reason two
        // columns right.
        tag.resize(std::max(tag.size() + 2, kTagWidth), ' ');
        line += tag;
        line += key.second;
        report.WriteWrappedLine(line, kCountIndent);
    }
}

const GedcomLineTally& GedcomLineTallies() {
    return account().Tally;
}

}  // namespace jqv
