#pragma once
// The windows of the family data entry that the program registry knows.

namespace jqv {

// Registers the person picker (its unload and OpenFormFlags bit); the editing windows add
// theirs here.
void RegisterEntryWindows();

}  // namespace jqv
