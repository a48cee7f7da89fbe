// data/printers.txt, the source of the printer definition file.

#include <gtest/gtest.h>

#include "defc/DefcError.h"
#include "defc/PrinterSources.h"
#include "platform/Text.h"
#include "reportkit/PrinterSymbolSets.h"

namespace jqv::defc {
namespace {

// Reads printer setups from source text and checks the fields, the way back from fields to text,
// and the file and line named for each problem. Two tests share this text: SCREEN takes its
// symbols from a named set, while LASER JET lists its own and is marked as the default. The text
// is passed in from memory, and the name printers.txt given with it comes back in the problems.
const std::string kPrinters =
    "# two setups\n"
    "[SCREEN]\n"
    "description To the screen\n"
    "destination SCRN:\n"
    "font MS LineDraw\n"
    "size 10\n"
    "style 0\n"
    "symbols TYPEWRIT\n"
    "form 850 1100\n"
    "margins 75 50 70 50\n"
    "options single-side form-feed\n"
    "[LASER JET]\n"
    "@default\n"
    "description |  Laser  |\n"
    "destination LPT1:\n"
    "device HP LaserJet\n"
    "font Courier New\n"
    "size 12\n"
    "style 3\n"
    "symbols MINE\n"
    "line-symbols 1 2 3 4 5 6 7 8 9 10 11 32\n"
    "box-symbols 1 2 3 4 5 6 7 8 9 10\n"
    "hilite-symbols 10 9 8 7 6 5 4 3 2 1\n"
    "options landscape page-wait\n";

TEST(PrinterSourceTest, SetupsAreReadInOrderWithTheDefaultMarked) {
    const PrinterDefinitionContents c = ReadPrinterSource(kPrinters, "printers.txt");
    ASSERT_EQ(c.Setups.size(), 2u);
    // The default counts from 1, so 2 is LASER JET.
    EXPECT_EQ(c.Header.DefaultSetup, 2);
    const PrinterSetup& screen = c.Setups[0].Setup;
    EXPECT_EQ(screen.SetupName, Fit("SCREEN", 15));
    EXPECT_EQ(screen.Destination, "SCRN:");
    EXPECT_EQ(screen.SetupOptions, kSetupSingleSide | kSetupFormFeed);
    SymbolStrings typewriter;
    NamedSymbolSet("TYPEWRIT", typewriter);
    // SCREEN has no line-symbols line, so the strings must be those of the set it names.
    EXPECT_EQ(screen.LineSymbols, typewriter.Line);
    EXPECT_EQ(c.Setups[0].FontName, "MS LineDraw");
    EXPECT_EQ(c.Setups[0].DeviceName, "");

    const PrinterSetup& laser = c.Setups[1].Setup;
    EXPECT_EQ(laser.SetupName, Fit("LASER JET", 15));
    // The bars mark where the value begins and ends, which keeps its leading blanks; Fit then
    // fills it to 50.
    EXPECT_EQ(laser.Description, Fit("  Laser  ", 50));
    EXPECT_EQ(laser.SymbolSet, "MINE    ");
    // Each decimal number in the source becomes one byte, so 10 is 0a.
    EXPECT_EQ(laser.HilitedBoxSymbols, "\x0a\x09\x08\x07\x06\x05\x04\x03\x02\x01");
    EXPECT_EQ(laser.SetupOptions, kSetupLandscape | kSetupPageWait);
    EXPECT_EQ(laser.FormWidth, 0);
    EXPECT_EQ(c.Setups[1].DeviceName, "HP LaserJet");
}

TEST(PrinterSourceTest, TheSourceTextGivesTheSameFileAgain) {
    const PrinterDefinitionContents c = ReadPrinterSource(kPrinters, "printers.txt");
    const std::string text = PrinterSourceText(c);
    const PrinterDefinitionContents again = ReadPrinterSource(text, "printers.txt");
    // The built files are compared, not the texts, because comments and layout need not survive
    // the round trip.
    EXPECT_EQ(BuildPrinterDefinitionFile(again.Setups, again.Header.DefaultSetup),
              BuildPrinterDefinitionFile(c.Setups, c.Header.DefaultSetup));

    // Option bits without a word, or a default outside the setups, cannot be written.
    PrinterDefinitionContents odd = c;
    odd.Setups[0].Setup.SetupOptions = 0x40;
    EXPECT_THROW(PrinterSourceText(odd), SourceProblem);
    odd = c;
    // There are only two setups, so no section could carry the @default line.
    odd.Header.DefaultSetup = 3;
    EXPECT_THROW(PrinterSourceText(odd), SourceProblem);
}

struct BadSource {
    std::string text;
    int line;
};

TEST(PrinterSourceTest, ProblemsAreNamedByFileAndLine) {
    const BadSource cases[] = {
        {"size 10\n", 1},
        {"[A]\nsize ten\n", 2},
        {"[A]\n@default\n[B]\n@default\n", 4},
        {"[A]\nsize 1\nsize 2\n", 3},
        {"[A]\nline-symbols 1 2\n", 2},
        {"[A]\nbox-symbols 1 2 3 4 5 6 7 8 9 300\n", 2},
        {"[A]\noptions sideways\n", 2},
        {"[ABCDEFGHIJKLMNOP]\n", 1},
        {"[A]\n[A]\n", 2},
        {"[A]\ncolour red\n", 2},
        {"# nothing\n", 0},
    };
    for (const BadSource& bad : cases) {
        SCOPED_TRACE(bad.text);
        try {
            ReadPrinterSource(bad.text, "printers.txt");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no problem found";
        } catch (const DefcError& e) {
            EXPECT_EQ(e.File(), "printers.txt");
            EXPECT_EQ(e.Line(), bad.line);
        }
    }
}

}  // namespace
}  // namespace jqv::defc
