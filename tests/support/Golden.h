#pragma once
// Expected report texts kept byte for byte under tests/fixtures. Run a test with
// JQV_WRITE_GOLDEN=1 to write what it produced in place of a kept file that differs; each such
// comparison still fails, so a rewrite never passes as a run (read the diff, then run again).

#include <string>

namespace jqv::testing {

// Compares bytes with the file at tests/fixtures/<relative>; on a difference the message shows
// the first differing line of both, with control characters made visible.
void ExpectGolden(const std::string& relative, const std::string& bytes);

// Bytes with CR, LF and form feeds shown as \r, \n and \f, and other control bytes as \xNN.
std::string Visible(const std::string& bytes);

}  // namespace jqv::testing
