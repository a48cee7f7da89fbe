#pragma once
// A scratch run-time folder for the headless runner: the build's run-time folder copied (without
// the program), the small GEDCOM fixture beside it, and the runner command run in it.

#include <filesystem>
#include <string>
#include <vector>

namespace jqv::testing {

struct CommandResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

class RunnerFolder {
public:
    RunnerFolder();
    ~RunnerFolder();
    RunnerFolder(const RunnerFolder&) = delete;
    RunnerFolder& operator=(const RunnerFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_; }
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    // Runs the jqvrun command with --folder set to this folder and these arguments.
    CommandResult Run(const std::vector<std::string>& args) const;
    // Runs it to set the folder up and import the small GEDCOM fixture into a new family file.
    CommandResult ImportSmallGedcom() const;

private:
    std::filesystem::path folder_;
};

// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text);

}  // namespace jqv::testing
