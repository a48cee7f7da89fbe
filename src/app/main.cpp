// The program's entry: installs the Qt implementations of the platform seams and runs start-up.

#include <QApplication>

#include <memory>

#include "app/Startup.h"
#include "core/forms/DesktopUserInterface.h"
#include "core/forms/mnuJQVWMain.h"
#include "platform/DosPath.h"
#include "platform/Settings.h"
#include "platform/qt/QtSettingsStore.h"
#include "relations/forms/IndexRegistration.h"
#include "relations/forms/RelationsRegistration.h"
#include "utilities/forms/UtilitiesRegistration.h"
#include "relations/forms/SelectRegistration.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    jqv::InstallSettingsStore(std::make_unique<jqv::QtSettingsStore>());
    jqv::LoadDriveMap(jqv::settings());
    jqv::InstallUserInterface(std::make_unique<jqv::DesktopUserInterface>());
    jqv::RegisterRelationsWindows();
    jqv::RegisterIndexWindows();
    jqv::RegisterUtilitiesWindows();
    jqv::RegisterSelectWindows();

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
