#pragma once
// The shipped printer setups (data/printers.txt) in a test's folder, loaded as start-up loads
// them: the screen setup current, with its form as wide as the widest report, as a user's first
// report gets it.

namespace jqv::testing {

// Copies the compiled printer definition file of the build into the current folder and loads
// it as start-up does, in place of the test's own page. The destination and the report file are
// left as they were. True when the shipped screen setup is current: start-up falls back to its
// built-in setup without a word when the file cannot be used.
bool UseShippedScreenSetup();

}  // namespace jqv::testing
