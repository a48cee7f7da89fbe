// The program's entry: installs the Qt implementations of the platform seams and starts up from
// the definition files of the current directory.

#include <QApplication>
#include <QMainWindow>

#include <memory>

#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "core/forms/DesktopUserInterface.h"
#include "platform/DosPath.h"
#include "platform/Settings.h"
#include "platform/UserInterface.h"
#include "platform/qt/QtSettingsStore.h"

namespace {

// Loads the init data directory, the system tables and every message group. False when the
// program cannot go on; the loaders have told the person why.
bool LoadDefinitions() {
    using namespace jqv;
    SharedState& s = state();
    s.StartupDirectory = DosCurrentDirectory() + "\\";
    s.ProgramContext.LoadAllDefinitions = -1;
    s.MessageVars.PGMNAME = s.ProgramContext.CurrentProgramName;

    OpenInitSection("INIT");
    if (s.LastStatus != -1) return false;
    s.ProgramContext.LoadedTablePrefix = s.Configuration.TablePrefix;
    LoadStartupTables();
    if (s.LastStatus != -1) return false;
    ReadMessageGroupsSection();
    if (s.LastStatus != -1) return false;
    LoadMessageGroup("INITIAL");
    return s.LastStatus == -1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    jqv::InstallSettingsStore(std::make_unique<jqv::QtSettingsStore>());
    jqv::LoadDriveMap(jqv::settings());
    jqv::InstallUserInterface(std::make_unique<jqv::DesktopUserInterface>());

    if (!LoadDefinitions()) return 1;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("   JQVWIN - Velmora  for  Windows"));
    window.resize(640, 200);
    window.show();
    return app.exec();
}
