#pragma once
// Writes what the file channels hold back each time the program waits for the person, so that
// nothing written stays only in memory while nothing happens.

namespace jqv {

// Call once after the QApplication is made.
void InstallIdleFlush();

}  // namespace jqv
