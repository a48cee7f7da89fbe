#include "jqvrun/HeadlessRun.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/FamilySetupLoading.h"
#include "app/ProgramRegistration.h"
#include "app/Startup.h"
#include "core/MessageFacility.h"
#include "core/ProgramRegistry.h"
#include "core/ProgramRunScope.h"
#include "core/SharedState.h"
#include "jqvrun/HeadlessDialogs.h"
#include "jqvrun/IndexCreation.h"
#include "jqvrun/NodeFileBuild.h"
#include "jqvrun/ProgramStarts.h"
#include "jqvrun/RunnerInterface.h"
#include "jqvrun/WorkFileBuild.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/ProgramDialogSetup.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/UtilityCounters.h"
#include "store/FamilyFile.h"
#include "utilities/FamilyFileMaintenance.h"

namespace jqv::run {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTinyTafel = "TTFL";

// Makes the setup current and tests its family file, as the main window's load does.
void LoadSetup(const std::string& name) {
    const bool found = LoadFamilySetup(name);
    CloseFamilyFile();
    if (!found) throw RunStopped("there is no family file setup " + name);
}

std::string NameOf(const RunRequest& request) {
    return request.Program + " " + request.SetupCode;
}

// The Tiny Tafel writes its file through the report output, as a report program does.
bool WritesThroughReport(const RunRequest& request, const OfferedDialog& dialog) {
    return dialog.Kind == ProgramDialog::Report || request.Program == kTinyTafel;
}

// The report file the File destination writes: the run's FILE for a program that writes its
// file through the report output, else the setup's report file. A name typed without an
// extension gets the dialog's.
std::string ReportFileName(const RunRequest& request, const OfferedDialog& dialog) {
    if (!WritesThroughReport(request, dialog) || request.File.empty())
        return RTrim(state().Setups.FileNameTable[14]);
    const std::string name =
        WithReportExtension(request.File, dialog.Kind == ProgramDialog::Report ? ".TXT" : ".RPT");
    if (!IsReportFileName(name))
        throw RunStopped("the report file name " + request.File + " does not fit");
    return name;
}

// The buttons the dialog's run is started with, by the phases they call: Print in the report
// program dialog; in the utility program dialog Process for its first setup and Print for the
// others, except that the Tiny Tafel builds its table first ("Build Table") and then prints.
std::vector<ProgramPhase> DialogPhases(const RunRequest& request, const OfferedDialog& dialog) {
    if (dialog.Kind == ProgramDialog::Report) return {ProgramPhase::Print};
    if (request.Program == kTinyTafel) return {ProgramPhase::Build, ProgramPhase::Print};
    if (request.SetupCode == dialog.Setups.front()) return {ProgramPhase::Process};
    return {ProgramPhase::Print};
}

// What the dialog does once the program's "INIT" showed it: the run's setup chosen from its
// list with the definition's saved options, the File destination (or the Screen), then its
// buttons, until one is answered with Esc.
void RunDialog(const RunRequest& request, const OfferedDialog& dialog) {
    SharedState& s = state();
    const std::vector<std::string>& offered = dialog.Setups;
    if (std::find(offered.begin(), offered.end(), request.SetupCode) == offered.end())
        throw RunStopped(request.Program + " offers no setup " + request.SetupCode);
    s.Programs.ReportSetupCode = request.SetupCode;
    LoadReportDefinitions(request.SetupCode);
    if (s.LastStatus != -1)
        throw RunFailed("the definition of " + request.SetupCode + " is missing");
    ApplyDestination(request.Screen ? kScreenEntry : kFileEntry, ReportFileName(request, dialog));
    if (request.AfterEsc) s.AnswerKey = kEscKey;
    for (const ProgramPhase phase : DialogPhases(request, dialog)) {
        RunProgram(request.Program, phase);
        if (s.AnswerKey == kEscKey) break;
    }
    // The dialog closes.
    for (const std::string& code : offered)
        ReleaseReportDefinition(code);
}

// Runs the program as a person does; false when it did not get through its work: it ended
// cancelled with Esc, or with LastStatus 0 after an error or a refusal, or (a utility with a
// counters panel) it never showed its panel. written is the count of bytes written before the
// program's own work: the node work file a run builds for a chart is not the chart's output.
bool RunProgramOf(const RunRequest& request, const HeadlessDialogs& dialogs,
                  std::uint64_t& written) {
    SharedState& s = state();
    if (request.Program == kIndexProgram) {
        if (request.SetupCode != kIndexSetup)
            throw RunStopped(request.Program + " offers no setup " + request.SetupCode);
        return CreateIndexFile(request.File) && s.AnswerKey != kEscKey;
    }
    if (request.AfterEsc) s.AnswerKey = kEscKey;
    StartProgram(request);
    const auto offersSetup = [&dialogs, &request] {
        const std::optional<OfferedDialog>& offered = dialogs.Offered();
        return offered && std::find(offered->Setups.begin(), offered->Setups.end(),
                                    request.SetupCode) != offered->Setups.end();
    };
    if (!offersSetup()) StartProgramOffering(request, offersSetup);
    if (!dialogs.Offered()) throw RunFailed(request.Program + " did not start");
    if (request.Node && !BuildNodeFileForRun(*request.Node))
        throw RunFailed("the node work file was not built");
    written = ChannelBytesWritten();
    RunDialog(request, *dialogs.Offered());
    const bool panelShown = PanelOfSetup(request.SetupCode).Panel == CountersPanel::None ||
                            !dialogs.CounterLines(request.SetupCode).empty();
    return s.AnswerKey != kEscKey && s.LastStatus == -1 && panelShown;
}

// Whether the run did what it was asked: it finished, lost nothing and wrote something (a
// report, an export, the family file, an index).
void JudgeRun(const RunRequest& request, const RunnerInterface& ui, const HeadlessDialogs& dialogs,
              bool finished, std::uint64_t writtenBefore) {
    const SharedState& s = state();
    if (ui.MessageBoxShown()) throw RunFailed("the run ended with an error");
    if (!dialogs.CancelledLocate().empty())
        throw RunFailed(NameOf(request) + " did not finish: it asked for another " +
                        dialogs.CancelledLocate() + " file than " + request.File);
    if (!s.RunResult.NothingDone.empty())
        throw RunFailed(NameOf(request) + " ended: " + s.RunResult.NothingDone);
    if (s.RunResult.DamagedIndexFiles > 0)
        throw RunFailed(NameOf(request) + " met a damaged index file");
    if (s.RunResult.DamagedHeaders > 0)
        throw RunFailed(NameOf(request) +
                        " met a dataset header that counts fewer records than its dataset holds");
    if (!finished) throw RunFailed(NameOf(request) + " did not finish");
    const std::int32_t skipped = s.RunResult.SkippedCount;
    if (skipped > 0)
        throw RunFailed(NameOf(request) + " finished, but skipped " + std::to_string(skipped) +
                        (skipped == 1 ? " record or line" : " records or lines"));
    const std::int32_t unread = s.RunResult.DamagedReads;
    if (unread > 0)
        throw RunFailed(NameOf(request) + " finished, but could not read " +
                        std::to_string(unread) + (unread == 1 ? " record" : " records") +
                        " of the family file");
    if (s.RunResult.DamagedChains > 0)
        throw RunFailed(NameOf(request) + " finished, but met damaged links in the family file");
    if (ChannelBytesWritten() == writtenBefore)
        throw RunFailed(NameOf(request) + " printed nothing and changed nothing");
}

void RunSteps(const RunRequest& request, RunnerInterface& ui, const HeadlessDialogs& dialogs) {
    SharedState& s = state();
    const bool started = Main([&] {
        LoadSetup(request.Setup);
        if (!request.Initialize) return;
        ui.SetMode(RunnerInterface::Mode::Initialize);
        InitializeFamilyFile();
        ui.SetMode(RunnerInterface::Mode::Startup);
        if (s.ProgramContext.FamilyFileValid != -1)
            throw RunFailed("the family file could not be initialized");
        LoadSetup(request.Setup);
    });
    if (!started) throw RunFailed("start-up ended the program");
    ui.SetMode(RunnerInterface::Mode::Program);
    // Damage met while the work file is built counts for the run too, and shows once for both.
    s.RunResult = {};
    const ProgramRunScope run;
    if (request.Work) {
        BuildWorkFileForRun(*request.Work);
        if (s.LastStatus != -1) throw RunFailed("the relationship work file was not built");
    }
    std::uint64_t written = ChannelBytesWritten();
    const bool finished = RunProgramOf(request, dialogs, written);
    JudgeRun(request, ui, dialogs, finished, written);
}

// The current folder for the run, and the previous one back afterwards.
class FolderScope {
public:
    explicit FolderScope(const std::string& folder) : previous_(fs::current_path()) {
        if (folder.empty()) return;
        std::error_code error;
        fs::current_path(folder, error);
        if (error) throw RunStopped("no run-time folder " + folder);
    }
    ~FolderScope() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }

private:
    fs::path previous_;
};

}  // namespace

RunOutcome RunHeadless(const RunRequest& request) {
    RunOutcome outcome;
    CloseAllChannels();
    ResetState();
    ClearRegistry();
    RegisterPrograms();
    RegisterWorkFileBuild();
    auto installed = std::make_unique<RunnerInterface>(request.Answers, request.Rest);
    RunnerInterface& ui = *installed;
    InstallUserInterface(std::move(installed));
    try {
        const FolderScope folder(request.Folder);
        const HeadlessDialogs dialogs(request.File);
        try {
            RunSteps(request, ui, dialogs);
        } catch (const RunStopped& e) {
            outcome = {kStopped, {}, e.what()};
        } catch (const RunFailed& e) {
            outcome = {kFailed, {}, e.what()};
        } catch (const RunTimeError& e) {
            outcome = {kFailed, {}, std::string(e.what()) + " in " + request.Program};
        }
        outcome.Output = ui.TakeOutput();
        for (const std::string& line : dialogs.CounterLines(request.SetupCode))
            outcome.Output.append(line).push_back('\n');
    } catch (const RunStopped& e) {
        outcome = {kStopped, ui.TakeOutput(), e.what()};
    }
    CloseAllChannels();
    InstallUserInterface(nullptr);
    return outcome;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string reason;
    const std::optional<RunRequest> request = ParseRunArguments(args, reason);
    if (!request) {
        err << "jqvrun: " << reason << "\n";
        return kStopped;
    }
    const RunOutcome outcome = RunHeadless(*request);
    out.write(outcome.Output.data(), static_cast<std::streamsize>(outcome.Output.size()));
    if (!outcome.Reason.empty()) err << "jqvrun: " << outcome.Reason << "\n";
    return outcome.Exit;
}

}  // namespace jqv::run
