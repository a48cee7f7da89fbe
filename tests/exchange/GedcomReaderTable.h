#pragma once
// The smallest tag table the line reader works with: the filler of a tag width, and the INDI and
// FAM tags it counts.

#include <cstddef>

namespace jqv::testing {

void UseGedcomReaderTable(std::size_t width);

}  // namespace jqv::testing
