// Every common report switch that changes what a run prints is one its setup lists, so that the
// program dialog offers it. The report kit builds a run's switches from its setup's options over
// the common defaults, so a switch the setup leaves out still acts, at its default, and no user
// can change it. Each report setup runs over the small family widened by grandparents, an uncle,
// cousins and notes with braces: once as shipped, then once for each other value of each switch
// its setup leaves out, the switch added to the setup; the report must stay the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ProgramRuns.h"
#include "RunnerFolder.h"
#include "jqvrun/HeadlessRun.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionLayout.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;
using testing::ForEverySetupRun;
using testing::ProgramRun;
using testing::RunnerFolder;

// The common switches with their values other than the common default.
const std::vector<std::pair<std::string, std::vector<std::int16_t>>> kOtherValues = {
    {"PRGL", {2}},    {"PIDH", {1, 22}}, {"PRID", {2}}, {"RELA", {2}},
    {"SURF", {1}},    {"SURU", {2}},     {"SURH", {1}}, {"SEX ", {1}},
    {"AGE ", {2, 3}}, {"DATE", {2, 4}},  {"PLAC", {2}}, {"MARY", {2, 4}},
    {"COMM", {1, 4}}, {"BRKT", {1, 2}},  {"BLKL", {1}}, {"RRUL", {2, 3}},
};

// Runs that write data rather than a report: the import and the exports, the index and the Tiny
// Tafel file.
bool WritesData(const ProgramRun& run) {
    static const std::set<std::string> setups = {"GDIM", "GDEX", "MMEX", "TTFL"};
    return setups.count(run.Setup) != 0 || run.Program == "INDX";
}

// A copy of a run-time folder, put back before each run so that every run starts alike.
class FolderCopy {
public:
    explicit FolderCopy(const RunnerFolder& folder) {
        std::random_device rd;
        copy_ = fs::temp_directory_path() / ("jqvrun-copy-" + std::to_string(rd()));
        fs::copy(folder.Path(), copy_, fs::copy_options::recursive);
    }
    ~FolderCopy() {
        std::error_code ignored;
        fs::remove_all(copy_, ignored);
    }
    FolderCopy(const FolderCopy&) = delete;
    FolderCopy& operator=(const FolderCopy&) = delete;
    void PutBack(const RunnerFolder& folder) const {
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            fs::remove_all(entry.path());
        fs::copy(copy_, folder.Path(), fs::copy_options::recursive);
    }

private:
    fs::path copy_;
};

// The run from the folder as copied, with the report definitions given: its exit and its report.
std::string PrintedReport(const RunnerFolder& folder, const FolderCopy& copy, const ProgramRun& run,
                          const std::string& definitions) {
    copy.PutBack(folder);
    folder.Write("JQVRPTS.RDF", definitions);
    const run::RunOutcome outcome = run::RunHeadless(RequestOf(folder, run));
    const std::string file = !run.File.empty()           ? run.File
                             : !run.FileArgument.empty() ? run.FileArgument
                                                         : "REPORT.TXT";
    return std::to_string(outcome.Exit) + "\n" + folder.Read(file);
}

// The option codes the setup lists.
std::set<std::string> ListedCodes(const ReportDefinitionContents& definitions,
                                  const std::string& setup) {
    std::set<std::string> codes;
    for (const RdfReport& report : definitions.Reports)
        if (report.Entry.Code == Fit(setup, 4))
            for (const std::string& option : report.Options)
                codes.insert(option.substr(0, 4));
    return codes;
}

std::string WithOption(ReportDefinitionContents definitions, const std::string& setup,
                       const std::string& code, std::int16_t value) {
    for (RdfReport& report : definitions.Reports)
        if (report.Entry.Code == Fit(setup, 4))
            report.Options.push_back(MakeRdfOption(code, value));
    return BuildReportDefinitionFile(definitions);
}

// The first line where the report changed, or empty when it did not.
std::string FirstChangedLine(const std::string& shipped, const std::string& changed) {
    const std::vector<std::string> before = testing::LinesOf(shipped);
    const std::vector<std::string> after = testing::LinesOf(changed);
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const std::string was = i < before.size() ? before[i] : "(none)";
        const std::string is = i < after.size() ? after[i] : "(none)";
        if (was != is)
            return "line " + std::to_string(i + 1) + ": \"" + was + "\" became \"" + is + "\"";
    }
    return {};
}

// PIDH and PRID set the same switch, whichever comes last: a setup lists one of them.
bool ListedAsIds(const std::set<std::string>& listed, const std::string& code) {
    return (code == "PIDH" || code == "PRID") && (listed.count("PIDH") || listed.count("PRID"));
}

TEST(JqvrunPrograms, EveryCommonSwitchThatChangesAReportIsListedByItsSetup) {
    ForEverySetupRun(
        [](const RunnerFolder& folder, const ProgramRun& run) {
            SCOPED_TRACE(run.Program + " " + run.Setup);
            const FolderCopy copy(folder);
            const std::string shipped = folder.Read("JQVRPTS.RDF");
            const std::string report = PrintedReport(folder, copy, run, shipped);
            if (!WritesData(run)) {
                const ReportDefinitionContents definitions = ParseReportDefinitionFile(shipped);
                const std::set<std::string> listed = ListedCodes(definitions, run.Setup);
                for (const auto& [code, values] : kOtherValues) {
                    if (listed.count(code) || ListedAsIds(listed, code)) continue;
                    for (const std::int16_t value : values) {
                        const std::string changed = PrintedReport(
                            folder, copy, run, WithOption(definitions, run.Setup, code, value));
                        EXPECT_EQ(FirstChangedLine(report, changed), "") << code << " " << value;
                    }
                }
            }
            // The folder goes on as the shipped run left it.
            PrintedReport(folder, copy, run, shipped);
        },
        "SMALL-WITH-KIN.GED");
}

}  // namespace
}  // namespace jqv
