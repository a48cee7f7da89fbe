#include "jqvrun/HeadlessRun.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/FamilySetupLoading.h"
#include "app/ProgramRegistration.h"
#include "app/Startup.h"
#include "core/MainMenus.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "jqvrun/HeadlessDialogs.h"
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

constexpr std::string_view kReportExtension = ".TXT";

// Ends a run that started but did not finish (exit 1).
struct RunFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes the setup current and tests its family file, as the main window's load does.
void LoadSetup(const std::string& name) {
    const bool found = LoadFamilySetup(name);
    CloseFamilyFile();
    if (!found) throw RunStopped("there is no family file setup " + name);
}

// The menu item that runs the program, its setup code replaced by the run's; none when no menu
// item runs it.
std::optional<MenuCommand> MenuCommandOf(const RunRequest& request) {
    const MenuCommand* any = nullptr;
    for (const MenuCommand& command : MainMenuCommands()) {
        if (command.Action != MenuAction::Program || command.Target != request.Program) continue;
        if (command.ReportSetupCode == request.SetupCode) return command;
        if (any == nullptr) any = &command;
    }
    if (any == nullptr) return std::nullopt;
    MenuCommand command = *any;
    command.ReportSetupCode = request.SetupCode;
    return command;
}

// The report file the File destination writes: the run's FILE for a report program, else the
// setup's report file.
std::string ReportFileName(const RunRequest& request, bool reportProgram) {
    if (!reportProgram || request.File.empty()) return RTrim(state().Setups.FileNameTable[14]);
    const std::string name = WithReportExtension(request.File, kReportExtension);
    if (!IsReportFileName(name))
        throw RunStopped("the report file name " + request.File + " does not fit");
    return name;
}

// What the dialog does once the program's "INIT" showed it: the run's setup chosen from its
// list with the definition's saved options, the File destination, then Process (the first
// setup of a utility program) or Print.
void RunDialog(const RunRequest& request, const std::vector<std::string>& offered,
               bool reportProgram) {
    SharedState& s = state();
    if (std::find(offered.begin(), offered.end(), request.SetupCode) == offered.end())
        throw RunStopped(request.Program + " offers no setup " + request.SetupCode);
    s.Programs.ReportSetupCode = request.SetupCode;
    LoadReportDefinitions(request.SetupCode);
    if (s.LastStatus != -1)
        throw RunFailed("the definition of " + request.SetupCode + " is missing");
    ApplyDestination(kFileEntry, ReportFileName(request, reportProgram));
    const bool process = !reportProgram && request.SetupCode == offered.front();
    RunProgram(request.Program, process ? "PROCESS" : "PRINT");
    // The dialog closes.
    for (const std::string& code : offered)
        ReleaseReportDefinition(code);
}

void StartProgram(const RunRequest& request, const HeadlessDialogs& dialogs) {
    SharedState& s = state();
    if (FindProgram(request.Program) == nullptr)
        throw RunStopped("program " + request.Program + " is not built");
    const std::optional<MenuCommand> command = MenuCommandOf(request);
    if (!command) throw RunStopped("no menu item starts program " + request.Program);
    RunMenuCommand(*command);
    const bool reportProgram = !command->ReportProgramCode.empty();
    if (!dialogs.OfferedSetups()) throw RunFailed(request.Program + " did not start");
    RunDialog(request, *dialogs.OfferedSetups(), reportProgram);
    // A run ends cancelled with Esc, or with LastStatus 0 after an error or a refusal; one
    // that never showed its setup's counters panel did not get to its work.
    const bool panelShown = PanelOfSetup(request.SetupCode).Panel == CountersPanel::None ||
                            !dialogs.CounterLines(request.SetupCode).empty();
    if (s.AnswerKey == 27 || s.LastStatus != -1 || !panelShown)
        throw RunFailed(request.Program + " " + request.SetupCode + " did not finish");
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
    if (request.Work) {
        BuildWorkFileForRun(*request.Work);
        if (s.LastStatus != -1) throw RunFailed("the relationship work file was not built");
    }
    StartProgram(request, dialogs);
    if (ui.MessageBoxShown()) throw RunFailed("the run ended with an error");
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
    auto installed = std::make_unique<RunnerInterface>(request.Answers);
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
        outcome.Lines = ui.Lines();
        for (std::string& line : dialogs.CounterLines(request.SetupCode))
            outcome.Lines.push_back(std::move(line));
    } catch (const RunStopped& e) {
        outcome = {kStopped, ui.Lines(), e.what()};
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
    for (const std::string& line : outcome.Lines)
        out << line << "\n";
    if (!outcome.Reason.empty()) err << "jqvrun: " << outcome.Reason << "\n";
    return outcome.Exit;
}

}  // namespace jqv::run
