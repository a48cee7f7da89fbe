#pragma once
// Reads the counted texts of a definition file (a length byte and that many bytes each) into a new
// chain of a pool, as the table and message loaders do.

#include <cstddef>
#include <cstdint>

#include "core/EntryList.h"

namespace jqv {

// Reads count texts from channel at the 1-based position, each cut to width characters, into a
// new chain owned by owner (its first cell's Previous is -owner). head and tail receive the chain.
// On a damaged file (a text past its end) the cells go back to the free chain and the
// RunTimeError is passed on.
void ReadCountedTextsIntoChain(int channel, std::int64_t position, int count, std::size_t width,
                               TextPool& pool, std::int16_t owner, std::int16_t& head,
                               std::int16_t& tail);

}  // namespace jqv
