#pragma once
// The defc command line:
//   defc compile <datadir> <outdir>   compile the sources into the run-time definition files
//   defc dump <file> [<outdir>]       print a compiled file, or write it back as sources

#include <ostream>
#include <string>
#include <vector>

namespace jqv::defc {

// args without the program name. Returns the exit status: 0 done, 1 an error (reported on err),
// 2 a usage error.
int RunDefc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace jqv::defc
