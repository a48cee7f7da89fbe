/*
 * Gives the relationship reports their shared steps: walking a person's spouse families, printing
 * note chains, building the column heading, and making RELID paths and relationship names. Most of
 * them pass their state through TextReports() and the current records of the store or work file,
 * so the order of calls matters. StackSpouseFamilies prepares what NextSpouseFamily steps through;
 * without the stack, that step takes its link from the family last read. A RELID path is made
 * singly by FormatRelIdPath, or by RelIdPaths, which reuses the text of parents it has already
 * read.
 */
#include "reports/RelationshipHelpers.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "core/NumberTexts.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/LineCells.h"
#include "reports/RelationshipColumns.h"
#include "reports/TextReportState.h"
#include "store/ChainWalk.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kStackGrowth = 5;

}  // namespace

// Id 0 gives false without a read. After a record of another type the store's current prefix has
// still changed, so callers must not count on the former one.
bool ReadFamilyRecord(RecordNumber family) {
    if (family == 0) return false;
    return ReadMiscRecord(family) && Store().CurrentMiscPrefix.RecordType == kFamilyType;
}

RecordNumber NextFamilyOf(RecordNumber person) {
    const FamilyRecord& family = Store().CurrentFamily;
    if (SameRecord(family.FirstSpouse, person)) return family.FirstSpouseNextFamily;
    if (SameRecord(family.SecondSpouse, person)) return family.SecondSpouseNextFamily;
    return 0;
}

// Entry 0 of the stack is never written after it is made, and its 0 marks the end. Families 12, 30
// and 45 give the stack 0, 12, 30, 45 with the top at 3, so 45 prints first and NextSpouseFamily
// then yields 30, 12 and 0. A failed read ends the walk but keeps the families stacked so far.
// With the switch off, NextFamilyId stays at the first family.
void StackSpouseFamilies() {
    TextReportState& text = TextReports();
    std::vector<std::int16_t>& stack = text.FamilyStack;
    if (stack.empty()) stack.assign(1, 0);
    text.FamilyStackTop = 0;
    if (text.SpouseOrderSwitch == 0) return;
    const RecordNumber person = Store().CurrentPerson.OwnId;
    for (ChainWalk families(ChainDataset::Misc); families.Visit(text.NextFamilyId);) {
        const RecordNumber family = text.NextFamilyId;
        if (!ReadFamilyRecord(family)) break;
        ++text.FamilyStackTop;
        if (static_cast<std::size_t>(text.FamilyStackTop) >= stack.size())
            stack.resize(stack.size() + kStackGrowth, 0);
        stack[static_cast<std::size_t>(text.FamilyStackTop)] = family;
        text.NextFamilyId = NextFamilyOf(person);
    }
    text.NextFamilyId = stack[static_cast<std::size_t>(text.FamilyStackTop)];
}

// Without the stack the link comes from CurrentFamily, so the family just printed must still be
// the one held there. With it, the top stops at 0, and further calls keep giving 0.
void NextSpouseFamily() {
    TextReportState& text = TextReports();
    if (text.SpouseOrderSwitch != 0) {
        if (text.FamilyStackTop > 0) --text.FamilyStackTop;
        const auto top = static_cast<std::size_t>(text.FamilyStackTop);
        text.NextFamilyId = top < text.FamilyStack.size() ? text.FamilyStack[top] : 0;
        return;
    }
    text.NextFamilyId = NextFamilyOf(text.MainPersonId);
}

// Each chain is cleared once written, so that a later call does not print it again. The closing
// line is written even when both chains are empty.
void WritePendingNotes() {
    std::int16_t written = 0;
    for (std::int16_t* chain :
         {&TextReports().NotesChainHead, &TextReports().SecondNotesChainHead}) {
        if (*chain == 0) continue;
        RecordNumber first = *chain;
        WriteNotesText(first, written);
        *chain = 0;
    }
    WriteReportLine();
}

void PrintRelationshipNotes() {
    SharedState& s = state();
    std::vector<std::string>& labels = ReportRun().ReportLabelText;
    if (labels.size() > relslot::kNotesLabel)
        labels[relslot::kNotesLabel].assign(labels[relslot::kNotesLabel].size(), ' ');
    // The indent must be settled before the right limit, which is derived from it: a print width
    // of 80 and an indent of 5 give 75, but free format gives 80.
    PageState& page = s.ReportPage;
    if (s.ReportOptions.FreeForm != 0) page.NotesIndent = 0;
    page.RightLimit = Clamp16(std::int32_t{page.PrintWidth} - page.NotesIndent);
    WritePendingNotes();
}

void BuildRelationshipColumnHeading(std::int32_t beginYear, std::int32_t endYear) {
    SharedState& s = state();
    const PageState& page = s.ReportPage;
    std::string text(static_cast<std::size_t>(std::max<std::int16_t>(page.PrintWidth, 0)), ' ');
    const bool freeFormat = s.ReportOptions.FreeForm != 0;
    const std::vector<std::int16_t>& starts = TextReports().ColumnStarts;
    for (std::size_t p = 1; p <= PositionCount(); ++p) {
        const std::int16_t slot = SlotAt(p);
        const std::int32_t start = p < starts.size() ? starts[p] : 0;
        if (slot < 1 || start < 1) continue;
        const std::int32_t width = SlotWidth(static_cast<std::size_t>(slot));
        if (slot == relslot::kTimeBar) {
            PutText(text, start, FormatLong(beginYear));
            // The end year takes four characters and stops one short of the column's edge: a start
            // of 41 and a width of 30 put it at 66 to 69.
            PutText(text, start + width - 5,
                    FormatUnsignedRightAligned(static_cast<std::int16_t>(endYear), 4));
        }
        const std::string& label = ReportRun().ReportLabelText[static_cast<std::size_t>(slot)];
        if (label.empty()) continue;
        if (freeFormat && p > static_cast<std::size_t>(page.ColumnSlotMark)) continue;
        // Half the label's length is taken from the column's middle: start 11, width 20 and a
        // label of 6 give 11 + 10 - 3 = 18. A label wider than its column begins before the
        // column, and one that would begin before position 1 is left out.
        const std::int64_t at =
            start + (width + 1) / 2 - (static_cast<std::int64_t>(label.size()) + 1) / 2;
        if (at >= 1) PutText(text, at, label);
    }
    const std::string trimmed = RTrim(text);
    if (!trimmed.empty()) {
        ReportRun().HeadingLines.push_back("T00" + trimmed);
        ReportRun().HeadingLineLiterals.resize(ReportRun().HeadingLines.size());
    }
    s.LastStatus = -1;
}

// Fills the numbers from the last level upwards, since a record knows only its own ordinal and its
// parent. Ordinals 3, 1 and 2 met on the way up give "(2,1,3)". A failed read leaves the levels
// above it at 0. Modes other than 1 give an empty text.
std::string FormatRelIdPath(int mode) {
    if (mode != 1) return {};
    RelationshipWorkState& work = RelationshipWork();
    const std::int32_t depth = std::max<std::int32_t>(work.CurrentDescendantLevel.Depth, 0);
    std::vector<std::int16_t> childNumbers(static_cast<std::size_t>(depth), 0);
    for (std::int32_t level = depth; level >= 1; --level) {
        childNumbers[static_cast<std::size_t>(level - 1)] = work.CurrentDescendantRecord.Ordinal;
        std::int16_t kind = 0;
        std::int32_t position = work.CurrentDescendantRecord.Parent;
        ReadRelationshipWorkRecord(WorkRecordRequest::PointerRecord, kind, position);
        if (kind == workrecord::kFailure) break;
    }
    return RelIdPathText(childNumbers);
}

std::size_t RelIdPaths::SlotOf(std::int64_t key) const {
    // The positions of records lie some bytes apart: mixing spreads them over the table.
    const std::uint64_t mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL;
    // The upper half of the product is used because its low bits depend only on the key's low
    // bits. The mask needs a table that is not empty and whose size is a power of two.
    return static_cast<std::size_t>(mixed >> 32) & (read_.size() - 1);
}

// The search ends at the first free entry, which exists because Keep leaves at least half the
// table free. The pointer holds only until the next Keep, which may replace the table.
const RelIdPaths::KeptPath* RelIdPaths::Find(std::int64_t key) const {
    if (read_.empty()) return nullptr;
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & (read_.size() - 1)) {
        const KeptPath& entry = read_[slot];
        if (entry.Key == key) return &entry;
        if (entry.Key == kNoKey) return nullptr;
    }
}

// Keeps the first path of a key; a later one of the same key is left out, and so is a path
// beyond what the entry's fields hold, which is then made again when asked for.
void RelIdPaths::Keep(std::int64_t key, std::size_t at, std::size_t size) {
    constexpr std::size_t kLargest = std::numeric_limits<std::uint32_t>::max();
    if (at > kLargest || size > kLargest) return;
    // A table of 1024 takes 512 entries, and the 513th doubles it. Entries must be placed anew
    // because their slots depend on the table's size.
    if (2 * (readCount_ + 1) > read_.size()) {
        std::vector<KeptPath> old(std::max<std::size_t>(2 * read_.size(), 1024));
        old.swap(read_);
        for (const KeptPath& entry : old) {
            if (entry.Key == kNoKey) continue;
            std::size_t slot = SlotOf(entry.Key);
            while (read_[slot].Key != kNoKey)
                slot = (slot + 1) & (read_.size() - 1);
            read_[slot] = entry;
        }
    }
    std::size_t slot = SlotOf(key);
    while (read_[slot].Key != kNoKey) {
        if (read_[slot].Key == key) return;
        slot = (slot + 1) & (read_.size() - 1);
    }
    read_[slot] = KeptPath{
        .Key = key, .At = static_cast<std::uint32_t>(at), .Size = static_cast<std::uint32_t>(size)};
    ++readCount_;
}

// Suppose "(2,1,3)" is the first path in the text. Its parents are kept as sizes 0, 2 and 4, the
// last being "(2,1". A sibling with ordinal 4 finds that entry at once, copies "(2,1", appends
// "(4)" and turns its parenthesis into a comma, giving "(2,1,4)".
void RelIdPaths::Append() {
    std::string& text = text_;
    RelationshipWorkState& work = RelationshipWork();
    const std::int32_t depth = std::max<std::int32_t>(work.CurrentDescendantLevel.Depth, 0);
    std::vector<std::int16_t>& childNumbers = childNumbers_;
    // Every entry is written on the way up, but for those above a failed read.
    childNumbers.resize(static_cast<std::size_t>(depth));
    // The parents read on the way up, with their levels, whose paths are kept once all is read.
    std::vector<std::pair<std::int64_t, std::int32_t>>& read = readNow_;
    read.clear();
    bool whole = true;
    // The kept text of the levels above the ones read, and how many levels it holds.
    const KeptPath* kept = nullptr;
    std::int32_t keptLevels = 0;
    for (std::int32_t level = depth; level >= 1; --level) {
        childNumbers[static_cast<std::size_t>(level - 1)] = work.CurrentDescendantRecord.Ordinal;
        std::int32_t position = work.CurrentDescendantRecord.Parent;
        // The level is part of the key, so a position is found only with the same number of levels
        // above it: position 3 with 2 levels gives 196610.
        const std::int64_t key = std::int64_t{position} * 65536 + (level - 1);
        if (const KeptPath* found = Find(key); found != nullptr && !work.ReadFailed &&
                                               found->At <= text.size() &&
                                               found->Size <= text.size() - found->At) {
            kept = found;
            keptLevels = level - 1;
            break;
        }
        std::int16_t kind = 0;
        reads_.Read(WorkRecordRequest::PointerRecord, kind, position);
        if (kind == workrecord::kFailure) {
            // The vector still holds numbers of the path before, so the levels that were not
            // reached must be set to 0. Such a path is not kept for reuse.
            std::fill_n(childNumbers.begin(), level - 1, std::int16_t{0});
            whole = false;
            break;
        }
        read.emplace_back(key, level - 1);
    }
    if (depth == 0) return;
    const std::size_t start = text.size();
    // The kept text is an earlier part of the same text, which append copies from safely.
    if (kept != nullptr) text.append(text, kept->At, kept->Size);
    // The levels below the kept text are appended as a path of their own, joined with a comma.
    const std::size_t from = text.size();
    AppendRelIdPath(
        text,
        std::span<const std::int16_t>(childNumbers).subspan(static_cast<std::size_t>(keptLevels)));
    if (from > start) text[from] = ',';
    if (whole && !work.ReadFailed) {
        // The text of a parent's path ends where the next level's comma stands: count them.
        std::size_t at = from;
        std::int32_t levels = keptLevels;
        // The parents were listed from the lowest level up, so going backwards lets the search for
        // commas move only forwards through the text.
        for (auto next = read.rbegin(); next != read.rend(); ++next) {
            while (levels < next->second) {
                at = text.find_first_of(",)", at + 1);
                ++levels;
            }
            Keep(next->first, start, at - start);
        }
    }
}

// The words are not part of the key: the first call for a sex and pair of distances settles the
// name, so callers must pass the same words throughout. The distances go through 16 unsigned bits
// to keep a negative one from spilling into the other fields. The returned reference stays valid
// as more names are added.
const std::string& RelationshipNameMemo::Name(char sex, std::int16_t a, std::int16_t b,
                                              const std::vector<std::string>& words) {
    const std::uint64_t key = std::uint64_t{static_cast<unsigned char>(sex)} << 32 |
                              std::uint64_t{static_cast<std::uint16_t>(a)} << 16 |
                              static_cast<std::uint16_t>(b);
    const auto [entry, made] = names_.try_emplace(key);
    if (made) entry->second = RTrim(FormatRelationshipName("M", std::string(1, sex), a, b, words));
    return entry->second;
}

void LoadDuplicateLineLabels() {
    ResetLabelSlots(4);
    state().ReportPage.ColumnSlotCount = 4;
    const char* keys[] = {"01010", "01020", "07004", "07010"};
    // Slots count from 1 and the keys from 0, so slot 3 takes "07004".
    for (std::size_t slot = 1; slot <= 4; ++slot)
        LoadLabelSlot(slot, keys[slot - 1], 'L');
}

}  // namespace jqv
