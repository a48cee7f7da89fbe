// The printer setup report: which setups it lists, their lines, and the current setup
// afterwards.

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterSetupFixture.h"
#include "reportkit/PrinterSetupReport.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportState.h"
#include "reportkit/ShippedPrinterSetups.h"
#include "support/Golden.h"

namespace jqv {
namespace {

constexpr const char* kReportFile = "PRTC.TXT";

// Sends the report to a file in the test folder, so that its text can be read back and compared.
class PrinterSetupReportTest : public testing::PrinterSetupTest {
protected:
    void SetUp() override {
        PrinterSetupTest::SetUp();
        SharedState& s = state();
        s.ReportOutput.OutputDestination = kFileDestination;
        s.ReportOutput.OutputFileName = Fit(kReportFile, 14);
        s.Programs.ReportProgramCode = "PRTC";
        s.Programs.ReportSetupCode = "PRTC";
    }
    void Print(char answer) {
        // The report asks which setups to list while it runs, so the answer is queued before the
        // start.
        Ui().Answer(answer);
        RunPrinterSetupTableProgram(ProgramPhase::Print);
    }
};

TEST(FormatCodeListTest, TheCountedCodesAreListedWithCommas) {
    // The first character is the count and the codes follow: 3, then DA, C1 and BF in hex, which
    // are 218, 193 and 191.
    EXPECT_EQ(FormatCodeList(std::string("\x03\xDA\xC1\xBF")), "218,193,191");
    // The length is given because a zero character would otherwise end the literal, leaving an
    // empty string and not a count of zero.
    EXPECT_EQ(FormatCodeList(std::string("\x00", 1)), "");
    EXPECT_EQ(FormatCodeList(""), "");
    // A count past the string lists what is there.
    EXPECT_EQ(FormatCodeList(std::string("\x05+!")), "43,33");
}

TEST(FormatReportNumberTest, ALeadingBlankNoZeroBeforeThePointAndNoTrailingZeros) {
    // The leading blank stands where a negative number has its minus sign, as -0.5 below shows.
    EXPECT_EQ(FormatReportNumber(0.75F), " .75");
    EXPECT_EQ(FormatReportNumber(8.5F), " 8.5");
    EXPECT_EQ(FormatReportNumber(11.0F), " 11");
    EXPECT_EQ(FormatReportNumber(10), " 10");
    EXPECT_EQ(FormatReportNumber(0), " 0");
    EXPECT_EQ(FormatReportNumber(-0.5F), "-.5");
    EXPECT_EQ(FormatReportNumber(327.67F), " 327.67");
}

TEST_F(PrinterSetupReportTest, Answer1ListsTheDefaultAndTheCurrentSetup) {
    // BETA is current and ALPHA is the default, so the short report has two different setups to
    // list. Afterwards BETA must be current again, at index 2.
    SelectPrinterSetup("BETA");
    Print('1');
    EXPECT_TRUE(Ui().AllAnswersUsed());
    testing::ExpectGolden("reportkit/prtc-current.txt", ReadFile(kReportFile));
    EXPECT_EQ(CurrentName(), "BETA");
    EXPECT_EQ(state().ProgramContext.CurrentPrinterIndex, 2);
}

TEST_F(PrinterSetupReportTest, Answer2ListsEverySetupInListOrder) {
    Print('2');
    const std::string report = ReadFile(kReportFile);
    testing::ExpectGolden("reportkit/prtc-all.txt", report);
    // These pieces are looked for by themselves, so that a failure names the missing one. A margin
    // of 75 prints as " .75 inches", and each code list is the ten box codes followed by the
    // crossing, 43 or 197.
    for (const char* expected :
         {"43,43,43,33,43,43,45,43,43,43,43", " .75 inches", " 8.5", " 11", "Normal Italic",
          "Bold Italic", "218,193,191,179,180,195,196,192,194,217,197"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected;
    EXPECT_EQ(CurrentName(), "ALPHA");
}

// The shipped setups as start-up loads them, listed on the screen setup: its wide form centres
// the headings and the footer on the wide page and puts the page number at its right margin.
TEST_F(PrinterSetupReportTest, TheShippedSetupsListedOnTheShippedScreenSetup) {
    // Without the shipped screen setup the comparison below would mean nothing, so the test stops
    // here.
    ASSERT_TRUE(testing::UseShippedScreenSetup());
    Print('2');
    EXPECT_TRUE(Ui().AllAnswersUsed());
    testing::ExpectGolden("reportkit/prtc-shipped-screen.txt", ReadFile(kReportFile));
    EXPECT_EQ(CurrentName(), "SCREEN");
}

TEST_F(PrinterSetupReportTest, OtherAnswersAreAskedAgainAndEscOpensNoOutput) {
    SelectPrinterSetup("BETA");
    // X is no valid answer, so the question comes a second time and Esc leaves it there. That is
    // why the same message code is expected twice and no report file may exist.
    Ui().Answer('X');
    Ui().AnswerEsc();
    RunPrinterSetupTableProgram(ProgramPhase::Print);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"PRTCM015", "PRTCM015"}));
    EXPECT_FALSE(std::filesystem::exists(Folder() / kReportFile));
    EXPECT_EQ(CurrentName(), "BETA");
}

TEST_F(PrinterSetupReportTest, AFailedStartStillSelectsTheSetupThatWasCurrent) {
    SelectPrinterSetup("BETA");
    state().ReportOutput.OutputDestination = 2;
    // Makes the print device fail its check, so the run ends before a document is begun; BETA must
    // be current even so.
    Device().FailCheck(68);
    Ui().Answer('2');
    Ui().AnswerEnter();  // the printer's failure
    RunPrinterSetupTableProgram(ProgramPhase::Print);
    EXPECT_TRUE(Device().Documents().empty());
    EXPECT_EQ(CurrentName(), "BETA");
}

// The page engine trims the line; the blank after "Bold" ends nothing else.
TEST_F(PrinterSetupReportTest, BoldAloneEndsTheStyle) {
    // Slot 1 is ALPHA. Its style is changed before it is selected, so that the current setup has
    // the new style too. Style 1 is bold, 2 italic and 3 both, so with 1 no word follows "Bold".
    Reports().PrinterSetups[1].FontStyle = 1;
    SelectPrinterSetup("ALPHA");
    Print('1');
    EXPECT_NE(ReadFile(kReportFile).find("Font Style: Bold\r\n"), std::string::npos);
}

}  // namespace
}  // namespace jqv
