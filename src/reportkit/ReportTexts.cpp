/*
 * Finds named report texts and column labels by a fixed-width key and reads out what their cells
 * hold. Both finders go through FindByKey, which packs the key into a number and looks it up in a
 * hash index of one directory entry's chain, built on first use. The current report's entry is
 * tried before entry 0, which holds the common texts. The finders return a cell number that the
 * readers below them take, with 0 standing for none throughout.
 */
#include "reportkit/ReportTexts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportChains.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTextsState.h"

namespace jqv {

namespace {

constexpr std::size_t kTextNameWidth = 8;
constexpr std::size_t kLabelKeyWidth = 5;
// PackedKey fills width bytes of an eight-byte array, so a wider field would run past its end.
static_assert(kTextNameWidth <= sizeof(std::uint64_t) && kLabelKeyWidth <= sizeof(std::uint64_t));

// The first width bytes of text (blank-padded) as one number: equal numbers, equal fields.
std::uint64_t PackedKey(std::string_view text, std::size_t width) {
    // Bytes past width stay zero: "AB" at width 5 becomes A, B, three blanks and three zero bytes.
    std::array<char, sizeof(std::uint64_t)> bytes{};
    std::fill_n(bytes.begin(), width, ' ');
    std::copy_n(text.begin(), std::min(text.size(), width), bytes.begin());
    std::uint64_t key = 0;
    std::memcpy(&key, bytes.data(), sizeof key);
    return key;
}

// Entry i's index over the chain that starts at head, made again when the chain is another.
const ReportKeyIndex& ChainIndex(std::vector<ReportKeyIndex>& indexes, std::size_t entries,
                                 std::size_t i, const TextPool& pool, const ReportDirectoryEntry& e,
                                 std::int16_t ReportDirectoryEntry::*head,
                                 std::int16_t ReportDirectoryEntry::*tail, std::size_t width) {
    // Indexes go by entry position, so a directory of another size drops them all.
    if (indexes.size() != entries) indexes.assign(entries, ReportKeyIndex{});
    ReportKeyIndex& index = indexes[i];
    // A name changed within a chain can leave all three values alike, so such a change needs
    // ForgetReportTextIndexes.
    if (index.Made && index.Head == e.*head && index.Tail == e.*tail &&
        index.PoolSize == pool.Size())
        return index;
    index = ReportKeyIndex{true, e.*head, e.*tail, pool.Size(), {}};
    for (const std::int16_t cell : ChainCells(pool, e.*head)) {
        // A cell shorter than the name field gets no entry and cannot be found.
        const std::string& stored = pool.Texts[cell];
        // The first cell of a name is the one a walk of the chain finds.
        if (stored.size() >= width) index.Cells.emplace(PackedKey(stored, width), cell);
    }
    return index;
}

// The current definition's cell of the key, else the common one; 0 when neither has it. A name
// longer than its field matches nothing; a shorter one is blank-padded.
std::int16_t FindByKey(const TextPool& pool, std::vector<ReportKeyIndex>& indexes,
                       std::int16_t ReportDirectoryEntry::*head,
                       std::int16_t ReportDirectoryEntry::*tail, std::string_view key,
                       std::size_t width) {
    const ReportState& r = Reports();
    const std::size_t entries = r.ReportDirectory.size();
    std::int16_t cell = 0;
    // An empty key passes and is looked up as a field of blanks.
    if (key.size() <= width && entries > 0) {
        const std::uint64_t packed = PackedKey(key, width);
        const auto lookUp = [&](std::size_t i) -> std::int16_t {
            const ReportKeyIndex& index =
                ChainIndex(indexes, entries, i, pool, r.ReportDirectory[i], head, tail, width);
            const auto found = index.Cells.find(packed);
            return found != index.Cells.end() ? found->second : std::int16_t{0};
        };
        // With no current report (0 or less), or one past the directory's end, only the common
        // entry is searched.
        const std::int16_t current = r.CurrentReportIndex;
        if (current > 0 && static_cast<std::size_t>(current) < entries)
            cell = lookUp(static_cast<std::size_t>(current));
        if (cell == 0) cell = lookUp(0);
    }
    // Set on every call, so a miss or an overlong name also clears an earlier find.
    state().FoundFlag = cell != 0 ? -1 : 0;
    return cell;
}

// The pointer leads into the pool itself, so use it before the pool changes.
const std::string* StoredAt(const TextPool& pool, std::int16_t cell) {
    return cell > 0 && cell <= pool.Size() ? &pool.Texts[cell] : nullptr;
}

}  // namespace

std::int16_t FindReportText(std::string_view name) {
    return FindByKey(Reports().ReportTexts, ReportTextsKept().Texts,
                     &ReportDirectoryEntry::TextHead, &ReportDirectoryEntry::TextTail, name,
                     kTextNameWidth);
}

std::int16_t FindReportField(std::string_view key) {
    return FindByKey(Reports().FieldLabels, ReportTextsKept().Labels,
                     &ReportDirectoryEntry::LabelHead, &ReportDirectoryEntry::LabelTail, key,
                     kLabelKeyWidth);
}

std::string ReportTextAt(std::int16_t cell) {
    const std::string* stored = StoredAt(Reports().ReportTexts, cell);
    return stored ? ReportTextBody(*stored) : std::string();
}

std::string FieldLabelVariant(std::int16_t cell, char variant) {
    const std::string* stored = StoredAt(Reports().FieldLabels, cell);
    if (!stored) return {};
    // The stored label is split anew on each call; variant letters must be capitals.
    const FieldLabelParts parts = SplitFieldLabel(*stored);
    switch (variant) {
        case 'A':
            return parts.A;
        case 'L':
            return parts.L;
        case 'H':
            return parts.H;
        default:
            return {};
    }
}

int FieldLabelWidth(std::int16_t cell) {
    const std::string* stored = StoredAt(Reports().FieldLabels, cell);
    // A cell outside the pool also gives 0.
    return stored ? SplitFieldLabel(*stored).Width : 0;
}

}  // namespace jqv
