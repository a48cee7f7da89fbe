/*
 * Builds two printer setups in memory, writes them as a definition file into the test folder and
 * then loads everything in the order that start-up needs. Copied data files and the written
 * printer file must be in place before the loaders run, and the clock is fixed before them. The
 * tables, messages and report definitions are loaded first and the printer file last, through the
 * same open that the program uses. A test that starts from this fixture finds the first setup both
 * default and current, and a path dialog that accepts without asking.
 */
#include "reportkit/PrinterSetupFixture.h"

#include <filesystem>

#include "core/DateFormats.h"
#include "core/InitDataFile.h"
#include "core/LocateFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportsSection.h"

namespace jqv::testing {

namespace {

PrinterSetupEntry FixtureSetup(const std::string& name, const std::string& description,
                               const std::string& symbols, std::int16_t style) {
    PrinterSetupEntry e;
    PrinterSetup& p = e.Setup;
    // Names, descriptions and symbol set names are fields of fixed width, so shorter texts are
    // padded.
    p.SetupName = Fit(name, kPrinterSetupNameWidth);
    p.Description = Fit(description, 50);
    p.Destination = "LPT1:";
    p.FontSize = 10;
    p.FontStyle = style;
    p.SymbolSet = Fit(symbols, 8);
    // Fills the symbol strings from the set's name, so SymbolSet has to be set before this call.
    ApplySymbolSet(p);
    // Sizes are in hundredths of an inch: 850 by 1100 is a sheet of 8.5 by 11 inches.
    p.FormWidth = 850;
    p.FormLength = 1100;
    p.TopMargin = 75;
    p.BottomMargin = 50;
    p.InsideMargin = 70;
    p.OutsideMargin = 50;
    p.SetupOptions = kSetupSingleSide | kSetupFormFeed | kSetupPortrait;
    e.DeviceName = "Printer " + name;
    e.FontName = "Courier New";
    return e;
}

}  // namespace

std::vector<PrinterSetupEntry> PrinterSetupTest::FixtureSetups() {
    return {FixtureSetup("ALPHA", "Letter paper, typewriter symbols", "TYPEWRIT", 2),
            FixtureSetup("BETA", "Letter paper, line drawing", "CP437", 3)};
}

std::string PrinterSetupTest::FixtureFileBytes() {
    return BuildPrinterDefinitionFile(FixtureSetups(), 1);
}

std::string PrinterSetupTest::CurrentName() {
    return RTrim(Reports().CurrentPrinterSetup.SetupName);
}

void PrinterSetupTest::SetUp() {
    TestEnvironment::SetUp();
    FixClock(ClockReading{2024, 3, 9, 14, 5, 30});
    for (const char* name : {"JQVWINIT.DAT", "JQVTABLE.TDF", "JQVMSGS.MDF", "JQVRPTS.RDF"})
        std::filesystem::copy_file(RuntimeFolder() / name, Folder() / name);
    WriteFile("JQVPRINT.PDF", FixtureFileBytes());
    SharedState& s = state();
    s.ProgramContext.LoadAllDefinitions = -1;
    OpenInitSection("INIT");
    s.ProgramContext.LoadedTablePrefix = s.Configuration.TablePrefix;
    LoadStartupTables();
    ReadMessageGroupsSection();
    LoadMessageGroup("INITIAL");
    ReadReportsSection();
    LoadReportDefinitions("INITIAL");
    // The open makes the file name from this one, so it must be set before the call.
    s.Configuration.PdfName = "JQVPRINT";
    OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
    // A fatal failure in SetUp keeps the test body from running on setups that were not loaded.
    ASSERT_EQ(s.LastStatus, -1);
    SetMeasuringSamples();
    InitDateFormats(0, 0);
    // The path/file dialog keeps the configured name.
    InstallLocateDialog([](std::string_view, std::string_view) { state().LastStatus = -1; });
}

void PrinterSetupTest::TearDown() {
    InstallLocateDialog(nullptr);
    TestEnvironment::TearDown();
}

}  // namespace jqv::testing
