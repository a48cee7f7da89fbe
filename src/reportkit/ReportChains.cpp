/*
 * Walks chains of text cells that a pool links by index, starting at a head and following Next.
 * FindInChain does the searching; FindInReportChains runs it on the current report's chain and
 * then on entry 0's, and ForEachInChain reuses it as a plain walk. The pool and the report state
 * are only read here.
 */
#include "reportkit/ReportChains.h"

#include "core/SharedState.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

// Cells are numbered from 1, so 0 ends a chain.
bool ValidCell(const TextPool& pool, std::int16_t cell) {
    return cell > 0 && cell <= pool.Size();
}

}  // namespace

std::int16_t FindInChain(const TextPool& pool, std::int16_t head,
                         const std::function<bool(const std::string&)>& match) {
    // A chain cannot hold more cells than the pool, so this limit stops a walk whose links form a
    // loop.
    int guard = pool.Size();
    for (std::int16_t cell = head; ValidCell(pool, cell) && guard-- > 0;
         cell = pool.Links[cell].Next) {
        if (match(pool.Texts[cell])) return cell;
    }
    return 0;
}

std::int16_t FindInReportChains(const TextPool& pool, std::int16_t ReportDirectoryEntry::*head,
                                const std::function<bool(const std::string&)>& match) {
    const ReportState& r = Reports();
    const std::int16_t current = r.CurrentReportIndex;
    if (current > 0 && static_cast<std::size_t>(current) < r.ReportDirectory.size()) {
        const std::int16_t cell = FindInChain(pool, r.ReportDirectory[current].*head, match);
        if (cell != 0) return cell;
    }
    if (r.ReportDirectory.empty()) return 0;
    return FindInChain(pool, r.ReportDirectory[0].*head, match);
}

std::vector<std::int16_t> ChainCells(const TextPool& pool, std::int16_t head) {
    std::vector<std::int16_t> cells;
    int guard = pool.Size();
    for (std::int16_t cell = head; ValidCell(pool, cell) && guard-- > 0;
         cell = pool.Links[cell].Next)
        cells.push_back(cell);
    return cells;
}

void ForEachInChain(const TextPool& pool, std::int16_t head,
                    const std::function<void(const std::string&)>& visit) {
    // A match that returns false never ends the walk early.
    FindInChain(pool, head, [&visit](const std::string& text) {
        visit(text);
        return false;
    });
}

}  // namespace jqv
