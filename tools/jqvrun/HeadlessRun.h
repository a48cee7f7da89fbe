#pragma once
// One headless run of a report or utility program: start-up in the run-time folder with the
// runner's user interface, the setup made current, the family file initialized and a work file
// built when asked, then the program's "INIT" and its dialog's Process or Print with the
// definition's saved options and the File destination.

#include <iosfwd>
#include <string>
#include <vector>

#include "jqvrun/RunRequest.h"

namespace jqv::run {

// Exit 0: the run finished; 1: it ended with an error or a refusal; 2: a usage error, an
// unanswered question or a program that is not there.
inline constexpr int kFinished = 0;
inline constexpr int kFailed = 1;
inline constexpr int kStopped = 2;

struct RunOutcome {
    int Exit = kFinished;
    // One line per message shown, then the counters panel's "label: value" lines.
    std::vector<std::string> Lines;
    // Why the run stopped (exit 2), or ended without finishing, when it can say: one line.
    std::string Reason;
};

RunOutcome RunHeadless(const RunRequest& request);

// The whole command: parses the arguments, runs, writes the lines to out and the reason to err;
// the exit code.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace jqv::run
