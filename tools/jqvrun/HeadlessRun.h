#pragma once
// One headless run of a report or utility program: start-up in the run-time folder with the
// runner's user interface, the setup made current, the family file initialized and a work file
// built when asked, then the program started as its menu item or window button starts it, and
// its dialog's buttons (Process, Print; the Tiny Tafel's Build Table, then Print) with the
// definition's saved options and the File destination (the Screen with --screen). Index
// generation runs as the index window's Create.

#include <iosfwd>
#include <string>
#include <vector>

#include "jqvrun/RunRequest.h"

namespace jqv::run {

// Exit 0: the run finished and did what it was asked (it wrote something: a report, an export,
// the family file, an index); 1: it ended with an error, was cancelled or refused, skipped or
// lost records, or wrote nothing; 2: a usage error, an unanswered question or a program that is
// not built or cannot be driven.
inline constexpr int kFinished = 0;
inline constexpr int kFailed = 1;
inline constexpr int kStopped = 2;

struct RunOutcome {
    int Exit = kFinished;
    // One line per message shown, then the counters panel's "label: value" lines, each ended
    // by a line feed.
    std::string Output;
    // Why the run stopped (exit 2), or ended without finishing, when it can say: one line.
    std::string Reason;
};

RunOutcome RunHeadless(const RunRequest& request);

// The whole command: parses the arguments, runs, writes the lines to out and the reason to err;
// the exit code.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace jqv::run
