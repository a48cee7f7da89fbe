/*
 * Gives each end-to-end test its own copy of the run-time folder under the system's temporary
 * directory and runs the command there through the shell. The constructor fills the folder and the
 * destructor removes it, so files written by one run stay for the next run of the same object. Run
 * sends both output streams to files inside the folder and reads them back, together with the exit
 * code.
 */
#include "RunnerFolder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "BuildPaths.h"

namespace jqv::testing {

namespace fs = std::filesystem;

namespace {

// A single quote cannot be escaped inside single quotes, so it closes the quoting, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Binary mode keeps carriage returns for the tests that look for them. A file that cannot be
// opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

RunnerFolder::RunnerFolder() {
    std::random_device rd;
    folder_ = fs::temp_directory_path() / ("jqvrun-" + std::to_string(rd()) + std::to_string(rd()));
    fs::copy(JQV_RUNTIME_DIR, folder_, fs::copy_options::recursive);
    fs::remove(folder_ / "jqvwin");
    fs::copy_file(fs::path(JQV_FIXTURE_DIR) / "jqvrun" / "SMALL.GED", folder_ / "SMALL.GED");
}

RunnerFolder::~RunnerFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string RunnerFolder::Read(const std::string& name) const {
    return ReadBytes(folder_ / name);
}

void RunnerFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary);
    out << bytes;
}

CommandResult RunnerFolder::ImportSmallGedcom() const {
    return Run({"--init", "--answers", "1,1,Y", "--rest", "ENTER", "GDCM", "GDIM", "SMALL.GED"});
}

CommandResult RunnerFolder::Run(const std::vector<std::string>& args) const {
    std::string command = Quoted(JQVRUN_PATH) + " --folder " + Quoted(folder_.string());
    for (const std::string& arg : args) {
        command += " " + Quoted(arg);
    }
    const fs::path out = folder_ / "stdout.txt";
    const fs::path err = folder_ / "stderr.txt";
    // The two file names are fixed, so each run overwrites the output of the run before it.
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    const int status = std::system(command.c_str());
    CommandResult result;
    // The status is a wait status, not an exit code. Anything but a normal exit of the shell gives
    // -1.
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadBytes(out);
    result.Err = ReadBytes(err);
    return result;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace jqv::testing
