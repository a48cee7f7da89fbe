// Report variables, dot commands and the layout of heading lines, and which heading lines a
// page prints.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "reportkit/HeadingLines.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunFixtures.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportVariables.h"

namespace jqv {
namespace {

class ReportVariablesTest : public testing::ReportRunTest {
protected:
    void SetUp() override {
        ReportRunTest::SetUp();
        Contents().CommonTexts.push_back(MakeReportText("DATED", "on [DATE]"));
        Arpt().Texts = {MakeReportText("UNKNOWN", "unknown")};
        Contents().CommonLabels = {MakeFieldLabel("01010", 20, "Name", "Name of person", "NAME")};
        Begin();
        SharedState& s = state();
        s.ReportPage.PrintWidth = 80;
        s.ReportPage.PageNumber = 2;
        s.UserAddressLines = {"", "Ann Smith", "1 Main St", "Springfield", "", ""};
        s.MessageVars.NVAR[6] = -12;
        s.MessageVars.SUBJECT = "[.AL1] A<<B";
    }
    static std::string Substituted(const std::string& text, std::int16_t mode = 1) {
        std::string t = Fit(text, 200);
        SubstituteReportVariables(t, mode);
        return RTrim(t);
    }
    static std::string Laid(const std::string& text, std::int16_t width = 80) {
        std::string t = Fit(text, 200);
        LayoutHeadingLine(t, width);
        return t.substr(0, static_cast<std::size_t>(width));
    }
};

std::string Repeated(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

struct VariableCase {
    const char* text;
    std::int16_t mode;
    std::string expected;
};

TEST_F(ReportVariablesTest, VariablesAndDotCommandsAreFilledInByMode) {
    const VariableCase cases[] = {
        {"[.RS5 -]", 1, "-----"},
        {"[.RS =]", 1, std::string(80, '=')},
        {"[.RS0 ab]", 1, Repeated("ab", 40)},
        {"[.RS0 abc]", 1, Repeated("abc", 26)},
        {"a[.RS3 ]b", 1, "ab"},   // an empty text repeats to nothing
        {"[.RS3]", 1, "[.RS3]"},  // no blank: kept
        {"[PAGE] [.RS3 *]", 1, "2 ***"},
        {"[PAGE] [LINE] [NVAR6]", 0, "[PAGE] [LINE] [NVAR6]"},
        {"[NVAR6] [PSFX] [TIME]", 1, "-12 .EXE 14:05:30"},
        {"[DATE]|", 0, " 9 Mar 2024|"},
        {"[.AL3]", 1, "Springfield"},
        {"[.AL7] [.AL]", 1, "[.AL7] [.AL]"},
        {"[.RFA 01010]/[.RFL 01010]/[.RFH 01010]", 1, "Name/Name of person/NAME"},
        {"[.RF 01010] [.RFX 01010] [.RFA 09999]", 1, "[.RF 01010] [.RFX 01010] [.RFA 09999]"},
        {"[.RV UNKNOWN] [.RV NOSUCH]", 0, "unknown [.RV NOSUCH]"},
        {"[UNKNOWN]", 1, "unknown"},
        {"[UNKNOWN]", 0, "[UNKNOWN]"},
        {"[.RV DATED]", 1, "on  9 Mar 2024"},  // the text's own variable in the next pass
        {"[RPTNAME] [SETUP]", 1, "Test Report"},
        {"x[.PP10]y[.PP300]z", 1, "x        yz"},
        {"x[.PP10]y", 0, "x[.PP10]y"},
        {"[PAGE [PAGE]", 1, "[PAGE [PAGE]"},  // the name runs to the first "]"
        {"[MVAR", 1, "[MVAR"},
    };
    for (const VariableCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Substituted(c.text, c.mode), c.expected);
    }
}

TEST_F(ReportVariablesTest, AResultStaysInItsTextAndThePrintWidth) {
    std::string shortText = "[.RS9 abc]";
    SubstituteReportVariables(shortText, 1);
    EXPECT_EQ(shortText, "abcabcabca");  // within the text's own 10 characters
    std::string wide = Fit("[.RS30000 x]", 500);
    SubstituteReportVariables(wide, 1);
    EXPECT_EQ(RTrim(wide), std::string(130, 'x'));  // at most the print width + 50
    std::string far = Fit("[.PP255]x", 500);
    SubstituteReportVariables(far, 1);
    EXPECT_EQ(RTrim(far), "");  // column 255 lies past the work buffer
}

TEST_F(ReportVariablesTest, ANameIsPrintedAsItStandsWhereverItGoes) {
    // In a heading, the subject's brackets and markers are its own characters.
    EXPECT_EQ(Substituted("Subject: [SUBJECT]"), "Subject: [.AL1] A<<B");
    EXPECT_EQ(RTrim(Laid("<<[SUBJECT]>>")), std::string(34, ' ') + "[.AL1] A<<B");
    EXPECT_EQ(RTrim(Laid("For [SUBJECT]>>Page [PAGE]")), "For [.AL1] A<<B");
    // In the title: filled in at the end of a pass, and again at the next one.
    SetReportTitle("Ancestors of [SUBJECT]");
    SubstituteReportTitle();
    SubstituteReportTitle();
    EXPECT_EQ(RTrim(ReportRun().ReportTitle), "Ancestors of [.AL1] A<<B");
    EXPECT_EQ(Substituted("[TITLE]"), "Ancestors of [.AL1] A<<B");
    EXPECT_EQ(RTrim(Laid("<<[TITLE]>>")), std::string(27, ' ') + "Ancestors of [.AL1] A<<B");
    // A name put into the title by a program is literal too.
    SetReportTitle("Index for ", "[PAGE]");
    SubstituteReportTitle();
    EXPECT_EQ(RTrim(ReportRun().ReportTitle), "Index for [PAGE]");
    // The definition's own text in the title is still filled in.
    SetReportTitle("[RPTNAME] [.RS3 -]");
    EXPECT_EQ(Substituted("[TITLE]"), "Test Report ---");
}

TEST_F(ReportVariablesTest, TheNamedFileIsTheOneFilenameNamesNowWhileTheOutputIsOpen) {
    std::filesystem::create_directories(Folder() / "one");
    std::filesystem::create_directories(Folder() / "TWO");
    OpenOutput();
    // The folders are found whatever their case; each name shows its own file, page after page.
    for (const char* named : {"ONE\\A.TXT", "two\\B.TXT", "ONE\\A.TXT", "REPORT.TXT"}) {
        state().MessageVars.FILENAME = named;
        const std::string host = NativePathText(named);
        EXPECT_EQ(Substituted("[FILENAME]"), PathCutInTheMiddle(host, 80)) << named;
        EXPECT_EQ(Substituted("[FILENAME]"), PathCutInTheMiddle(host, 80)) << named;
    }
    EXPECT_NE(NativePathText("ONE\\A.TXT").find("/one/A.TXT"), std::string::npos);
}

TEST_F(ReportVariablesTest, AHeadingIsLaidOutLeftCentredAndRight) {
    // Centred at 80: 10 characters from column 36, 13 from 34, 12 from 34 (34.5 to even).
    EXPECT_EQ(Laid("<<abcdefghij>>").find('a'), 35u);
    EXPECT_EQ(Laid("<<abcdefghijklm>>").find('a'), 33u);
    EXPECT_EQ(Laid("<<abcdefghijkl>>").find('a'), 33u);
    const std::string line = Laid("Left<<Mid>>Right");
    EXPECT_EQ(line.substr(0, 4), "Left");
    EXPECT_EQ(line.substr(38, 3), "Mid");
    EXPECT_EQ(line.substr(75), "Right");
    EXPECT_EQ(RTrim(Laid("Before>>After")), "Before");
    EXPECT_EQ(RTrim(Laid("Before<<centred to the end")).substr(0, 6), "Before");
    EXPECT_EQ(Laid("Plain text, no markers"), Fit("Plain text, no markers", 80));
    EXPECT_EQ(Laid("<<" + std::string(90, 'c') + ">>", 80), std::string(80, 'c'));
    EXPECT_EQ(Laid("anything", 0), "");
}

class HeadingGroupTest : public testing::ReportRunTest {
protected:
    void SetUp() override {
        ReportRunTest::SetUp();
        Printer().FormLength = 200;  // 12 lines: the heading lines, then the body
        Printer().TopMargin = 0;
        Printer().BottomMargin = 0;
        SetOptions({{"FOOT", 2}});
    }
    // The first line of each page (of 12) of a report of n lines.
    std::vector<std::string> FirstLines(int n) {
        Start();
        Lines(1, n);
        const std::string bytes = Finish();
        std::vector<std::string> firsts;
        std::size_t line = 0;
        for (std::size_t at = 0; at < bytes.size(); ++line) {
            const std::size_t end = bytes.find("\r\n", at);
            if (end == std::string::npos) break;
            if (line % 12 == 0) firsts.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return firsts;
    }
};

TEST_F(HeadingGroupTest, FirstOddAndEvenPageLinesPrintOnTheirPages) {
    SetHeadings({"H01First", "H03Odd", "H04Even"});
    EXPECT_EQ(FirstLines(30),
              (std::vector<std::string>{"        First", "        Even", "        Odd"}));
    // A mode 9 line neither prints nor counts.
    SetHeadings({"H09Never", "H00Always"});
    EXPECT_EQ(FirstLines(1), (std::vector<std::string>{"        Always"}));
    EXPECT_EQ(state().ReportPage.HeadingLineTotal, 2);  // the line and its blank line
}

TEST_F(HeadingGroupTest, ASelectedLinePrintsOnlyUnderItsSelector) {
    SetHeadings({"HA0For A", "HB0For B", "H00For all"});
    Start();
    state().ReportOutput.HeadingSelector = "B";
    Lines(1, 1);
    const std::string bytes = Finish();
    EXPECT_EQ(bytes.find("For A"), std::string::npos);
    EXPECT_NE(bytes.find("For B"), std::string::npos);
    EXPECT_NE(bytes.find("For all"), std::string::npos);
}

TEST_F(HeadingGroupTest, APrintedHeadingLineIsItsTextFilledInAndLaidOut) {
    // Whatever a value brings into the line, the line prints as the text filled in pass after
    // pass and laid out, at the line's margin.
    const char* texts[] = {
        "Sheet of [SUBJECT] [PAGE",  "[PAGE]] [UNKNOWN] [PAGE]", "a]b[.PP1]x[",
        "[SUBJECT]<<[PAGE]>>[DATE]", "[RPTNAME] [.RS1 [PAGE]]",  "[[PAGE]]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        SetHeadings({std::string("H00") + text});
        state().MessageVars.SUBJECT = "[PAGE] ]x[";
        const std::string printed = FirstLines(1).at(0);
        std::string laid = Fit(text, ReportRun().LineBuffer.size());
        state().ReportPage.PageNumber = 1;
        LayoutHeadingLine(laid, state().ReportPage.PrintWidth);
        EXPECT_EQ(printed, "        " + RTrim(laid));
    }
}

TEST_F(HeadingGroupTest, AGroupWithoutLinesForThePageStillHasItsTopMargin) {
    Printer().TopMargin = 34;  // 2 lines
    SetHeadings({"H02Later pages only", "F00Footer"});
    Start();
    Lines(1, 1);
    EXPECT_EQ(state().ReportPage.HeadingLineTotal, 0);
    const std::string bytes = Finish();
    EXPECT_EQ(bytes.substr(0, 36), "        \r\n        \r\n        Line 1\r\n");
    // Counting the footer counts the blank line before it too.
    PrintHeadingGroup("FC");
    EXPECT_EQ(state().ReportPage.FooterLineTotal, 2);
    PrintHeadingGroup("X");
}

}  // namespace
}  // namespace jqv
