#include "store/AncestorLoops.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "store/ChainWalk.h"
#include "store/FamilyFile.h"
#include "store/PersonRecord.h"
#include "store/RecordFrame.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Persons read at a time.
constexpr std::int32_t kBlockPersons = 256;

// Person ids fit 16 bits (kMaxPersonCount), so each person's two links take four bytes.
using ParentLink = std::int16_t;
using ParentLinks = std::vector<std::array<ParentLink, 2>>;

// The father and mother of each person 1..count that the name dataset holds; a link outside
// the persons, or a record past the end of the dataset or unreadable, is 0.
ParentLinks ReadParentLinks() {
    const std::int32_t count = std::clamp<std::int32_t>(
        DecodeRecordNumber(Store().NameHeader.PersonCount), 0, kMaxPersonCount);
    ParentLinks links(static_cast<std::size_t>(count) + 1, {0, 0});
    if (state().FamilyFileOpen == 0 || !ChannelOpen(kNameChannel)) return links;
    const auto linked = [count](RecordNumber link) {
        const std::int32_t id = DecodeRecordNumber(link);
        return static_cast<ParentLink>(id >= 1 && id <= count ? id : 0);
    };
    try {
        const std::int64_t held =
            ChannelLength(kNameChannel) / static_cast<std::int64_t>(kPersonRecordSize) - 1;
        const auto last = static_cast<std::int32_t>(std::min<std::int64_t>(held, count));
        // Each record is looked at where the channel holds it in memory (read there a block at a
        // time); only one that is not held is copied, into room of its own. The persons go in
        // groups: a read that fails adds no link of its group, nor of any after it.
        std::array<char, kPersonRecordSize> room;
        for (std::int32_t first = 1; first <= last; first += kBlockPersons) {
            const std::int32_t end = std::min(last, first + kBlockPersons - 1);
            try {
                for (std::int32_t id = first; id <= end; ++id) {
                    const PersonRecordView p(
                        ReadBytesView(kNameChannel, RecordPosition(id, kPersonRecordSize), room));
                    links[static_cast<std::size_t>(id)] = {linked(p.Father()), linked(p.Mother())};
                }
            } catch (const RunTimeError&) {
                std::fill(links.begin() + std::ptrdiff_t{first},
                          links.begin() + std::ptrdiff_t{end} + 1, std::array<ParentLink, 2>{0, 0});
                throw;
            }
        }
    } catch (const RunTimeError&) {
        // What could not be read adds no link; the reads of the walks report it.
    }
    return links;
}

// True when some parent link goes round a cycle. Persons whom no remaining child names as a
// parent are taken away, one after another (Kahn's order); in a file without a cycle every
// person goes, while a cycle and its ancestors stay.
bool AnyCycle(const ParentLinks& links) {
    const std::size_t size = links.size();
    // A person is named by at most two links of each child: the counts fit 16 bits unsigned.
    std::vector<std::uint16_t> children(size, 0);
    for (const std::array<ParentLink, 2>& parents : links)
        for (const ParentLink parent : parents)
            if (parent != 0) ++children[static_cast<std::size_t>(parent)];
    std::vector<ParentLink> free;
    free.reserve(size);
    for (std::size_t id = 1; id < size; ++id)
        if (children[id] == 0) free.push_back(static_cast<ParentLink>(id));
    std::size_t taken = 0;
    while (!free.empty()) {
        const auto id = static_cast<std::size_t>(free.back());
        free.pop_back();
        ++taken;
        for (const ParentLink parent : links[id])
            if (parent != 0 && --children[static_cast<std::size_t>(parent)] == 0)
                free.push_back(parent);
    }
    return size > 0 && taken != size - 1;
}

// Marks the persons that stand on a cycle of the parent links: the strongly connected parts of
// more than one person, and a person who is their own parent (Tarjan's search, without
// recursion). No marks at all when no person stands on a cycle.
std::vector<std::uint8_t> LoopMarks(const ParentLinks& links) {
    // Most files hold no cycle at all: nothing to mark.
    if (!AnyCycle(links)) return {};
    const std::size_t size = links.size();
    std::vector<std::uint8_t> onLoop(size, 0);
    std::vector<std::int32_t> order(size, 0), low(size, 0);
    std::vector<std::uint8_t> stacked(size, 0);
    std::vector<std::int32_t> stack;
    std::vector<std::pair<std::int32_t, int>> path;  // a person and the next parent to follow
    std::int32_t counter = 0;
    const auto enter = [&](std::int32_t v) {
        order[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = ++counter;
        stack.push_back(v);
        stacked[static_cast<std::size_t>(v)] = 1;
        path.push_back({v, 0});
    };
    for (std::int32_t start = 1; start < static_cast<std::int32_t>(size); ++start) {
        if (order[static_cast<std::size_t>(start)] != 0) continue;
        enter(start);
        while (!path.empty()) {
            auto& [v, next] = path.back();
            const auto at = static_cast<std::size_t>(v);
            if (next < 2) {
                const std::int32_t w = links[at][static_cast<std::size_t>(next++)];
                if (w == 0) continue;
                const auto wat = static_cast<std::size_t>(w);
                if (w == v) onLoop[at] = 1;
                if (order[wat] == 0) {
                    enter(w);
                } else if (stacked[wat] != 0) {
                    low[at] = std::min(low[at], order[wat]);
                }
                continue;
            }
            const std::int32_t done = v;
            path.pop_back();
            const auto dat = static_cast<std::size_t>(done);
            if (!path.empty()) {
                const auto pat = static_cast<std::size_t>(path.back().first);
                low[pat] = std::min(low[pat], low[dat]);
            }
            if (low[dat] != order[dat]) continue;
            std::vector<std::int32_t> part;
            for (std::int32_t w = 0; w != done;) {
                w = stack.back();
                stack.pop_back();
                stacked[static_cast<std::size_t>(w)] = 0;
                part.push_back(w);
            }
            if (part.size() > 1)
                for (const std::int32_t w : part)
                    onLoop[static_cast<std::size_t>(w)] = 1;
        }
    }
    return onLoop;
}

// The marks of the open family file, read once while it stays open for reading.
const std::vector<std::uint8_t>& Marks() {
    StoreState& store = Store();
    if (!store.AncestorLoopsRead) {
        store.AncestorLoopMarks = LoopMarks(ReadParentLinks());
        store.AncestorLoopsRead = true;
    }
    return store.AncestorLoopMarks;
}

bool Watched() {
    return state().RunResult.ProgramRuns > 0 && state().FamilyFileOpen != 0 && Store().ReadOnly;
}

}  // namespace

std::vector<std::int32_t> PersonsOnAncestorLoops() {
    const std::vector<std::uint8_t> marks = LoopMarks(ReadParentLinks());
    std::vector<std::int32_t> persons;
    for (std::size_t id = 1; id < marks.size(); ++id)
        if (marks[id] != 0) persons.push_back(static_cast<std::int32_t>(id));
    return persons;
}

void ancestor_loops::NoticeAt(std::int32_t person) {
    if (!Watched() || person < 1) return;
    const std::vector<std::uint8_t>& marks = Marks();
    if (static_cast<std::size_t>(person) < marks.size() &&
        marks[static_cast<std::size_t>(person)] != 0)
        ReportChainDamage(ChainDataset::Persons, person);
}

void NoticeAncestorLoops() {
    if (!Watched()) return;
    const std::vector<std::uint8_t>& marks = Marks();
    const auto first = std::find(marks.begin(), marks.end(), std::uint8_t{1});
    if (first != marks.end())
        ReportChainDamage(ChainDataset::Persons, static_cast<std::int32_t>(first - marks.begin()));
}

}  // namespace jqv
