#pragma once
// Index generation run as a person runs it in the index window (Utilities > Index File), without
// the window: the window opens on the setup's index file, whose definition it shows when the
// file checks out (else the default definition); Set Options offers the four option frames,
// here asked as questions; Create generates the index.

#include <string>
#include <string_view>

namespace jqv::run {

// The program and setup codes a run names index generation by: "INDX INDX".
inline constexpr std::string_view kIndexProgram = "INDX";
inline constexpr std::string_view kIndexSetup = "INDX";

// Generates the index file of the current setup, or of the file named (a name of at most 8
// characters, its extension replaced by ".NDX"), with the key fields the window shows and the
// options the answers choose: a digit picks an option button, Y or N answers a Yes/No frame,
// Enter keeps what the window shows, Esc ends the run. True when the index file was written.
// Throws RunStopped when the file name does not fit.
bool CreateIndexFile(const std::string& file);

}  // namespace jqv::run
