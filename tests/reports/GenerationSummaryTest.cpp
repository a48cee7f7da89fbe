#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FamilyFileClose.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/SampleReport.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/ReportsFixture.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"
#include "support/FixedPrintDevice.h"
#include "support/Golden.h"

namespace jqv::testing {
namespace {

// The base Ben (9) is the son of first cousins: his father Fred's mother Cora and his mother
// Meg's mother Cleo are sisters, daughters of Gus and Gwen. Ben has a sister Sal; Fred's brother
// Ugo has a daughter Kim (Ben's first cousin) whose other parent is unknown.
TestFamilyFile CousinMarriageFamilyFile() {
    return {.Persons = {{.Surname = "HALL",
                         .GivenNames = "Gus",
                         .Sex = 'M',
                         .BirthYear = 1800,
                         .DeathYear = 1870,
                         .BirthPlace = "York"},
                        {.Surname = "PAGE",
                         .GivenNames = "Gwen",
                         .Sex = 'F',
                         .BirthYear = 1805,
                         .DeathYear = 1880},
                        {.Surname = "REED", .GivenNames = "Abe", .Sex = 'M', .BirthYear = 1825},
                        {.Surname = "HALL", .GivenNames = "Cora", .Sex = 'F', .BirthYear = 1830},
                        {.Surname = "WEST", .GivenNames = "Yan", .Sex = 'M', .BirthYear = 1828},
                        {.Surname = "HALL", .GivenNames = "Cleo", .Sex = 'F', .BirthYear = 1832},
                        {.Surname = "REED", .GivenNames = "Fred", .Sex = 'M', .BirthYear = 1855},
                        {.Surname = "WEST", .GivenNames = "Meg", .Sex = 'F', .BirthYear = 1858},
                        {.Surname = "REED", .GivenNames = "Ben", .Sex = 'M', .BirthYear = 1880},
                        {.Surname = "REED", .GivenNames = "Sal", .Sex = 'F', .BirthYear = 1882},
                        {.Surname = "REED", .GivenNames = "Ugo", .Sex = 'M', .BirthYear = 1857},
                        {.Surname = "REED", .GivenNames = "Kim", .Sex = 'F', .BirthYear = 1885}},
            .Families = {
                {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1825, .Children = {4, 6}},
                {.FirstSpouse = 3, .SecondSpouse = 4, .MarriageYear = 1852, .Children = {7, 11}},
                {.FirstSpouse = 5, .SecondSpouse = 6, .Children = {8}},
                {.FirstSpouse = 7, .SecondSpouse = 8, .MarriageYear = 1879, .Children = {9, 10}},
                {.FirstSpouse = 11, .Children = {12}}}};
}

// Bob SMITH's family of the shared fixture with one of his children of unknown sex.
TestFamilyFile FamilyWithUnknownSex() {
    TestFamilyFile file = RelationshipFamilyFile();
    file.Persons[6].Sex = 'U';
    return file;
}

// Rob's first child's second child Dan and Rob's third child Tess are the parents of Pia: Pia
// is Rob's descendant along two paths.
TestFamilyFile TwoPathDescendantsFamilyFile() {
    return {.Persons = {{.Surname = "OAK", .GivenNames = "Rob", .Sex = 'M', .BirthYear = 1800},
                        {.Surname = "ASH", .GivenNames = "Wyn", .Sex = 'F', .BirthYear = 1802},
                        {.Surname = "OAK", .GivenNames = "Cal", .Sex = 'M', .BirthYear = 1825},
                        {.Surname = "OAK", .GivenNames = "Cid", .Sex = 'M', .BirthYear = 1827},
                        {.Surname = "OAK", .GivenNames = "Tess", .Sex = 'F', .BirthYear = 1840},
                        {.Surname = "OAK", .GivenNames = "Don", .Sex = 'M', .BirthYear = 1848},
                        {.Surname = "OAK", .GivenNames = "Dan", .Sex = 'M', .BirthYear = 1850},
                        {.Surname = "OAK", .GivenNames = "Pia", .Sex = 'F', .BirthYear = 1870}},
            .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3, 4, 5}},
                         {.FirstSpouse = 3, .Children = {6, 7}},
                         {.FirstSpouse = 7, .SecondSpouse = 5, .Children = {8}}}};
}

using Options = std::vector<std::pair<std::string, std::int16_t>>;

// Every counter switch off but those given, the relationships on, the default gaps.
Options SummaryOptions(const Options& on) {
    Options all = {{"RELA", 1}, {"CNOP", 2}, {"CO1P", 2}, {"LNOP", 2}, {"CDUP", 2},
                   {"CLIN", 2}, {"DTCT", 2}, {"DTRG", 2}, {"AGES", 2}, {"PLCT", 2},
                   {"MCNT", 2}, {"MNGP", 2}, {"MXGP", 5}};
    for (const auto& [code, value] : on) {
        bool replaced = false;
        for (auto& entry : all) {
            if (entry.first == code) {
                entry.second = value;
                replaced = true;
            }
        }
        if (!replaced) all.emplace_back(code, value);
    }
    return all;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : line) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The words of the first line whose words begin with those of start; empty when none does.
std::vector<std::string> Row(const std::string& text, const std::string& start) {
    const std::vector<std::string> want = Words(start);
    for (const std::string& line : Lines(text)) {
        const std::vector<std::string> words = Words(line);
        if (words.size() >= want.size() && std::equal(want.begin(), want.end(), words.begin()))
            return words;
    }
    return {};
}

class SummaryRun : public ReportsRun {
protected:
    void Use(const TestFamilyFile& file) { ASSERT_TRUE(BuildFamilyFile(file)); }
    static void Build(std::int16_t kind, std::int16_t base, int up, int down) {
        ASSERT_TRUE(BuildRelationshipWorkFile(kind, base, up, down));
    }
    std::string Print(const char* code) {
        state().Programs.ReportSetupCode = code;
        LoadReportDefinitions(code);
        RunRelationshipReportProgram(ProgramPhase::Print);
        return ReadFile(kReportFile);
    }
    // A summary in the table form ('2') or with detail rows ('1').
    std::string Summary(const char* code, char form, const Options& on) {
        ReplaceReportOptions(code, SummaryOptions(on));
        Ui().Answer(form);
        return Print(code);
    }
};

TEST_F(SummaryRun, APersonReachedTwiceCountsOnceUnlessRepeatsAreCounted) {
    Use(CousinMarriageFamilyFile());
    Build(1, 9, 3, 0);
    const struct {
        std::int16_t Repeats;
        std::vector<std::string> Persons;
        std::vector<std::string> Duplicates;
    } cases[] = {
        {2, {"Total", "2", "4", "2", "1", "9"}, {}},
        {1, {"Total", "4", "4", "2", "1", "11"}, {"Duplicates", "4", "0", "0", "0", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Repeats);
        const std::string text = Summary("ASUM", '2', {{"CDUP", c.Repeats}});
        EXPECT_EQ(Row(text, "Total"), c.Persons) << text;
        EXPECT_EQ(Row(text, "Duplicates"), c.Duplicates) << text;
    }
}

// Tom, Bob's father, known only from his baptism in 1880 at Salem: the baptism gives his
// birth year as it gives his birth place, with the places counted or not.
TEST_F(SummaryRun, ABaptismGivesTheBirthYearAsItGivesTheBirthPlace) {
    TestFamilyFile file = RelationshipFamilyFile();
    file.Persons[2].BirthYear = 0;
    file.Persons[2].Events[0].Place = "Salem";
    Use(file);
    Build(1, 5, 1, 0);
    for (const std::int16_t places : {1, 2}) {
        SCOPED_TRACE(places);
        const std::string text = Summary("ASUM", '2', {{"DTCT", 1}, {"DTRG", 1}, {"PLCT", places}});
        // Generation -1 Tom (1880) and Ann (1885), generation 0 Bob (1910), the total.
        EXPECT_EQ(Row(text, "Birth years"),
                  (std::vector<std::string>{"Birth", "years", "2", "1", "3"}))
            << text;
        EXPECT_EQ(Row(text, "First birth"),
                  (std::vector<std::string>{"First", "birth", "1880", "1910", "1880"}))
            << text;
    }
}

TEST_F(SummaryRun, ADeathWithoutADateCountsAsADeathOnly) {
    Use(RelationshipFamilyFile());
    Build(2, 5, 0, 1);
    // Carl died in 2000 at 64; Dora's death has no date.
    const std::string text = Summary("DSUM", '2', {{"DTCT", 1}, {"DTRG", 1}, {"AGES", 1}});
    const struct {
        const char* Row;
        std::vector<std::string> Cells;  // level 0 (Bob), level 1, the total
    } rows[] = {
        {"Deaths", {"1", "2", "3"}},
        {"Death years", {"1", "1", "2"}},
        {"First death", {"1980", "2000", "1980"}},
        {"Last death", {"1980", "2000", "2000"}},
        {"Youngest age", {"70", "64", "64"}},
        {"Oldest age", {"70", "64", "70"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Row);
        std::vector<std::string> want = Words(r.Row);
        want.insert(want.end(), r.Cells.begin(), r.Cells.end());
        EXPECT_EQ(Row(text, r.Row), want) << text;
    }
}

TEST_F(SummaryRun, PersonsOfNeitherSexMarkTheirCount) {
    Use(FamilyWithUnknownSex());
    Build(2, 5, 0, 1);
    Ui().Answer('1');
    ReplaceReportOptions("DSUM", SummaryOptions({{"RELA", 2}}));
    const std::string text = Print("DSUM");
    // Generation 1 holds Carl, of unknown sex, and Dora.
    EXPECT_EQ(Row(text, "0"), (std::vector<std::string>{"0", "1", "0", "1"})) << text;
    EXPECT_EQ(Row(text, "1"), (std::vector<std::string>{"1", "0", "1", "2*"})) << text;
    EXPECT_EQ(Row(text, "Total"), (std::vector<std::string>{"Total", "1", "1", "3*"})) << text;
}

TEST_F(SummaryRun, AnAncestorTableHasAColumnPerGenerationAndTheTotal) {
    Use(CousinMarriageFamilyFile());
    Build(1, 9, 3, 0);
    const std::string text = Summary("ASUM", '2', {});
    EXPECT_EQ(Row(text, "Generation -3"),
              (std::vector<std::string>{"Generation", "-3", "-2", "-1", "0", "Total"}))
        << text;
}

TEST_F(SummaryRun, ADescendantSummaryNeverCountsOrListsMissingParents) {
    Use(RelationshipFamilyFile());
    Build(2, 1, 0, 3);
    const std::string text =
        Summary("DSUM", '1', {{"CNOP", 1}, {"CO1P", 1}, {"LNOP", 1}, {"RELA", 2}});
    EXPECT_EQ(Row(text, "Gen"), (std::vector<std::string>{"Gen", "Males", "Fem", "Total"})) << text;
    EXPECT_EQ(text.find("NO Parents"), std::string::npos) << text;
    EXPECT_EQ(text.find("RELID"), std::string::npos) << text;
}

// Henry, a top ancestor without parents (born 1820, died 1880): his list line shows his years
// whole, and no death year when he is known to be dead without a date (9999).
TEST_F(SummaryRun, AListedPersonsYearsPrintWholeAndNoYearForADeathWithoutADate) {
    const struct {
        std::int16_t Born, Died;
        const char* Years;
    } cases[] = {
        {1820, 9999, " 1820-      Henry SMITH"},
        {12345, 1880, " 12345-1880  Henry SMITH"},
        {1820, 12345, " 1820-12345  Henry SMITH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Years);
        TestFamilyFile file = RelationshipFamilyFile();
        file.Persons[12].BirthYear = c.Born;
        file.Persons[12].DeathYear = c.Died;
        Use(file);
        Build(1, 5, 3, 0);
        const std::string text = Summary("ASUM", '1', {{"CNOP", 1}, {"LNOP", 1}});
        EXPECT_NE(text.find(c.Years), std::string::npos) << text;
        EXPECT_EQ(text.find("9999"), std::string::npos) << text;
    }
}

// A pedigree a hundred generations deep: its list lines, with lineage numbers of thirty digits,
// are longer than the letter page's print width. The summary keeps to the page (no line longer
// than the heading's) and a list line that does not fit wraps under its RELID, name and all.
TEST_F(SummaryRun, ListLinesLongerThanThePageWrapInsteadOfWideningIt) {
    Use(DeepPedigreeFamilyFile(100));
    Build(1, 1, 100, 0);
    const std::string text = Summary("ASUM", '1', {{"CNOP", 1}, {"CO1P", 1}, {"LNOP", 1}});
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        lines.push_back(RTrim(text.substr(at, end - at)));
        at = end + 2;
    }
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Page 1") != std::string::npos;
    });
    ASSERT_NE(heading, lines.end()) << text;
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), heading->size()) << line;
    const auto last = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Lineage:") != std::string::npos &&
               line.find("RELID:  201") != std::string::npos;
    });
    ASSERT_NE(last, lines.end()) << text;
    ASSERT_NE(last + 1, lines.end());
    EXPECT_NE(last[1].find("Mother100 WIFE"), std::string::npos) << *last << "\n" << last[1];
}

TEST_F(SummaryRun, GapsOfZeroTakeTheDefaults) {
    Use(RelationshipFamilyFile());
    Build(1, 5, 2, 0);
    const std::string defaults = Summary("ASUM", '1', {{"DTCT", 1}});
    const std::string zeros = Summary("ASUM", '1', {{"DTCT", 1}, {"MNGP", 0}, {"MXGP", 0}});
    EXPECT_EQ(zeros, defaults);
}

TEST_F(SummaryRun, EverySummaryRunChoosesItsFormAfresh) {
    Use(RelationshipFamilyFile());
    Build(1, 5, 2, 0);
    // The table form's heading rules its generation numbers.
    EXPECT_FALSE(Row(Summary("ASUM", '2', {}), "------").empty());
    EXPECT_EQ(TextReports().SummaryTableOnly, -1);
    const std::string detail = Summary("ASUM", '1', {});
    EXPECT_TRUE(Row(detail, "------").empty()) << detail;
    EXPECT_EQ(TextReports().SummaryTableOnly, 0);
}

// The form question of a generation summary speaks of generations: the year summary's
// question of decades is not theirs.
TEST_F(SummaryRun, TheFormQuestionAsksForGenerations) {
    Use(RelationshipFamilyFile());
    const struct {
        const char* Setup;
        std::int16_t Kind, Base;
        int Up, Down;
    } cases[] = {{"ASUM", 1, 5, 2, 0}, {"DSUM", 2, 11, 0, 3}, {"RSUM", 3, 5, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Setup);
        Build(c.Kind, c.Base, c.Up, c.Down);
        Ui().Clear();
        Summary(c.Setup, '1', {});
        std::vector<std::string> questions;
        for (const RecordedMessage& m : Ui().Shown())
            if (m.question) questions.push_back(m.text);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(
            questions[0].find("1 = a Line for Each Generation, 2 = the Generations as a Table"),
            std::string::npos)
            << questions[0];
        EXPECT_EQ(questions[0].find("Decade"), std::string::npos) << questions[0];
    }
}

TEST_F(SummaryRun, EscAtTheFormQuestionPrintsNothing) {
    Use(RelationshipFamilyFile());
    Build(1, 5, 2, 0);
    Ui().AnswerEsc();
    state().Programs.ReportSetupCode = "ASUM";
    LoadReportDefinitions("ASUM");
    RunRelationshipReportProgram(ProgramPhase::Print);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_FALSE(std::filesystem::exists(Folder() / kReportFile));
}

TEST_F(SummaryRun, ACousinMarriagesAncestorIsListedOnceWithBothLineageNumbers) {
    Use(CousinMarriageFamilyFile());
    Build(1, 9, 3, 0);
    const std::string text = Print("ADUP");
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::string> gus;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("Gus HALL") == std::string::npos) continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const std::vector<std::string> words = Words(lines[j]);
            if (words.empty() || words[0] != "relationship") break;
            gus.push_back(words.back());
        }
        break;
    }
    EXPECT_EQ(gus, (std::vector<std::string>{"10", "14"})) << text;
    EXPECT_EQ(Row(text, "2 Persons in 4 Records").size(), 5u) << text;
}

// The first record of the last person listed links its next occurrence past the work file's
// end: the search counts the person, the print cannot read the record. No list is printed, not
// even the persons before it, and the run fails.
TEST_F(SummaryRun, AReadErrorWhileListingTheDuplicatesPrintsNoList) {
    Use(CousinMarriageFamilyFile());
    Build(1, 9, 3, 0);
    SharedState& s = state();
    std::int32_t damaged = 0;
    std::int16_t lastId = 0;
    OpenFamilyFile(FamilyFileMode::Read);
    std::int16_t kind = 1;
    OpenRelationshipWorkFile(WorkFileMode::Read, kind);
    ASSERT_EQ(s.LastStatus, -1);
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    while (kind >= 1 && kind <= 8) {
        const RelDescendantRecord& record = RelationshipWork().CurrentDescendantRecord;
        if (record.PersonId > lastId && record.NextOccurrence != 0) {
            lastId = record.PersonId;
            damaged = position;
        }
        ReadRelationshipWorkRecord(WorkRecordRequest::WorkRecord, kind, position);
    }
    CloseFamilyFileAndAll();
    ASSERT_GT(damaged, 0);
    {
        const auto pastEnd =
            static_cast<std::uint32_t>(std::filesystem::file_size(Folder() / "TEST.RW1") + 100);
        std::fstream file(Folder() / "TEST.RW1", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(damaged + 32);  // the ancestor record's next occurrence
        for (int shift = 0; shift < 32; shift += 8)
            file.put(static_cast<char>((pastEnd >> shift) & 0xFF));
    }
    s.Programs.ReportSetupCode = "ADUP";
    LoadReportDefinitions("ADUP");
    Ui().AnswerEnter();  // the read error
    RunRelationshipReportProgram(ProgramPhase::Print);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_TRUE(Ui().WasShown("XXXXM031"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / kReportFile));
    EXPECT_EQ(s.LastStatus, 0);
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(SummaryRun, ADescendantOnTwoPathsShowsBothRelIdPaths) {
    Use(TwoPathDescendantsFamilyFile());
    Build(2, 1, 0, 3);
    const std::string text = Print("DDUP");
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::string> paths;
    for (const std::string& line : lines) {
        if (line.find("RELID") != std::string::npos) paths.push_back(Words(line).back());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"(1,2,1)", "(3,1)"})) << text;
}

TEST_F(SummaryRun, NobodyOnTwoLinesPrintsNothing) {
    Use(RelationshipFamilyFile());
    Build(2, 1, 0, 3);
    Ui().AnswerEnter();
    state().Programs.ReportSetupCode = "DDUP";
    LoadReportDefinitions("DDUP");
    RunRelationshipReportProgram(ProgramPhase::Print);
    EXPECT_TRUE(Ui().WasShown("RELRM017"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / kReportFile));
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(SummaryRun, TheRelationshipTableCountsEachPersonInTheCellOfItsFirstLine) {
    Use(CousinMarriageFamilyFile());
    Build(3, 9, 3, 3);
    ReplaceReportOptions("RELS", {{"RELA", 2}});
    const std::string text = Print("RELS");
    // Columns: generations up 0, 1, 2, 3 and the row total.
    const struct {
        const char* Level;
        std::vector<std::string> Cells;
    } rows[] = {
        {"-3", {".", ".", ".", "2", "2"}},  // Gus and Gwen, once each
        {"-2", {".", ".", "4", ".", "4"}},  // the grandparents
        {"-1", {".", "2", "1", ".", "3"}},  // the parents; Fred's brother Ugo
        {"0", {"1", "1", "1", ".", "3"}},   // Ben; his sister Sal; his first cousin Kim
        {"Total", {"1", "3", "6", "2", "12"}}, {"Cumul.", {"1", "4", "10", "12"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Level);
        std::vector<std::string> want{r.Level};
        want.insert(want.end(), r.Cells.begin(), r.Cells.end());
        EXPECT_EQ(Row(text, r.Level), want) << text;
    }
}

// Each summary form, both duplicate-line reports and the relationship table on the family of
// the relationship reports: Bob's ancestors three generations up (William and Elizabeth
// twice), William's descendants four generations down (Grace, Harry and Bob on two lines) and
// Bob's relatives three up and three down. Without options of their own the setups print under
// their shipped options.
TEST_F(SummaryRun, EachSummaryEqualsItsCheckedText) {
    Use(RelationshipFamilyFile());
    const Options everyCounter = {{"CNOP", 1}, {"CO1P", 1}, {"CDUP", 1}, {"CLIN", 1}, {"DTCT", 1},
                                  {"DTRG", 1}, {"AGES", 1}, {"PLCT", 1}, {"MCNT", 1}};
    const struct {
        const char* Setup;
        std::int16_t Kind;
        std::int16_t Base;
        int Up;
        int Down;
        char Form;  // the answer to the form question, 0 for the reports that ask none
        std::optional<Options> Replaced;
        const char* Golden;
    } cases[] = {
        {"ASUM", 1, 5, 3, 0, '1', SummaryOptions({{"CNOP", 1}, {"CO1P", 1}, {"LNOP", 1}}),
         "reports/ASUM-detail-list.txt"},
        {"ASUM", 1, 5, 3, 0, '2', SummaryOptions(everyCounter), "reports/ASUM-table.txt"},
        {"DSUM", 2, 11, 0, 4, '1', std::nullopt, "reports/DSUM-detail.txt"},
        {"RSUM", 3, 5, 3, 3, '1', std::nullopt, "reports/RSUM-detail.txt"},
        {"ADUP", 1, 5, 3, 0, 0, std::nullopt, "reports/ADUP.txt"},
        {"DDUP", 2, 11, 0, 4, 0, std::nullopt, "reports/DDUP.txt"},
        {"RELS", 3, 5, 3, 3, 0, std::nullopt, "reports/RELS-names.txt"},
        {"RELS", 3, 5, 3, 3, 0, Options{{"RELA", 2}}, "reports/RELS-counts.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        Build(c.Kind, c.Base, c.Up, c.Down);
        if (c.Replaced) ReplaceReportOptions(c.Setup, *c.Replaced);
        if (c.Form != 0) Ui().Answer(c.Form);
        ExpectGolden(c.Golden, Print(c.Setup));
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

// A damaged work file whose header names fewer ancestor generations than it holds: the
// generations past the header's count nowhere, and the list's groups there print no row.
TEST_F(SummaryRun, GenerationsPastTheHeadersCountAreLeftOut) {
    Use(RelationshipFamilyFile());
    Build(1, 5, 3, 0);
    {
        std::fstream file(Folder() / "TEST.RW1", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(18);  // the highest ancestor generation
        file.put('\1');
    }
    const std::string text =
        Summary("ASUM", '1', {{"CNOP", 1}, {"CO1P", 1}, {"LNOP", 1}, {"RELA", 2}});
    EXPECT_EQ(Row(text, "Total"), (std::vector<std::string>{"Total", "0", "0", "2", "1", "3"}))
        << text;
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

// The relationship table on a printer narrower than the table, printed wider after XXXXM009:
// the strip after the first follows the yes to XXXXM007, and the document is ended.
TEST_F(SummaryRun, ATableWiderThanThePrinterPrintsBothStrips) {
    Use(RelationshipFamilyFile());
    Build(3, 5, 3, 3);
    PrinterSetupEntry narrow = SamplePrinterSetup();
    narrow.Setup.FormWidth = 500;
    narrow.Setup.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), narrow));
    ReplaceReportOptions("RELS", {{"RELA", 1}, {"APST", 1}});
    state().ReportOutput.OutputDestination = kPrinterDestination;
    Ui().Answer('Y');  // print it wider
    Ui().Answer('Y');  // the next strip
    Print("RELS");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(Device().EndedDocuments(), 1);
    ASSERT_EQ(Device().Documents().size(), 1u);
    const auto& pages = Device().Documents()[0];
    ASSERT_GE(pages.size(), 2u);
    // The first strip holds the table's left part, the second the heading's end.
    EXPECT_TRUE(PageHolds(pages[0], "Cumul."));
    EXPECT_FALSE(PageHolds(pages[0], "Page 1"));
    EXPECT_TRUE(PageHolds(pages[1], "Page 1"));
    EXPECT_EQ(Ui().ShownCodes(),
              (std::vector<std::string>{"XXXXM009", "XXXXM015", "XXXXM064", "XXXXM015", "XXXXM007",
                                        "XXXXM015", "XXXXM015"}));
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

// A two-sided printer, odd pages first: after the yes to XXXXM081 the even pages print too.
TEST_F(SummaryRun, ATwoSidedTablePrintsItsEvenPagesAfterTheOddOnes) {
    Use(RelationshipFamilyFile());
    Build(3, 5, 3, 3);
    PrinterSetupEntry shortPage = SamplePrinterSetup();
    shortPage.Setup.FormLength = 230;
    ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), shortPage));
    state().ReportOutput.OutputDestination = kPrinterDestination;
    Ui().Answer('1');  // odd pages first
    Ui().Answer('Y');  // then the even pages
    Print("RELS");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(Device().EndedDocuments(), 1);
    ASSERT_EQ(Device().Documents().size(), 1u);
    std::vector<std::string> pageNumbers;
    for (const auto& page : Device().Documents()[0]) {
        for (const char* number : {"Page 1", "Page 2", "Page 3", "Page 4"})
            if (PageHolds(page, number)) pageNumbers.push_back(number);
    }
    EXPECT_EQ(pageNumbers, (std::vector<std::string>{"Page 1", "Page 3", "Page 2", "Page 4"}));
}

}  // namespace
}  // namespace jqv::testing
