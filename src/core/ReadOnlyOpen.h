#pragma once

// The first try of an open for reading only. A file that opens at once needs no test of its
// existence before it (a test opens and closes the file once more); a file that does not open
// leaves the channel closed, and the caller takes its usual path: the test, its messages and the
// open that reports its own error.

#include <string_view>

namespace jqv {

// True when the file is now open on the channel for binary reading.
bool OpenedForReading(int channel, std::string_view dosPath);

}  // namespace jqv
