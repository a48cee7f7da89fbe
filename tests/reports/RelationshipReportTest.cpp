#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/SampleReport.h"
#include "reportkit/ShippedPrinterSetups.h"
#include "reports/RelationshipHelpers.h"
#include "reports/RelationshipReportData.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/ReportsFixture.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"
#include "support/Golden.h"
#include "support/TextCount.h"

namespace jqv::testing {
namespace {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        lines.emplace_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The line of the report at a page and line (pages begin at form feeds, lines count from 1).
std::string LineAt(const std::string& text, int page, int line) {
    std::size_t from = 0;
    for (int p = 1; p < page && from != std::string::npos; ++p) {
        from = text.find('\f', from);
        if (from != std::string::npos) ++from;
    }
    if (from == std::string::npos) return {};
    const std::size_t to = text.find('\f', from);
    const std::vector<std::string> lines =
        SplitLines(std::string_view(text).substr(from, to == std::string::npos ? to : to - from));
    return line >= 1 && static_cast<std::size_t>(line) <= lines.size()
               ? lines[static_cast<std::size_t>(line - 1)]
               : std::string();
}

// Each line that holds the name and a pointer (">page line", or the repeat note's "(see page
// line line)") with the line the pointer names, which must hold the name too.
struct Pointer {
    std::string From;
    std::string To;
};
std::vector<Pointer> PointersOf(const std::string& text, const std::string& name) {
    std::vector<Pointer> pointers;
    for (const std::string& line : SplitLines(text)) {
        if (line.find(name) == std::string::npos) continue;
        int page = 0;
        int number = 0;
        const std::size_t note = line.find("(see ");
        const std::size_t mark = line.find('>');
        if (note != std::string::npos) {
            if (std::sscanf(line.c_str() + note, "(see %d line %d)", &page, &number) != 2) continue;
        } else if (mark != std::string::npos) {
            if (std::sscanf(line.c_str() + mark, ">%d %d", &page, &number) != 2) continue;
        } else {
            continue;
        }
        pointers.push_back({line, LineAt(text, page, number)});
    }
    return pointers;
}

class RelationshipReport : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
    }
    static void Build(std::int16_t kind, std::int16_t base, int up, int down) {
        ASSERT_TRUE(BuildRelationshipWorkFile(kind, base, up, down));
    }
    std::string Print(const char* code) {
        state().Programs.ReportSetupCode = code;
        LoadReportDefinitions(code);
        RunRelationshipReportProgram(ProgramPhase::Print);
        return ReadFile(kReportFile);
    }
};

// Each report in each format under its shipped options, on the whole family: Bob's ancestors
// three generations up (William and Elizabeth twice), William's descendants four generations
// down (Grace, Harry and Bob each reached on two lines) and Bob's relatives three up and three
// down. The answers: the walk order (1 generations, 2 families) and the indentation (1 on, 2
// off) where the file has descendants, then the format (1 fixed, 2 free, 3 time line); time
// lines run from 1800 to 2000, after a refused pair. Last, the ancestors' time line on the
// shipped screen setup, whose wide page gives the bar the room the letter page lacks.
TEST_F(RelationshipReport, EachReportInEachFormatEqualsItsCheckedText) {
    const struct {
        const char* Setup;
        std::int16_t Kind;
        std::int16_t Base;
        int Up;
        int Down;
        std::vector<int> Keys;
        const char* Golden;
        bool ShippedScreen = false;
    } cases[] = {
        {"ARPT", 1, 5, 3, 0, {'1'}, "reports/ARPT-fixed.txt"},
        {"ARPT", 1, 5, 3, 0, {'2'}, "reports/ARPT-free.txt"},
        {"ARPT", 1, 5, 3, 0, {'3'}, "reports/ARPT-timeline.txt"},
        {"DRPT", 2, 11, 0, 4, {'1', '1'}, "reports/DRPT-fixed.txt"},
        {"DRPT", 2, 11, 0, 4, {'2', '1', '2'}, "reports/DRPT-free.txt"},
        {"DRPT", 2, 11, 0, 4, {'2', '2', '3'}, "reports/DRPT-timeline.txt"},
        {"RRPT", 3, 5, 3, 3, {'1', '1'}, "reports/RRPT-fixed.txt"},
        {"RRPT", 3, 5, 3, 3, {'2', '1', '2'}, "reports/RRPT-free.txt"},
        {"RRPT", 3, 5, 3, 3, {'1', '3'}, "reports/RRPT-timeline.txt"},
        {"ARPT", 1, 5, 3, 0, {'3'}, "reports/ARPT-timeline-screen.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        if (c.ShippedScreen) {
            ASSERT_TRUE(UseShippedScreenSetup());
        }
        Build(c.Kind, c.Base, c.Up, c.Down);
        for (const int key : c.Keys)
            Ui().Answer(key);
        if (c.Keys.back() == '3') {
            Ui().AnswerGetData({"1900", "1900"});
            Ui().AnswerGetData({"1800", "2000"});
        }
        ExpectGolden(c.Golden, Print(c.Setup));
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

// A family whose place record holds only a long end place shows no marriage place: Bob's second
// marriage prints none, as before it had one, and no "Salem" is left from his parents' family.
TEST_F(RelationshipReport, AFamilyWithALongEndPlaceAloneShowsNoMarriagePlace) {
    const auto salems = [this] {
        Build(2, 11, 0, 4);
        Ui().Answer('1');
        Ui().Answer('1');
        const std::string text = Print("DRPT");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        return Occurrences(text, "Salem");
    };
    const std::size_t before = salems();
    ASSERT_GT(before, 0u);
    TestFamilyFile file = RelationshipFamilyFile();
    file.Families[3].EndPlace = "Haus Doorn, Utrecht, Netherlands";
    file.Families[3].EndYear = 1980;
    ASSERT_TRUE(BuildFamilyFile(file));
    EXPECT_EQ(salems(), before);
}

// William's descendants by families, without indentation, in fixed columns: the path column
// and the IDs under the name.
TEST_F(RelationshipReport, ThePathAndTheIdsLineShowEachLinkMark) {
    Build(2, 11, 0, 4);
    Ui().Answer('2');
    Ui().Answer('2');
    Ui().Answer('1');
    const std::string text = Print("DRPT");
    // Dora, at the deepest level, is the second child by a link that is not natural.
    EXPECT_NE(text.find(" 1  1  1  2*  Dora SMITH"), std::string::npos) << text;
    // The mother's label stands two characters into the blanks after the father's id or mark.
    EXPECT_NE(text.find("ID=    8  Fath=    5*  Moth=    6"), std::string::npos) << text;
    EXPECT_NE(text.find("ID=    7  Fath=    5  Moth=    6"), std::string::npos) << text;
}

TEST_F(RelationshipReport, TheRelIdPathNamesTheChildAtEachLevelDownFromTheBase) {
    Build(2, 1, 0, 3);
    LoadReportDefinitions("DRPT");
    ASSERT_TRUE(OpenRelationshipReportData("DRPT", 2));
    EXPECT_EQ(FormatRelIdPath(1), "");
    std::int16_t kind = 0;
    std::int32_t position = 0;
    std::string dora;
    for (int n = 0; n < 20 && dora.empty(); ++n) {
        ReadRelationshipWorkRecord(WorkRecordRequest::Next, kind, position);
        if (kind < 1 || kind > 8) break;
        if (RelationshipWork().CurrentDescendantRecord.PersonId == 8) dora = FormatRelIdPath(1);
    }
    // Tom is John's first child, Bob Tom's first, Dora Bob's second.
    EXPECT_EQ(dora, "(1,1,2)");
    CloseRelationshipReportData();
}

TEST_F(RelationshipReport, WithoutRelationshipsAPersonMetAgainGetsARepeatNote) {
    ReplaceReportOptions("RRPT", {{"RELA", 2}});
    Build(3, 5, 1, 1);
    Ui().Answer('1');
    Ui().Answer('1');
    const std::string text = Print("RRPT");
    // Bob, the base, stands on line 9 of page 1. Under his father he is a name and a note
    // pointing there; under his mother the note points to that later line.
    const std::size_t first = text.find("Bob SMITH                            (see 1 line 9)");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("Bob SMITH                            (see 1 line 18)", first),
              std::string::npos);
}

// Bob's relatives one generation up and down with sequence numbers, spouse lines in the reverse
// order of each family chain and a blank line before every entry. A person met again gets no
// number unless the record is an ancestor's.
TEST_F(RelationshipReport, RelativesNumberedWithSpousesInReverseOrder) {
    ReplaceReportOptions("RRPT", {{"PRGL", 1},
                                  {"RELA", 1},
                                  {"PRNO", 1},
                                  {"MARY", 4},
                                  {"SP12", 1},
                                  {"BLKL", 1},
                                  {"COMM", 1}});
    Build(3, 5, 1, 1);
    Ui().Answer('1');
    Ui().Answer('1');
    const std::string text = Print("RRPT");
    // Ann, met first as Tom's wife on line 23, has her IDs under the name: the repeat note
    // takes the first column still on the line.
    EXPECT_NE(text.find("Ann GREEN                            (see 1 line 23)"), std::string::npos)
        << text;
    ExpectGolden("reports/RRPT-numbered.txt", text);
}

TEST_F(RelationshipReport, EscAtAnyQuestionEndsTheRunWithoutAReport) {
    Build(3, 5, 2, 2);
    const struct {
        const char* Name;
        std::vector<int> Keys;  // the answers before the Esc
        bool TimeLine;
    } cases[] = {
        {"order", {}, false},
        {"indentation", {'2'}, false},
        {"format", {'1'}, false},
        {"time-line years", {'1', '3'}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const int key : c.Keys)
            Ui().Answer(key);
        if (c.TimeLine)
            Ui().CancelGetData();
        else
            Ui().AnswerEsc();
        state().Programs.ReportSetupCode = "RRPT";
        LoadReportDefinitions("RRPT");
        RunRelationshipReportProgram(ProgramPhase::Print);
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(state().FamilyFileOpen, 0);
        EXPECT_FALSE(std::filesystem::exists(Folder() / kReportFile));
    }
}

// A page with room for few lines: Bob's entry, with his event and its comment, begins on the
// first page and ends on the second. His later appearance points to the entry's first line.
TEST_F(RelationshipReport, APointerNamesTheFirstLineOfAnEntryThatCrossesAPageEnd) {
    PrinterSetupEntry shortPage = SamplePrinterSetup();
    shortPage.Setup.FormLength = 230;
    shortPage.Setup.SetupOptions = kSetupSingleSide;
    ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), shortPage));
    ReplaceReportOptions("RRPT", {{"EVNT", 1}, {"PRXC", 1}, {"COMM", 1}, {"PRID", 2}});
    Build(3, 5, 1, 1);
    Ui().Answer('1');
    Ui().Answer('1');
    const std::string text = Print("RRPT");
    // Bob's first entry starts on page 1, line 8, and ends on page 2; his second starts on page
    // 6, line 8 (after his father's entry with its baptism), and ends on page 7.
    EXPECT_NE(text.find(">1 8 "), std::string::npos);
    EXPECT_NE(text.find(">6 8 "), std::string::npos);
    ExpectGolden("reports/RRPT-page-end.txt", text);
}

// Without relationships a spouse printed before gets a repeat note on the spouse line, which
// points at the spouse's own latest line, not at the main person's just printed: Tom's and
// Ann's blocks each end with the other as spouse.
TEST_F(RelationshipReport, ASpousesRepeatNotePointsAtTheSpousesLatestLine) {
    ReplaceReportOptions("RRPT", {{"RELA", 2}, {"MARY", 4}});
    Build(3, 5, 2, 1);
    Ui().Answer('1');
    Ui().Answer('1');
    const std::string text = Print("RRPT");
    std::size_t spouseNotes = 0;
    for (const char* name : {"Tom SMITH", "Ann GREEN", "John SMITH", "Mary BROWN"}) {
        for (const Pointer& p : PointersOf(text, name)) {
            SCOPED_TRACE(p.From);
            EXPECT_NE(p.To.find(name), std::string::npos) << p.To << "\n" << text;
            if (p.From.find("Spouse") != std::string::npos) ++spouseNotes;
        }
    }
    EXPECT_GE(spouseNotes, 2u) << text;
}

// Adam (1) has 50 children (2 to 51), each of them 60 (52 to 3051, the children of child k at
// 52 + 60 (k - 2) on). The last grandchild of the last child but one, a son, and the last of the
// last child, a daughter, are the parents of Zoe (3052): the descendants report meets her a second
// time at its very end.
TestFamilyFile WideFamilyFile() {
    constexpr int kChildren = 50, kGrandchildren = 60;
    TestFamilyFile file;
    file.Persons.push_back({.Surname = "ROOT", .GivenNames = "Adam", .Sex = 'M'});
    TestFamily adam{.FirstSpouse = 1, .NoRecord = true};
    for (int k = 0; k < kChildren; ++k) {
        const int child = 2 + k;
        file.Persons.push_back({.Surname = "ROOT", .GivenNames = "Child", .Sex = 'M'});
        adam.Children.push_back(child);
        TestFamily family{.FirstSpouse = child, .NoRecord = true};
        for (int n = 0; n < kGrandchildren; ++n)
            family.Children.push_back(2 + kChildren + k * kGrandchildren + n);
        file.Families.push_back(family);
    }
    file.Families.insert(file.Families.begin(), adam);
    for (int n = 0; n < kChildren * kGrandchildren; ++n)
        file.Persons.push_back({.Surname = "ROOT", .GivenNames = "Grandchild", .Sex = 'M'});
    const int father = 1 + kChildren + (kChildren - 1) * kGrandchildren;
    const int mother = 1 + kChildren + kChildren * kGrandchildren;
    file.Persons[static_cast<std::size_t>(mother - 1)].Sex = 'F';
    file.Persons.push_back({.Surname = "ROOT", .GivenNames = "Zoe", .Sex = 'F'});
    file.Families.push_back({.FirstSpouse = father,
                             .SecondSpouse = mother,
                             .Children = {static_cast<int>(file.Persons.size())}});
    return file;
}

// The repeat note of a person met again and the relationship column's pointer name the page
// and the line whole: past page 999 on a page of few lines, past line 999 on a continuous form.
TEST_F(RelationshipReport, RepeatNotesAndPointersNameWholePagesAndLines) {
    ASSERT_TRUE(BuildFamilyFile(WideFamilyFile()));
    PrinterSetupEntry shortPage = SamplePrinterSetup();
    shortPage.Setup.FormLength = 230;
    shortPage.Setup.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), shortPage));
    Build(2, 1, 0, 3);
    const struct {
        const char* Name;
        std::int16_t Relationships;
        std::int16_t Continuous;
    } cases[] = {
        {"repeat note on short pages", 2, 2},
        {"pointer on short pages", 1, 2},
        {"repeat note on a continuous form", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ReplaceReportOptions("DRPT", {{"RELA", c.Relationships}, {"CFRM", c.Continuous}});
        Ui().Answer('2');  // by families
        Ui().Answer('2');  // no indentation
        Ui().Answer('1');  // fixed columns
        const std::string text = Print("DRPT");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        const std::vector<Pointer> pointers = PointersOf(text, "Zoe ROOT");
        ASSERT_EQ(pointers.size(), 1u) << text.substr(text.size() - 2000);
        const Pointer& p = pointers[0];
        EXPECT_NE(p.To.find("Zoe ROOT"), std::string::npos) << p.From << "\n" << p.To;
        int page = 0, line = 0;
        const std::size_t note = p.From.find_first_of("(>");
        ASSERT_NE(note, std::string::npos);
        ASSERT_EQ(std::sscanf(p.From.c_str() + note,
                              p.From[note] == '(' ? "(see %d line %d)" : ">%d %d", &page, &line),
                  2)
            << p.From;
        EXPECT_GT(c.Continuous == 1 ? line : page, 999) << p.From;
    }
}

// Free format: an entry that wraps to three lines and more (Mary's and Tom's, born and dead at
// places with long names) is pointed to at its first line, also from the later blocks.
TEST_F(RelationshipReport, AFreeFormatPointerNamesTheFirstLineOfAWrappedEntry) {
    TestFamilyFile file = RelationshipFamilyFile();
    for (const std::size_t person : {1u, 2u}) {
        file.Persons[person].BirthPlace = "North Adams Township";
        file.Persons[person].DeathPlace = "South Hadley Township";
    }
    ASSERT_TRUE(BuildFamilyFile(file));
    ReplaceReportOptions("RRPT", {{"RELA", 1}, {"COMM", 1}, {"EVNT", 1}, {"PRXC", 1}});
    Build(3, 5, 3, 3);
    Ui().Answer('1');
    Ui().Answer('2');
    const std::string text = Print("RRPT");
    std::size_t pointers = 0;
    for (const char* name : {"Bob SMITH", "Tom SMITH", "Mary BROWN", "Jane BROWN"}) {
        for (const Pointer& p : PointersOf(text, name)) {
            SCOPED_TRACE(p.From);
            EXPECT_NE(p.To.find(name), std::string::npos) << p.To << "\n" << text;
            ++pointers;
        }
    }
    EXPECT_GE(pointers, 4u) << text;
}

// A child known only from a baptism marks the parent's time line as a recorded birth does:
// Tom without his birth year, baptized in 1880, leaves John's and Mary's bars as they were.
// From 1860 to 1900 each character holds 4 years: Tom's birth stands after the marriage.
TEST_F(RelationshipReport, ABaptizedChildMarksTheParentsTimeLine) {
    std::vector<std::string> bars;
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded);
        TestFamilyFile file = RelationshipFamilyFile();
        if (!recorded) file.Persons[2].BirthYear = 0;
        ASSERT_TRUE(BuildFamilyFile(file));
        Build(1, 5, 3, 0);
        Ui().Answer('3');
        Ui().AnswerGetData({"1860", "1900"});
        const std::string text = Print("ARPT");
        for (const std::string& line : SplitLines(text)) {
            if (line.find("John SMITH") != std::string::npos ||
                line.find("Mary BROWN") != std::string::npos)
                bars.push_back(line);
        }
    }
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_NE(bars[0].find("Mc"), std::string::npos) << bars[0];
    EXPECT_EQ(bars[2], bars[0]);
    EXPECT_EQ(bars[3], bars[1]);
}

// An ancestor report refuses a work file holding descendants, a descendant report one holding
// ancestors: the open names the file as not valid, and nothing is printed.
TEST_F(RelationshipReport, AReportRefusesAWorkFileOfAnotherKind) {
    const struct {
        const char* Setup;
        std::int16_t BuiltKind, Base;
        int Up, Down;
        const char* From;
        const char* To;
    } cases[] = {{"ARPT", 2, 11, 0, 4, "TEST.RW2", "TEST.RW1"},
                 {"DRPT", 1, 5, 3, 0, "TEST.RW1", "TEST.RW2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Setup);
        Build(c.BuiltKind, c.Base, c.Up, c.Down);
        WriteFile(c.To, ReadFile(c.From));
        Ui().Clear();
        Ui().AnswerEnter();
        Print(c.Setup);
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM033"});
        EXPECT_FALSE(std::filesystem::exists(Folder() / kReportFile));
        EXPECT_EQ(state().FamilyFileOpen, 0);
    }
}

}  // namespace
}  // namespace jqv::testing
