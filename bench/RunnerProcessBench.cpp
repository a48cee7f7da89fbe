// Every report, chart and exchange job of the headless runner as a whole process (jqvrun started,
// waited for), on a family file of 3,000 persons imported from the generated GEDCOM file cut
// short, in a copy of the run-time folder. Beside each job, measured in the same run, the runner
// printing its usage line: its own start-up and end. Each job's wall and CPU milliseconds, and
// their quotients over the usage line's. The report index programs are left out: they read a
// reference file, which no shipped setup's run writes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "support/GeneratedGedcomFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kTreePersons = 3000;
constexpr int kUsageRuns = 20;

// The times of one process.
struct ProcessTime {
    int Exit = -1;
    double Wall = 0;  // seconds
    double Cpu = 0;   // seconds of user and system time
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs jqvrun with the arguments, its output to the files out.txt and err.txt of the folder.
ProcessTime RunRunner(const fs::path& folder, const std::vector<std::string>& args) {
    std::vector<std::string> words{JQVRUN_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string out = (folder / "out.txt").string();
    const std::string err = (folder / "err.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProcessTime time;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
            time.Exit = WEXITSTATUS(status);
            time.Cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        }
    }
    time.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&files);
    return time;
}

// One job: the runner's options and answers, the program, its setup and file. A job that builds
// a work or node file is asked first whether to replace it when one is there: that answer, Y,
// goes before its own. A job whose file asks other questions when it is there starts without
// it: the file is removed before each run.
struct Job {
    const char* Name;
    std::vector<std::string> Options;
    std::string Answers;
    std::string Rest;
    std::string Program;
    std::string Setup;
    std::string File;
    std::string Builds{};  // the work or node file the job builds, in the folder
    int Exit = 0;
    std::string Fresh{};  // the file removed before each run, in the folder
};

constexpr const char* kAncestors = "ANCESTOR.WRK";
constexpr const char* kDescendants = "DESCEND.WRK";
constexpr const char* kRelatives = "RELATIVE.WRK";
constexpr const char* kNodes = "NODEWORK.WRK";

// The base persons: one of the last generation with many ancestors, a founder with many
// descendants.
constexpr const char* kAncestorsOf = "1:2900";
constexpr const char* kDescendantsOf = "2:1";
constexpr const char* kRelativesOf = "3:1500";

// The generated file holds what other programs write and a family file cannot keep as written,
// so its import finishes with those lines listed as skipped: exit 1.
const std::vector<Job>& Jobs() {
    static const std::vector<Job> jobs{
        {"GDIM_import", {"--init"}, "1,1,Y", "ENTER", "GDCM", "GDIM", "TREE.GED", {}, 1},
        {"INDX_index", {}, "2", "ENTER", "INDX", "INDX", "", {}, 0, "FAMILY/FAMILY.NDX"},
        {"GDEX_export", {}, "1,1,N", "ENTER", "GDCM", "GDEX", "OUT.GED", {}, 0, "OUT.GED"},
        {"GDLS_listing", {}, "", "Y", "GDCM", "GDLS", "TREE.GED"},
        {"MMEX_mail_merge", {}, "", "ENTER", "MLMG", "MMEX", "OUT.CSV"},
        {"MMLS_mail_merge_list", {}, "", "ENTER", "MLMG", "MMLS", "OUT.CSV"},
        {"TTFL_tiny_tafel", {}, "", "ENTER", "TTFL", "TTFL", "FAMILY.TT"},
        {"ARPT_ancestors",
         {"--work", kAncestorsOf},
         "1",
         "ENTER",
         "RELR",
         "ARPT",
         "ARPT.TXT",
         kAncestors},
        {"DRPT_descendants",
         {"--work", kDescendantsOf},
         "2,1,2",
         "ENTER",
         "RELR",
         "DRPT",
         "DRPT.TXT",
         kDescendants},
        {"RRPT_relatives",
         {"--work", kRelativesOf},
         "1,1",
         "ENTER",
         "RELR",
         "RRPT",
         "RRPT.TXT",
         kRelatives},
        {"ASUM_ancestor_summary",
         {"--work", kAncestorsOf},
         "1",
         "ENTER",
         "RELR",
         "ASUM",
         "ASUM.TXT",
         kAncestors},
        {"DSUM_descendant_summary",
         {"--work", kDescendantsOf},
         "2",
         "ENTER",
         "RELR",
         "DSUM",
         "DSUM.TXT",
         kDescendants},
        {"RSUM_relative_summary",
         {"--work", kRelativesOf},
         "1",
         "ENTER",
         "RELR",
         "RSUM",
         "RSUM.TXT",
         kRelatives},
        {"RELS_relationship_table",
         {"--work", kRelativesOf},
         "",
         "ENTER",
         "RELR",
         "RELS",
         "RELS.TXT",
         kRelatives},
        {"ADUP_ancestor_lines",
         {"--work", kAncestorsOf},
         "",
         "ENTER",
         "RELR",
         "ADUP",
         "ADUP.TXT",
         kAncestors},
        {"DDUP_descendant_lines",
         {"--work", kDescendantsOf},
         "",
         "ENTER",
         "RELR",
         "DDUP",
         "DDUP.TXT",
         kDescendants},
        {"LIST_detail",
         {"--work", kRelativesOf},
         "1,1",
         "ENTER",
         "LIST",
         "LIST",
         "LIST.TXT",
         kRelatives},
        {"LIST_free_form",
         {"--work", kRelativesOf},
         "2,2",
         "ENTER",
         "LIST",
         "LIST",
         "FREE.TXT",
         kRelatives},
        {"LIST_lifeline",
         {"--work", kRelativesOf},
         "3",
         "ENTER",
         "LIST",
         "LIST",
         "LIFE.TXT",
         kRelatives},
        {"INDX_index_listing",
         {"--work", kRelativesOf},
         "",
         "Y",
         "LIST",
         "INDX",
         "INDX.TXT",
         kRelatives},
        {"ISUM_indexed_summary",
         {"--work", kRelativesOf},
         "",
         "Y",
         "LIST",
         "ISUM",
         "ISUM.TXT",
         kRelatives},
        {"YSUM_decade_summary",
         {"--work", kRelativesOf},
         "ENTER,1",
         "Y",
         "LIST",
         "YSUM",
         "YSUM.TXT",
         kRelatives},
        {"FSUM_family_file_summary", {}, "", "ENTER", "LIST", "FSUM", "FSUM.TXT"},
        {"FXGR_fixed_group_sheets",
         {"--work", kDescendantsOf},
         "1,2",
         "ENTER",
         "GRPR",
         "FXGR",
         "FXGR.TXT",
         kDescendants},
        {"FFGR_free_group_sheets",
         {"--work", kDescendantsOf},
         "1,2",
         "ENTER",
         "GRPR",
         "FFGR",
         "FFGR.TXT",
         kDescendants},
        {"BLGR_blank_forms", {}, "2,1", "ENTER", "GRPR", "BLGR", "BLGR.TXT"},
        {"REGR_register",
         {"--work", kDescendantsOf},
         "",
         "ENTER",
         "REGR",
         "REGR",
         "REGR.TXT",
         kDescendants},
        {"ACHT_ancestor_chart",
         {"--work", kAncestorsOf},
         "2,2,A",
         "ENTER",
         "ACHT",
         "ACHT",
         "ACHT.TXT",
         kAncestors},
        {"AMAP_ancestor_map",
         {"--work", kAncestorsOf},
         "",
         "ENTER",
         "ACHT",
         "AMAP",
         "AMAP.TXT",
         kAncestors},
        {"AVBX_ancestor_box_chart", {}, "3,2,1", "ENTER", "VBOX", "AVBX", "AVBX.TXT"},
        {"DVBX_descendant_box_chart", {}, "1,2,1", "ENTER", "VBOX", "DVBX", "DVBX.TXT"},
        {"AHBX_ancestor_horizontal_chart",
         {"--node", "1:2900"},
         "2,1,1",
         "ENTER",
         "HBOX",
         "AHBX",
         "AHBX.TXT",
         kNodes},
        {"DHBX_descendant_horizontal_chart",
         {"--node", "2:1"},
         "2,1",
         "ENTER",
         "HBOX",
         "DHBX",
         "DHBX.TXT",
         kNodes},
        {"FPTH_family_path",
         {"--node", "3:2900:1"},
         "ENTER,2,1",
         "ENTER",
         "HBOX",
         "FPTH",
         "FPTH.TXT",
         kNodes},
        {"HSUM_node_file_summary",
         {"--node", "2:1"},
         "1",
         "ENTER",
         "HBOX",
         "HSUM",
         "HSUM.TXT",
         kNodes},
    };
    return jobs;
}

// A copy of the run-time folder with the tree imported, and the usage line's mean times; removed
// at exit.
class TreeFolder {
public:
    TreeFolder() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("jqvrun-jobs-" + std::to_string(rd()));
        fs::copy(JQV_RUNTIME_DIR, path_, fs::copy_options::recursive);
        fs::remove(path_ / "jqvwin");
        jqv::bench::WriteGeneratedGedcomFile(path_, "TREE.GED", kTreePersons);
        const Job& import = Jobs().front();
        imported_ = RunRunner(path_, Arguments(import)).Exit == import.Exit;
        for (int i = 0; i < kUsageRuns; ++i) {
            const ProcessTime time = RunRunner(path_, {});
            usage_.Wall += time.Wall / kUsageRuns;
            usage_.Cpu += time.Cpu / kUsageRuns;
        }
    }
    ~TreeFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    bool Imported() const { return imported_; }
    const ProcessTime& Usage() const { return usage_; }

    // The job's command line in this folder, the replace answer first where its file is there.
    std::vector<std::string> Arguments(const Job& job) const {
        std::vector<std::string> args{"--folder", path_.string()};
        args.insert(args.end(), job.Options.begin(), job.Options.end());
        std::string answers = job.Answers;
        if (!job.Builds.empty() && fs::exists(path_ / job.Builds))
            answers = answers.empty() ? "Y" : "Y," + answers;
        if (!answers.empty()) args.insert(args.end(), {"--answers", answers});
        if (!job.Rest.empty()) args.insert(args.end(), {"--rest", job.Rest});
        args.insert(args.end(), {job.Program, job.Setup});
        if (!job.File.empty()) args.push_back(job.File);
        return args;
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
    bool imported_ = false;
    ProcessTime usage_;
};

const TreeFolder& Folder() {
    static const TreeFolder folder;
    return folder;
}

void CountAgainstUsage(benchmark::State& run, double wall, double cpu) {
    const ProcessTime& usage = Folder().Usage();
    const double n = static_cast<double>(run.iterations());
    run.counters["wall_ms"] = wall / n * 1000;
    run.counters["cpu_ms"] = cpu / n * 1000;
    run.counters["usage_wall_ms"] = usage.Wall * 1000;
    run.counters["usage_cpu_ms"] = usage.Cpu * 1000;
    run.counters["times_usage"] = usage.Wall > 0 ? wall / n / usage.Wall : 0;
    run.counters["times_usage_cpu"] = usage.Cpu > 0 ? cpu / n / usage.Cpu : 0;
}

void RunJob(benchmark::State& run, const Job& job) {
    const TreeFolder& folder = Folder();
    if (!folder.Imported()) return run.SkipWithError("the tree could not be imported");
    double wall = 0;
    double cpu = 0;
    for (auto _ : run) {
        if (!job.Fresh.empty()) fs::remove(folder.Path() / job.Fresh);
        const ProcessTime time = RunRunner(folder.Path(), folder.Arguments(job));
        if (time.Exit != job.Exit) {
            const std::string why = "exit " + std::to_string(time.Exit);
            return run.SkipWithError(why.c_str());
        }
        run.SetIterationTime(time.Wall);
        wall += time.Wall;
        cpu += time.Cpu;
    }
    CountAgainstUsage(run, wall, cpu);
}

void UsageLine(benchmark::State& run) {
    const TreeFolder& folder = Folder();
    double wall = 0;
    double cpu = 0;
    for (auto _ : run) {
        const ProcessTime time = RunRunner(folder.Path(), {});
        run.SetIterationTime(time.Wall);
        wall += time.Wall;
        cpu += time.Cpu;
    }
    CountAgainstUsage(run, wall, cpu);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("usage_line", UsageLine)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (const Job& job : Jobs())
        benchmark::RegisterBenchmark(job.Name, [&job](benchmark::State& run) { RunJob(run, job); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
