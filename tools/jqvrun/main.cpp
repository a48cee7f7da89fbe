// jqvrun: runs a report or utility program headless in a run-time folder, its questions
// answered from the command line (see RunRequest.h for the arguments).

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "jqvrun/HeadlessRun.h"
#include "jqvrun/UnicodeLettersOnDemand.h"
#include "platform/ProcessMemory.h"

int main(int argc, char** argv) {
    jqv::SetUpProcessMemory();
    jqv::run::InstallUnicodeLettersOnDemand();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int exitCode = jqv::run::RunCommand(args, std::cout, std::cerr);
    // The run has closed every file it opened and its state is memory only: once the lines on
    // the standard outputs are written, the process ends without taking that state apart piece
    // by piece.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
