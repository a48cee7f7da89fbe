/*
 * Keeps an editor's list of record numbers in step with the stored next links while an entry is
 * placed or taken out. Reads share one store buffer, so a date or link still needed later is
 * copied out before the next read. CollectDatedChain or an earlier change supplies the head from
 * which PlaceByDate rebuilds the list; a changed head is set in the list object and not written
 * here.
 */
#include "entry/DatedChain.h"

#include <algorithm>

namespace jqv {

namespace {

// True when date a is not earlier than date b.
bool NotEarlier(std::int16_t yearA, std::int16_t monthDayA, std::int16_t yearB,
                std::int16_t monthDayB) {
    return yearA > yearB || (yearA == yearB && monthDayA >= monthDayB);
}

bool LinkTo(RecordNumber id, RecordNumber next, const DatedChainAccess& access) {
    if (!access.Read(id)) return false;
    // A link that already points to next counts as done and costs no write.
    if (access.Next() == next) return true;
    access.Next() = next;
    return access.Write();
}

}  // namespace

void DatedChainList::ShowAt(int position) {
    if (position < 1 || position > Count()) return;
    Index = position;
    Shown = List[static_cast<std::size_t>(position - 1)];
}

void CollectDatedChain(DatedChainList& chain, RecordNumber head, const DatedChainAccess& access) {
    chain = {};
    const std::int32_t limit = access.WalkLimit();
    for (RecordNumber r = head; r != 0 && chain.Count() < limit;) {
        if (!access.Read(r)) break;
        chain.List.push_back(r);
        r = access.Next();
    }
    if (chain.List.empty()) return;
    chain.Head = chain.List.front();
    chain.ShowAt(1);
}

// With stored years 1990 and 1980 and x of 1985, the list becomes 1990, x, 1980 and Index 2; then
// 1990 is linked to x and x to 1980.
bool PlaceByDate(DatedChainList& chain, RecordNumber x, const DatedChainAccess& access) {
    chain.List.clear();
    chain.Index = 0;
    chain.Shown = x;
    if (x == 0) return true;
    if (!access.Read(x)) return false;
    const std::int16_t year = access.Year();
    const std::int16_t monthDay = access.MonthDay();
    if (chain.Head == 0) chain.Head = x;

    const std::int32_t limit = access.WalkLimit();
    int placed = 0;
    RecordNumber p = chain.Head;
    for (std::int32_t steps = 0; p != 0 && steps < limit; ++steps) {
        if (!access.Read(p)) break;
        const RecordNumber next = access.Next();
        if (placed == 0 && NotEarlier(year, monthDay, access.Year(), access.MonthDay())) {
            chain.List.push_back(x);
            placed = chain.Count();
        }
        // x is skipped where the walk meets it, as in an empty chain, where the walk starts at x
        // itself, so it is listed once.
        if (!SameRecord(p, x)) chain.List.push_back(p);
        p = next;
    }
    if (placed == 0) {
        chain.List.push_back(x);
        placed = chain.Count();
    }
    chain.Index = placed;
    if (placed > 1 && !LinkTo(chain.List[placed - 2], x, access)) return false;
    const RecordNumber after = placed < chain.Count() ? chain.List[placed] : RecordNumber{0};
    if (!LinkTo(x, after, access)) return false;
    chain.Head = chain.List.front();
    return true;
}

bool TakeOutShown(DatedChainList& chain, const DatedChainAccess& access) {
    if (chain.Index < 1 || chain.Index > chain.Count()) return true;
    const auto at = static_cast<std::size_t>(chain.Index - 1);
    if (at > 0) {
        const RecordNumber after =
            at + 1 < chain.List.size() ? chain.List[at + 1] : RecordNumber{0};
        if (!LinkTo(chain.List[at - 1], after, access)) return false;
        // LinkTo left the predecessor in the buffer.
        if (!access.Read(chain.List[at])) return false;
    }
    chain.List.erase(chain.List.begin() + static_cast<std::ptrdiff_t>(at));
    if (chain.List.empty()) {
        chain.Index = 0;
        chain.Shown = 0;
        chain.Head = 0;
        return true;
    }
    // Taking out position 3 of 3 shows position 2.
    chain.ShowAt(std::min(chain.Index, chain.Count()));
    chain.Head = chain.List.front();
    return true;
}

}  // namespace jqv
