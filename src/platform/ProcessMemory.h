#pragma once
// How the program's heap behaves, set once where the program starts, before anything is taken.

namespace jqv {

// Memory given back is kept for the allocations that follow, in the heap instead of in mappings
// of their own, so the program does not return pages to the system and take them fresh again
// (each fresh page costs a fault and its clearing). Does nothing where the C library has no such
// settings.
void SetUpProcessMemory();

}  // namespace jqv
