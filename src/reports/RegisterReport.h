#pragma once
// The page rule of the register's headings.

namespace jqv {

// Before a section, block or generation heading: a blank line when more than 4 lines remain in
// the page body (or no page is started), otherwise the page ends, so that a heading never
// stands at the foot of a page without its entry.
void MakeRoomForRegisterHeading();

}  // namespace jqv
