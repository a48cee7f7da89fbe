// The start of a report: page measures on the print device, the page state from the printer
// setup, the heading lines, the title and the COPYRITE footer line.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportRunFixtures.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"

namespace jqv {
namespace {

class ReportStartTest : public testing::ReportRunTest {
protected:
    PageState& Page() { return state().ReportPage; }
    OutputControl& Out() { return state().ReportOutput; }
    const std::vector<std::string>& Headings() { return ReportRun().HeadingLines; }
};

TEST_F(ReportStartTest, SizesBecomeWholeLinesAndCharactersOfTheDeviceFont) {
    // 6 lines and 10 characters to the inch.
    EXPECT_EQ(HundredthsToLines(1100), 66);
    EXPECT_EQ(HundredthsToLines(50), 3);
    EXPECT_EQ(HundredthsToChars(850), 85);
    EXPECT_EQ(HundredthsToChars(-50), 0);
    // A sample height of 1.667 inches: a line of 0.1667 inch.
    Device().SetLineHeight(0.1667);
    EXPECT_EQ(HundredthsToLines(1100), 65);
    EXPECT_EQ(HundredthsToLines(50), 2);
    // A device that measures 0 counts a line or a character as one inch.
    Device().SetLineHeight(0);
    Device().SetCharWidth(0);
    EXPECT_EQ(HundredthsToLines(1100), 11);
    EXPECT_EQ(HundredthsToChars(850), 8);
    EXPECT_EQ(Device().Unit(), MeasureUnit::Inches);
}

TEST_F(ReportStartTest, ThePageIsMeasuredWithTheSetupsFontAndOrientation) {
    Printer().SetupOptions = kSetupLandscape | kSetupFormFeed | kSetupPageWait;
    Printer().FontStyle = 3;
    Printer().FontSize = 12;
    Device().PrintLine("left over");
    Begin();
    EXPECT_FALSE(Device().DocumentOpen());  // a document left open is ended first
    EXPECT_EQ(Device().Orientation(), PageOrientation::Landscape);
    EXPECT_EQ(Device().Font(), "Courier New");
    EXPECT_EQ(Device().FontSize(), 12);
    EXPECT_TRUE(Device().Bold());
    EXPECT_TRUE(Device().Italic());
    EXPECT_EQ(Page().TopMarginLines, 3);
    EXPECT_EQ(Page().BottomMarginLines, 3);
    EXPECT_EQ(Page().InsideMarginChars, 8);
    EXPECT_EQ(Page().OutsideMarginChars, 5);
    EXPECT_EQ(Out().PageWidth, 85);
    EXPECT_EQ(Out().PageLength, 66);
    EXPECT_EQ(Out().SideSelection, 0);  // two-sided
    EXPECT_EQ(Out().FormFeed, -1);
    EXPECT_EQ(Out().PageWait, -1);
    EXPECT_EQ(Page().PageNumber, 0);  // BGNP 1: the first page is 1
    EXPECT_EQ(Page().PrintWidth, 72);
    EXPECT_EQ(Page().BlankAfterHeadings, 1);
    EXPECT_EQ(state().ReportOptions.ReferenceMode, 0);

    // The printer output takes the two-bit orientation; a device that refuses it keeps its own.
    Printer().SetupOptions = 0x30;
    ApplyPrinterSetup();
    EXPECT_EQ(Device().Orientation(), PageOrientation::Portrait);
    Device().RefuseOrientation(true);
    Printer().SetupOptions = kSetupLandscape;
    Begin();
    EXPECT_EQ(Device().Orientation(), PageOrientation::Portrait);
}

TEST_F(ReportStartTest, TheDeviceTakesTheFormAsItsSheet) {
    Printer().FormWidth = 1100;
    Printer().FormLength = 850;
    Printer().SetupOptions = kSetupLandscape | kSetupFormFeed;
    Begin();
    EXPECT_EQ(Device().Paper(), (PaperSize{11, 8.5}));
    Printer().FormWidth = 850;
    Printer().FormLength = 1400;
    ApplyPrinterSetup();
    EXPECT_EQ(Device().Paper(), (PaperSize{8.5, 14}));
    // A form without a size leaves the sheet as it was.
    Printer().FormLength = 0;
    ApplyPrinterSetup();
    EXPECT_EQ(Device().Paper(), (PaperSize{8.5, 14}));
}

TEST_F(ReportStartTest, TheFirstPageNumberAndThePrintWidthComeFromTheDefinition) {
    SetOptions({{"BGNP", 5}});
    Arpt().Record.PrintWidth = 100;
    Begin();
    EXPECT_EQ(Page().FirstPageNumber, 5);
    EXPECT_EQ(Page().PageNumber, 4);
    EXPECT_EQ(Page().PrintWidth, 100);  // wider than the page, used as it is
    SetOptions({{"BGNP", 0}});
    Arpt().Record.PrintWidth = -1;
    Begin();
    EXPECT_EQ(Page().FirstPageNumber, 1);
    EXPECT_EQ(Page().PrintWidth, 72);
}

TEST_F(ReportStartTest, AT49LineGivesTheTitleAndIsNotAHeadingLine) {
    SetHeadings({"H00Page [PAGE]  ", "T49First title", "T00Name", "T49Ancestors of [SUBJECT]  "});
    Begin();
    EXPECT_EQ(ReportRun().ReportTitle, Fit("Ancestors of [SUBJECT]", 72));
    EXPECT_EQ(Headings(), (std::vector<std::string>{"H00Page [PAGE]", "T00Name"}));
    SetHeadings({"H00Page"});
    Begin();
    EXPECT_EQ(ReportRun().ReportTitle, Fit("Test Report", 72));
}

TEST_F(ReportStartTest, TheCopyrightTextBecomesAFooterLineThatShowsEachPage) {
    SetOptions({{"CPRT", 1}});
    Printer().FormLength = 200;  // 12 lines
    Printer().TopMargin = 0;
    SetHeadings({"H00Page [PAGE]", "F00<<- [PAGE] ->>"});
    Start();
    ASSERT_EQ(Headings().size(), 3u);
    // Filled in at the start but for the page; laid into the print width.
    EXPECT_EQ(Headings()[2], "F00" + Fit("(c)  9 Mar 2024 page [PAGE]", 72));
    Lines(1, 12);
    const std::string bytes = Finish();
    EXPECT_NE(bytes.find("(c)  9 Mar 2024 page 1"), std::string::npos);
    EXPECT_NE(bytes.find("(c)  9 Mar 2024 page 2"), std::string::npos);
}

TEST_F(ReportStartTest, ACopyrightTextLongerThanThePrintWidthIsCut) {
    SetOptions({{"CPRT", 1}});
    Arpt().Record.PrintWidth = 20;
    Begin();
    EXPECT_EQ(Headings().back(), "F00(c)  9 Mar 2024 page");
    // Without the text the start still succeeds, with no line added.
    Contents().CommonTexts.pop_back();
    Begin();
    EXPECT_EQ(Headings().size(), 3u);
}

TEST_F(ReportStartTest, AFailedStartClosesEveryFile) {
    Begin();
    OpenChannel(5, "OTHER.TXT", OpenMode::Output);
    Ui().AnswerEnter();
    BeginReport("NONE");
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM039"));
    EXPECT_FALSE(ChannelOpen(5));
    // An empty code keeps the current definition.
    BeginReport("");
    EXPECT_EQ(state().LastStatus, -1);
}

}  // namespace
}  // namespace jqv
