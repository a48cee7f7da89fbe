// The program's entry: installs the Qt implementations of the platform seams and runs start-up.

#include <QApplication>

#include <memory>

#include "app/Startup.h"
#include "app/forms/DesktopUserInterface.h"
#include "app/forms/ProgramWindows.h"
#include "app/forms/mnuJQVWMain.h"
#include "core/forms/DialogKeys.h"
#include "platform/DosPath.h"
#include "platform/PrintDevice.h"
#include "platform/ProcessMemory.h"
#include "platform/Settings.h"
#include "platform/qt/QtIdleFlush.h"
#include "platform/qt/QtPrintDevice.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtUnicodeLetters.h"
#include "reportkit/ReportOutput.h"

int main(int argc, char** argv) {
    jqv::SetUpProcessMemory();
    QApplication app(argc, argv);
    jqv::InstallIdleFlush();
    jqv::InstallQtUnicodeLetters();
    jqv::InstallDialogKeys();
    jqv::InstallSettingsStore(std::make_unique<jqv::QtSettingsStore>());
    jqv::LoadDriveMap(jqv::settings());
    jqv::InstallUserInterface(std::make_unique<jqv::DesktopUserInterface>());
    jqv::InstallPrintDevice(std::make_unique<jqv::QtPrintDevice>(
        [] { return jqv::HostPath(jqv::ReportPdfPath()).string(); }));
    // Every subsystem's programs, windows and commands, before the main window looks for them.
    jqv::RegisterProgramWindows();

    // The main window lives until the program ends; its load selects the current setup and
    // tests its family file.
    std::unique_ptr<jqv::mnuJQVWMain> window;
    const auto showMainWindow = [&window] {
        window = std::make_unique<jqv::mnuJQVWMain>();
        window->Load();
        window->show();
    };
    if (!jqv::Main(showMainWindow)) return 1;
    return app.exec();
}
