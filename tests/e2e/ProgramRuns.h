#pragma once
// The runs of the end-to-end tests shared by more than one of them: every program run in one
// scratch folder in the order each needs the one before it, the reference file the report index
// reads, and a small family of a cousin marriage for the duplicate-line reports.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RunnerFolder.h"
#include "jqvrun/RunRequest.h"

namespace jqv::testing {

struct ProgramRun {
    std::vector<std::string> Options;
    std::string Program;
    std::string Setup;
    std::string FileArgument;
    // A line of the run's output that shows it did its work, and a text of the file it wrote;
    // empty where a test does not look.
    std::string Line{};
    std::string File{};
    std::string FileText{};
};

// Every program run in one scratch folder, in the order each needs the one before it.
std::vector<ProgramRun> EveryProgramRun();

// The setups that have end-to-end tests of their own (the group sheets, the register and the
// charts), run after every program's run in its folder: the work files of every kind and the
// node work file are there, so each build is asked to replace its file first.
std::vector<ProgramRun> OtherSetupRuns();

// The duplicate-line reports over the cousin marriage (ImportCousinMarriage): Ben's
// great-grandfather Gus stands at two lineages, and Ben is Gus's great-grandson twice.
std::vector<ProgramRun> DuplicateLineRuns();

// Every shipped setup's run, each in the folder it needs: every program's run and then the other
// setups in one folder, and the duplicate-line reports in a folder of the cousin marriage. A
// GEDCOM fixture named is imported in place of the small one.
void ForEverySetupRun(const std::function<void(const RunnerFolder&, const ProgramRun&)>& each,
                      const std::string& gedcomFixture = {});

// The setup codes of the shipped report definitions: the sources under data/reports.
std::set<std::string> ShippedSetupCodes();

// The command's arguments of the run after the leading ones: its options, program, setup and file.
std::vector<std::string> ArgumentsOf(const ProgramRun& run, std::vector<std::string> leading);

// The run as the command takes it in the folder, with the runner's own options (such as
// "--screen") first; writes the report file a TOCR run reads. A failure to parse fails the test.
run::RunRequest RequestOf(const RunnerFolder& folder, const ProgramRun& run,
                          const std::vector<std::string>& runnerOptions = {});

// A reference file as a report with references on leaves it: one report, "Descendant Report"
// on page 1, naming person 1 on line 5. It belongs to the folder's family file.
void WriteReferenceFile(const RunnerFolder& folder);

// Imports the cousin marriage into a new family file of the folder: Ben's parents Fred and Meg
// are the children of the sisters Cora and Cleo, daughters of Gus and Gwen.
void ImportCousinMarriage(const RunnerFolder& folder);

}  // namespace jqv::testing
