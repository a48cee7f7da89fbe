/*
 * Picks the job from the command word and the number of arguments together, so a known command
 * with a wrong count is a usage error just like an unknown one.
 */
#include "defc/DefcCommand.h"

#include <exception>
#include <filesystem>

#include "defc/Compiler.h"
#include "defc/Dump.h"

namespace jqv::defc {

namespace {

constexpr std::string_view kUsage =
    "usage: defc compile <datadir> <outdir>\n"
    "       defc dump <file> [<outdir>]\n";

}  // namespace

int RunDefc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string command = args.empty() ? std::string() : args[0];
    try {
        if (command == "compile" && args.size() == 3) {
            CompileDefinitions(args[1], args[2]);
            return 0;
        }
        if (command == "dump" && args.size() == 2) {
            PrintDefinitionFile(args[1], out);
            return 0;
        }
        if (command == "dump" && args.size() == 3) {
            WriteDefinitionSources(args[1], args[2]);
            return 0;
        }
    } catch (const std::exception& error) {
        err << "defc: " << error.what() << "\n";
        return 1;
    }
    // Reached when no form matched, for example compile with a single folder; no file has been
    // read or written by then.
    err << kUsage;
    return 2;
}

}  // namespace jqv::defc
