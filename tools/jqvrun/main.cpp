// jqvrun: runs a report or utility program headless in a run-time folder, its questions
// answered from the command line (see RunRequest.h for the arguments).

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
    return jqv::run::RunCommand(args, std::cout, std::cerr);
}
