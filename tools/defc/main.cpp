// defc: the definition-file compiler (see DefcCommand.h).

#include <iostream>
#include <string>
#include <vector>

#include "defc/DefcCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return jqv::defc::RunDefc(args, std::cout, std::cerr);
}
