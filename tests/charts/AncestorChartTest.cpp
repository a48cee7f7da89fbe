#include "charts/AncestorChartProgram.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/AncestorChartFixture.h"
#include "charts/AncestorChartState.h"
#include "core/InitDataFile.h"
#include "core/InitDataFileLayout.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReferenceFileScan.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "reports/ReportsFixture.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"
#include "support/Golden.h"
#include "support/TextCount.h"

namespace jqv::testing {
namespace {

TEST_F(AncestorChart, BlankChartsInBothLayouts) {
    for (const char layout : {'1', '2'}) {
        Ui().Answer('1');     // blank
        Ui().Answer(layout);  // layout
        Ui().Answer('Y');     // wider than the page
        Ui().Answer('1');     // one chart
        ExpectGolden(std::string("charts/expected/ACHT-blank-") + layout + ".txt", Print("ACHT"));
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

// How many blank charts: one on the screen without asking, else as many as answered; none
// after an answer below 1.
TEST_F(AncestorChart, TheNumberOfBlankCharts) {
    const struct {
        std::int16_t Destination;
        std::vector<char> Count;  // the answer to ACHTM004, none when not asked
        int Printed;
    } cases[] = {
        {kScreenDestination, {}, 1},
        {kFileDestination, {'3'}, 3},
        {kFileDestination, {'0'}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Printed);
        Ui().Clear();
        state().ReportOutput.OutputDestination = c.Destination;
        for (const char a : {'1', '2', 'Y'})
            Ui().Answer(a);
        for (const char a : c.Count)
            Ui().Answer(a);
        state().Programs.ReportSetupCode = "ACHT";
        LoadReportDefinitions("ACHT");
        RunAncestorChartProgram(ProgramPhase::Print);
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(Ui().WasShown("ACHTM004"), !c.Count.empty());
        int shown = 0;
        for (const RecordedMessage& m : Ui().Shown())
            shown += m.code == "ACHTM005" ? 1 : 0;
        EXPECT_EQ(shown, c.Printed);
    }
}

TEST_F(AncestorChart, FilledChartsInBothLayouts) {
    for (const char layout : {'1', '2'}) {
        ExpectGolden(std::string("charts/expected/ACHT-filled-") + layout + ".txt",
                     PrintEveryChart(layout));
    }
}

// Each marriage place is the family's own, a pair or a long place alike: Dave and Dora's family
// keeps a long end place alone, so it shows no marriage place (none left from Adam and Alma's
// "Leeds", read before it), and Emil and Eva's long marriage place shows.
TEST_F(AncestorChart, MarriagePlacesAreEachFamilysOwn) {
    TestFamilyFile f = PedigreeFile();
    f.Families[3].EndPlace = "Haus Doorn, Netherlands";
    f.Families[4].MarriagePlace = "Osborne House, Cowes";
    f.Families[4].EndPlace = "Windsor Castle, Berkshire";
    ASSERT_TRUE(BuildFamilyFile(f));
    ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 10, 0));
    const std::string chart = PrintEveryChart('1');
    EXPECT_EQ(Occurrences(chart, "Leeds"), 2u) << chart;  // Ben's birth, Adam and Alma's marriage
    EXPECT_EQ(Occurrences(chart, "Osborne House, Cowes"), 1u) << chart;
    EXPECT_EQ(chart.find("Windsor"), std::string::npos) << chart;
}

// A pedigree of 70 generations along the all-father line: the chart and the map print each
// Ahnentafel number whole, worked out from the tree; the map takes in every generation, and the
// wife of generation 53 has her own number, not her husband's.
TEST_F(AncestorChart, DeepPedigreesPrintWholeAhnentafelNumbers) {
    ASSERT_TRUE(BuildFamilyFile(DeepPedigreeFamilyFile(70)));
    ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 99, 0));
    SetOption("ACHT", "ALIN", 1);
    const std::string chart = PrintEveryChart('1');
    for (const char* number : {"2147483648", "2147483649", "9007199254740992",
                               "9223372036854775808", "1180591620717411303424"})
        EXPECT_NE(chart.find(number), std::string::npos) << number;
    EXPECT_EQ(chart.find("E+"), std::string::npos);

    Ui().Clear();
    SetOption("AMAP", "ALIN", 1);
    Ui().Answer('Y');  // wider than the page
    const std::string map = Print("AMAP");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_FALSE(Ui().WasShown("ACHTM007"));
    for (const char* number : {" 2147483648", " 2147483649", " 4503599627370497",
                               " 9007199254740992", " 9007199254740993", " 1180591620717411303425"})
        EXPECT_NE(map.find(number), std::string::npos) << number;
    EXPECT_EQ(map.find("E+"), std::string::npos);
    EXPECT_NE(map.find("Father70"), std::string::npos);
}

// The numbers of a pedigree whose line alternates fathers and mothers for 70 generations
// (exact integers, worked out apart) against every number the chart prints, in both layouts
// with Ahnentafel numbers on, and the map: each person's number stands with the person, and no
// other long number is printed than a person's number or a chart's position part.
class AlternatingPedigree : public AncestorChart {
protected:
    static constexpr int kGenerations = 70;
    void SetUp() override {
        AncestorChart::SetUp();
        ASSERT_TRUE(BuildFamilyFile(AlternatingPedigreeFamilyFile(kGenerations)));
        ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 99, 0));
        numbers_ = AlternatingPedigreeNumbers(kGenerations);
        for (std::size_t id = 1; id < numbers_.size(); ++id) {
            const AhnentafelBits n = numbers_[id];
            allowed_.push_back(ExactDigits(n));
            int g = 0;
            while ((n >> (g + 1)) != 0)
                ++g;
            allowed_.push_back(ExactDigits(n - (AhnentafelBits{1} << g) + 1));
        }
    }
    // The given name of person id: Base, Line<g> or Spouse<g>.
    static std::string Given(std::size_t id) {
        if (id == 1) return "Base";
        return (id % 2 == 0 ? "Line" : "Spouse") + std::to_string(id / 2);
    }
    std::vector<AhnentafelBits> numbers_;
    std::vector<std::string> allowed_;
};

TEST_F(AlternatingPedigree, TheChartPrintsEachNumberExactlyInBothLayouts) {
    SetOption("ACHT", "ALIN", 1);
    for (const char layout : {'1', '2'}) {
        SCOPED_TRACE(layout);
        const std::string chart = PrintEveryChart(layout);
        EXPECT_EQ(chart.find("E+"), std::string::npos);
        EXPECT_EQ(UnexpectedNumbers(chart, allowed_), std::vector<std::string>{});
        // The node of each person: the number, then the record id.
        for (std::size_t id = 1; id < numbers_.size(); ++id)
            EXPECT_NE(chart.find(" " + ExactDigits(numbers_[id]) + " (" + std::to_string(id) + ")"),
                      std::string::npos)
                << Given(id) << " " << ExactDigits(numbers_[id]);
    }
}

// Each chart is named by its root's generation and exact position: no two charts share a name,
// and each chart continued names the chart below it.
TEST_F(AlternatingPedigree, EveryChartHasANameOfItsOwn) {
    const std::string chart = PrintEveryChart('1');
    std::vector<std::string> ids;
    for (std::size_t at = chart.find(" for "); at != std::string::npos;
         at = chart.find(" for ", at + 1)) {
        const std::size_t from = chart.rfind(' ', at - 1) + 1;
        ids.push_back(chart.substr(from, at - from));
    }
    ASSERT_EQ(ids.size(), 2u * (kGenerations / 4) + 1) << chart;
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // The line's chart at generation 4k continues the line's chart at 4(k - 1).
    for (int k = 1; 4 * k <= kGenerations; ++k) {
        const std::size_t below = 2 * static_cast<std::size_t>(4 * (k - 1));
        const AhnentafelBits n = numbers_[below < 2 ? 1 : below];
        const std::string name = std::to_string(4 * (k - 1)) + "-" +
                                 ExactDigits(n - (AhnentafelBits{1} << (4 * (k - 1))) + 1);
        EXPECT_NE(chart.find("Continued from chart " + name), std::string::npos) << name;
    }
}

TEST_F(AlternatingPedigree, TheMapPrintsEachNumberExactlyWithItsPerson) {
    SetOption("AMAP", "ALIN", 1);
    SetOption("AMAP", "PRID", 1);
    Ui().Answer('Y');  // wider than the page
    const std::string map = Print("AMAP");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(map.find("E+"), std::string::npos);
    EXPECT_EQ(UnexpectedNumbers(map, allowed_), std::vector<std::string>{});
    for (std::size_t id = 1; id < numbers_.size(); ++id)
        EXPECT_NE(map.find(" " + ExactDigits(numbers_[id]) + " (" + std::to_string(id) + ")"),
                  std::string::npos)
            << Given(id) << " " << ExactDigits(numbers_[id]);
}

TEST_F(AncestorChart, MapOfThePedigree) {
    Ui().Answer('Y');
    ExpectGolden("charts/expected/AMAP.txt", Print("AMAP"));
}

// Pages of nine persons that wait after each one: Esc at the first wait ends the walk there, the
// report's cancel message follows, and the output and the family file are closed.
TEST_F(AncestorChart, EscAtAPageWaitEndsTheMap) {
    PrinterSetup& printer = Reports().CurrentPrinterSetup;
    printer.SetupOptions |= kSetupPageWait;
    printer.FormLength = 300;
    Ui().Answer('Y');    // wider than the page
    Ui().AnswerEsc();    // at the end of page 1
    Ui().AnswerEnter();  // the cancel message
    const std::string report = Print("AMAP");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM009", "XXXXM017", "XXXXM018"}));
    EXPECT_FALSE(ReportOutputOpen());
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_NE(report.find("+--- Eva KNOX, born 1862"), std::string::npos) << report;
    EXPECT_EQ(report.find("Adam KNOX"), std::string::npos) << report;
    EXPECT_EQ(report.find("Page 2"), std::string::npos) << report;
}

TEST_F(AncestorChart, MapInThreeLinesWithBlankLines) {
    SetOption("AMAP", "NDLN", 3);
    SetOption("AMAP", "BLKL", 1);
    ExpectGolden("charts/expected/AMAP-ndln3-blkl.txt", Print("AMAP"));
}

// Two lines a person without dates and places: the empty data line is left out, so every
// person takes one line, and nothing else stands between the headings and the footing.
TEST_F(AncestorChart, AMapInTwoLinesWithoutDataTakesALineAPerson) {
    SetOption("AMAP", "NDLN", 2);
    SetOption("AMAP", "PDTE", 0);
    SetOption("AMAP", "PPLC", 0);
    Ui().Answer('Y');
    const std::string report = Print("AMAP");
    int persons = 0;
    int others = 0;
    std::size_t begin = 0;
    while (begin < report.size()) {
        std::size_t end = report.find('\n', begin);
        if (end == std::string::npos) end = report.size();
        const std::string line = RTrim(report.substr(begin, end - begin - 1));
        if (line.find("KNOX") != std::string::npos &&
            line.find("Ancestors of") == std::string::npos)
            ++persons;
        else if (!line.empty() && line.find("Ancestor") == std::string::npos)
            ++others;
        begin = end + 1;
    }
    EXPECT_EQ(persons, 19);
    EXPECT_EQ(others, 0);
}

TEST_F(AncestorChart, MapInTwoLinesWithNumbers) {
    SetOption("AMAP", "NDLN", 2);
    SetOption("AMAP", "ALIN", 1);
    Ui().Answer('Y');
    ExpectGolden("charts/expected/AMAP-ndln2-alin.txt", Print("AMAP"));
}

TEST_F(AncestorChart, FilledChartWithAhnentafelNumbersAndPageLinks) {
    SetOption("ACHT", "ALIN", 1);
    SetOption("ACHT", "LKPG", 1);
    ExpectGolden("charts/expected/ACHT-filled-alin-lkpg.txt", PrintEveryChart('2'));
}

// Ben's parents are second cousins: Carl's father Emil and Dave's father Egon are brothers, so
// their parents Ivan and Inga stand twice at generation 4 (numbers 16, 17 and 24, 25).
TestFamilyFile SecondCousins() {
    TestFamilyFile f;
    for (const char* given :
         {"Ben", "Adam", "Alma", "Carl", "Cora", "Dave", "Dora", "Emil", "Egon", "Ivan", "Inga"})
        f.Persons.push_back({.Surname = "KNOX", .GivenNames = given, .BirthYear = 1900});
    f.Families = {
        {.FirstSpouse = 2, .SecondSpouse = 3, .Children = {1}},
        {.FirstSpouse = 4, .SecondSpouse = 5, .Children = {2}},
        {.FirstSpouse = 6, .SecondSpouse = 7, .Children = {3}},
        {.FirstSpouse = 8, .SecondSpouse = 0, .Children = {4}},
        {.FirstSpouse = 9, .SecondSpouse = 0, .Children = {6}},
        {.FirstSpouse = 10, .SecondSpouse = 11, .Children = {8, 9}},
    };
    return f;
}

// A person twice at generation 4 roots one chart. Where he stands again the short layout names
// his first place, on the chart below, by name; the full layout points to his own chart, where
// he is node 1.
TEST_F(AncestorChart, APersonTwiceAtTheFourthGenerationRootsOneChart) {
    ASSERT_TRUE(BuildFamilyFile(SecondCousins()));
    ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 10, 0));
    const struct {
        char Layout;
        bool LinkByPage;
        const char* Shown;  // what stands for Ivan at node 24
    } cases[] = {
        {'2', false, "24.(10)Ivan KNOX"},
        {'2', false, "(Same as No. 16 on chart 0-1)"},
        {'1', false, "> 4-1(1)"},
        {'1', true, ">  2(1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        SetOption("ACHT", "LKPG", c.LinkByPage ? 1 : 0);
        for (const char a : {'2', c.Layout, 'Y', 'A'})
            Ui().Answer(a);
        const std::string report = Print("ACHT");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_NE(report.find(c.Shown), std::string::npos);
        std::vector<std::string> charts;
        for (std::size_t at = 0; (at = report.find("Ancestor Chart ", at)) != std::string::npos;) {
            at += 15;
            charts.push_back(report.substr(at, report.find(' ', at) - at));
        }
        EXPECT_EQ(charts, (std::vector<std::string>{"0-1", "4-1", "4-2"}));
    }
}

// The labels in the layout's variant (slot 3, the ID, always the long one), and the page width
// asked about only when it is below the margins and 132: yes keeps the print width, any other
// answer prints within the page.
TEST_F(AncestorChart, ChartLabelsAndThePageWidth) {
    const struct {
        std::int16_t Format;
        int Short;    // characters below margins + 132
        char Answer;  // 0: not asked
        std::int16_t PrintWidth;
        const char* BirthLabel;
    } cases[] = {
        {1, 0, 0, 132, "Born:"},
        {2, 0, 0, 132, "B:"},
        {2, 1, 'Y', 132, "B:"},
        {1, 1, 'N', 0, "Born:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Short);
        SharedState& s = state();
        BeginReport("ACHT");
        ASSERT_EQ(s.LastStatus, -1);
        const PageState& page = s.ReportPage;
        s.ReportOutput.PageWidth = static_cast<std::int16_t>(
            page.InsideMarginChars + page.OutsideMarginChars + 132 - c.Short);
        Ui().Clear();
        if (c.Answer != 0) Ui().Answer(c.Answer);
        LoadAncestorChartLabels(c.Format);
        EXPECT_EQ(Ui().WasShown("XXXXM009"), c.Answer != 0);
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(page.PrintWidth, c.PrintWidth);
        const std::vector<std::string>& labels = ReportRun().ReportLabelText;
        ASSERT_EQ(labels.size(), 13u);
        EXPECT_EQ(RTrim(labels[5]), c.BirthLabel);
        EXPECT_EQ(RTrim(labels[3]), "ID");
        EXPECT_EQ(ReportRun().ReportLabelWidth[5], 12);
        EXPECT_EQ(ReportRun().ReportLabelWidth[1], 0);
        EXPECT_EQ(s.LastStatus, -1);
    }
}

// The shipped node table, definitions and printer setups: a filled chart as a person sees it,
// on the screen setup's wide form, which holds the chart's 132 columns without asking.
class AncestorChartShipped : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        LoadStartupPrinterSetups();
    }
    std::vector<std::string> HeadedChartSheets(const TestFamilyFile& file, std::int16_t formLength,
                                               char layout);
};

TEST_F(AncestorChartShipped, AFilledChartOfTheShippedSetup) {
    ASSERT_TRUE(BuildFamilyFile(PedigreeFile()));
    ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 10, 0));
    for (const char a : {'2', '2', 'A'})
        Ui().Answer(a);
    state().Programs.ReportSetupCode = "ACHT";
    LoadReportDefinitions("ACHT");
    RunAncestorChartProgram(ProgramPhase::Print);
    ExpectGolden("charts/expected/ACHT-shipped-filled-2.txt", ReadFile(kReportFile));
}

// The pedigree with Dora's mother Faye, who is Cora's mother too: node 15 of the first chart,
// its last node, is a repeat, and the rows below its birth place stay blank.
TestFamilyFile RepeatAtTheLastNode() {
    TestFamilyFile f = PedigreeFile();
    for (TestFamily& family : f.Families)
        if (family.FirstSpouse == 14) family.SecondSpouse = 11;
    return f;
}

// The report's sheets, split at the form feeds; the empty text after the last is no sheet.
std::vector<std::string> Sheets(const std::string& report) {
    std::vector<std::string> sheets;
    for (std::size_t from = 0; from < report.size();) {
        const std::size_t end = std::min(report.find('\f', from), report.size());
        sheets.push_back(report.substr(from, end - from));
        from = end + 1;
    }
    return sheets;
}

// The lines of a sheet that hold something.
int PrintedLines(const std::string& sheet) {
    int lines = 0;
    for (std::size_t from = 0; from < sheet.size();) {
        const std::size_t end = std::min(sheet.find("\r\n", from), sheet.size());
        if (!Trim(sheet.substr(from, end - from)).empty()) ++lines;
        from = end + 2;
    }
    return lines;
}

// The sheets of every chart of the file in the given layout, with headings and page links on,
// on a form of the given length in hundredths of an inch; the last empty text is no sheet.
std::vector<std::string> AncestorChartShipped::HeadedChartSheets(const TestFamilyFile& file,
                                                                 std::int16_t formLength,
                                                                 char layout) {
    Ui().Clear();
    std::filesystem::remove(kReportFile);
    EXPECT_TRUE(BuildFamilyFile(file));
    EXPECT_TRUE(BuildRelationshipWorkFile(1, 1, 10, 0));
    LoadStartupPrinterSetups();
    Reports().CurrentPrinterSetup.FormLength = formLength;
    LoadReportDefinitions("ACHT");
    for (std::string& entry : Reports().OptionStrings.Texts) {
        if (entry.size() < 4) continue;
        if (OptionEntryCode(entry) == "HEAD" || OptionEntryCode(entry) == "LKPG")
            SetOptionEntryValue(entry, 1);
    }
    for (const char a : {'2', layout, 'A'})
        Ui().Answer(a);
    state().Programs.ReportSetupCode = "ACHT";
    RunAncestorChartProgram(ProgramPhase::Print);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    std::vector<std::string> sheets = Sheets(ReadFile(kReportFile));
    if (!sheets.empty() && sheets.back().empty()) sheets.pop_back();
    return sheets;
}

// With headings the top margin comes too. On the shipped screen setup's eleven-inch form a
// chart of the short layout then writes its heading lines beside the tree and takes one sheet,
// so that no line of it spills onto a sheet of its own; cut to a ten-inch form, each chart
// takes the two pages reserved for it, printed even when its last rows are blank. Either way
// the page links of the charts name the sheets the charts start on, and each chart names its
// own page beside its title.
TEST_F(AncestorChartShipped, WithHeadingsThePageLinksNameThePagesPrinted) {
    const struct {
        const char* Name;
        TestFamilyFile File;
        std::int16_t FormLength;
        std::size_t SheetsPerChart;
    } cases[] = {
        {"eleven inches", PedigreeFile(), 1100, 1},
        {"eleven inches, a repeat at the last node", RepeatAtTheLastNode(), 1100, 1},
        {"ten inches", PedigreeFile(), 1000, 2},
        {"ten inches, a repeat at the last node", RepeatAtTheLastNode(), 1000, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> sheets = HeadedChartSheets(c.File, c.FormLength, '1');
        const std::string report = ReadFile(kReportFile);
        // The sheet each chart starts on, and the page the later charts' headings continue
        // from.
        std::vector<std::size_t> starts;
        for (std::size_t k = 0; k < sheets.size(); ++k)
            if (sheets[k].find("Ancestor Chart ") != std::string::npos) starts.push_back(k + 1);
        ASSERT_EQ(starts.size(), 3u) << report;
        EXPECT_EQ(sheets.size(), 3 * c.SheetsPerChart) << report;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            EXPECT_EQ(starts[k], 1 + k * c.SheetsPerChart) << report;
            EXPECT_NE(
                sheets[starts[k] - 1].find("KNOX  page " + std::to_string(starts[k]) + "\r\n"),
                std::string::npos)
                << sheets[starts[k] - 1];
        }
        // The first chart's fifth generation names the pages of the charts of Ivan and Inga,
        // and theirs continue from the first chart's page.
        for (const std::size_t chart : {starts[1], starts[2]}) {
            EXPECT_NE(sheets[0].find("+>  " + std::to_string(chart) + "\r\n"), std::string::npos)
                << chart << "\n"
                << sheets[0];
            EXPECT_NE(sheets[chart - 1].find("Continued from page 1"), std::string::npos);
        }
        // No sheet holds a stray line or two of a chart.
        for (const std::string& sheet : sheets)
            EXPECT_GT(PrintedLines(sheet), 2) << sheet;
    }
}

// A chart a little longer than a page is printed over its two pages in even halves: none of
// them holds only the last line or two of the chart, whichever layout and form length.
TEST_F(AncestorChartShipped, AChartOverTwoPagesTakesAnEvenShareOnEach) {
    const struct {
        char Layout;
        std::int16_t FormLength;
    } cases[] = {
        {'1', 1000}, {'1', 1090}, {'1', 1095}, {'2', 1000}, {'2', 1030}, {'2', 1040},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "layout " << c.Layout << ", " << c.FormLength);
        const std::vector<std::string> sheets =
            HeadedChartSheets(PedigreeFile(), c.FormLength, c.Layout);
        ASSERT_EQ(sheets.size(), 6u);
        for (std::size_t k = 0; k < sheets.size(); k += 2) {
            const int first = PrintedLines(sheets[k]);
            const int second = PrintedLines(sheets[k + 1]);
            EXPECT_GT(second, first / 2) << sheets[k] << "\f" << sheets[k + 1];
            EXPECT_GT(first, second / 2) << sheets[k] << "\f" << sheets[k + 1];
        }
    }
}

// The answers to the question before each chart: which charts print, and on which pages.
TEST_F(AncestorChart, EachChartIsAskedFor) {
    const struct {
        std::vector<char> Answers;
        std::vector<std::string> Charts;  // the chart identifiers printed, in order
    } cases[] = {
        {{'Y', 'Y', 'Y'}, {"0-1", "4-1", "4-2"}},
        {{'N', 'Y', 'N'}, {"4-1"}},
        {{'Y', 'A'}, {"0-1", "4-1", "4-2"}},
        {{'S', 'Y', 'Y'}, {"4-1", "4-2"}},
        {{'Y', 27, 13}, {"0-1"}},  // Esc; Enter to the cancel notice
        {{'Q', 'Y', 'N', 'N'}, {"0-1"}},
    };
    for (const auto& c : cases) {
        Ui().Answer('2');
        Ui().Answer('1');
        Ui().Answer('Y');
        for (const char a : c.Answers)
            Ui().Answer(static_cast<int>(static_cast<unsigned char>(a)));
        const std::string report = Print("ACHT");
        std::vector<std::string> printed;
        std::size_t at = 0;
        while ((at = report.find("Ancestor Chart ", at)) != std::string::npos) {
            at += 15;
            printed.push_back(report.substr(at, report.find(' ', at) - at));
        }
        EXPECT_EQ(printed, c.Charts) << c.Answers.size();
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

// Each reference names the person's page, node (or line) and generation; on a chart the
// chart's identifier goes with every reference, the spouse of node 1 is of kind 3.
TEST_F(AncestorChart, ReferencesCarryTheGenerationAsTheirFirstCode) {
    WithReferences("ACHT");
    Ui().Answer('2');
    Ui().Answer('2');
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('Y');  // references
    Ui().Answer('A');
    Print("ACHT");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(References(),
              (std::vector<std::string>{
                  "1 1 1 1 0 0-1",   "2 1 2 1 1 0-1",   "4 1 4 1 2 0-1",   "8 1 8 1 3 0-1",
                  "16 1 16 1 4 0-1", "17 1 17 1 4 0-1", "9 1 9 1 3 0-1",   "5 1 5 1 2 0-1",
                  "10 1 10 1 3 0-1", "11 1 11 1 3 0-1", "3 1 3 1 1 0-1",   "6 1 6 1 2 0-1",
                  "8 1 12 1 3 0-1",  "9 1 13 1 3 0-1",  "7 1 7 1 2 0-1",   "14 1 14 1 3 0-1",
                  "15 1 15 1 3 0-1", "16 2 1 1 4 4-1",  "17 2 33 3 0 4-1", "18 2 2 1 5 4-1",
                  "19 2 3 1 5 4-1",  "17 3 1 1 4 4-2",  "16 3 33 3 0 4-2",
              }));
}

TEST_F(AncestorChart, TheMapsReferencesCarryTheGenerationToo) {
    WithReferences("AMAP");
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('Y');  // references
    Print("AMAP");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    // In the order of the tree, one line each from line 8 of page 1, below the top margin's four
    // lines and the three of the headings.
    const int persons[][2] = {{18, 5}, {16, 4}, {19, 5}, {8, 3},  {17, 4}, {4, 2}, {9, 3},
                              {2, 1},  {10, 3}, {5, 2},  {11, 3}, {1, 0},  {8, 3}, {6, 2},
                              {9, 3},  {3, 1},  {14, 3}, {7, 2},  {15, 3}};
    std::vector<std::string> expected;
    int line = 8;
    for (const auto& [person, generation] : persons)
        expected.push_back(Decimal(person) + " 1 " + Decimal(line++) + " 1 " + Decimal(generation));
    EXPECT_EQ(References(), expected);
}

// Skipping a chart leaves its page out: later charts print on pages before their planned ones,
// which the page links name. "Skip but keep its page" with references keeps them in step, the
// skipped chart's references standing; without references it changes nothing.
TEST_F(AncestorChart, SkippedChartsAndTheirPages) {
    const struct {
        const char* Golden;
        bool LinkByPage, References;
        char Skip;
        std::int16_t LastPage;
    } cases[] = {
        {"ACHT-skip-first-lkpg.txt", true, false, 'N', 2},
        {nullptr, false, false, 'S', 2},
        {"ACHT-keep-first-page.txt", false, true, 'S', 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Skip);
        std::filesystem::remove("TEST.REF");
        SetOption("ACHT", "LKPG", c.LinkByPage ? 1 : 0);
        if (c.References) WithReferences("ACHT");
        SetOption("ACHT", "AREF", c.References ? 1 : 0);
        Ui().Answer('2');
        Ui().Answer('1');
        Ui().Answer('Y');
        if (c.References) Ui().Answer('Y');
        for (const char a : {c.Skip, 'Y', 'Y'})
            Ui().Answer(a);
        const std::string report = Print("ACHT");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(state().ReportPage.PageNumber, c.LastPage);
        if (c.Golden != nullptr) ExpectGolden(std::string("charts/expected/") + c.Golden, report);
        if (!c.References) continue;
        const std::vector<std::string> refs = References();
        // Fifteen nodes by name on the first chart (the fifth generation has references only).
        ASSERT_EQ(refs.size(), 21u);
        EXPECT_EQ(refs.front(), "1 1 1 1 0 0-1");
        EXPECT_EQ(refs[15], "16 2 1 1 4 4-1");
        EXPECT_EQ(refs.back(), "16 3 33 3 0 4-2");
        const std::string bytes = ReadFile("TEST.REF");
        ReferenceReportHeader report0;
        ScanReferenceFile(
            bytes, DecodeReferenceFileHeader(bytes),
            [&report0](const ReferenceReportAt& at) { report0 = at.Header; },
            [](const ReferenceEntryAt&) {});
        EXPECT_EQ(report0.FirstPage, 1);
        EXPECT_EQ(report0.LastPage, 3);
    }
}

// Pages of half a chart that wait after each one: Esc at the first wait stops the chart's page
// there, and the next chart is asked for again. Esc to that question ends the run with the
// report's cancel message, "no" to both remaining charts ends it too; either way the output is
// closed and nothing past the Esc is written.
TEST_F(AncestorChart, EscWhileAPageIsPrintingStopsThePage) {
    const struct {
        const char* Name;
        std::vector<int> Next;  // the answers after the Esc at the page wait
        const char* Shown;      // the messages after the page wait
    } cases[] = {
        {"Esc", {27, 13}, " ACHTM006 XXXXM018"},
        {"no", {'N', 'N'}, " ACHTM006 ACHTM006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(kReportFile);
        Ui().Clear();
        PrinterSetup& printer = Reports().CurrentPrinterSetup;
        printer.SetupOptions |= kSetupPageWait;
        printer.FormLength = 500;
        for (const int a : {int{'2'}, int{'1'}, int{'Y'}, int{'Y'}, 27})
            Ui().Answer(a);
        for (const int a : c.Next)
            Ui().Answer(a);
        const std::string report = Print("ACHT");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_FALSE(ReportOutputOpen());
        EXPECT_EQ(state().FamilyFileOpen, 0);
        std::string codes;
        for (const std::string& code : Ui().ShownCodes())
            codes += " " + code;
        EXPECT_EQ(codes.substr(codes.find("XXXXM017") + 8), c.Shown);
        // The first page ends with its half of the chart, in the box of Fred, node 10; Faye
        // (node 11), Hugo (node 14) and the next chart would follow.
        EXPECT_NE(report.find("10.(10)Fred KNOX"), std::string::npos) << report;
        EXPECT_EQ(report.find("Faye"), std::string::npos) << report;
        EXPECT_EQ(report.find("Hugo"), std::string::npos) << report;
        EXPECT_EQ(report.find("Chart 4-1"), std::string::npos) << report;
        // The page's last printed line is Fred's birth row; blank lines fill the page to its
        // form feed.
        std::string last;
        for (std::size_t from = 0; from < report.size();) {
            const std::size_t end = std::min(report.find("\r\n", from), report.size());
            const std::string line = RTrim(report.substr(from, end - from));
            if (!line.empty() && line != "\f") last = line;
            from = end + 2;
        }
        EXPECT_TRUE(last.ends_with("! Born:        1865               !")) << last;
        EXPECT_EQ(report.substr(report.rfind("\r\n")), "\r\n\f");
    }
}

// A chart on the printer, its 132 columns in two strips of the page's 85; the second strip
// after the question, on a sheet of its own.
TEST_F(AncestorChart, AChartWiderThanThePagePrintsInStrips) {
    state().ReportOutput.OutputDestination = kPrinterDestination;
    for (const char a : {'2', '2', 'Y', 'Y', 'Y', 'N', 'N'})
        Ui().Answer(a);
    Print("ACHT");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_TRUE(Ui().WasShown("XXXXM007"));
    std::string printed;
    for (const std::string& line : Device().PrintedLines())
        printed += line + "\n";
    ExpectGolden("charts/expected/ACHT-strips.txt", printed);
}

// A damaged work file whose chain of generations turns back on itself at generation 4, under
// a highest generation of 10: each generation is planned once.
TEST_F(AncestorChart, AChainOfGenerationsThatTurnsBackIsPlannedOnce) {
    std::string bytes = ReadFile("TEST.RW1");
    std::size_t at = kBaseLevelPosition;
    for (int steps = 0; steps < 10; ++steps) {
        RelGenLevelRecord level = DecodeRelGenLevelRecord(std::string_view(bytes).substr(at));
        if (level.Generation == 4) {
            level.Next = static_cast<std::int32_t>(at);
            bytes.replace(at, kRelGenLevelRecordSize, EncodeRelGenLevelRecord(level));
            break;
        }
        ASSERT_NE(level.Next, 0);
        at = static_cast<std::size_t>(level.Next);
    }
    bytes[18] = 10;  // as far as the file's own limit
    WriteFile("TEST.RW1", bytes);
    const std::string report = PrintEveryChart('2');
    std::size_t charts = 0;
    for (std::size_t from = 0; (from = report.find("Ancestor Chart ", from)) != std::string::npos;
         ++from)
        ++charts;
    EXPECT_EQ(charts, 3u);
}

TEST_F(AncestorChart, AnUnusableNodeTableEndsTheRunBeforeAnyOutput) {
    // A father below his child in format 2.
    AncestorChartState& chart = jqv::AncestorChart();
    ASSERT_TRUE(ReadAncestorChartNodes());
    EXPECT_TRUE(AncestorChartLayoutUsable(1));
    EXPECT_TRUE(AncestorChartLayoutUsable(2));
    const struct {
        int Format, Node;
        std::int16_t Column, Row;
    } cases[] = {{2, 2, 5, 40}, {1, 16, 0, 2}, {1, 31, 106, 57}, {2, 8, 161, 4}, {1, 5, 6, 21}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ReadAncestorChartNodes());
        chart.Nodes[static_cast<std::size_t>(c.Format)][static_cast<std::size_t>(c.Node)] = {
            c.Column, c.Row};
        EXPECT_FALSE(AncestorChartLayoutUsable(c.Format)) << c.Node;
    }
}

// An init data file whose node positions are missing, short, not numbers or out of bounds: the
// reader's message or ACHTM008, and the run ends before its first question and any output.
TEST_F(AncestorChart, ANodeTableThatCannotBeUsedPrintsNothing) {
    ASSERT_TRUE(ReadAncestorChartNodes());
    std::vector<std::string> shipped;
    for (int format = 1; format <= 2; ++format)
        for (int node = 1; node <= kChartNodeCount; ++node) {
            const ChartNodePosition p = jqv::AncestorChart().Nodes[format][node];
            shipped.push_back(Decimal(p.Column) + "," + Decimal(p.Row));
        }
    std::vector<std::string> beyond = shipped;
    beyond[kChartNodeCount + 15] = "48,57";  // format 2, node 16 below the last row
    const struct {
        const char* Name;
        std::vector<InitSectionSource> Sections;
        const char* Shown;
    } cases[] = {
        {"missing", {{"OTHER", {"1"}}}, "Unable to Locate DATA for ACHTNODE..."},
        {"short", {{"ACHTNODE", {shipped.begin(), shipped.begin() + 40}}}, "ACHTM008"},
        {"words", {{"ACHTNODE", std::vector<std::string>(66, "left,top")}}, "ACHTM008"},
        {"below the page", {{"ACHTNODE", beyond}}, "ACHTM008"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(kReportFile);
        WriteFile("JQVWINIT.DAT", BuildInitDataFile(c.Sections));
        OpenInitSection("INIT");
        Ui().Clear();
        Ui().AnswerEnter();
        state().Programs.ReportSetupCode = "ACHT";
        LoadReportDefinitions("ACHT");
        RunAncestorChartProgram(ProgramPhase::Print);
        EXPECT_TRUE(Ui().WasShown(c.Shown));
        EXPECT_FALSE(Ui().WasShown("Select:  1) Blank Chart  2) Filled in Chart"));
        EXPECT_FALSE(std::filesystem::exists(kReportFile));
    }
}

// Ben's father is not recorded, his mother Alma is, with both her parents.
TestFamilyFile MotherOnly() {
    TestFamilyFile f;
    f.Persons = {
        {.Surname = "KNOX", .GivenNames = "Ben", .Sex = 'M', .BirthYear = 1950},
        {.Surname = "KNOX", .GivenNames = "Alma", .Sex = 'F', .BirthYear = 1922},
        {.Surname = "KNOX", .GivenNames = "Dave", .Sex = 'M', .BirthYear = 1893},
        {.Surname = "KNOX", .GivenNames = "Dora", .Sex = 'F', .BirthYear = 1895},
    };
    f.Families = {{.FirstSpouse = 0, .SecondSpouse = 2, .Children = {1}},
                  {.FirstSpouse = 3, .SecondSpouse = 4, .Children = {2}}};
    return f;
}

class AncestorMapOfAMother : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        InstallFixtureDefinitions();
    }
};

TEST_F(AncestorMapOfAMother, TheBasePersonComesFirstAndTheLineRunsDownFromHisTee) {
    ASSERT_TRUE(BuildFamilyFile(MotherOnly()));
    ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 10, 0));
    state().Programs.ReportSetupCode = "AMAP";
    LoadReportDefinitions("AMAP");
    Ui().Answer('Y');  // wider than the page
    RunAncestorChartProgram(ProgramPhase::Print);
    ExpectGolden("charts/expected/AMAP-mother-only.txt", ReadFile(kReportFile));
}

TEST_F(AncestorMapOfAMother, ABasePersonWithoutAncestorsTakesOneLineWithoutATee) {
    ASSERT_TRUE(BuildFamilyFile(
        {.Persons = {{.Surname = "KNOX", .GivenNames = "Ben", .Sex = 'M', .BirthYear = 1950}}}));
    ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 10, 0));
    state().Programs.ReportSetupCode = "AMAP";
    LoadReportDefinitions("AMAP");
    Ui().Answer('Y');  // wider than the page
    RunAncestorChartProgram(ProgramPhase::Print);
    const std::string report = ReadFile(kReportFile);
    EXPECT_NE(report.find("\r\n        --- Ben KNOX, born 1950\r\n"), std::string::npos) << report;
}

// A line of mothers above person 1: person g + 1 at generation g up to the last; with parents,
// the last has a father and a mother of his own.
TestFamilyFile MotherLine(int last, bool parents) {
    TestFamilyFile f;
    for (int g = 0; g <= last + 1; ++g)
        f.Persons.push_back({.Surname = "LINE", .GivenNames = "G" + std::to_string(g), .Sex = 'F'});
    for (int g = 0; g < last; ++g)
        f.Families.push_back({.FirstSpouse = 0, .SecondSpouse = g + 2, .Children = {g + 1}});
    if (parents)
        f.Families.push_back(
            {.FirstSpouse = last + 2, .SecondSpouse = last + 3, .Children = {last + 1}});
    f.Persons.push_back({.Surname = "LINE", .GivenNames = "G" + std::to_string(last + 1) + "B"});
    return f;
}

class AncestorMapLine : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        InstallFixtureDefinitions();
    }
    // With restart the work file's header held in memory is cleared after the build, as when
    // the program starts again on a work file built in an earlier session.
    std::vector<std::string> MapNames(int last, bool parents, bool restart = false) {
        EXPECT_TRUE(BuildFamilyFile(MotherLine(last, parents)));
        EXPECT_TRUE(BuildRelationshipWorkFile(1, 1, 120, 0));
        if (restart) RelationshipWork().WorkHeader = RelWorkHeader{};
        state().Programs.ReportSetupCode = "AMAP";
        LoadReportDefinitions("AMAP");
        RunAncestorChartProgram(ProgramPhase::Print);
        // The given name before " LINE" on each line of the tree (the titles have no rule).
        std::vector<std::string> names;
        const std::string report = ReadFile(kReportFile);
        std::size_t begin = 0;
        while (begin < report.size()) {
            std::size_t end = report.find('\n', begin);
            if (end == std::string::npos) end = report.size();
            const std::string line = report.substr(begin, end - begin);
            const std::size_t at = line.find(" LINE");
            if (at != std::string::npos && line.find("--") != std::string::npos) {
                const std::size_t from = line.rfind(' ', at - 1) + 1;
                names.push_back(line.substr(from, at - from));
            }
            begin = end + 1;
        }
        return names;
    }
};

TEST_F(AncestorMapLine, AMotherLineOfFiftyGenerationsPrintsEveryPerson) {
    Ui().Answer('Y');  // wider than the page
    const std::vector<std::string> names = MapNames(50, true);
    // Each person before the mother's branch; the last person after his father.
    ASSERT_EQ(names.size(), 53u);
    EXPECT_EQ(names.front(), "G0");
    EXPECT_EQ(names[49], "G49");
    EXPECT_EQ(names[50], "G51");
    EXPECT_EQ(names[51], "G50");
    EXPECT_EQ(names.back(), "G51B");
}

// The map works its numbers out exactly however deep: a work file of 55 generations is mapped
// whole, without a question.
TEST_F(AncestorMapLine, FiftyFiveGenerationsAreMappedWholeWithoutAsking) {
    Ui().Answer('Y');  // wider than the page
    const std::vector<std::string> names = MapNames(55, false);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_FALSE(Ui().WasShown("ACHTM007"));
    ASSERT_EQ(names.size(), 56u);
    EXPECT_EQ(names.front(), "G0");
    EXPECT_EQ(names.back(), "G55");
}

TEST_F(AncestorMapLine, AfterARestartTheWidthComesFromTheWorkFilesOwnHeader) {
    std::vector<std::string> asked;
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart);
        Ui().Clear();
        Ui().Answer('Y');  // print it wider
        const std::vector<std::string> names = MapNames(50, true, restart);
        EXPECT_EQ(names.size(), 53u);
        for (const RecordedMessage& m : Ui().Shown())
            if (m.code == "XXXXM009") asked.push_back(m.text);
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], asked[1]);
}

// A line of mothers 40 generations up: the chart of generation 32 refers its mother of
// generation 36 to chart "36-68719476736", from column 126 to 139, past the 132 columns of the
// definition's print width and the outside margin.
TEST_F(AncestorChart, FullLayoutContinuationReferencesPrintWhole) {
    ASSERT_TRUE(BuildFamilyFile(MotherLine(40, false)));
    ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 50, 0));
    const std::string report = PrintEveryChart('2');
    EXPECT_NE(report.find(">36-68719476736\r\n"), std::string::npos) << report;
}

// "All" at the first strip question answers every further strip of the run: the later charts
// are asked for, their strips are not.
TEST_F(AncestorChart, AllAtAStripQuestionPrintsEveryFurtherStripOfTheRun) {
    state().ReportOutput.OutputDestination = kPrinterDestination;
    for (const char a : {'2', '2', 'Y', 'Y', 'A', 'Y', 'Y'})
        Ui().Answer(a);
    Print("ACHT");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    int strips = 0;
    for (const std::string& code : Ui().ShownCodes())
        strips += code == "XXXXM007" ? 1 : 0;
    EXPECT_EQ(strips, 1);
}

// A work file cut in half, or one whose record names a person the family file does not hold:
// the chart says the work file could not be read, naming it, once, and the run is no success.
TEST_F(AncestorChart, ADamagedWorkFileIsReportedAndTheRunFails) {
    const std::string clean = ReadFile("TEST.RW1");
    std::string flipped = clean;
    const RelAncestorRecord base =
        DecodeRelAncestorRecord(std::string_view(clean).substr(kBaseRecordPosition));
    ASSERT_GT(base.FirstParent, 0);
    // The high byte of the father's person id.
    flipped[static_cast<std::size_t>(base.FirstParent) + 13] ^= 0x40;
    // The damage shows when it is met: in the first chart's walk, or already when the charts
    // are planned, whose numbers come from the records below each root.
    const struct {
        const char* Name;
        std::string Bytes;
        std::vector<int> Answers;
    } cases[] = {
        {"cut in half", clean.substr(0, clean.size() / 2), {'2', '2', 'Y', 'A', 13}},
        {"a person id flipped", flipped, {'2', '2', 13, 'Y', 'A'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile("TEST.RW1", c.Bytes);
        Ui().Clear();
        for (const int a : c.Answers)
            Ui().Answer(a);
        Print("ACHT");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(state().LastStatus, 0);
        int shown = 0;
        for (const RecordedMessage& m : Ui().Shown()) {
            if (m.code != "XXXXM031") continue;
            ++shown;
            EXPECT_NE(m.text.find("TEST.RW1"), std::string::npos) << m.text;
        }
        EXPECT_EQ(shown, 1);
    }
}

class AncestorChartProgramEntry : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        InstallReportDialog(
            [this](const std::vector<std::string>& setups) { shown_.push_back(setups); });
    }
    void TearDown() override {
        InstallReportDialog(nullptr);
        ReportsRun::TearDown();
    }
    std::vector<std::vector<std::string>> shown_;
};

TEST_F(AncestorChartProgramEntry, AnyPhaseButPrintShowsBothSetups) {
    // A value that is no phase among them.
    for (const ProgramPhase phase :
         {ProgramPhase::Init, static_cast<ProgramPhase>(-1), ProgramPhase::Process}) {
        shown_.clear();
        RunAncestorChartProgram(phase);
        EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVACHT");
        ASSERT_EQ(shown_.size(), 1u) << static_cast<int>(phase);
        EXPECT_EQ(shown_[0], (std::vector<std::string>{"ACHT", "AMAP"}));
    }
}

}  // namespace
}  // namespace jqv::testing
