// The report output on the fixed print device: the open for each destination with its questions
// and failures, passes in strips and sides, the report file, the close with the viewer, and a
// cancelled run. Whole outputs are compared with the expected files under
// tests/fixtures/reportkit.

#include <gtest/gtest.h>

#include "core/MessageFacility.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunFixtures.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportSink.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using testing::ExpectGolden;

// OutputOpen is a one-character string: the tests expect this byte in it while a report file is
// open, and a zero byte after the close or a failed open.
constexpr char kOpen = '\xff';

// A ruler of the width: digits every ten columns, "+" between, the line's name in front.
std::string Ruler(int width, const std::string& name) {
    // The name overwrites the first columns instead of shifting them, so every mark keeps its true
    // column: Ruler(20, "L1") gives "L1..+....1....+....2". The digit counts tens modulo ten, so
    // column 100 shows 0 and column 110 shows 1. The name must not be longer than the width, or
    // substr throws.
    std::string ruler;
    for (int c = 1; c <= width; ++c)
        ruler += c % 10 == 0 ? static_cast<char>('0' + (c / 10) % 10) : c % 5 == 0 ? '+' : '.';
    return name + ruler.substr(name.size());
}

class ReportOutputTest : public testing::ReportRunTest {
protected:
    void SetUp() override {
        // The base fixture fills in a letter-size setup with margins, so it has to run before the
        // small page below replaces those values.
        ReportRunTest::SetUp();
        // Pages of 8 by 2 inches, 80 columns and 12 lines, without margins, a form feed after
        // each: the heading on line 1, the body on lines 3 to 10, the footer on line 12.
        Printer().FormWidth = 800;
        Printer().FormLength = 200;
        Printer().TopMargin = 0;
        Printer().BottomMargin = 0;
        Printer().InsideMargin = 0;
        Printer().OutsideMargin = 0;
        // Single side keeps the open from asking which pages to print; tests that want that
        // question set the options again without this bit.
        Printer().SetupOptions = kSetupSingleSide | kSetupFormFeed;
        SetHeadings({"H00Page [PAGE]<<>>Right edge", "F00<<- [PAGE] ->>"});
    }
    void TearDown() override {
        // Some tests register a viewer command that captures their local variables by reference,
        // so it must not outlive the test.
        ClearRegistry();
        ReportRunTest::TearDown();
    }

    OutputControl& Out() { return state().ReportOutput; }
    PageState& Page() { return state().ReportPage; }

    // A report printed as wide as the definition's print width.
    void Wide(std::int16_t width) { Arpt().Record.PrintWidth = width; }
    // Questions asked by the open take their answers from the queue, so a test queues them before
    // this call. The status is not asserted here, because some tests expect the open to fail; each
    // test checks LastStatus itself.
    void Open(std::int16_t destination, const std::string& name = "REPORT.TXT") {
        Begin();
        Out().OutputDestination = destination;
        Out().OutputFileName = Fit(name, 14);
        OpenReportOutput();
    }
    // Every pass writes the rulers "L1" to "Ln".
    void Passes(int lines) {
        // RunReportPasses decides how often the body runs, and the count is what the tests check.
        // It restarts at zero because a test may print more than one report.
        passes_ = 0;
        RunReportPasses([this, lines] {
            ++passes_;
            // Esc at a page wait arrives in the middle of the body, so the loop checks for it
            // before each line.
            for (int k = 1; k <= lines && !AnsweredEsc(); ++k) {
                Line(Ruler(Page().PrintWidth, "L" + std::to_string(k)));
            }
        });
    }
    // What the fixed printer printed: each line with CR LF, a form feed where a page ended.
    std::string Printed() const {
        // The device lists a form feed as an entry of its own, so a full page of 12 lines takes 13
        // entries. The indexes into PrintedLines in the tests below count in these steps of 13.
        std::string bytes;
        for (const std::string& line : Device().PrintedLines())
            bytes += line == "\f" ? line : line + "\r\n";
        return bytes;
    }
    std::string ShownText(const std::string& code) const { return Ui().ShownText(code); }

    int passes_ = 0;
};

TEST_F(ReportOutputTest, AWideReportPrintsItsSecondStripWhenAskedForIt) {
    SetOptions({{"APST", 1}});
    Wide(130);
    Open(kPrinterDestination);
    ASSERT_EQ(state().LastStatus, -1);
    // 800 hundredths of an inch at 10 characters to the inch make 80 columns; a line of 130
    // therefore needs two strips, 1 to 80 and 81 to 130.
    EXPECT_EQ(Out().PageWidth, 80);
    EXPECT_EQ(Page().FullLineWidth, 130);
    Ui().Answer('Y');
    // A page has 8 body lines, so 10 lines fill one page and start a second.
    Passes(10);
    EXPECT_EQ(passes_, 2);
    // The progress message starts each further pass, naming the page the first one reached.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM007", "XXXXM015"}));
    EXPECT_TRUE(ShownText("XXXXM015").ends_with(" 2")) << ShownText("XXXXM015");  // [PAGE]
    EXPECT_NE(ShownText("XXXXM007").find(" 80"), std::string::npos);  // [NVAR1], the offset
    EXPECT_EQ(Device().EndedDocuments(), 1);
    EXPECT_EQ(Out().OutputOpen, std::string(1, '\0'));
    // Columns 1 to 80 on pages 1 and 2, then 81 to 130 on two more pages.
    const std::vector<std::string> lines = Device().PrintedLines();
    // Index 2 is the third line of the first page, after the heading and its blank line.
    EXPECT_EQ(lines[2], Ruler(130, "L1").substr(0, 80));
    // Two pages of 13 entries come before the second strip, so index 26 is its first heading. The
    // strip shows columns 81 to 130, and "Right edge" ends at column 130, which leaves 40 blanks
    // in front.
    EXPECT_EQ(lines[26], std::string(40, ' ') + "Right edge");
    EXPECT_EQ(lines[28], Ruler(130, "L1").substr(80));
    ExpectGolden("reportkit/StripsAsked.PRN", Printed());
}

TEST_F(ReportOutputTest, NoToTheStripQuestionEndsTheReport) {
    SetOptions({{"APST", 1}});
    Wide(130);
    Open(kPrinterDestination);
    Ui().Answer('N');
    Passes(3);
    // The question comes after the first strip is printed, so No keeps that strip and only drops
    // the rest.
    EXPECT_EQ(passes_, 1);
    EXPECT_EQ(Device().PrintedLines().size(), 13u);  // one page and its form feed
}

TEST_F(ReportOutputTest, AllStripsPrintWithoutAQuestion) {
    SetOptions({{"APST", 4}});
    Wide(200);
    Open(kPrinterDestination);
    Passes(4);
    // 200 columns on a page of 80 make three strips: 1 to 80, 81 to 160 and 161 to 200.
    EXPECT_EQ(passes_, 3);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM015", "XXXXM015"}));
    const std::vector<std::string> lines = Device().PrintedLines();
    ASSERT_EQ(lines.size(), 39u);                // three pages with their form feeds
    EXPECT_EQ(lines[13], std::string(80, ' '));  // the heading has nothing in columns 81-160
    // The third strip starts at column 161 and "Right edge" stands in columns 191 to 200, so 30
    // blanks come first.
    EXPECT_EQ(lines[26], std::string(30, ' ') + "Right edge");
    EXPECT_EQ(lines[28], Ruler(200, "L1").substr(160));
    ExpectGolden("reportkit/ThreeStrips.PRN", Printed());
}

TEST_F(ReportOutputTest, TheAllAnswerPrintsTheRemainingStripsWithoutAsking) {
    SetOptions({{"APST", 1}});
    Wide(200);
    Open(kPrinterDestination);
    Ui().Answer('A');
    Passes(2);
    EXPECT_EQ(passes_, 3);
    // The question appears once, but the progress message still starts both further passes.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM007", "XXXXM015", "XXXXM015"}));
}

TEST_F(ReportOutputTest, OddPagesOfEveryStripThenTheEvenPagesFromTheFirstStrip) {
    SetOptions({{"APST", 1}});
    Wide(130);
    Printer().SetupOptions = kSetupFormFeed;  // two-sided
    // The side question belongs to the open, so its answer must be queued before Open; the strip
    // and even-page questions come during the passes.
    Ui().Answer('1');                         // odd pages first
    Open(kPrinterDestination);
    ASSERT_EQ(state().LastStatus, -1);
    Ui().Answer('Y');  // the second strip of the odd pages
    Ui().Answer('Y');  // the even pages
    Ui().Answer('Y');  // their second strip
    Passes(30);        // four pages
    // Two sides times two strips. Both strips of the odd pages are finished before the even pages
    // are offered, and the even pages then start again at column 1 with a strip question of their
    // own.
    EXPECT_EQ(passes_, 4);
    EXPECT_EQ(Ui().ShownCodes(),
              (std::vector<std::string>{"XXXXM072", "XXXXM007", "XXXXM015", "XXXXM081", "XXXXM015",
                                        "XXXXM007", "XXXXM015"}));
    ExpectGolden("reportkit/OddThenEvenInStrips.PRN", Printed());
}

TEST_F(ReportOutputTest, WithoutStripsTheSecondSideIsStillOffered) {
    SetOptions({{"APST", 2}});
    Printer().SetupOptions = kSetupFormFeed;
    Ui().Answer('1');
    Open(kFileDestination);
    Ui().Answer('Y');
    // 20 lines at 8 to a page: 8, 8 and 4.
    Passes(20);  // three pages
    EXPECT_EQ(passes_, 2);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM072", "XXXXM081", "XXXXM015"}));
    const std::string bytes = ReadFile("REPORT.TXT");
    // Pages 1 and 3, then page 2.
    EXPECT_LT(bytes.find("Page 3"), bytes.find("Page 2"));
    ExpectGolden("reportkit/OddThenEvenPages.RPT", bytes);

    // No to the second side: the odd pages alone.
    Ui().Answer('1');
    Open(kFileDestination);
    Ui().Answer('N');
    Passes(20);
    EXPECT_EQ(passes_, 1);
    // The earlier report in the same file did contain page 2, so this also shows that the second
    // open started the file afresh.
    EXPECT_EQ(ReadFile("REPORT.TXT").find("Page 2"), std::string::npos);
}

TEST_F(ReportOutputTest, TheEvenSideAloneIsOnePass) {
    Printer().SetupOptions = kSetupFormFeed;
    Ui().Answer('2');
    Open(kFileDestination);
    Passes(20);
    // Choosing the even pages at the open leaves no second side to offer, so no further question
    // is queued.
    EXPECT_EQ(passes_, 1);
    const std::string bytes = ReadFile("REPORT.TXT");
    EXPECT_EQ(bytes.find("Page 1"), std::string::npos);
    EXPECT_EQ(bytes.find("Page 3"), std::string::npos);
    ExpectGolden("reportkit/EvenPagesOnly.RPT", bytes);
}

TEST_F(ReportOutputTest, AScreenReportWiderThanThePaperIsNeverCut) {
    SetOptions({{"APST", 1}});
    Wide(130);
    // Open would put its own file name in place of this one, which is why this test goes through
    // Begin and OpenReportOutput itself.
    Out().OutputFileName = Fit("BROWSED.TXT", 14);  // a name left by Browse is not used
    bool viewed = false;
    // The viewer reads the finished file, so the output has to be closed and marked closed before
    // the command runs; the checks inside the command hold at that moment, not merely after the
    // run.
    RegisterCommand(kReportViewerCommand, [&](std::int16_t) {
        viewed = true;
        EXPECT_EQ(Out().OutputOpen, std::string(1, '\0'));
        EXPECT_FALSE(ChannelOpen(kReportOutputChannel));
    });
    Begin();
    Out().OutputDestination = kScreenDestination;
    OpenReportOutput();
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Out().OutputFileName, "$PRTSCRN.RPT");
    EXPECT_EQ(state().MessageVars.FILENAME, "$PRTSCRN.RPT");
    // For the screen the page takes the full line width instead of the 80 columns of the paper.
    // Nothing is left for a second strip, so APST 1 asks no question.
    EXPECT_EQ(Out().PageWidth, 130);
    Passes(10);
    EXPECT_EQ(passes_, 1);
    EXPECT_TRUE(Ui().ShownCodes().empty());
    EXPECT_TRUE(viewed);
    EXPECT_TRUE(ReadFile("BROWSED.TXT").empty());
    ExpectGolden("reportkit/ScreenWide.RPT", ReadFile("$PRTSCRN.RPT"));
}

TEST_F(ReportOutputTest, AFileReportRecordsItsNameAndReplacesAnOldFile) {
    WriteFile("MINE.TXT", "old contents that are longer than the report");
    // The slot starts with a different name, so the check after the open proves that the open
    // stored the new one. It holds 12 characters, while OutputFileName is fitted to 14.
    state().Setups.FileNameTable[14] = Fit("REPORT.TXT", 12);
    Open(kFileDestination, "MINE.TXT");
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().Setups.FileNameTable[14], Fit("MINE.TXT", 12));
    EXPECT_EQ(Out().OutputOpen, std::string(1, kOpen));
    Passes(1);
    const std::string bytes = ReadFile("MINE.TXT");
    EXPECT_EQ(bytes.substr(0, 8), "Page 1  ");
    EXPECT_EQ(bytes.find("old"), std::string::npos);
    // The last page gets its form feed too, although it holds a single body line.
    EXPECT_EQ(bytes.back(), '\f');
}

TEST_F(ReportOutputTest, TheReportFolderIsInFrontOfTheName) {
    std::filesystem::create_directory(Folder() / "RPT");
    // The path brings its own trailing backslash, since folder and name are simply joined.
    state().Setups.ReportFilePath = "RPT\\";
    Open(kFileDestination, "OUT.TXT");
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().MessageVars.FILENAME, "RPT\\OUT.TXT");
    Passes(1);
    EXPECT_FALSE(ReadFile("RPT/OUT.TXT").empty());
}

TEST_F(ReportOutputTest, AFileOrPrinterThatCannotBeOpenedCancelsTheOpen) {
    Ui().AnswerEnter();
    Open(kFileDestination, "NOFOLDER\\X.TXT");
    EXPECT_EQ(state().LastStatus, 0);
    // A failed open looks to the caller like an Esc: status 0, key 27 and the escape character as
    // the answer text. The Enter that closes the error message does not remain as the answer.
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(state().AnswerText, "\x1b");
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM030"}));
    EXPECT_EQ(Out().OutputOpen, std::string(1, '\0'));

    Ui().AnswerEnter();
    // The device check fails before printing starts, so no document may be begun on the device.
    Device().FailCheck(68);
    Open(kPrinterDestination, "LPT1:");
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_TRUE(Device().Documents().empty());
}

// One question of the open at which the user presses Esc. The answers lead up to that question; a
// referenceMode of -1 makes the open ask for the mode after Yes to references, while 0 does not.
struct EscCase {
    std::string name;
    std::vector<std::pair<std::string, std::int16_t>> options;
    bool twoSided;
    std::int16_t referenceMode;
    std::vector<char> answers;  // Esc after these
};

TEST_F(ReportOutputTest, EscInAnyQuestionOfTheOpenCancelsIt) {
    const EscCase cases[] = {
        {"references", {{"AREF", 1}}, false, 0, {}},
        {"reference mode", {{"AREF", 1}}, false, -1, {'Y'}},
        {"side", {}, true, 0, {}},
    };
    state().Setups.FileNameTable[9] = Fit("REPORTS.REF", 12);
    for (const EscCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetOptions(c.options);
        Printer().SetupOptions = c.twoSided ? kSetupFormFeed : kSetupSingleSide;
        Begin();
        // Begin sets the reference mode itself, so the value for the case has to be put in after
        // it and before the open. The Open helper leaves no room for that step.
        state().ReportOptions.ReferenceMode = c.referenceMode;
        for (const char key : c.answers)
            Ui().Answer(key);
        Ui().AnswerEsc();
        Out().OutputDestination = kFileDestination;
        Out().OutputFileName = Fit("REPORT.TXT", 14);
        OpenReportOutput();
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_EQ(state().AnswerKey, 27);
        EXPECT_FALSE(ChannelOpen(kReportOutputChannel));
    }
}

TEST_F(ReportOutputTest, NoToTheReferenceQuestionWritesNoReferences) {
    SetOptions({{"AREF", 1}});
    Ui().Answer('N');
    Open(kPrinterDestination);
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ReportOptions.ReportReferences, 0);
    EXPECT_FALSE(ChannelOpen(kReferenceFileChannel));
}

TEST_F(ReportOutputTest, AScreenReportAsksNothingAboutReferences) {
    SetOptions({{"AREF", 1}});
    Open(kScreenDestination);
    ASSERT_EQ(state().LastStatus, -1);
    // The option asks for references, but a screen report turns them off without a question.
    EXPECT_EQ(state().ReportOptions.ReportReferences, 0);
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(ReportOutputTest, WhileReferenceFilesAreNotAllowedNoneIsOffered) {
    SetOptions({{"AREF", 1}});
    Store().NameHeader.PersonCount = 10;
    state().Setups.FileNameTable[9] = Fit("REPORTS.REF", 12);
    // This switch overrides AREF: with persons in the store and a file name in place, the question
    // still does not appear and the file is not created.
    state().ProgramContext.ReferenceFilesAllowed = 0;
    for (const std::int16_t destination : {kPrinterDestination, kFileDestination}) {
        SCOPED_TRACE(destination);
        Open(destination);
        ASSERT_EQ(state().LastStatus, -1);
        EXPECT_TRUE(Ui().Shown().empty());
        EXPECT_EQ(state().ReportOptions.ReportReferences, 0);
        EXPECT_FALSE(ChannelOpen(kReferenceFileChannel));
        // Each round must give its output back, or the next open would start with one still open.
        CloseReportOutput();
    }
    EXPECT_FALSE(FileExists("REPORTS.REF"));
}

TEST_F(ReportOutputTest, EscAtAPageWaitEndsTheRunWithTheCancelMessageOnly) {
    SetOptions({{"AREF", 1}});
    Printer().SetupOptions = kSetupSingleSide | kSetupFormFeed | kSetupPageWait;
    Store().NameHeader.PersonCount = 10;
    state().Setups.FileNameTable[9] = Fit("REPORTS.REF", 12);
    bool viewed = false;
    RegisterCommand(kReportViewerCommand, [&](std::int16_t) { viewed = true; });
    Ui().Answer('Y');  // references
    Open(kFileDestination);
    ASSERT_EQ(state().LastStatus, -1);
    Ui().AnswerEsc();    // the wait after page 1
    Ui().AnswerEnter();  // the cancel message
    RunReportPasses([this] {
        for (int k = 1; k <= 20 && !AnsweredEsc(); ++k) {
            // Cycles through persons 2, 3, 4, 5 and 1, all within the PersonCount of 10.
            Page().ReferencePerson = static_cast<std::int16_t>(1 + k % 5);
            Page().ReferenceKind = 1;
            CollectLineReference();
            Line("Person line " + std::to_string(k));
        }
    });
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM061", "XXXXM017", "XXXXM018"}));
    // The Enter that closed the cancel message does not replace the Esc, so a caller can still
    // tell that the run was cancelled.
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(Out().RepeatPass, 0);
    EXPECT_EQ(Out().OutputOpen, std::string(1, '\0'));
    EXPECT_FALSE(ChannelOpen(kReportOutputChannel));
    ExpectGolden("reportkit/CancelledAtPageWait.RPT", ReadFile("REPORT.TXT"));
    // The reference entry was not completed: the file still holds no report.
    CloseFamilyFile();
    EXPECT_FALSE(ChannelOpen(kReferenceFileChannel));
    EXPECT_EQ(DecodeReferenceFileHeader(ReadFile("REPORTS.REF")).ReportCount, 0);
    // The entries of the lines printed before the Esc reached the file when it closed.
    EXPECT_GT(ReadFile("REPORTS.REF").size(),
              kReferenceFileHeaderSize + kReferenceReportHeaderSize + kReferenceEntrySize);

    // The same on the screen: no viewer.
    Printer().SetupOptions = kSetupSingleSide | kSetupFormFeed | kSetupPageWait;
    Open(kScreenDestination);
    Ui().AnswerEsc();
    Ui().AnswerEnter();
    Passes(20);
    // The flag is shared by both runs, so this covers the cancelled file report as well as the
    // cancelled screen report.
    EXPECT_FALSE(viewed);
}

TEST_F(ReportOutputTest, ClosingTheFamilyFileClosesAnOpenOutput) {
    Open(kPrinterDestination);
    Line("One line");
    ASSERT_TRUE(Device().DocumentOpen());
    // No pass runs here, so nothing else ends the document; closing the family file has to do it.
    CloseFamilyFile();
    EXPECT_FALSE(Device().DocumentOpen());
    EXPECT_EQ(Device().EndedDocuments(), 1);
    EXPECT_EQ(Out().OutputOpen, std::string(1, '\0'));

    Open(kFileDestination);
    Line("One line");
    CloseFamilyFile();
    EXPECT_FALSE(ChannelOpen(kReportOutputChannel));
    EXPECT_EQ(Out().OutputOpen, std::string(1, '\0'));
    // What was written before the close must be in the file, not lost with the channel.
    EXPECT_EQ(ReadFile("REPORT.TXT").substr(0, 6), "Page 1");
}

TEST_F(ReportOutputTest, ADocumentPrintedIntoAFileNamesTheFileWhenItEnds) {
    const struct Case {
        const char* file;  // what the device prints into; empty for a printer
        bool told;
    } cases[] = {{"/home/user/jqvwin/REPORT.PDF", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Ui().Clear();
        Device().PrintIntoFile(c.file);
        Open(kPrinterDestination);
        Line("One line");
        if (c.told) Ui().AnswerEsc();  // the message waits for a key; any key closes it
        // Set before the close so that a change would show: the message is closed with Esc, yet
        // the run's answer must still be 13 and not 27.
        state().AnswerKey = 13;
        CloseReportOutput();
        EXPECT_EQ(Ui().WasShown("XXXXM005"), c.told);
        // The queued key is used only if the message really waited; with a printer none is queued.
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(state().AnswerKey, 13) << "the run's own answer stays";
        if (c.told) {
            EXPECT_EQ(state().MessageVars.FILENAME, c.file);
        }
    }
}

TEST_F(ReportOutputTest, TheOpenLeavesTheLineReadyForTheFirstPage) {
    SetOptions({{"BGNP", 5}, {"LREF", 1}, {"REFL", 8}});
    Wide(100);
    Printer().InsideMargin = 80;
    Printer().OutsideMargin = 50;
    Open(kFileDestination);
    const PageState& page = Page();
    // Margins of 80 and 50 hundredths of an inch are 8 and 5 characters, so the full line is 8 +
    // 100 + 5.
    EXPECT_EQ(page.FullLineWidth, 113);
    EXPECT_EQ(page.RightLimit, 100);
    EXPECT_EQ(page.CurrentColumn, 1);
    EXPECT_EQ(page.IndentColumn, 1);
    EXPECT_EQ(Out().PageWidth, 113);
    // The line buffer has one character more than the full line, and the wrap buffer 55 more than
    // that: 113 + 1 = 114 and 114 + 55 = 169.
    EXPECT_EQ(ReportRun().LineBuffer, std::string(114, ' '));
    EXPECT_EQ(ReportRun().WrapBuffer, std::string(169, ' '));
    // BGNP 5 makes the first page 5. The number stands one below it because it is raised when a
    // page starts.
    EXPECT_EQ(page.PageNumber, 4);
    // Single-sided: numbers placed inside stand on the left.
    EXPECT_EQ(state().ReportOptions.LineReferences, 3);
    EXPECT_EQ(state().MessageVars.DATE, " 9 Mar 2024");
}

TEST_F(ReportOutputTest, AFullLineWidthAbove32711KeepsALineOf255) {
    Wide(32767);
    Open(kFileDestination);
    EXPECT_EQ(Page().FullLineWidth, 32767);
    // The usual sizes would need 32767 + 56 = 32823 characters for the wrap buffer, more than a
    // signed 16-bit number holds. The line falls back to 255 and the wrap buffer to 255 + 55 =
    // 310, while FullLineWidth keeps its value.
    EXPECT_EQ(ReportRun().LineBuffer.size(), 255u);
    EXPECT_EQ(ReportRun().WrapBuffer.size(), 310u);
    Line("Still written");
    EXPECT_EQ(Page().PageLineCount, 3);
}

}  // namespace
}  // namespace jqv
