// Loading the printer definition file, selecting setups by name and writing the setups back.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/ReportFixtures.h"
#include "reportkit/ReportState.h"

namespace jqv {
namespace {

using testing::SampleSetup;

// Each test writes a definition file into the test folder, opens it and then looks at the setups
// in memory. In these tests LastStatus is -1 after an open, select or save that worked and 0 after
// one that did not.
class PrinterDefinitionFileTest : public testing::ReportkitTest {
protected:
    void TearDown() override {
        // A handler may hold a reference to a local of the test body, as the one counting its
        // calls does, so it is taken out before anything else is torn down.
        InstallLocateDialog(nullptr);
        ReportkitTest::TearDown();
    }
    ReportState& R() { return Reports(); }
    // Setup names are held padded to a fixed width, so they are trimmed before they are compared
    // with plain text.
    std::string CurrentName() { return RTrim(R().CurrentPrinterSetup.SetupName); }
    std::vector<PrinterSetupEntry> FiveSetups() {
        return {SampleSetup("ONE"), SampleSetup("TWO"), SampleSetup("THREE"), SampleSetup("FOUR"),
                SampleSetup("FIVE")};
    }
    // Loads JQVPRINT.PDF quietly.
    void LoadFile(const std::vector<PrinterSetupEntry>& setups, std::int16_t defaultSetup) {
        WritePrinterFile("JQVPRINT.PDF", setups, defaultSetup);
        OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
    }
    // Reads the names from the file on disk, not from the setups in memory, so a save can be
    // checked apart from the reload that follows it.
    std::vector<std::string> FileNames() {
        std::vector<std::string> names;
        for (const PrinterSetupEntry& e :
             ParsePrinterDefinitionFile(ReadFile("JQVPRINT.PDF")).Setups)
            names.push_back(RTrim(e.Setup.SetupName));
        return names;
    }
};

TEST_F(PrinterDefinitionFileTest, InitLoadsEverySetupInFileOrderAndMakesTheDefaultCurrent) {
    LoadFile(FiveSetups(), 3);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(R().PrinterSetupCount, 5);
    // The list links slots by number, counted from 1, and 0 means no slot: the last setup's Next
    // is 0, and so is FreeHead when no slot is free.
    EXPECT_EQ(R().PrinterSetupList.Head, 1);
    EXPECT_EQ(R().PrinterSetupList.Tail, 5);
    EXPECT_EQ(R().PrinterSetupList.Count, 5);
    EXPECT_EQ(R().PrinterSetupList.FreeHead, 0);
    EXPECT_EQ(R().PrinterSetupLinks[2].Next, 3);
    EXPECT_EQ(R().PrinterSetupLinks[5].Next, 0);
    EXPECT_EQ(RTrim(R().PrinterSetups[4].SetupName), "FOUR");
    EXPECT_EQ(R().PrinterDeviceNames[2], "Printer TWO");
    EXPECT_EQ(R().PrinterFontNames[2], "Courier New");
    EXPECT_EQ(state().ProgramContext.CurrentPrinterIndex, 3);
    EXPECT_EQ(CurrentName(), "THREE");
    EXPECT_EQ(state().ProgramContext.SavedPdfName, "JQVPRINT");
    EXPECT_FALSE(ChannelOpen(1));
}

TEST_F(PrinterDefinitionFileTest, ADefaultOutOfRangeFallsBackToSetup1) {
    // With five setups these are the value just below the range, the one just above it and a
    // negative one.
    for (std::int16_t bad : {0, 6, -3}) {
        SCOPED_TRACE(bad);
        LoadFile(FiveSetups(), bad);
        EXPECT_EQ(state().LastStatus, -1);
        EXPECT_EQ(state().ProgramContext.CurrentPrinterIndex, 1);
        // The header kept in memory is corrected too, so later uses of the default see 1 and not
        // the bad value.
        EXPECT_EQ(R().LoadedPdfHeader.DefaultSetup, 1);
        EXPECT_EQ(CurrentName(), "ONE");
    }
}

TEST_F(PrinterDefinitionFileTest, AShortNameIsTrimmedBeforeTheExtension) {
    // The name is padded to eight characters. The file name drops the blanks, but SavedPdfName
    // keeps the padded form.
    state().Configuration.PdfName = "LASER   ";
    EXPECT_EQ(PrinterDefinitionFileName(), "LASER.PDF");
    WritePrinterFile("LASER.PDF", {SampleSetup("L")}, 1);
    OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ProgramContext.SavedPdfName, "LASER   ");
}

TEST_F(PrinterDefinitionFileTest, SelectingComparesTheFirst15CharactersExactly) {
    LoadFile({SampleSetup("LASER"), SampleSetup("DEFAULT"), SampleSetup("ABCDEFGHIJKLMNO")}, 1);
    // The name asked for has 20 characters; its first 15 are the whole name of the third setup, so
    // that one is selected.
    SelectPrinterSetup("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ProgramContext.CurrentPrinterIndex, 3);

    // "DEFAULT" always selects the default setup, never a setup of that name.
    SelectPrinterSetup("DEFAULT");
    // Slot 2 does hold a setup named DEFAULT, so an index of 1 shows that the word is not looked
    // up among the names.
    EXPECT_EQ(state().ProgramContext.CurrentPrinterIndex, 1);

    // A name that is not found shows a message, so its Enter has to be queued before the call. The
    // lower-case name does not match LASER, and the current setup stays as it was.
    Ui().AnswerEnter();
    SelectPrinterSetup("laser");
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM026"));
    EXPECT_EQ(state().MessageVars.MVAR, "laser");
    EXPECT_EQ(state().ProgramContext.CurrentPrinterIndex, 1);
    EXPECT_EQ(CurrentName(), "LASER");
}

TEST_F(PrinterDefinitionFileTest, FilesOfAnotherKindOrVersionLeaveTheSetupsInMemory) {
    LoadFile({SampleSetup("KEEP")}, 1);
    std::string bytes = BuildPrinterDefinitionFile({SampleSetup("NEW")}, 1);
    // Byte 3 is the version, just after the three characters of the tag; a good file has 1 there.
    bytes[3] = '\x02';
    WriteFile("JQVPRINT.PDF", bytes);
    OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));  // quiet: no version message
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty());

    // The tag is now wrong and the version right, so this open fails on the kind of file alone.
    // The open asks a question here even in quiet mode, and N declines it.
    bytes.replace(0, 4, std::string("XYZ\x01", 4));
    WriteFile("JQVPRINT.PDF", bytes);
    Ui().Answer('N');
    OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
    EXPECT_TRUE(Ui().WasShown("XXXXM033"));
    EXPECT_EQ(state().MessageVars.MVAR, "PDF");
    EXPECT_EQ(CurrentName(), "KEEP");
    EXPECT_EQ(R().PrinterSetupCount, 1);
}

TEST_F(PrinterDefinitionFileTest, DamagedFilesAreFileErrorsAndLeaveTheSetupsInMemory) {
    LoadFile({SampleSetup("KEEP")}, 1);
    const std::string good = BuildPrinterDefinitionFile({SampleSetup("A"), SampleSetup("B")}, 1);
    // Byte 4 begins the setup count. One copy is cut to a bare header that counts no setups; the
    // other counts 127 setups where two follow.
    std::string noSetups = good.substr(0, kPdfHeaderSize);
    noSetups[4] = '\0';
    std::string tooMany = good;
    tooMany[4] = '\x7f';
    // In order: a file one byte short, a header without setups, a count larger than the contents,
    // and a file that ends inside its header.
    for (const std::string& bytes :
         {good.substr(0, good.size() - 1), noSetups, tooMany, good.substr(0, 6)}) {
        WriteFile("JQVPRINT.PDF", bytes);
        // Forgets the messages of the round before, so that WasShown below speaks for this file
        // alone.
        Ui().Clear();
        Ui().AnswerEnter();
        OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_TRUE(Ui().WasShown("XXXXM030"));
        EXPECT_EQ(CurrentName(), "KEEP");
        EXPECT_EQ(R().PrinterSetupCount, 1);
        EXPECT_FALSE(ChannelOpen(1));
    }
}

TEST_F(PrinterDefinitionFileTest, AMissingFileBringsTheDialogBackUntilEsc) {
    WritePrinterFile("OTHER.PDF", {SampleSetup("OTHER")}, 1);
    int shown = 0;
    // The dialog comes before each try. The first time the name is left alone, the file is missing
    // and X at the error asks for another try; the second time the name becomes OTHER and the open
    // succeeds.
    InstallLocateDialog([&shown](std::string_view kind, std::string_view mode) {
        EXPECT_EQ(kind, "PDF");
        EXPECT_EQ(mode, "FILE");
        // The second time the person picks another file.
        if (++shown == 2) state().Configuration.PdfName = "OTHER";
        // Tells the caller that the dialog was accepted; without it the open would count as
        // cancelled.
        state().LastStatus = -1;
    });
    Ui().Answer('X');
    OpenPrinterDefinitionFile(DefinitionFileMode::Init);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(CurrentName(), "OTHER");
    EXPECT_EQ(state().ProgramContext.SavedPdfName, "OTHER   ");

    // Esc at the file error, or a cancelled dialog, ends the open.
    state().Configuration.PdfName = "NONE";
    Ui().AnswerEsc();
    OpenPrinterDefinitionFile(DefinitionFileMode::Init);
    EXPECT_EQ(state().LastStatus, 0);
    // With no dialog installed the open ends as if it had been cancelled. The count stays at 3:
    // two calls from the first open and one from the open ended by Esc.
    InstallLocateDialog(nullptr);
    OpenPrinterDefinitionFile(DefinitionFileMode::Init);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(shown, 3);
}

TEST_F(PrinterDefinitionFileTest, SavingWritesTheSetupsByNameWithTheDefaultsNewPosition) {
    // The default, MID, is second both in this order and in the order by name, while ZETA moves
    // from slot 1 to slot 3. The current setup must therefore be found again by its name, not by
    // its old index.
    LoadFile({SampleSetup("ZETA"), SampleSetup("MID"), SampleSetup("ALPHA")}, 2);
    SelectPrinterSetup("ZETA");
    InstallLocateDialog([](std::string_view, std::string_view) { state().LastStatus = -1; });
    Ui().Answer('Y');
    WritePrinterDefinitionFile();
    EXPECT_TRUE(Ui().WasShown("XXXXM002"));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"ALPHA", "MID", "ZETA"}));
    const PrinterDefinitionContents file = ParsePrinterDefinitionFile(ReadFile("JQVPRINT.PDF"));
    EXPECT_EQ(file.Header.DefaultSetup, 2);
    // The header carries the length of the whole file, so it has to agree with the size on disk.
    EXPECT_EQ(static_cast<std::size_t>(file.Header.FileLength), ReadFile("JQVPRINT.PDF").size());
    // The file was read back: slots in file order, and the setup current before is current.
    EXPECT_EQ(RTrim(R().PrinterSetups[1].SetupName), "ALPHA");
    EXPECT_EQ(CurrentName(), "ZETA");
    EXPECT_EQ(state().ProgramContext.CurrentPrinterIndex, 3);
    // A finished save leaves neither of these two files beside the definition file.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "JQVPRINT.PD$"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "JQVPRINT.PD~"));
}

TEST_F(PrinterDefinitionFileTest, ASaveNotConfirmedOrFailedKeepsTheOldFile) {
    LoadFile({SampleSetup("ZETA"), SampleSetup("ALPHA")}, 1);
    const std::string before = ReadFile("JQVPRINT.PDF");
    InstallLocateDialog([](std::string_view, std::string_view) { state().LastStatus = -1; });
    // N at the question gives up the save: the file keeps its bytes and ZETA stays current.
    Ui().Answer('N');
    WritePrinterDefinitionFile();
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(ReadFile("JQVPRINT.PDF"), before);
    EXPECT_EQ(CurrentName(), "ZETA");

    // Too many setups for the file's 16-bit length: nothing replaces the old file.
    std::vector<PrinterSetupEntry> many(120, SampleSetup("S"));
    // The setups, device names, font names and links are parallel vectors, where one slot number
    // finds all parts of a setup, so each round adds to all four.
    for (std::size_t i = 0; i < many.size(); ++i) {
        R().PrinterSetups.push_back(many[i].Setup);
        R().PrinterDeviceNames.emplace_back(200, 'd');
        R().PrinterFontNames.push_back("Courier New");
        R().PrinterSetupLinks.push_back(ListLink{});
        const auto slot = static_cast<std::int16_t>(R().PrinterSetups.size() - 1);
        // Both links need the old tail, so Tail moves to the new slot last.
        R().PrinterSetupLinks[R().PrinterSetupList.Tail].Next = slot;
        R().PrinterSetupLinks[slot].Previous = R().PrinterSetupList.Tail;
        R().PrinterSetupList.Tail = slot;
    }
    // Y confirms the save, and Enter answers the file error that follows.
    Ui().Answer('Y');
    Ui().AnswerEnter();
    WritePrinterDefinitionFile();
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM030"));
    EXPECT_EQ(ReadFile("JQVPRINT.PDF"), before);
    // The failed save must also clear away what it had begun to write.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "JQVPRINT.PD$"));
}

}  // namespace
}  // namespace jqv
