#include "exchange/GedcomImportRun.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"
#include "store/MiscStore.h"

namespace jqv {

namespace {

constexpr std::int32_t kMapGrowth = 100;
constexpr std::int32_t kLargestMapSize = 32767;
constexpr std::int16_t kSkippedLine = 99;
constexpr std::int32_t kLinesPerRefresh = 200;

// The answer a page wait of the log left.
void TakePageWaitAnswer(GedcomImportRun& run) {
    SharedState& s = state();
    const GedcomModuleState& g = s.Gedcom;
    if (GedcomEscAnswered()) {
        run.Cancelled = true;
        return;
    }
    if (s.AnswerText.empty() || s.AnswerText == std::string(1, '\0')) return;
    if (s.ReportOutput.OutputDestination == kScreenDestination && g.GedcomLogSkipped != 0) {
        s.MessageVars.NVAR[1] = MappedSequence(run.PersonXrefMap, g.GedcomCurrentIndi);
        s.MessageVars.NVAR[2] = MappedSequence(run.FamilyXrefMap, g.GedcomCurrentFam);
        ShowMessage("GDCMM026");
        if (GedcomEscAnswered()) run.Cancelled = true;
    }
    s.AnswerText.clear();
    s.AnswerKey = 0;
    ShowGedcomTotals();
}

}  // namespace

std::int16_t GedcomXrefNumbers::Number(std::string_view text) {
    if (text.empty()) return 0;
    const auto found = numbers_.find(text);
    if (found != numbers_.end()) return found->second;
    if (count_ >= kLargest) return 0;
    ++count_;
    numbers_.emplace(std::string(text), count_);
    return count_;
}

std::int16_t GedcomXrefNumbers::Find(std::string_view text) const {
    const auto found = numbers_.find(text);
    return found == numbers_.end() ? 0 : found->second;
}

std::int16_t MappedSequence(const std::vector<std::int16_t>& map, std::int16_t xref) {
    if (xref <= 0 || static_cast<std::size_t>(xref) >= map.size()) return 0;
    return map[static_cast<std::size_t>(xref)];
}

void GrowXrefMap(std::vector<std::int16_t>& map, std::int16_t xref) {
    if (xref < 0 || static_cast<std::size_t>(xref) < map.size()) return;
    map.resize(static_cast<std::size_t>(std::min(xref + kMapGrowth, kLargestMapSize)), 0);
}

bool GedcomTagIs(std::int16_t slot) {
    const GedcomModuleState& g = state().Gedcom;
    const std::string& tag = g.GedcomTagTable[static_cast<std::size_t>(slot)];
    return tag == g.GedcomLineTag && tag != g.GedcomTagTable[kGedcomFillerSlot];
}

bool GedcomImportOption(int bit) {
    return (state().Gedcom.GedcomOptionBits >> bit & 1) != 0;
}

void SkipGedcomLine() {
    state().Gedcom.GedcomCounterIndex = kSkippedLine;
    CountGedcomItem();
}

bool NextGedcomImportLine(GedcomImportRun& run) {
    SharedState& s = state();
    GedcomModuleState& g = s.Gedcom;
    TakePageWaitAnswer(run);
    if (run.Cancelled) return false;
    if (g.GedcomEndFlag != 0) {
        run.AtEnd = true;
        return false;
    }
    ReadGedcomLine();
    if (s.LastStatus != -1) {
        run.AtEnd = true;
        return false;
    }
    if (g.GedcomLineCount - run.LinesAtRefresh > kLinesPerRefresh &&
        s.ReportOutput.OutputDestination != kScreenDestination) {
        run.LinesAtRefresh = g.GedcomLineCount;
        ShowGedcomTotals();
    }
    return true;
}

std::string GedcomImportValue() {
    const GedcomModuleState& g = state().Gedcom;
    if (!g.GedcomLinePointerText.empty()) return RTrim(g.GedcomLineValue);
    return Trim(g.GedcomLineFullValue);
}

bool GedcomConcLine() {
    const GedcomModuleState& g = state().Gedcom;
    return g.GedcomDialect == 1 && RTrim(g.GedcomLineTag) == "CONC";
}

std::int16_t AllocateGedcomMiscRecord(std::uint8_t type) {
    SharedState& s = state();
    s.Store.CurrentMiscPrefix.RecordType = type;
    ReadMiscRecord(0);
    return s.LastStatus == -1 ? s.Store.CurrentMiscPrefix.OwnNumber : std::int16_t{0};
}

}  // namespace jqv
