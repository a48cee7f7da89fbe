// The file table report of two setups, one with blank folders, and of the built-in setup
// "DEFAULT", compared with hand-checked listings; the two setups also on the shipped screen
// setup.

#include "utilities/FileTableReport.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "ListingPrinter.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilySetups.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/ShippedPrinterSetups.h"
#include "store/StoreTestEnvironment.h"
#include "support/Golden.h"

namespace jqv {
namespace {

constexpr std::string_view kListing = "FILE.TXT";

// Matched index for index with kKinds and kNames, so a new file has to go into all three arrays at
// the same place. Slot 0 is the definition file itself.
constexpr std::array<const char*, 15> kKeys = {
    "FAMDEF",   "NAME",   "ADDRESS", "MISCINFO", "INDEX",    "ANCESTOR", "DESCEND", "RELATIVE",
    "NODEWORK", "RPTREF", "SELECT",  "GEDCOM",   "MAILMERG", "TINYTAFL", "REPORT"};
constexpr std::array<const char*, 15> kKinds = {"S", "F", "F", "F", "F", "W", "W", "W",
                                                "W", "W", "W", "T", "T", "R", "R"};
// Slot 12, MAILMERG, has no name on purpose, so the listings also cover a table entry without a
// file name.
constexpr std::array<const char*, 15> kNames = {"JQVFILES.FDF",
                                                "FAMILY.NAM",
                                                "FAMILY.ADR",
                                                "FAMILY.OTH",
                                                "FAMILY.NDX",
                                                "ANCESTOR.WRK",
                                                "DESCEND.WRK",
                                                "RELATIVE.WRK",
                                                "NODEWORK.WRK",
                                                "REPORTS.REF",
                                                "SELECT.SEL",
                                                "FAMILY.GED",
                                                "",
                                                "TINYTAFL.TT",
                                                "REPORT.TXT"};

class FileTableReportTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        // The definitions have to lie in the test folder before ReadReportsSection runs; the
        // assertion on LastStatus ends the set-up if that read does not leave -1.
        std::filesystem::copy_file(testing::RuntimeFolder() / "JQVRPTS.RDF",
                                   Folder() / "JQVRPTS.RDF");
        ReadReportsSection();
        ASSERT_EQ(state().LastStatus, -1);
        SharedState& s = state();
        s.StartupDirectory.clear();
        // A fixed date keeps the output from changing with the day of the run.
        s.MessageVars.DATE = "15 Jun 2026";
        FamilySetupState& fs = s.Setups;
        for (int slot = 0; slot < 15; ++slot) {
            fs.FileNameKeys[slot] = Fit(kKeys[slot], 8);
            fs.FileNameKinds[slot] = kKinds[slot];
            fs.FileNameTable[slot] = Fit(kNames[slot], 12);
        }
        s.Configuration.FdfName = "JQVFILES";
        testing::UseListingFile(kListing);
    }

    // Loads the FILE definitions and runs the Print phase directly, with no Init phase before it,
    // then reads back the listing file that UseListingFile named. The printer setup in force at
    // the call shapes the result, so a test changes it before calling.
    std::string Print() {
        state().Programs.ReportSetupCode = "FILE";
        LoadReportDefinitions("FILE");
        RunFileTableReportProgram(ProgramPhase::Print);
        return ReadFile(kListing);
    }
};

TEST_F(FileTableReportTest, ListsTheFileTableAndEverySetup) {
    FamilySetupState& fs = state().Setups;
    FamilyDefinitionContents contents;
    contents.Header = FdfHeader{"FDF", 1, 4, 10, 2, 1, 0};
    // Starts at 1 because slot 0, the definition file, is not among its own entries; 14 entries
    // are written.
    for (int slot = 1; slot <= 14; ++slot)
        contents.FileEntries.push_back(
            {fs.FileNameKeys[slot], fs.FileNameKinds[slot], fs.FileNameTable[slot]});
    FamilySetup blank;
    blank.Name = Fit("BLANK", 8);
    blank.Description = Fit("No Folders", 30);
    blank.DatasetDrives = std::string(4, ' ');
    FamilySetup smith;
    smith.Name = Fit("SMITH", 8);
    smith.Description = Fit("Smith Family", 30);
    // The four folders cover the combinations: drive with path, path without drive, drive without
    // path, and a second full one.
    smith.Folders = {SetupFolder{'C', Fit("\\JQV\\SMITH", 25)}, SetupFolder{' ', Fit("WORK", 25)},
                     SetupFolder{'D', Fit("", 25)}, SetupFolder{'C', Fit("\\REPORTS", 25)}};
    smith.DatasetDrives = "C   ";
    contents.Setups = {blank, smith};
    // One row for each entry of Setups, in the same order. The last name of SMITH is blank, so a
    // missing name in a setup is listed too.
    contents.SetupFileNames = {
        {Fit("BLANK.NAM", 12), Fit("BLANK.ADR", 12), Fit("BLANK.OTH", 12), Fit("BLANK.NDX", 12)},
        {Fit("SMITH.NAM", 12), Fit("SMITH.ADR", 12), Fit("SMITH.OTH", 12), Fit("", 12)}};
    // The file name has to be FdfName plus the extension, and the file must exist before the
    // setups are loaded.
    WriteFile("JQVFILES.FDF", BuildFamilyDefinitionFile(contents));
    LoadStartupFamilySetups();
    // BLANK is the first setup in the file; finding it current shows that the file was read, since
    // the built-in setup is called DEFAULT.
    ASSERT_EQ(RTrim(fs.CurrentSetup.Name), "BLANK");
    // On the listings' page, then on the shipped screen setup as start-up loads it.
    for (const auto& [golden, shippedScreen] : {std::pair{"utilities/FILE_two_setups.txt", false},
                                                {"utilities/FILE_two_setups_screen.txt", true}}) {
        SCOPED_TRACE(golden);
        // The false case has to come first: it uses the printer setup from SetUp, and nothing in
        // the loop puts that back once the screen setup is loaded.
        if (shippedScreen) {
            ASSERT_TRUE(testing::UseShippedScreenSetup());
        }
        testing::ExpectGolden(golden, Print());
    }
}

TEST_F(FileTableReportTest, TheBuiltInSetupIsTheOnlyOne) {
    // No definition file of this name is written, so loading falls back to the built-in setup.
    state().Configuration.FdfName = "NOSUCH";
    LoadStartupFamilySetups();
    ASSERT_EQ(RTrim(state().Setups.CurrentSetup.Name), "DEFAULT");
    testing::ExpectGolden("utilities/FILE_default.txt", Print());
}

}  // namespace
}  // namespace jqv
