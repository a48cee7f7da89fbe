// The report and printer definition files compiled from data/ load the way start-up loads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/DateFormats.h"
#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Text.h"
#include "reportkit/OptionGrid.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class CompiledReportFilesTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        for (const char* name :
             {"JQVWINIT.DAT", "JQVTABLE.TDF", "JQVMSGS.MDF", "JQVRPTS.RDF", "JQVPRINT.PDF"})
            std::filesystem::copy_file(testing::RuntimeFolder() / name, Folder() / name);
        SharedState& s = state();
        s.ProgramContext.LoadAllDefinitions = -1;
        OpenInitSection("INIT");
        s.ProgramContext.LoadedTablePrefix = s.Configuration.TablePrefix;
        LoadStartupTables();
        ASSERT_EQ(s.LastStatus, -1);
        ReadMessageGroupsSection();
        LoadMessageGroup("INITIAL");
        ASSERT_EQ(s.LastStatus, -1);
        ReadReportsSection();
        ASSERT_EQ(s.LastStatus, -1);
    }
};

TEST_F(CompiledReportFilesTest, TheReportDefinitionsLoadAtStartUpAndGiveTheMonthNames) {
    LoadReportDefinitions("INITIAL");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(Ui().Shown().empty());
    const ReportState& r = Reports();
    EXPECT_EQ(r.ReportDirectory[FindReportCode("PRTC")].Loaded, -1);
    EXPECT_EQ(r.GenderWords.size(), 4u);
    EXPECT_EQ(state().RelationWords.size(), 35u);

    InitDateFormats(0, 0);
    EXPECT_EQ(state().MonthTable.size(), 15u);
    EXPECT_EQ(MonthName(1), "Jan");
    EXPECT_EQ(MonthName(12), "Dec");
    EXPECT_EQ(state().DateFormats.MonthAbbreviations[3], "MAR");

    LoadReportDefinitions("PRTC");
    EXPECT_EQ(RTrim(state().CurrentReport.Description), "Printer Setup Report");
}

// The report index reads the reference file these setups write, the chapters of the family's
// book: the reports that name its persons and the summaries of them. Each offers the references
// switch in its dialog, off until the person turns it on.
TEST_F(CompiledReportFilesTest, TheReportsOfTheFamilyOfferReportReferencesSwitchedOff) {
    for (const char* code :
         {"ARPT", "DRPT", "RRPT", "LIST", "ADUP", "DDUP", "ACHT", "AMAP", "AVBX", "DVBX", "AHBX",
          "DHBX", "FPTH", "REGR", "ASUM", "DSUM", "RSUM", "RELS", "INDX", "ISUM", "YSUM"}) {
        SCOPED_TRACE(code);
        LoadReportDefinitions(code);
        ASSERT_EQ(state().LastStatus, -1);
        const std::vector<OptionGridRow> rows = FillOptionRows();
        const auto aref = std::find_if(rows.begin(), rows.end(), [](const OptionGridRow& row) {
            return RTrim(row.Description) == "Write report references";
        });
        ASSERT_NE(aref, rows.end());
        EXPECT_EQ(Trim(aref->Display), "N");
    }
}

// A Y/N option stored as 0 would show an empty Value cell: every shipped setup stores an answer
// of its type, shown as the grid shows it.
TEST_F(CompiledReportFilesTest, EveryShippedYesNoOptionShowsItsAnswer) {
    const std::vector<ReportDirectoryEntry> directory = Reports().ReportDirectory;
    for (std::size_t i = 1; i < directory.size(); ++i) {
        const std::string code = RTrim(directory[i].Code);
        SCOPED_TRACE(code);
        LoadReportDefinitions(code);
        ASSERT_EQ(state().LastStatus, -1);
        for (const OptionGridRow& row : FillOptionRows()) {
            const int type = OptionEntryType(Reports().OptionStrings.Texts[row.Cell]);
            if (type >= 1 && type <= 5) EXPECT_NE(Trim(row.Display), "") << row.Description;
        }
        ReleaseReportDefinition(code);
    }
}

// The page and output options act on every printed report, so every setup that prints one offers
// them; the two exports write data files, and the Tiny Tafel file is a plain file of a fixed
// layout.
TEST_F(CompiledReportFilesTest, EverySetupThatPrintsAReportOffersThePageAndOutputOptions) {
    const std::vector<ReportDirectoryEntry> directory = Reports().ReportDirectory;
    for (std::size_t i = 1; i < directory.size(); ++i) {
        const std::string code = RTrim(directory[i].Code);
        if (code == "GDEX" || code == "MMEX" || code == "TTFL") continue;
        SCOPED_TRACE(code);
        LoadReportDefinitions(code);
        ASSERT_EQ(state().LastStatus, -1);
        std::vector<std::string> offered;
        for (const OptionGridRow& row : FillOptionRows())
            offered.push_back(OptionEntryCode(Reports().OptionStrings.Texts[row.Cell]));
        for (const char* option : {"HEAD", "FOOT", "CPRT", "EVPG", "BGNP", "BGPP", "CFRM", "FOFS",
                                   "APST", "LREF", "REFL"})
            EXPECT_NE(std::find(offered.begin(), offered.end(), option), offered.end()) << option;
        ReleaseReportDefinition(code);
    }
}

TEST_F(CompiledReportFilesTest, ThePrinterDefinitionFileHasAScreenAndAPrinterSetup) {
    LoadStartupPrinterSetups();
    const ReportState& r = Reports();
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(r.LoadedPdfHeader.Tag, "PDF");
    EXPECT_EQ(r.CurrentPrinterSetup.Destination, "SCRN:");
    bool printer = false;
    for (std::size_t slot = 1; slot < r.PrinterSetups.size(); ++slot)
        printer = printer || r.PrinterSetups[slot].Destination == "LPT1:";
    EXPECT_TRUE(printer);
}

}  // namespace
}  // namespace jqv
