#pragma once
// The order in which a report prints the addresses of a person and of the person's marriages.

#include <cstdint>
#include <vector>

#include "store/RecordNumber.h"

namespace jqv {

// Reads the address chains whose heads the list holds (further links are appended to it as they
// are met) and returns the addresses by from year, newest first; equal years keep the order in
// which the walk reached them. Heads of 0 are passed over, an address that cannot be read is left
// out (after the store's message), and the chains are walked as one through the chain walker: an
// address met twice ends the walk as a damaged link. The address buffers hold the last one read.
std::vector<RecordNumber> OrderAddressChains(std::vector<std::int16_t>& heads);

}  // namespace jqv
