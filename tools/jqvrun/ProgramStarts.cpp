#include "jqvrun/ProgramStarts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/MainMenus.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "jqvrun/RunnerInterface.h"
#include "relations/IndexFile.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/NameIndex.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportIndex.h"
#include "store/FamilyFile.h"

namespace jqv::run {

namespace {

constexpr std::int16_t kRelativesFile = 3;

void SetReportCodes(std::string_view program, std::string_view setup) {
    ProgramCodes& codes = state().Programs;
    codes.ReportProgramCode = std::string(program);
    codes.ReportSetupCode = std::string(setup);
}

// File > Printer/Page Setup, then the window's Report button.
void PrinterWindowReport() {
    SetReportCodes("PRTC", "PRTC");
    RunProgram("PRTC", ProgramPhase::Init);
}

// File > Family File Setup, then the window's Report button answered 1 (the file setup report;
// 2, the family file summary, is the list program's setup FSUM, which has its menu item).
void FamilySetupWindowReport() {
    SetReportCodes("FILE", "FILE");
    RunProgram("FILE", ProgramPhase::Init);
}

// Reports/Charts > Report Index, then its window: the checks of its files as it opens, and
// Continue, which refuses without a valid reference file or index file.
void ReportIndexWindow() {
    SharedState& s = state();
    SetReportCodes(kReportIndexProgramCode, "NDXR");
    OpenReportReference(Quietly(ReferenceFileMode::Read));
    const bool referenceValid = s.LastStatus == -1;
    std::int16_t kind = kRelativesFile;
    OpenRelationshipWorkFile(Quietly(WorkFileMode::Read), kind);
    std::string baseText;
    if (s.LastStatus == -1) {
        s.Selection.BaseRecordId = RelationshipWork().CurrentAncestorRecord.PersonId;
        OpenFamilyFile(FamilyFileMode::Read);
        if (s.LastStatus == -1) baseText = ReadIndexBaseName();
    }
    OpenIndexFile(Quietly(IndexFileMode::Check));
    const bool indexValid = s.LastStatus == -1;
    ContinueReportIndex(referenceValid, indexValid, "Report Index produced for " + baseText);
}

// The programs that a window's button starts rather than a menu item.
struct WindowStart {
    std::string_view Program;
    void (*Start)();
};
constexpr WindowStart kWindowStarts[] = {
    {"PRTC", PrinterWindowReport},
    {"FILE", FamilySetupWindowReport},
    {kReportIndexProgramCode, ReportIndexWindow},
};

// Whether the item suits the run's work file: an item that sets a work-file kind suits a run
// with a work file only when the kinds are the same.
bool SuitsWorkFile(const MenuCommand& command, const RunRequest& request) {
    return command.RelationshipKind == kKept || !request.Work ||
           command.RelationshipKind == request.Work->Kind;
}

// The menu item that runs the program, its setup code replaced by the run's; none when no menu
// item runs it. Of the items with the run's setup code (the register's three share one) the one
// for the run's kind of work file is taken.
std::optional<MenuCommand> MenuCommandOf(const RunRequest& request) {
    const MenuCommand* any = nullptr;
    const MenuCommand* sameSetup = nullptr;
    for (const MenuCommand& command : MainMenuCommands()) {
        if (command.Action != MenuAction::Program || command.Target != request.Program) continue;
        if (command.ReportSetupCode == request.SetupCode) {
            if (SuitsWorkFile(command, request)) return command;
            if (sameSetup == nullptr) sameSetup = &command;
        }
        if (any == nullptr) any = &command;
    }
    if (sameSetup != nullptr) return *sameSetup;
    if (any == nullptr) return std::nullopt;
    MenuCommand command = *any;
    command.ReportSetupCode = request.SetupCode;
    return command;
}

}  // namespace

void StartProgram(const RunRequest& request) {
    if (FindProgram(request.Program) == nullptr)
        throw RunStopped("program " + request.Program + " is not built");
    for (const WindowStart& start : kWindowStarts) {
        if (start.Program != request.Program) continue;
        start.Start();
        return;
    }
    const std::optional<MenuCommand> command = MenuCommandOf(request);
    if (!command) throw RunStopped("no menu item or window starts program " + request.Program);
    RunMenuCommand(*command);
}

bool StartProgramOffering(const RunRequest& request, const std::function<bool()>& offersSetup) {
    for (const MenuCommand& command : MainMenuCommands()) {
        if (command.Action != MenuAction::Program || command.Target != request.Program) continue;
        RunMenuCommand(command);
        if (offersSetup()) return true;
    }
    return false;
}

}  // namespace jqv::run
