#pragma once
// A test of the program dialogs: the sample report prepared and registered, the dialogs
// registered, the clock fixed; every dialog unloaded and the registry cleared afterwards.

#include <QString>

#include <string>
#include <string_view>

#include "reportkit/SampleReport.h"
#include "support/TestEnvironment.h"

class QComboBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace jqv::testing {

// Unloads both program dialogs, deletes them, takes their seams away and clears the registry.
void UnloadProgramDialogs();

class ProgramDialogTest : public TestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // The printer setups SAMPLE (to LPT1:) and SCREEN (to "SCRN:") in the printer definition
    // file, loaded, SAMPLE current.
    static void InstallScreenPrinterSetup();
    // Chooses an entry of a drop-down list as the person does.
    static void Choose(QComboBox* list, const QString& text);
    // Types keys into the report file name as the person does, and leaves it.
    static void TypeReportFileName(QWidget& dialog, QLineEdit* field, const char* keys);
    static void Key(QWidget* target, Qt::Key key);
    static void Keys(QWidget* target, const char* keys);
    static std::string CellText(const QTableWidget* grid, int row, int column);
    static int CurrentRow(const QTableWidget* grid);
    // The value of an option of the setup in the report definition file on disk.
    static std::int16_t SavedOptionValue(std::string_view setupCode, std::string_view code);
};

}  // namespace jqv::testing
