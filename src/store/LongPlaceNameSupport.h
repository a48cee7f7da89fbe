#pragma once
// Giving a family file support for long place names: a mark in the name dataset's header.

namespace jqv {

// Asks whether the current setup's family file may hold long place names and marks its name
// dataset when the answer is yes; a file that has the support already only hears so.
void AllowLongPlaceNames();

}  // namespace jqv
