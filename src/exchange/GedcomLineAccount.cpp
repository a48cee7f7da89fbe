#include "exchange/GedcomLineAccount.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

enum class Fate : std::uint8_t { Open, Held, Listed, PassedOver };

// A line left open: listed when pass 2 ends, under the records it was read in.
struct OpenLine {
    std::int16_t Indi = 0;
    std::int16_t Fam = 0;
    std::string Tag;
    std::string Text;
};

struct Account {
    bool Active = false;
    Fate Current = Fate::Open;
    std::vector<OpenLine> Open;
    GedcomLineTally Tally;
    // Entries by tag and reason text, in the order the counts are written.
    std::map<std::pair<std::string, std::string>, std::int32_t> Entries;
};

Account& account() {
    static Account a;
    return a;
}

constexpr std::size_t kCountWidth = 7;
constexpr std::size_t kTagWidth = 6;
constexpr std::size_t kCountIndent = kCountWidth + kTagWidth + 2;

std::string LineTag() {
    return RTrim(Gedcom().GedcomLineTag);
}

void Mark(Fate fate) {
    Account& a = account();
    // A listing wins over a hold: the line is named, whatever else of it arrived.
    if (a.Current == Fate::Listed) return;
    a.Current = fate;
}

std::string EntryText(std::string_view reasonText, std::string_view text) {
    std::string entry(reasonText);
    if (!text.empty()) {
        entry += ": ";
        entry += text;
    }
    return entry;
}

std::string RightAligned(std::int64_t n, std::size_t width) {
    std::string text = Decimal(n);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

void HoldGedcomLine() {
    Mark(Fate::Held);
}

void HoldGedcomBlockLine() {
    const std::string value = Trim(Gedcom().GedcomLineFullValue);
    if (value.empty() || value == "Y") Mark(Fate::Held);
}

void PassOverGedcomLine() {
    Mark(Fate::PassedOver);
}

bool GedcomLinePassedOver() {
    return account().Current == Fate::PassedOver;
}

bool GedcomChangeBlock::PassOver() {
    const std::int16_t level = Gedcom().GedcomLineLevel;
    if (level_ >= 0 && level > level_) {
        PassOverGedcomLine();
        return true;
    }
    level_ = -1;
    if (LineTag() != "CHAN") return false;
    level_ = level;
    PassOverGedcomLine();
    return true;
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

void MarkGedcomLineListed(std::string_view reasonText) {
    CountGedcomEntry(LineTag(), reasonText);
    account().Current = Fate::Listed;
}

void CountGedcomEntry(std::string_view tag, std::string_view reasonText) {
    if (GedcomEscAnswered()) return;
    std::int32_t& count = account().Entries[{std::string(tag), std::string(reasonText)}];
    if (count < INT32_MAX) ++count;
}

void StartGedcomEntryCounts() {
    account() = Account{};
}

void StartGedcomLineAccount() {
    Account& a = account();
    a.Active = true;
    a.Current = Fate::Open;
    a.Open.clear();
    a.Tally = GedcomLineTally{a.Tally.HeaderLines};
}

void PassOverGedcomHeaderLine() {
    std::int32_t& lines = account().Tally.HeaderLines;
    if (lines < INT32_MAX) ++lines;
}

void LeaveGedcomLine() {
    Account& a = account();
    if (!a.Active) return;
    switch (a.Current) {
        case Fate::Held:
            ++a.Tally.Held;
            break;
        case Fate::Listed:
            ++a.Tally.Listed;
            break;
        case Fate::PassedOver:
            ++a.Tally.PassedOver;
            break;
        case Fate::Open: {
            ++a.Tally.Unaccounted;
            const GedcomModuleState& g = Gedcom();
            a.Open.push_back(
                OpenLine{g.GedcomCurrentIndi, g.GedcomCurrentFam, LineTag(), LoggedGedcomLine()});
            break;
        }
    }
    a.Current = Fate::Open;
}

void EnterGedcomLine() {
    account().Current = Fate::Open;
}

void ListUnaccountedGedcomLines() {
    Account& a = account();
    if (!a.Active) return;
    LeaveGedcomLine();
    a.Active = false;
    const std::string reason = GedcomLogText("LINEOPEN", "Line not imported");
    for (const OpenLine& line : a.Open) {
        if (GedcomEscAnswered()) break;
        CountGedcomEntry(line.Tag, reason);
        if (!CountSkippedGedcomEntry()) continue;
        WriteGedcomLogEntry(line.Indi, line.Fam, EntryText(reason, line.Text));
    }
    a.Open.clear();
}

void WriteGedcomEntryCounts() {
    const Account& a = account();
    if (a.Entries.empty() || Gedcom().GedcomLogSkipped == 0) return;
    GedcomReportOutput& report = gedcomReport();
    report.WriteLine(GedcomLogText("COUNTHDR", "Entries of this listing by tag and reason:"));
    for (const auto& [key, count] : a.Entries) {
        if (GedcomEscAnswered()) return;
        std::string line = RightAligned(count, kCountWidth) + "  ";
        line += Fit(key.first, kTagWidth);
        line += key.second;
        report.WriteWrappedLine(line, kCountIndent);
    }
}

const GedcomLineTally& GedcomLineTallies() {
    return account().Tally;
}

}  // namespace jqv
