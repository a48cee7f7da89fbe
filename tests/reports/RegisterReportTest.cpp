#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReferenceFileScan.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportStart.h"
#include "reports/RegisterFixture.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterReport.h"
#include "reports/RegisterState.h"

namespace jqv::testing {
namespace {

using Values = std::vector<std::int16_t>;

class RegisterReport : public RegisterRun {
protected:
    // SelectionFlags entries 1 to 14 after a run.
    static Values Numbers() {
        const std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
        return Values(flags.begin() + 1, flags.end());
    }
    // The texts of the generation headings, between their separator lines, in order.
    static std::vector<std::string> GenerationHeadings(const std::string& text) {
        const std::string separator = "- - - - -\r\n";
        std::vector<std::string> headings;
        for (std::size_t at = text.find(separator); at != std::string::npos;) {
            const std::size_t from = at + separator.size();
            const std::size_t end = text.find("\r\n", from);
            if (end == std::string::npos) break;
            const std::size_t first = text.find_first_not_of(' ', from);
            headings.push_back(text.substr(first, end - first));
            at = text.find(separator, text.find("\r\n", end + 2));
        }
        return headings;
    }
    static std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

// Adam's descendants (Adam, Ben, Cora, Dan, Gus, Ida, Ned in generation order) and Gus's
// ancestors (Gus, Ben, Fay, Adam, Eva): who gets a number, and who only uses one up.
TEST_F(RegisterReport, TheBypassesAndNgsaDecideTheRegisterNumbers) {
    const struct {
        const char* Name;
        std::int16_t Kind, Base;
        int Up, Down;
        std::int16_t Bypass, NumberAll;
        Values Expected;  // persons 1 to 14
    } cases[] = {
        // Dan, Ida and Ned: childless and unmarried, each under a numbered parent.
        {"descendants, BYPS 10", 2, 1, 0, 3, 10, 2, {1, 0, 2, 3, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"descendants, BYPS 10 and NGSA",
         2,
         1,
         0,
         3,
         10,
         1,
         {1, 0, 2, 3, -4, 0, 5, 0, -6, 0, 0, 0, 0, -7}},
        {"descendants, no bypass", 2, 1, 0, 3, 0, 2, {1, 0, 2, 3, 4, 0, 5, 0, 6, 0, 0, 0, 0, 7}},
        {"descendants, wives only", 2, 1, 0, 3, 12, 2, {1, 0, 2, 3, 4, 0, 5, 0, 6, 0, 0, 0, 0, 7}},
        // Eva's children are all Adam's; Fay has Kit by Jed.
        {"ancestors, BYPS 10", 1, 7, 2, 0, 10, 2, {4, 0, 2, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"ancestors, children only", 1, 7, 2, 0, 11, 2, {4, 5, 2, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"ancestors, BYPS 12", 1, 7, 2, 0, 12, 2, {4, 0, 2, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Build(c.Kind, c.Base, c.Up, c.Down);
        SetOptions({{"BYPS", c.Bypass}, {"NGSA", c.NumberAll}});
        Print();
        EXPECT_EQ(Numbers(), c.Expected);
    }
}

// After a run the selection is the register's: one entry per person, counts of the work file.
TEST_F(RegisterReport, AfterARunTheSelectionHoldsOneEntryPerPerson) {
    Build(2, 1, 0, 3);
    Print();
    const SelectionState& sel = state().Selection;
    ASSERT_EQ(sel.SelectionFlags.size(), RegisterFamilyFile().Persons.size() + 1);
    EXPECT_EQ(sel.SelectedCount, 7);
    EXPECT_EQ(sel.SelectedLowId, 1);
    EXPECT_EQ(sel.SelectedHighId, 14);
    EXPECT_EQ(sel.SelectionFlags[0], 1);
    EXPECT_EQ(CurrentRegister().PersonListCount, 7);
    EXPECT_EQ(state().ReportBaseRecordId, 0);
}

// Gus's relatives: the sections REGRM004 asks for, each under its header.
TEST_F(RegisterReport, TheSectionAnswerChoosesTheSections) {
    const struct {
        int Key;
        std::size_t Ancestors, Descendants;
    } cases[] = {{'1', 1, 0}, {'2', 0, 1}, {'3', 1, 1}, {13, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        Build(3, 7, 2, 1);
        Ui().Answer(c.Key);
        const std::string text = Print();
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(Count(text, "ANCESTORS OF Gus KNOX"), c.Ancestors) << text;
        EXPECT_EQ(Count(text, "DESCENDANTS OF Gus KNOX\r\n"), c.Descendants) << text;
    }
}

TEST_F(RegisterReport, EscAtTheSectionQuestionOpensNoOutput) {
    Build(3, 7, 2, 1);
    Ui().AnswerEsc();
    Print();
    EXPECT_FALSE(std::filesystem::exists(Folder() / kReportFile));
}

// A descendant register: no section header, no heading before the base person, one generation
// heading for each depth between its two separators.
TEST_F(RegisterReport, ADescendantRegisterHeadsEachGenerationOnly) {
    Build(2, 1, 0, 3);
    SetOptions({{"BYPS", 0}});
    const std::string text = Print();
    EXPECT_EQ(Count(text, "DESCENDANTS OF"), 0u) << text;
    EXPECT_EQ(Count(text, "- - - - - - - - - - - - - - - - - - - - - - - - -"), 6u) << text;
    EXPECT_EQ(text.find("DESCENDANTS"), std::string::npos) << text;
}

// Gus's relatives, the descendant section only: the generations of each block counted from
// its ancestor, or with NGHL named from Gus (Ned his child, Kit his half-sister, Cora and Dan
// his aunt and uncle, Ida his cousin).
TEST_F(RegisterReport, NghlNamesTheDescendantGenerationsFromTheBasePerson) {
    const struct {
        std::int16_t Nghl;
        std::vector<std::string> Headings;
    } cases[] = {{2, {"CHILD", "CHILD", "CHILD", "GRAND CHILD"}},
                 {1, {"CHILD", "SIBLING", "AUNT/UNCLE", "1 COUSIN"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Nghl);
        Build(3, 7, 2, 2);
        SetOptions({{"NGHL", c.Nghl}, {"BYPS", 0}});
        Ui().Answer('2');
        EXPECT_EQ(GenerationHeadings(Print()), c.Headings);
    }
}

// With report references on, each paragraph's person is collected with its kind: Adam's entry
// (2), Eva as his partner (3), Ben as his child (4), Ben's father and mother (5, 6).
TEST_F(RegisterReport, ReferencesNameEachParagraphsPersonAndKind) {
    Build(2, 1, 0, 3);
    state().Setups.FileNameTable[9] = Fit("REPORTS.REF", kFileNameWidth);
    SetOptions({{"AREF", 1}});
    Ui().Answer('Y');  // references
    Ui().Answer('1');  // every reference
    Print();
    EXPECT_TRUE(Ui().AllAnswersUsed());
    const std::string bytes = ReadFile("REPORTS.REF");
    std::vector<std::string> codes;
    std::vector<std::pair<std::int16_t, std::int16_t>> collected;
    ASSERT_TRUE(ScanReferenceFile(
        bytes, DecodeReferenceFileHeader(bytes),
        [&](const ReferenceReportAt& report) { codes.push_back(report.Header.Code); },
        [&](const ReferenceEntryAt& entry) {
            collected.emplace_back(entry.Entry.PersonId, entry.Entry.Kind);
        }));
    EXPECT_EQ(codes, std::vector<std::string>{"REGR"});
    for (const auto& expected : std::vector<std::pair<std::int16_t, std::int16_t>>{
             {1, 2}, {2, 3}, {3, 4}, {3, 2}, {1, 5}, {2, 6}}) {
        EXPECT_NE(std::find(collected.begin(), collected.end(), expected), collected.end())
            << expected.first << " kind " << expected.second;
    }
}

// Four lines left in the body end the page before a heading; five leave room for it.
TEST_F(RegisterReport, AHeadingNeedsMoreThanFourLinesLeft) {
    for (const int left : {4, 5}) {
        SCOPED_TRACE(left);
        LoadReportDefinitions("REGR");
        BeginReport("REGR");
        OpenReportOutput();
        ASSERT_EQ(state().LastStatus, -1);
        PageState& page = state().ReportPage;
        OutputReportLine();
        while (page.BodyLineLimit - page.PageLineCount > left)
            OutputReportLine();
        ASSERT_EQ(page.BodyLineLimit - page.PageLineCount, left);
        const std::int16_t pageNumber = page.PageNumber;
        const std::int32_t lines = page.PageLineCount;
        MakeRoomForRegisterHeading();
        if (left == 4) {
            EXPECT_EQ(page.PageLineCount, 0);
            EXPECT_EQ(page.PageNumber, pageNumber);
        } else {
            EXPECT_EQ(page.PageLineCount, lines + 1);
        }
        OutputReportLine();
        EXPECT_EQ(page.PageNumber, left == 4 ? pageNumber + 1 : pageNumber);
        CloseReportOutput();
    }
}

}  // namespace
}  // namespace jqv::testing
