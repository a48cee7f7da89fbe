/*
 * Prepares the surroundings in which the report and utility program dialogs are tested, and acts
 * as the person at their controls. SetUp starts from the base environment, fixes the clock,
 * prepares and registers the sample report and then registers the dialogs; teardown unloads the
 * windows first, so the registry and the base environment are still there while they go.
 * UnloadProgramDialogs is a free function, so a fixture on another environment can end in the same
 * way. The input helpers work through widget events and signals, while SavedOptionValue reads the
 * definition file on disk rather than the program's memory.
 */
#include "reportkit/forms/ProgramDialogFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/NumberTexts.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/StartupPrinterSetups.h"
#include "reportkit/UtilityDialog.h"
#include "reportkit/forms/ProgramDialogRegistration.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "reportkit/forms/frmJQVWUPgm.h"

namespace jqv::testing {

namespace {

// Binary mode keeps each byte as it was written. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

void ProgramDialogTest::SetUp() {
    TestEnvironment::SetUp();
    FixClock(ClockReading{2024, 3, 9, 14, 5, 30});
    ASSERT_TRUE(PrepareSampleReport());
    RegisterSampleReport();
    RegisterProgramDialogs();
}

void UnloadProgramDialogs() {
    frmJQVWRPgm::UnloadWindow();
    frmJQVWUPgm::UnloadWindow();
    // A widget released with deleteLater dies only when this event is delivered, and no event loop
    // runs between tests, so it is sent here, before the seams and the registry go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallUtilityDialog({});
    InstallReportDialog(nullptr);
    InstallReportDialogWithSetupText(nullptr);
    ClearRegistry();
}

void ProgramDialogTest::TearDown() {
    UnloadProgramDialogs();
    FixClock(std::nullopt);
    TestEnvironment::TearDown();
}

void ProgramDialogTest::InstallScreenPrinterSetup() {
    PrinterSetupEntry screen = SamplePrinterSetup();
    screen.Setup.SetupName = Fit("SCREEN", 15);
    screen.Setup.Description = Fit("Sample pages on the screen", 50);
    screen.Setup.Destination = "SCRN:";
    const std::string bytes = BuildPrinterDefinitionFile({SamplePrinterSetup(), screen}, 1);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the next line loads it.
    std::ofstream(std::filesystem::current_path() / "JQVPRINT.PDF", std::ios::binary) << bytes;
    LoadStartupPrinterSetups();
}

void ProgramDialogTest::Choose(QComboBox* list, const QString& text) {
    const int entry = list->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(entry, 0) << text.toStdString();
    list->setCurrentIndex(entry);
    // Qt emits activated only for a person's choice, not for setCurrentIndex, so it is emitted by
    // hand.
    emit list->activated(entry);
}

void ProgramDialogTest::TypeReportFileName(QWidget& dialog, QLineEdit* field, const char* keys) {
    field->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    field->selectAll();
    QTest::keyClicks(field, keys);
    // Leaving the field takes the name.
    dialog.setFocus(Qt::TabFocusReason);
    field->clearFocus();
    QCoreApplication::processEvents();
}

void ProgramDialogTest::Key(QWidget* target, Qt::Key key) {
    QTest::keyClick(target, key);
}

void ProgramDialogTest::Keys(QWidget* target, const char* keys) {
    QTest::keyClicks(target, keys);
}

std::string ProgramDialogTest::CellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? FromQString(item->text()) : std::string();
}

int ProgramDialogTest::CurrentRow(const QTableWidget* grid) {
    return grid->currentRow();
}

std::int16_t ProgramDialogTest::SavedOptionValue(std::string_view setupCode,
                                                 std::string_view code) {
    const ReportDefinitionContents contents =
        ParseReportDefinitionFile(ReadBytes(std::filesystem::current_path() / "JQVRPTS.RDF"));
    for (const RdfReport& report : contents.Reports) {
        if (report.Entry.Code != setupCode) continue;
        for (const std::string& option : report.Options) {
            // An option is its four-character code followed by the value as a byte pair.
            if (option.substr(0, 4) == code) return DecodeInt16Pair(option.substr(4));
        }
    }
    ADD_FAILURE() << "no option " << code << " of " << setupCode;
    return 0;
}

}  // namespace jqv::testing
