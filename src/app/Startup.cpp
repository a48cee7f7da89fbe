#include "app/Startup.h"

#include "core/ConfigurationFile.h"
#include "core/DateFormats.h"
#include "core/FamilySetups.h"
#include "core/HelpPages.h"
#include "core/InitDataFile.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/StartupEnvironment.h"
#include "core/SystemTables.h"
#include "platform/Channels.h"
#include "platform/DosPath.h"
#include "platform/Environment.h"
#include "platform/RunTimeError.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::string_view kLocalHelpPage = "JQVWIN-Help\\Startup.html";
constexpr std::string_view kHelpOffer = "Would you like some help Getting Started?  (Y/N)";

// Start-up keeps the number of the stage it is in for the error box.
struct Stage {
    int number = 0;
};

void SetProgramContext() {
    SharedState& s = state();
    // Changing the setup closes the family file through the store.
    InstallFamilyFileCloser([] { CloseFamilyFile(); });
    ProgramState& p = s.ProgramContext;
    p.ReferenceFilesAllowed = 1;
    p.CurrentProgramName = "JQVINIT";
    s.MessageVars.PGMNAME = p.CurrentProgramName;
    p.ProgramSuffix = ".EXE";
    p.SavedFdfName = std::string(8, ' ');
    p.SavedPdfName = std::string(8, ' ');
    p.LoadAllDefinitions = -1;
    s.StartupDirectory = DosCurrentDirectory() + "\\";
}

// Section FILES: exactly 15 entries of four items fill the file-name table by slot.
void ReadFilesSection() {
    SharedState& s = state();
    s.ProgramContext.FileTableCount = 14;
    FamilySetupState& f = s.Setups;
    f.FileNameKeys.fill(std::string(kFileKeyWidth, ' '));
    f.FileNameKinds.fill(std::string(kFileKindWidth, ' '));
    f.FileNameTable.fill(std::string(kFileNameWidth, ' '));
    OpenInitSection("FILES");
    // A missing section was reported by the reader; the presets stay.
    if (s.LastStatus != -1) return;
    for (int slot = 0; slot < kFileNameSlots; ++slot) {
        InputItem(kInitChannel);  // the entry's number is not used
        f.FileNameKeys[slot] = Fit(InputItem(kInitChannel), kFileKeyWidth);
        f.FileNameKinds[slot] = Fit(InputItem(kInitChannel), kFileKindWidth);
        f.FileNameTable[slot] = Fit(InputItem(kInitChannel), kFileNameWidth);
    }
    CloseChannel(kInitChannel);
}

bool HasWebScheme(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

void OfferGettingStartedHelp() {
    SharedState& s = state();
    if (s.ProgramContext.FamilyFileValid == -1) return;
    ShowMessage(kHelpOffer);
    const std::string& yes = s.SingleKeyTable.size() > 1 ? s.SingleKeyTable[1] : std::string();
    if (yes.empty() || s.AnswerKey != Asc(yes[0])) return;
    const std::string address = GettingStartedAddress();
    if (ui().OpenDocument(address)) return;
    // No browser took the page: the person is told where it is, as the desktop writes it.
    std::string shown = address;
    if (!HasWebScheme(address)) {
        try {
            shown = HostPath(address).string();
        } catch (const RunTimeError&) {
        }
    }
    s.MessageVars.FILENAME = shown;
    ShowMessage("XXXXM086");
}

}  // namespace

std::string GettingStartedAddress() {
    std::string configured = ConfiguredWebAddress("GettingStarted");
    return configured.empty() ? LocalHelpPage(kLocalHelpPage) : configured;
}

bool Main(const std::function<void()>& showMainWindow) {
    SharedState& s = state();
    Stage stage;
    try {
        stage.number = 5;
        OpenChannel(kInitChannel, kInitDataFileName, OpenMode::Input);
        stage.number = 8;
        CloseChannel(kInitChannel);

        stage.number = 10;
        OpenInitSection("INIT");
        if (s.LastStatus != -1) return false;  // the reader showed its error box

        SetProgramContext();
        LoadConfigurationFile(ConfigurationName(EnvironmentValue("JQVCONFG")));
        ApplyDefinitionFileNames(EnvironmentValue("JQVFILES"), EnvironmentValue("JQVPRINT"));
        ApplyLanguagePrefixes(EnvironmentValue("JQVLANG"));
        stage.number = 16;
        ApplyDateFormat(EnvironmentValue("JQVDATE"));

        stage.number = 19;
        SetMeasuringSamples();

        stage.number = 20;
        ReadFilesSection();
        LoadStartupFamilySetups();
        stage.number = 21;
        LoadStartupPrinterSetups();

        stage.number = 25;
        s.ProgramContext.LoadedTablePrefix = s.Configuration.TablePrefix;
        LoadStartupTables();
        if (s.LastStatus != -1) return false;

        ReadMessageGroupsSection();
        LoadMessageGroup("INITIAL");
        if (s.LastStatus != -1) throw RunTimeError(err::kReturnWithoutGosub);

        ReadReportsSection();
        LoadReportDefinitions("INITIAL");
        InitDateFormats(0, 0);
        s.LastStatus = -1;

        stage.number = 500;
        showMainWindow();
    } catch (const RunTimeError& e) {
        CloseAllChannels();
        ui().PlatformMessageBox("Error Code= " + Decimal(e.Number()) +
                                ", Line= " + Decimal(stage.number));
        return false;
    }

    // From here on errors are ignored.
    try {
        OfferGettingStartedHelp();
    } catch (const RunTimeError&) {
    }
    return true;
}

}  // namespace jqv
