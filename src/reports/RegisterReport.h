#pragma once
// The page rule of the register's headings.

#include <cstdint>

namespace jqv {

// Before the first of a chain of headings (a section header with the block or generation
// heading after it, or one heading alone): a blank line when the page body has room for the
// headings (4 lines each), the blank line after them and the entry's first line, or no page
// is started; otherwise the page ends, so that a heading never stands at the foot of a page
// without its entry.
void MakeRoomForRegisterHeading(std::int32_t headings);

}  // namespace jqv
