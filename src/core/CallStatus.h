#pragma once
// The outcome of the last store or file call, as the call leaves it in LastStatus.

namespace jqv {

// True when the last call succeeded (LastStatus -1).
bool LastCallSucceeded();

}  // namespace jqv
