#include <algorithm>
#include <cstring>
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
#include "reportkit/SampleReport.h"
#include "reports/RegisterFixture.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterReport.h"
#include "reports/RegisterState.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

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

// Eva's only family links back to itself on her side, and Mary's children's chain through the
// mother comes back to its first child: neither damaged chain holds more than the sound one, so
// Eva is still printed with Adam only and no one gets an entry the sound file bypasses.
TEST_F(RegisterReport, ALoopedChainBypassesTheSamePersonsAsTheSoundOne) {
    Build(1, 7, 2, 0);
    SetOptions({{"BYPS", 10}, {"NGSA", 2}});
    Print();
    const Values sound = Numbers();
    ASSERT_EQ(sound, (Values{4, 0, 2, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0}));
    OpenFamilyFile(FamilyFileMode::Write);
    ASSERT_TRUE(ReadPersonRecord(2));
    const RecordNumber family = Store().CurrentPerson.FirstFamily;
    const RecordNumber lastChild = 5;
    ASSERT_TRUE(ReadMiscRecord(family));
    Store().CurrentFamily.SecondSpouseNextFamily = family;
    WriteMiscRecord();
    ASSERT_TRUE(ReadPersonRecord(lastChild));
    Store().CurrentPerson.NextSiblingViaMother = 3;
    WritePersonRecord();
    CloseFamilyFile();
    Build(1, 7, 2, 0);
    Ui().Answer(13);  // the damage message
    Print();
    EXPECT_EQ(Numbers(), sound);
    const std::vector<std::string> shown = Ui().ShownCodes();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "XXXXM057"), 1);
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
    EXPECT_EQ(TextReports().ReportBaseRecordId, 0);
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

// Ann's family: her father Fred married Mia, the granddaughter of his sister Pia. Pia is
// Ann's ancestor through her mother's mother Meg (Ahnentafel 15, married to Per, 14) and
// Fred's sister: the register meets her first among her father Yul's descendants.
TestFamilyFile PedigreeCollapseFamilyFile() {
    return {.Persons = {{.Surname = "ROOT", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1900},
                        {.Surname = "ROOT", .GivenNames = "Fred", .Sex = 'M', .BirthYear = 1860},
                        {.Surname = "LAKE", .GivenNames = "Mia", .Sex = 'F', .BirthYear = 1875},
                        {.Surname = "ROOT", .GivenNames = "Yul", .Sex = 'M', .BirthYear = 1830},
                        {.Surname = "ROOT", .GivenNames = "Yva", .Sex = 'F', .BirthYear = 1832},
                        {.Surname = "DALE", .GivenNames = "Meg", .Sex = 'F', .BirthYear = 1855},
                        {.Surname = "LAKE", .GivenNames = "Ole", .Sex = 'M', .BirthYear = 1850},
                        {.Surname = "ROOT", .GivenNames = "Pia", .Sex = 'F', .BirthYear = 1835},
                        {.Surname = "DALE", .GivenNames = "Per", .Sex = 'M', .BirthYear = 1830}},
            .Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .Children = {1}},
                         {.FirstSpouse = 4, .SecondSpouse = 5, .Children = {2, 8}},
                         {.FirstSpouse = 7, .SecondSpouse = 6, .Children = {3}},
                         {.FirstSpouse = 9, .SecondSpouse = 8, .Children = {6}}}};
}

// Every ancestor has an entry in the ancestor section, under the Ahnentafel number of the
// first ancestor record, also Pia, met first as her father Yul's descendant.
TEST_F(RegisterReport, AnAncestorMetFirstAsADescendantHasAnAncestorEntry) {
    ASSERT_TRUE(BuildFamilyFile(PedigreeCollapseFamilyFile()));
    Build(3, 1, 3, 1);
    Ui().Answer('3');
    const std::string text = Print();
    for (const char* entry : {"1. (0) Ann ROOT", "2. (1) Fred ROOT", "3. (0) Mia LAKE",
                              "4. (2) Yul ROOT", "5. (0) Yva ROOT", "6. (3) Ole LAKE",
                              "7. (0) Meg DALE", "14. (4) Per DALE", "15. (0) Pia ROOT"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry << text;
}

// Gus's relatives on short pages: every page title names Gus, while each block heading names
// its ancestor.
TEST_F(RegisterReport, ThePageTitleNamesTheBasePersonOnEveryPage) {
    PrinterSetupEntry shortPage = SamplePrinterSetup();
    shortPage.Setup.FormLength = 230;
    shortPage.Setup.SetupOptions = kSetupSingleSide;
    ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), shortPage));
    Build(3, 7, 2, 1);
    SetOptions({{"BYPS", 0}});
    Ui().Answer('3');
    const std::string text = Print();
    EXPECT_GT(Count(text, "Relatives of Gus KNOX"), 3u) << text;
    EXPECT_EQ(Count(text, "Relatives of "), Count(text, "Relatives of Gus KNOX")) << text;
    for (const char* block : {"DESCENDANTS OF Ben KNOX [2]", "DESCENDANTS OF Adam KNOX [4]"})
        EXPECT_NE(text.find(block), std::string::npos) << block << text;
}

// The titles follow the work file's kind: a descendant file holding only its base person is
// a descendant register.
TEST_F(RegisterReport, TheTitleNamesTheWorkFilesKind) {
    const struct {
        std::int16_t Kind, Base;
        int Up, Down;
        const char* Title;
    } cases[] = {{1, 7, 2, 0, "Ancestors of Gus KNOX"},
                 {2, 14, 0, 3, "Descendants of Ned KNOX"},
                 {2, 1, 0, 3, "Descendants of Adam KNOX"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        Build(c.Kind, c.Base, c.Up, c.Down);
        const std::string text = Print();
        EXPECT_NE(text.find(c.Title), std::string::npos) << text;
        const std::size_t titles = Count(text, "Ancestors of ") + Count(text, "Descendants of ") +
                                   Count(text, "Relatives of ");
        EXPECT_EQ(titles, Count(text, c.Title)) << text;
    }
}

// An Ahnentafel number beyond 2^53, where the lineage real may have rounded a mother's number
// onto her husband's, prints with an exponent, in the entry and in its block heading.
TEST_F(RegisterReport, AnAhnentafelNumberPrintsInFullBeyondTwoToTheFiftyThird) {
    Build(3, 7, 2, 1);
    // Ben's record (lineage 2, the first after the base's) takes 9233015213391872, past 2^53.
    std::string bytes = ReadFile("TEST.RW3");
    const std::string two("\0\0\0\0\0\0\0\x40", 8);
    const std::size_t at = bytes.find(two, 34 + 12);
    ASSERT_NE(at, std::string::npos);
    const double huge = 9233015213391872.0;
    std::memcpy(bytes.data() + at, &huge, sizeof huge);
    WriteFile("TEST.RW3", bytes);
    Ui().Answer('3');
    const std::string text = Print();
    EXPECT_NE(text.find("9.23301521339187E+15. (2) Ben KNOX"), std::string::npos) << text;
    EXPECT_NE(text.find("DESCENDANTS OF Ben KNOX [9.23301521339187E+15]"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("9233015213391872"), std::string::npos) << text;
}

// A heading keeps with its entry's first line: it takes a blank line, two separators and its
// text, then a blank line and that first line. One heading needs 6 lines left in the body, a
// section header with the generation heading after it 10; one line fewer ends the page.
TEST_F(RegisterReport, AHeadingEndsThePageUnlessItsEntryStartsOnIt) {
    const struct {
        std::int32_t Headings;
        std::int32_t Left;
        bool NewPage;
    } cases[] = {{1, 5, true}, {1, 6, false}, {2, 9, true}, {2, 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Headings << " with " << c.Left << " left");
        LoadReportDefinitions("REGR");
        BeginReport("REGR");
        OpenReportOutput();
        ASSERT_EQ(state().LastStatus, -1);
        PageState& page = state().ReportPage;
        OutputReportLine();
        while (page.BodyLineLimit - page.PageLineCount > c.Left)
            OutputReportLine();
        ASSERT_EQ(page.BodyLineLimit - page.PageLineCount, c.Left);
        const std::int16_t pageNumber = page.PageNumber;
        const std::int32_t lines = page.PageLineCount;
        MakeRoomForRegisterHeading(c.Headings);
        if (c.NewPage) {
            EXPECT_EQ(page.PageLineCount, 0);
            EXPECT_EQ(page.PageNumber, pageNumber);
        } else {
            EXPECT_EQ(page.PageLineCount, lines + 1);
        }
        OutputReportLine();
        EXPECT_EQ(page.PageNumber, c.NewPage ? pageNumber + 1 : pageNumber);
        CloseReportOutput();
    }
}

}  // namespace
}  // namespace jqv::testing
