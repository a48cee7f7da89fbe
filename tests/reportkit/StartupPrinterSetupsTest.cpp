// The printer setups at start-up: the names tried in turn and the built-in screen setup.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/ReportFixtures.h"
#include "reportkit/ReportState.h"
#include "reportkit/StartupPrinterSetups.h"

namespace jqv {
namespace {

using testing::SampleSetup;

// Each test puts printer files in the folder, sets the configured names and runs the load; what
// became current, and under which file name, shows which file was taken.
class StartupPrinterSetupsTest : public testing::ReportkitTest {
protected:
    ReportState& R() { return Reports(); }
    std::string CurrentName() { return RTrim(R().CurrentPrinterSetup.SetupName); }
    std::string PdfName() { return state().Configuration.PdfName; }
    // Falling back is a success without any message. The tag "XXX" and version 255 mark the
    // built-in setup, as does the entry length of 55, where a loaded file gives 33.
    void ExpectBuiltIn() {
        EXPECT_EQ(state().LastStatus, -1);
        EXPECT_EQ(CurrentName(), "JQVINIT");
        EXPECT_EQ(R().PrinterSetupCount, 1);
        EXPECT_EQ(state().ProgramContext.CurrentPrinterIndex, 1);
        EXPECT_EQ(R().LoadedPdfHeader.Tag, "XXX");
        EXPECT_EQ(R().LoadedPdfHeader.Version, 255);
        EXPECT_EQ(R().PrinterSetupList.EntryLength, 55);
        EXPECT_EQ(R().PrinterSetupList.Count, 1);
        EXPECT_TRUE(Ui().Shown().empty());
    }
};

TEST_F(StartupPrinterSetupsTest, WithoutAnyFileTheBuiltInScreenSetupServes) {
    LoadStartupPrinterSetups();
    ExpectBuiltIn();
    const PrinterSetup& p = R().CurrentPrinterSetup;
    EXPECT_EQ(p.Description, Fit("JQV Default Values", 50));
    EXPECT_EQ(p.Destination, "SCRN:");
    EXPECT_EQ(p.FontSize, 10);
    EXPECT_EQ(p.FontStyle, 0);
    EXPECT_EQ(p.SymbolSet, "TYPEWRIT");
    EXPECT_EQ(p.LineSymbols, "+++!++-++++ ");
    EXPECT_EQ(p.RegularBoxSymbols, "+++!++-+++");
    EXPECT_EQ(p.HilitedBoxSymbols, "+++!++-+++");
    EXPECT_EQ(p.FormWidth, 850);
    EXPECT_EQ(p.FormLength, 1100);
    EXPECT_EQ(p.TopMargin, 75);
    EXPECT_EQ(p.BottomMargin, 50);
    EXPECT_EQ(p.InsideMargin, 70);
    EXPECT_EQ(p.OutsideMargin, 50);
    EXPECT_EQ(p.SetupOptions, 3);
    EXPECT_EQ(R().PrinterFontNames[1], "MS LineDraw");
    EXPECT_EQ(R().PrinterDeviceNames[1], "");
    // Every name was tried, the last being JQVWPRNT.
    EXPECT_EQ(PdfName(), "JQVWPRNT");
}

TEST_F(StartupPrinterSetupsTest, TheConfiguredFileIsLoaded) {
    // The last argument is the number of the current setup, counted from 1, so LASER is expected
    // and not the first one, SCREEN.
    WritePrinterFile("JQVPRINT.PDF", {SampleSetup("SCREEN"), SampleSetup("LASER")}, 2);
    LoadStartupPrinterSetups();
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(CurrentName(), "LASER");
    EXPECT_EQ(R().PrinterSetupList.Name, "PSETUPS");
    EXPECT_EQ(R().PrinterSetupList.EntryLength, 33);
    EXPECT_EQ(state().ProgramContext.SavedPdfName, "JQVPRINT");
}

TEST_F(StartupPrinterSetupsTest, AnOverridingNameOfAMissingFileFallsBackToTheConfiguredOne) {
    WritePrinterFile("JQVPRINT.PDF", {SampleSetup("CONFIGURED")}, 1);
    // The saved name is the one to fall back to when the overriding name has no file; afterwards
    // it is the configured name again.
    state().ProgramContext.SavedPdfName = "JQVPRINT";
    state().Configuration.PdfName = "MISSING";
    LoadStartupPrinterSetups();
    EXPECT_EQ(CurrentName(), "CONFIGURED");
    EXPECT_EQ(PdfName(), "JQVPRINT");
}

TEST_F(StartupPrinterSetupsTest, JqvwprntIsTheLastFileTried) {
    // Neither the configured name nor the usual JQVPRINT has a file here, so only the last name
    // can succeed.
    WritePrinterFile("JQVWPRNT.PDF", {SampleSetup("FALLBACK")}, 1);
    state().Configuration.PdfName = "MISSING";
    LoadStartupPrinterSetups();
    EXPECT_EQ(CurrentName(), "FALLBACK");
    EXPECT_EQ(state().ProgramContext.SavedPdfName, "JQVWPRNT");
}

TEST_F(StartupPrinterSetupsTest, AFileOfAnotherVersionOrKindGivesTheBuiltInSetupAndKeepsItsName) {
    // Four spoiled files: byte 3, behind the three-letter tag, set to 0 and to 2, a different tag,
    // and a file of two bytes, too short for tag and version. Each one exists, so the search stops
    // there and the name stays JQVPRINT, unlike with a missing file, where it moves on to
    // JQVWPRNT.
    const std::string good = BuildPrinterDefinitionFile({SampleSetup("LASER")}, 1);
    for (const std::string& bytes :
         {std::string(good).replace(3, 1, 1, '\0'), std::string(good).replace(3, 1, 1, '\x02'),
          std::string(good).replace(0, 3, "XYZ"), std::string("PD")}) {
        // Clears what the previous file left, so each round starts from the same names and setups.
        ResetState();
        WriteFile("JQVPRINT.PDF", bytes);
        LoadStartupPrinterSetups();
        ExpectBuiltIn();
        EXPECT_EQ(PdfName(), "JQVPRINT");
    }
}

TEST_F(StartupPrinterSetupsTest, ADamagedFileWithTheRightHeadGivesTheBuiltInSetup) {
    const std::string good = BuildPrinterDefinitionFile({SampleSetup("LASER")}, 1);
    // Losing the last 5 bytes leaves tag and version intact, so the file is accepted at first and
    // fails only while its contents are loaded.
    WriteFile("JQVPRINT.PDF", good.substr(0, good.size() - 5));
    Ui().AnswerEnter();  // the file error of the load
    LoadStartupPrinterSetups();
    // This failure does show a message, so ExpectBuiltIn, which demands that none was shown, does
    // not fit here.
    EXPECT_TRUE(Ui().WasShown("XXXXM030"));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(CurrentName(), "JQVINIT");
}

}  // namespace
}  // namespace jqv
