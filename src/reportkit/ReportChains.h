#pragma once
// Walking the chains of the loaded report definitions: the current definition's entries of one
// kind first, then the common ones (directory entry 0), so that a report's own entry overrides
// a common one.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/EntryList.h"
#include "reportkit/ReportState.h"

namespace jqv {

// The first cell of the chain, walked from head by its Next links (bounded by the pool's size),
// whose text satisfies match; 0 when none does.
std::int16_t FindInChain(const TextPool& pool, std::int16_t head,
                         const std::function<bool(const std::string&)>& match);

// The same over the current definition's chain, then the common chain. head picks the chain's
// head of a directory entry.
std::int16_t FindInReportChains(const TextPool& pool, std::int16_t ReportDirectoryEntry::*head,
                                const std::function<bool(const std::string&)>& match);

// The cells of a chain in order (bounded by the pool's size).
std::vector<std::int16_t> ChainCells(const TextPool& pool, std::int16_t head);
// Calls visit for each cell of a chain in order (bounded by the pool's size).
void ForEachInChain(const TextPool& pool, std::int16_t head,
                    const std::function<void(const std::string&)>& visit);

}  // namespace jqv
