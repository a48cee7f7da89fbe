#pragma once
// The windows of the family data entry that the program registry knows.

namespace jqv {

// Registers the person picker, the person editor and the parents window (their show or open,
// unload, OpenFormFlags bit and enabling); the other editing windows add theirs here.
void RegisterEntryWindows();

}  // namespace jqv
