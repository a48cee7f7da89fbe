// The program's entry: installs the Qt implementations of the platform seams and runs start-up.

#include <QApplication>
#include <QMainWindow>

#include <memory>

#include "app/Startup.h"
#include "core/SharedState.h"
#include "core/forms/DesktopUserInterface.h"
#include "platform/DosPath.h"
#include "platform/Settings.h"
#include "platform/qt/QtSettingsStore.h"
#include "store/FamilyFile.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    jqv::InstallSettingsStore(std::make_unique<jqv::QtSettingsStore>());
    jqv::LoadDriveMap(jqv::settings());
    jqv::InstallUserInterface(std::make_unique<jqv::DesktopUserInterface>());

    // A plain main window until the program's own main window is built; showing it tests the
    // current setup's family file with a quiet open, as loading a setup does.
    QMainWindow window;
    const auto showMainWindow = [&window] {
        window.setWindowTitle(QStringLiteral("   JQVWIN - Velmora  for  Windows"));
        window.resize(640, 200);
        window.show();
        jqv::OpenFamilyFile("READQ");
        jqv::state().ProgramContext.FamilyFileValid = jqv::state().LastStatus;
        jqv::CloseFamilyFile();
    };
    if (!jqv::Main(showMainWindow)) return 1;
    return app.exec();
}
