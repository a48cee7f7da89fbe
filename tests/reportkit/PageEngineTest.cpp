// The page engine on the fixed print device: pages with their top part, body, footer and
// filling, line numbers, pages that are not output, title blocks, odd-page sections,
// continuous form, page waits and write errors. Whole report files are compared with the
// expected files under tests/fixtures/reportkit.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "reportkit/HeadingLines.h"
#include "reportkit/LineExtent.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportRunFixtures.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportSink.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using testing::ExpectGolden;

class PageEngineTest : public testing::ReportRunTest {
protected:
    // Pages of 12 lines: no top margin, a bottom margin of 1, a heading and a footer line with
    // one blank line each: the heading on line 1, the body on lines 3 to 9, the footer on 11.
    void SmallPages() {
        Printer().FormLength = 200;
        Printer().TopMargin = 0;
        Printer().BottomMargin = 17;
        SetHeadings({"H00Page [PAGE]", "F00<<- [PAGE] ->>"});
    }

    PageState& Page() { return state().ReportPage; }
    OutputControl& Out() { return state().ReportOutput; }

    // The lines of a report file, without their CR LF; a form feed starts a line of its own.
    static std::vector<std::string> FileLines(const std::string& bytes) {
        std::vector<std::string> lines;
        std::string line;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\f') {
                lines.push_back("\f");
            } else if (bytes.compare(i, 2, "\r\n") == 0) {
                lines.push_back(line);
                line.clear();
                ++i;
            } else {
                line += bytes[i];
            }
        }
        return lines;
    }
};

TEST_F(PageEngineTest, AFullPageHoldsItsBodyThenTheFooterThenFillingLines) {
    Start();
    // 66 lines; a bottom margin of 3, and a footer of one line with a blank line before it.
    EXPECT_EQ(Out().PageLength, 66);
    EXPECT_EQ(Page().BottomMarginLines, 3);
    Lines(1, 60);
    EXPECT_EQ(Page().BodyLineLimit, 61);
    const std::string bytes = Finish();
    const std::vector<std::string> lines = FileLines(bytes);
    ASSERT_EQ(lines.size(), 132u);
    EXPECT_EQ(lines[7], "        Line 1");  // line 8: after 3 margin, heading, blank, title, blank
    EXPECT_EQ(lines[60], "        Line 54");  // line 61: the body is full
    EXPECT_EQ(lines[61], "        ");         // the blank before the footer
    EXPECT_EQ(RTrim(lines[62]),
              std::string(41, ' ') + "- 1 -");  // footer on line 63, centred in 72
    EXPECT_EQ(lines[65], "        ");
    EXPECT_EQ(lines[66 + 7], "        Line 55");
    ExpectGolden("reportkit/FullPageFilling.RPT", bytes);
}

// The top margin belongs to the headings: without HEAD the first body line is the page's first
// line. The bottom margin follows the body whether headings and footers print or not, and the
// printer receives the very lines of the report file.
TEST_F(PageEngineTest, TheTopMarginComesWithTheHeadingsAndTheBottomMarginWithEveryPage) {
    const struct {
        std::int16_t Head;
        std::int16_t Foot;
        std::size_t FirstBody;  // index of the page's first body line
        int BodyLines;          // body lines on a full page
    } cases[] = {
        {1, 1, 7, 54},  // 3 margin lines, heading, blank, title, blank; blank and footer
        {2, 1, 0, 61},
        {1, 2, 7, 56},
        {2, 2, 0, 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "HEAD " << c.Head << " FOOT " << c.Foot);
        SetOptions({{"HEAD", c.Head}, {"FOOT", c.Foot}});
        Start();
        Lines(1, c.BodyLines + 1);
        const std::vector<std::string> lines = FileLines(Finish());
        ASSERT_EQ(lines.size(), 132u);
        const auto last = c.FirstBody + static_cast<std::size_t>(c.BodyLines) - 1;
        for (std::size_t i = 0; i < c.FirstBody; ++i)
            EXPECT_EQ(lines[i].find("Line"), std::string::npos) << "line " << i + 1;
        EXPECT_EQ(lines[c.FirstBody], "        Line 1");
        EXPECT_EQ(lines[last], "        Line " + std::to_string(c.BodyLines));
        // Below the body: the footer when FOOT is on, then the 3 lines of the bottom margin.
        if (c.Foot == 1) {
            EXPECT_EQ(RTrim(lines[61]), "");
            EXPECT_EQ(Trim(lines[62]), "- 1 -");
        }
        for (std::size_t i = 63; i < 66; ++i)
            EXPECT_EQ(RTrim(lines[i]), "") << "line " << i + 1;
        EXPECT_EQ(lines[66 + c.FirstBody], "        Line " + std::to_string(c.BodyLines + 1));

        Begin();
        OpenOutput(kPrinterDestination);
        Lines(1, c.BodyLines + 1);
        EndReportSection("EOF");
        EXPECT_EQ(Device().PrintedLines(), lines);
    }
}

TEST_F(PageEngineTest, WithTheFormFeedOptionAPageEndsRightAfterItsFooter) {
    Printer().SetupOptions = kSetupSingleSide | kSetupFormFeed;
    Start();
    Lines(1, 60);
    const std::string bytes = Finish();
    const std::vector<std::string> lines = FileLines(bytes);
    ASSERT_EQ(lines.size(), 63u + 1 + 63 + 1);
    EXPECT_EQ(lines[63], "\f");
    EXPECT_EQ(lines[64], "        ");  // the next page follows the form feed directly
    EXPECT_EQ(bytes.substr(bytes.size() - 1), "\f");
    ExpectGolden("reportkit/FullPageFormFeed.RPT", bytes);
}

TEST_F(PageEngineTest, LineNumbersStandInTheLeftMarginOnEveryTenthLine) {
    SetOptions({{"LREF", 1}, {"REFL", 6}});  // numbers on, on the left
    Start();
    EXPECT_EQ(state().ReportOptions.LineReferences, 3);
    Lines(1, 5);
    EndReportPage();  // the body ends early: its filling lines are numbered too
    Lines(6, 3);
    const std::string bytes = Finish();
    const std::vector<std::string> lines = FileLines(bytes);
    EXPECT_EQ(lines[9], "   10>  Line 3");  // columns 4 and 5, ">" in column 6
    EXPECT_EQ(lines[59], "   60>  ");       // a blank line filling the short body
    EXPECT_EQ(RTrim(lines[62]), std::string(41, ' ') + "- 1 -");  // the footer is not numbered
    EXPECT_EQ(lines[66 + 7], "        Line 6");
    EXPECT_EQ(lines[66 + 9], "   10>  Line 8");
    ExpectGolden("reportkit/LineNumbersLeft.RPT", bytes);
}

TEST_F(PageEngineTest, ALineNumberOfThreeDigitsTakesOneMoreColumnAndANarrowMarginNone) {
    SetOptions({{"LREF", 1}, {"REFL", 6}});
    Printer().FormLength = 1800;  // 108 lines
    Start();
    Lines(1, 95);
    const std::vector<std::string> wide = FileLines(Finish());
    EXPECT_EQ(wide[99].substr(0, 8), "   100> ");

    Printer().InsideMargin = 30;  // 3 characters: no room for a number
    Start();
    Lines(1, 20);
    const std::vector<std::string> narrow = FileLines(Finish());
    EXPECT_EQ(narrow[9], "   Line 3");
    EXPECT_EQ(narrow[19], "   Line 13");
}

TEST_F(PageEngineTest, InsideNumbersOfATwoSidedReportChangeMarginWithThePage) {
    SetOptions({{"LREF", 1}, {"REFL", 8}});  // inside
    SmallPages();
    Printer().FormLength = 300;  // 18 lines: line 10 is a body line
    Printer().SetupOptions = 0;  // two-sided
    Ui().Answer('3');            // every page
    Start();
    EXPECT_EQ(Out().SideSelection, 3);
    Lines(1, 26);
    const std::vector<std::string> lines = FileLines(Finish());
    // Odd pages: the inside margin (8) is on the left.
    EXPECT_EQ(lines[9], "   10>  Line 8");
    // Even pages: the outside margin (5) is on the left, the inside one on the right, with "<"
    // two columns after the text area (5 + 72).
    const std::string& even = lines[18 + 9];
    EXPECT_EQ(even.substr(0, 12), "     Line 21");
    EXPECT_EQ(even.size(), 85u);
    EXPECT_EQ(even.substr(78), "<10    ");
}

TEST_F(PageEngineTest, PagesBeforeTheFirstPrintedPageAreCountedButNotWritten) {
    SetOptions({{"BGPP", 3}});
    SmallPages();
    Start();
    EXPECT_EQ(Out().FirstPrintedPage, 3);
    Lines(1, 24);
    const std::string bytes = Finish();
    const std::vector<std::string> lines = FileLines(bytes);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "        Page 3");
    EXPECT_EQ(lines[2], "        Line 15");
    ExpectGolden("reportkit/FirstPrintedPage3.RPT", bytes);
}

TEST_F(PageEngineTest, AReportEndingOnAnOddPageGetsABlankPageWithTheBlankPageText) {
    SetOptions({{"EVPG", 1}});
    SmallPages();
    Start();
    Lines(1, 31);  // 7 body lines a page: the last page is page 5
    EXPECT_EQ(Page().PageNumber, 5);
    const std::string bytes = Finish();
    const std::vector<std::string> lines = FileLines(bytes);
    ASSERT_EQ(lines.size(), 72u);
    // Page 6 has no headings; its text stands a third of the body down (9 / 3 = 3 blank lines).
    EXPECT_EQ(lines[60], "        ");
    EXPECT_EQ(RTrim(lines[63]), std::string(8 + 24, ' ') + "This page is left blank");
    EXPECT_EQ(RTrim(lines[70]), std::string(8 + 33, ' ') + "- 6 -");
    ExpectGolden("reportkit/EvenPageAfterPage5.RPT", bytes);
}

TEST_F(PageEngineTest, ASectionEndingOnAnOddPageGetsABlankPageWithItsHeadings) {
    SetOptions({{"EVPG", 1}});
    SmallPages();
    Start();
    Lines(1, 3);
    EndReportSection("noEOF");
    Line("Next section");
    const std::vector<std::string> lines = FileLines(Finish());
    EXPECT_EQ(lines[12], "        Page 2");
    EXPECT_EQ(RTrim(lines[14 + 3]), std::string(8 + 24, ' ') + "This page is left blank");
    EXPECT_EQ(lines[24], "        Page 3");
    EXPECT_EQ(lines[26], "        Next section");
}

TEST_F(PageEngineTest, ATitleBlockThatNoLongerFitsStartsTheNextPage) {
    SmallPages();
    Printer().FormLength = 300;  // 18 lines: body 3 to 15
    SetHeadings({"H00Page [PAGE]", "TA0First title", "TA0Second title", "TA0Third title",
                 "F00<<- [PAGE] ->>"});
    Start();
    Lines(1, 3);  // lines 3 to 5
    Out().HeadingSelector = "A";
    PrintTitleBlock();  // 10 lines left: three titles, a blank and two body lines fit
    Lines(4, 2);        // lines 10 and 11
    PrintTitleBlock();  // 4 left: the page ends and the titles go to the top of page 2
    Lines(6, 1);
    const std::string bytes = Finish();
    const std::vector<std::string> lines = FileLines(bytes);
    EXPECT_EQ(lines[5], "        First title");
    EXPECT_EQ(lines[9], "        Line 4");
    EXPECT_EQ(lines[18], "        Page 2");
    EXPECT_EQ(lines[20], "        First title");
    EXPECT_EQ(lines[24], "        Line 6");
    ExpectGolden("reportkit/TitleBlockOnNextPage.RPT", bytes);
}

// A heading line is laid out once for the pages whose values it shares, yet every page shows the
// values at its own start: a subject that changes and changes back, a page number that changes
// on every page, and a line of the report's headings replaced during the run.
TEST_F(PageEngineTest, EveryPageShowsTheHeadingValuesAtItsOwnStart) {
    SmallPages();
    SetHeadings({"H00Page [PAGE]", "T00<<Of [SUBJECT]>>", "F00<<[SUBJECT] end>>"});
    Start();
    const std::vector<std::string> subjects = {"Anna", "Anna", "Bert", "Anna", "Anna", "Anna"};
    for (std::size_t page = 0; page < subjects.size(); ++page) {
        state().MessageVars.SUBJECT = subjects[page];
        if (page == 4) {
            for (std::string& heading : ReportRun().HeadingLines)
                if (heading.starts_with("T00")) heading = "T00<<By [SUBJECT]>>";
        }
        Lines(static_cast<int>(page) + 1, 1);
        EndReportPage();
    }
    const std::vector<std::string> lines = FileLines(Finish());
    std::vector<std::string> shown;
    for (const std::string& line : lines) {
        const std::string_view text = TrimView(line);
        if (text.starts_with("Page") || text.starts_with("Of") || text.starts_with("By") ||
            text.ends_with(" end"))
            shown.emplace_back(text);
    }
    const std::vector<std::string> expected = {
        "Page 1", "Of Anna", "Anna end", "Page 2", "Of Anna", "Anna end",
        "Page 3", "Of Bert", "Bert end", "Page 4", "Of Anna", "Anna end",
        "Page 5", "By Anna", "Anna end", "Page 6", "By Anna", "Anna end"};
    EXPECT_EQ(shown, expected);
}

// Heading lines kept from page to page show what a line filled in anew on each page shows: values
// that change in their place (a subject of the same length, a page number), in length, or by
// blanks, centred, on the right and in a second pass (a named text holding the subject).
TEST_F(PageEngineTest, KeptHeadingLinesShowWhatLinesFilledInAnewShow) {
    SmallPages();
    Contents().CommonTexts.push_back(MakeReportText("WHOSE", "of [SUBJECT]"));
    SetHeadings({"H00<<[SUBJECT] page [PAGE]>>", "T00[SUBJECT]<<>>p. [PAGE]",
                 "T00<<Sheet [WHOSE]>>", "F00<<- [PAGE] ->>"});
    const std::vector<std::string> subjects = {"Anna", "Bert",    "Bert", "Anne", "An a", "Ann ",
                                               "Anna", "Annabel", "Bert", "Cora", "Dora", "Dora"};
    const auto run = [&](bool anew) {
        Start();
        for (std::size_t page = 0; page < subjects.size(); ++page) {
            state().MessageVars.SUBJECT = subjects[page];
            if (anew) ForgetFilledHeadingLines();
            Lines(static_cast<int>(page) + 1, 1);
            EndReportPage();
        }
        return Finish();
    };
    const std::string kept = run(false);
    const std::string anew = run(true);
    EXPECT_EQ(kept, anew);
    EXPECT_NE(kept.find("Annabel page 8"), std::string::npos);
    EXPECT_NE(kept.find("Sheet of Dora"), std::string::npos);
    EXPECT_NE(kept.find("p. 12"), std::string::npos);
}

TEST_F(PageEngineTest, WithoutHeadingsATitleBlockThatDoesNotFitIsNotPrintedAtAll) {
    SmallPages();
    SetOptions({{"HEAD", 2}});
    SetHeadings({"TA0Title", "F00<<- [PAGE] ->>"});
    Start();
    Lines(1, 8);
    Out().HeadingSelector = "A";
    PrintTitleBlock();
    Lines(9, 1);
    const std::vector<std::string> lines = FileLines(Finish());
    EXPECT_EQ(lines[0], "        Line 1");
    EXPECT_EQ(lines[12], "        Line 9");
    EXPECT_EQ(Page().PageNumber, 2);
}

TEST_F(PageEngineTest, OnContinuousFormPagesNeverEndByLength) {
    SetOptions({{"CFRM", 1}});
    SmallPages();
    Start();
    Lines(1, 12);
    EndReportPage();  // a forced end restarts the count: a new page number and headings
    Lines(13, 2);
    const std::string bytes = Finish();
    const std::vector<std::string> lines = FileLines(bytes);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[13], "        Line 12");
    EXPECT_EQ(lines[14], "        Page 2");
    ExpectGolden("reportkit/ContinuousForm.RPT", bytes);
}

TEST_F(PageEngineTest, APageTooShortForItsTopPartStillTakesItsBodyLine) {
    // 6 lines; a top margin of 3, a heading, a title with blanks, a footer: nothing is left.
    Printer().FormLength = 100;
    Start();
    EXPECT_LE(Page().BodyLineLimit, 3);
    Lines(1, 3);
    const std::vector<std::string> lines = FileLines(Finish());
    int body = 0;
    for (const std::string& line : lines)
        body += line.find("Line ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(body, 3);
    EXPECT_EQ(Page().PageNumber, 3);
}

TEST_F(PageEngineTest, PageWaitAsksAfterEveryPageAndEscStopsTheRun) {
    SmallPages();
    Printer().SetupOptions = kSetupSingleSide | kSetupPageWait;
    Start();
    Ui().AnswerEnter();  // after page 1
    Ui().AnswerEsc();    // after page 2
    Lines(1, 20);
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM017", "XXXXM015", "XXXXM017"}));
    const std::vector<std::string> lines = FileLines(Finish());
    EXPECT_EQ(lines.size(), 24u);  // nothing after page 2
}

TEST_F(PageEngineTest, TheLastPageHasItsOwnPageWait) {
    SmallPages();
    Printer().SetupOptions = kSetupSingleSide | kSetupPageWait;
    Start();
    Ui().AnswerEnter();
    Lines(1, 3);
    Finish();
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM019", "XXXXM015"}));
}

TEST_F(PageEngineTest, OnlyOddPagesAreWrittenAndWaitedForWhenTheOddSideIsChosen) {
    SmallPages();
    Printer().SetupOptions = kSetupFormFeed | kSetupPageWait;  // two-sided
    Ui().Answer('1');                                          // the odd pages
    Start();
    EXPECT_EQ(Out().SideSelection, 2);
    Ui().AnswerEnter();  // after page 1
    Ui().AnswerEnter();  // after page 3
    Lines(1, 20);
    const std::string bytes = Finish();
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ''), 2);
    EXPECT_EQ(bytes.find("Page 2"), std::string::npos);
    EXPECT_NE(bytes.find("Page 3"), std::string::npos);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM072", "XXXXM017", "XXXXM015",
                                                           "XXXXM019", "XXXXM015"}));
}

TEST_F(PageEngineTest, ALineWithTheEndItsWriterKeptGoesOutAsAnyLine) {
    Start();
    std::string& line = ReportRun().LineBuffer;
    const auto compose = [&line] {
        LineExtent extent;
        extent.Put(line, 3, "ab ");
        extent.Put(line, 10, "cd");
        EXPECT_EQ(extent.End, 11u);
        return extent.End;
    };
    WriteReportLineWithin(compose());
    // A buffer known blank: no line written, one blank line output.
    WriteReportLineWithin(0);
    OutputReportLineWithin(0);
    compose();
    WriteReportLine();
    const std::vector<std::string> lines = FileLines(Finish());
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("ab") != l.npos; });
    ASSERT_TRUE(lines.end() - first >= 3);
    EXPECT_EQ(RTrimView(first[0]).size(), first[0].size());
    EXPECT_EQ(first[0].substr(first[0].size() - 9), "ab     cd");
    EXPECT_EQ(RTrimView(first[1]), "");
    EXPECT_EQ(first[2], first[0]);
}

TEST_F(PageEngineTest, ALineComposedInTheReportFileIsTheBytesOfTheSameLineFromTheBuffer) {
    // Margins of none, a few and more than sixteen characters; texts with trailing blanks, all
    // blank, empty, and wider than the page.
    const std::vector<std::string> texts = {"ab", "  cd  ", "   ", "", std::string(300, 'x'), "e"};
    for (const std::int16_t margin : {0, 30, 200}) {
        SCOPED_TRACE(margin);
        const auto report = [&](bool inRoom) {
            Printer().InsideMargin = margin;
            Start();
            int composedInRoom = 0;
            for (int pass = 0; pass < 3; ++pass) {
                for (const std::string& text : texts) {
                    char* const at = inRoom ? ReportLineRoom(text.size()) : nullptr;
                    if (at != nullptr) {
                        std::copy(text.begin(), text.end(), at);
                        EndReportLineInRoom(at, text.size());
                        ++composedInRoom;
                        continue;
                    }
                    std::string& line = ReportRun().LineBuffer;
                    const std::size_t size = std::min(text.size(), line.size());
                    std::copy_n(text.begin(), size, line.begin());
                    WriteReportLineWithin(size);
                }
            }
            if (inRoom) {
                EXPECT_GT(composedInRoom, 0);
            }
            return Finish();
        };
        EXPECT_EQ(report(true), report(false));
    }
}

TEST_F(PageEngineTest, ARunOfOneLineRepeatedIsTheBytesOfItsLinesOneByOne) {
    Start();
    EXPECT_EQ(SendReportLines("  ab", 3), 3);
    EXPECT_EQ(SendReportLines("x", 0), 0);
    EXPECT_EQ(SendReportLines("", 2), 2);
    SendReportLine("end");
    EXPECT_EQ(Finish(), "  ab\r\n  ab\r\n  ab\r\n\r\n\r\nend\r\n");
}

TEST_F(PageEngineTest, ARunOfLinesPastThePendingTextsRoomIsTheSameBytes) {
    Start();
    SendReportLine("begin");
    // Lines that do not all fit in the room the file's pending text has left go as one text.
    EXPECT_EQ(SendReportLines("0123456789", 10000), 10000);
    EXPECT_EQ(SendReportLines("ab", 3), 3);
    std::string expected = "begin\r\n";
    for (int k = 0; k < 10000; ++k)
        expected += "0123456789\r\n";
    expected += "ab\r\nab\r\nab\r\n";
    EXPECT_EQ(Finish(), expected);
}

TEST_F(PageEngineTest, AFailedWriteIsTriedAgainUntilEsc) {
    SmallPages();
    Printer().SetupOptions = kSetupSingleSide | kSetupFormFeed;
    Begin();
    OpenOutput(kPrinterDestination);
    Device().FailNext(2);
    Ui().AnswerEnter();
    Ui().AnswerEnter();
    Lines(1, 8);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM080", "XXXXM080"}));
    ASSERT_EQ(Device().Documents().size(), 1u);
    const std::vector<std::string> first = Device().Documents()[0][0];
    EXPECT_EQ(first.size(), 11u);  // the page ended with the device's new page after its footer
    EXPECT_EQ(first[2], "        Line 1");

    Device().FailNext(1);
    Ui().AnswerEsc();
    Lines(9, 2);
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(Device().Documents()[0][1].size(), 3u);  // the failed line and the rest are dropped
}

}  // namespace
}  // namespace jqv
