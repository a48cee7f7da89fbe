#include <algorithm>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/ChartFixture.h"
#include "charts/CutNumberChecks.h"
#include "charts/VerticalBoxChartProgram.h"
#include "charts/VerticalBoxChartState.h"
#include "core/ProgramRunScope.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReportChains.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"
#include "reportkit/StartupPrinterSetups.h"
#include "reports/ReportsFixture.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/PersonRecord.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/Golden.h"
#include "support/TextCount.h"

namespace jqv::testing {
namespace {

// The chart family file with dates and places: Adam and Eve died, were born and married in
// places; Gus's box is the tallest of his generation; Liz has a death date short enough to share
// her birth line, and a marriage place.
TestFamilyFile VerticalChartFamilyFile() {
    TestFamilyFile layout = ChartFamilyFile();
    layout.Persons[0].BirthPlace = "Oslo";
    layout.Persons[0].DeathYear = 1970;
    layout.Persons[0].DeathPlace = "Bergen";
    layout.Persons[1].DeathYear = 1980;
    layout.Persons[7].BirthPlace = "Lund";
    layout.Persons[7].DeathYear = 2010;
    layout.Persons[7].DeathPlace = "Malmo";
    layout.Persons[11].DeathYear = 1990;
    layout.Families[0].MarriagePlace = "Oslo";
    layout.Families[4].MarriagePlace = "Rome";
    return layout;
}

// The test printer's ten line symbols as letters: h horizontal, r right tee, v vertical,
// a top-left and b bottom-left corner, x cross, t top tee, l left tee, c top-right and
// d bottom-right corner.
constexpr const char* kLetterSymbols = "azcvrlhbtdx ";

class VerticalBoxChart : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(VerticalChartFamilyFile()));
        InstallReportDialogWithSetupText(
            [this](const std::string& setup) { shown_.push_back(setup); });
    }
    void TearDown() override {
        InstallReportDialogWithSetupText(nullptr);
        TestEnvironment::TearDown();
    }
    // Sets report options of a setup in memory, as the setup's editor would: the setup's own
    // entries take the values, and its switches are built afresh when it next begins.
    static void Options(std::string_view setup,
                        std::initializer_list<std::pair<std::string_view, std::int16_t>> values) {
        LoadReportDefinitions(setup);
        ReportState& r = Reports();
        const std::int16_t current = r.CurrentReportIndex;
        ASSERT_GT(current, 0);
        for (const std::int16_t cell :
             ChainCells(r.OptionStrings, r.ReportDirectory[current].OptionHead)) {
            std::string& entry = r.OptionStrings.Texts[cell];
            for (const auto& [code, value] : values)
                if (OptionEntryCode(entry) == code) SetOptionEntryValue(entry, value);
        }
        r.ReportOptionSets[current] = ReportOptionFlags{};
    }
    // Gives a setup's definition its own print width.
    static void EditPrintWidth(std::string_view setup, std::int16_t width) {
        LoadReportDefinitions(setup);
        ReportState& r = Reports();
        for (const ReportDirectoryEntry& entry : r.ReportDirectory) {
            if (RTrim(entry.Code) == setup && entry.RecordSlot > 0)
                r.ReportRecords[static_cast<std::size_t>(entry.RecordSlot)].PrintWidth = width;
        }
    }
    // Adds an option that the setup's definition does not carry, as the setup's editor would.
    static void AddOption(std::string_view setup, std::string_view code, std::int16_t value) {
        LoadReportDefinitions(setup);
        ReportState& r = Reports();
        for (ReportDirectoryEntry& entry : r.ReportDirectory) {
            if (RTrim(entry.Code) != setup) continue;
            std::string option = FreshOptionEntry(Fit(code, 4));
            SetOptionEntryValue(option, value);
            r.OptionStrings.Texts.push_back(option);
            r.OptionStrings.Links.push_back(ListLink{entry.OptionHead, 0});
            entry.OptionHead = r.OptionStrings.Size();
        }
        r.ReportOptionSets[r.CurrentReportIndex] = ReportOptionFlags{};
    }
    static void LetterSymbols() { Reports().CurrentPrinterSetup.LineSymbols = kLetterSymbols; }
    // Prints the chart of the setup for the base person: '1' a compact chart, '2' a full one;
    // the file question answered '1' (keep the page) or '2' (one wide text).
    std::string Print(const char* setup, std::int16_t kind, int base, char chart = '2',
                      char file = '1', std::vector<char> later = {}) {
        SharedState& s = state();
        s.Programs.ReportSetupCode = setup;
        s.MainWindow.RelationshipKind = kind;
        Ui().AnswerGetData({std::to_string(base)});
        Ui().Answer(chart);
        Ui().Answer(file);
        for (const char key : later)
            Ui().Answer(key);
        RunVerticalBoxChartProgram(ProgramPhase::Print);
        return std::filesystem::exists(kReportFile) ? ReadFile(kReportFile) : std::string();
    }
    std::vector<std::string> shown_;
};

TEST_F(VerticalBoxChart, EachMenuOffersOnlyItsOwnSetup) {
    for (const char* setup : {"AVBX", "DVBX"}) {
        state().Programs.ReportSetupCode = setup;
        RunVerticalBoxChartProgram(ProgramPhase::Init);
        EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVVBOX");
    }
    EXPECT_EQ(shown_, (std::vector<std::string>{"AVBX", "DVBX"}));
}

TEST_F(VerticalBoxChart, ABasePersonOfZeroPrintsNothingAndOpensNoFile) {
    TextReports().ReportBaseRecordId = 7;
    state().Programs.ReportSetupCode = "DVBX";
    Ui().AnswerGetData({"0"});
    RunVerticalBoxChartProgram(ProgramPhase::Print);
    EXPECT_EQ(Ui().GetDataAsked(), std::vector<std::string>{"GetBRID"});
    EXPECT_EQ(TextReports().ReportBaseRecordId, 0);
    EXPECT_FALSE(std::filesystem::exists(kReportFile));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(VerticalBoxChart, DescendantsWithSpousesRepeatsAndAdoptions) {
    LetterSymbols();
    Options("DVBX", {{"MARY", 4}, {"DWTH", 12}, {"MXDL", 3}});
    ExpectGolden("charts/expected/DVBX-full.txt", Print("DVBX", 2, 1));
}

// Each spouse part shows its own family's places, a pair or long places alike: Adam and Eve's
// pair, Ben and Fay's long marriage place with a short end place, Hal and Cara's long end place
// alone (and no marriage place left from the family read before), Gus and Ida's pair of both.
TEST_F(VerticalBoxChart, SpousePartsPrintEachFamilysOwnPlaces) {
    ASSERT_TRUE(BuildFamilyFile(ChartFamilyFileWithPlaces()));
    LetterSymbols();
    Options("DVBX", {{"MARY", 4}, {"DWTH", 30}, {"MXDL", 3}, {"DATE", 4}, {"HEAD", 0}});
    ExpectGolden("charts/expected/DVBX-family-places.txt", Print("DVBX", 2, 1, '2', '2'));
}

TEST_F(VerticalBoxChart, TheMarriageSwitchShowsNoSpouseTheFirstOrEveryOne) {
    // Dan's first marriage has no recorded spouse, his second is to Liz.
    struct Case {
        std::int16_t mary;
        bool unknown;
        bool liz;
    };
    LetterSymbols();
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{4, true, true},
                         Case{0, false, false}}) {
        SCOPED_TRACE(c.mary);
        std::filesystem::remove(kReportFile);
        Options("DVBX", {{"MARY", c.mary}, {"MXDL", 0}, {"HEAD", 0}, {"DWTH", 14}});
        const std::string text = Print("DVBX", 2, 5);
        EXPECT_EQ(text.find("sp.(Unknown)") != std::string::npos, c.unknown) << text;
        EXPECT_EQ(text.find("sp.Liz LANE") != std::string::npos, c.liz) << text;
    }
}

TEST_F(VerticalBoxChart, AdoptedChildrenAreFollowedUnderAdop1) {
    LetterSymbols();
    Options("DVBX", {{"ADOP", 1},
                     {"MXDL", 2},
                     {"HEAD", 0},
                     {"DATE", 0},
                     {"PLAC", 0},
                     {"DWTH", 12},
                     {"MARY", 4}});
    ExpectGolden("charts/expected/DVBX-adopted.txt", Print("DVBX", 2, 5));
}

TEST_F(VerticalBoxChart, TheLineFilterStopsAtDaughtersButNotAtTheBase) {
    LetterSymbols();
    Options("DVBX", {{"DLNS", 2},
                     {"DATE", 0},
                     {"PLAC", 0},
                     {"MARY", 0},
                     {"HEAD", 0},
                     {"DWTH", 12},
                     {"MXDL", 3}});
    ExpectGolden("charts/expected/DVBX-males.txt", Print("DVBX", 2, 2));
}

TEST_F(VerticalBoxChart, AncestorsWithAhnentafelNumbers) {
    LetterSymbols();
    Options("AVBX", {{"ALIN", 1}, {"PRID", 1}, {"DWTH", 12}, {"MXAL", 3}});
    ExpectGolden("charts/expected/AVBX-alin.txt", Print("AVBX", 1, 10));
}

// Ahnentafel numbers past 2^31, 2^53 and 2^64 print whole and exact: the father of generation
// g is 2^g, the mother 2^g + 1 however deep.
TEST_F(VerticalBoxChart, AhnentafelNumbersOfADeepPedigreePrintWhole) {
    ASSERT_TRUE(BuildFamilyFile(DeepPedigreeFamilyFile(70)));
    LetterSymbols();
    Options("AVBX",
            {{"ALIN", 1}, {"MXAL", 70}, {"DWTH", 40}, {"HEAD", 0}, {"PLAC", 0}, {"DATE", 0}});
    const std::string text = Print("AVBX", 1, 1, '2', '2');
    for (const char* box :
         {"2147483648 Father31 LINE", "2147483649 Mother31 WIFE", "9007199254740992 Father53 LINE",
          "9007199254740993 Mother53 WIFE", "4611686018427387904 Father62 LINE",
          "1180591620717411303424 Father70 LINE", "1180591620717411303425 Mother70 WIFE"})
        EXPECT_NE(text.find(box), std::string::npos) << box;
    EXPECT_EQ(text.find("2147483647"), std::string::npos);
}

// A pedigree whose line alternates fathers and mothers for 70 generations, charted to level 75
// with numbers and ids: each box's number is its person's exact number (worked out apart), and
// no other long number is printed.
TEST_F(VerticalBoxChart, EachBoxOfAnAlternatingPedigreeHoldsItsExactNumber) {
    constexpr int kGenerations = 70;
    ASSERT_TRUE(BuildFamilyFile(AlternatingPedigreeFamilyFile(kGenerations)));
    const std::vector<AhnentafelBits> numbers = AlternatingPedigreeNumbers(kGenerations);
    std::vector<std::string> allowed;
    for (const AhnentafelBits n : numbers)
        allowed.push_back(ExactDigits(n));
    LetterSymbols();
    Options("AVBX", {{"ALIN", 1}, {"PRID", 1}, {"MXAL", 75}, {"DWTH", 40}, {"HEAD", 0}});
    const std::string text = Print("AVBX", 1, 1, '2', '2');
    EXPECT_EQ(text.find("E+"), std::string::npos);
    EXPECT_EQ(UnexpectedNumbers(text, allowed), std::vector<std::string>{});
    // Every box above the base's.
    for (std::size_t id = 2; id < numbers.size(); ++id)
        EXPECT_NE(text.find(ExactDigits(numbers[id]) + "(" + std::to_string(id) + ")"),
                  std::string::npos)
            << id << " " << ExactDigits(numbers[id]);
}

// Numbers of 25 digits and more in boxes 20 wide: each is marked where the box cuts it.
TEST_F(VerticalBoxChart, ABoxMarksTheNumbersItCuts) {
    ASSERT_TRUE(BuildFamilyFile(DeepPedigreeFamilyFile(90)));
    LetterSymbols();
    Options("AVBX",
            {{"ALIN", 1}, {"MXAL", 90}, {"DWTH", 20}, {"HEAD", 0}, {"PLAC", 0}, {"DATE", 0}});
    const std::string text = Print("AVBX", 1, 1, '2', '2');
    std::vector<std::string> allowed;
    for (int g = 0; g <= 90; ++g) {
        allowed.push_back(ExactDigits(AhnentafelBits{1} << g));
        allowed.push_back(ExactDigits((AhnentafelBits{1} << g) + 1));
    }
    EXPECT_EQ(UnmarkedNumbers(text, allowed), std::vector<std::string>{});
    // 2^80, 25 digits.
    EXPECT_NE(text.find("1208925819614629174~"), std::string::npos) << text;
}

// A descendant's id is followed by the other parent's id and, only when the link is not a
// natural one, its mark: no blank stands for a natural link.
TEST_F(VerticalBoxChart, TheOtherParentsIdCarriesOnlyAMarkThatIsShown) {
    LetterSymbols();
    Options("DVBX", {{"PRID", 1}, {"ADOP", 1}, {"MARY", 1}, {"MXDL", 2}, {"DWTH", 20}});
    const std::string text = Print("DVBX", 2, 1);
    for (const char* id : {"(3:2)Ben ROOT", "(11:12*)Kim"})
        EXPECT_NE(text.find(id), std::string::npos) << id << "\n" << text;
    EXPECT_EQ(text.find(" )"), std::string::npos) << text;
}

// The chart's run state is a state of the charts like the others: a fresh case starts with a
// fresh one, and a snapshot takes and puts back what it holds.
TEST_F(VerticalBoxChart, TheRunStateIsFreshAfterAResetAndKeptByASnapshot) {
    CurrentVerticalBoxChart().PersonCount = 9;
    const StateSnapshot snapshot = TakeStateSnapshot();
    ResetState();
    EXPECT_EQ(CurrentVerticalBoxChart().PersonCount, 0);
    RestoreStateSnapshot(snapshot);
    EXPECT_EQ(CurrentVerticalBoxChart().PersonCount, 9);
}

TEST_F(VerticalBoxChart, AncestorsWithRelationWordsWithoutFrames) {
    LetterSymbols();
    Options("AVBX", {{"PCOD", 1},
                     {"NBOX", 2},
                     {"SPLT", 1},
                     {"SURU", 1},
                     {"SURF", 1},
                     {"DWTH", 12},
                     {"MXAL", 3}});
    ExpectGolden("charts/expected/AVBX-pcod.txt", Print("AVBX", 1, 10));
}

TEST_F(VerticalBoxChart, CompactChartsHoldOnlyNumbersAndIds) {
    LetterSymbols();
    Options("DVBX", {{"PRID", 1}, {"HEAD", 0}, {"MXDL", 3}});
    ExpectGolden("charts/expected/DVBX-compact.txt", Print("DVBX", 2, 1, '1'));
}

TEST_F(VerticalBoxChart, CompactAncestorBoxesWidenToTheDigitsOfTheHighestAhnentafelNumber) {
    // W is 2, or the digits of 2 to the highest level; the level header row shows the columns
    // of W + 5.
    struct Case {
        std::int16_t levels;
        std::size_t column;
    };
    LetterSymbols();
    for (const Case c : {Case{3, 7}, Case{6, 7}, Case{7, 8}, Case{9, 8}, Case{10, 9}, Case{14, 10},
                         Case{16, 10}, Case{17, 11}}) {
        SCOPED_TRACE(c.levels);
        std::filesystem::remove(kReportFile);
        Options("AVBX", {{"ALIN", 1}, {"HEAD", 1}, {"MXAL", c.levels}});
        const std::string text = Print("AVBX", 1, 10, '1', '2');
        const std::size_t first = text.find("+-");
        ASSERT_NE(first, std::string::npos) << text;
        EXPECT_EQ(text.find('+', first + 1) - first, c.column) << text;
    }
}

TEST_F(VerticalBoxChart, ItemsShareLinesAsCmbdAsks) {
    LetterSymbols();
    for (const std::int16_t cmbd : {1, 2, 4}) {
        SCOPED_TRACE(cmbd);
        std::filesystem::remove(kReportFile);
        Options("DVBX", {{"CMBD", cmbd}, {"MXDL", 0}, {"HEAD", 0}, {"DWTH", 30}, {"MARY", 4}});
        ExpectGolden("charts/expected/DVBX-cmbd" + std::to_string(cmbd) + ".txt",
                     Print("DVBX", 2, 1));
    }
}

TEST_F(VerticalBoxChart, AnItemJoinsTheLineWhenLabelValueAndBlankTakeLessThanTheRoomLeft) {
    // Adam: "b.1900" takes 6 of the box's columns; "at Oslo" needs 2 + 4 + 1 of what is left,
    // so it joins from a width of 14 on, where the line fills the box exactly. "d.1970" and
    // "at Bergen" (2 + 6 + 1) join from 16 on.
    struct Case {
        std::int16_t width;
        bool birthJoined;
        bool deathJoined;
    };
    LetterSymbols();
    for (const Case c : {Case{13, false, false}, Case{14, true, false}, Case{15, true, false},
                         Case{16, true, true}}) {
        SCOPED_TRACE(c.width);
        std::filesystem::remove(kReportFile);
        Options("DVBX", {{"CMBD", 1}, {"MXDL", 0}, {"HEAD", 0}, {"DWTH", c.width}, {"MARY", 0}});
        const std::string text = Print("DVBX", 2, 1);
        EXPECT_EQ(text.find("vb.1900 at Oslo") != std::string::npos, c.birthJoined) << text;
        EXPECT_EQ(text.find("vd.1970 at Bergen") != std::string::npos, c.deathJoined) << text;
        EXPECT_NE(text.find("vd.1970"), std::string::npos) << text;
    }
}

TEST_F(VerticalBoxChart, ASpouseDeathDateNeverPassesOverTheMarriage) {
    LetterSymbols();
    Options("DVBX", {{"MXDL", 0}, {"HEAD", 0}, {"DWTH", 40}, {"MARY", 4}});
    const std::string text = Print("DVBX", 2, 5);
    // Liz: born 1930, died 1990, married 1954 in Rome: the marriage comes before her death.
    const std::size_t married = text.find("m.1954 at Rome");
    ASSERT_NE(married, std::string::npos) << text;
    EXPECT_NE(text.find("d.1990", married), std::string::npos) << text;
}

TEST_F(VerticalBoxChart, NestingLetsALevelGoOnWhileDeeperLevelsDraw) {
    LetterSymbols();
    for (const std::int16_t nest : {0, 1}) {
        SCOPED_TRACE(nest);
        std::filesystem::remove(kReportFile);
        // Cara shows no children under the males-only filter: with nesting her box starts
        // while Gus's tall box is still drawing.
        Options("DVBX",
                {{"NEST", nest}, {"DLNS", 2}, {"CMBD", 2}, {"MARY", 0}, {"HEAD", 0}, {"DWTH", 10}});
        ExpectGolden("charts/expected/DVBX-nest" + std::to_string(nest) + ".txt",
                     Print("DVBX", 2, 1));
    }
}

TEST_F(VerticalBoxChart, ALastChildThatEndsBeforeItsOwnChildIsNotFollowedByItsFirstSibling) {
    // Max's box (born, died, a death place) outlasts his father Dan's, the last of Adam's
    // children. When Dan's box ends, nesting or not, his level waits; his eldest brother Ben is
    // not set up there once more, so every box of the chart is drawn once.
    TestFamilyFile layout = VerticalChartFamilyFile();
    layout.Persons[12].DeathYear = 2020;
    layout.Persons[12].DeathPlace = "Turku";
    ASSERT_TRUE(BuildFamilyFile(layout));
    LetterSymbols();
    for (const std::int16_t nest : {0, 1}) {
        SCOPED_TRACE(nest);
        std::filesystem::remove(kReportFile);
        Options("DVBX",
                {{"NEST", nest}, {"CMBD", 2}, {"MARY", 0}, {"HEAD", 0}, {"DWTH", 10}, {"MXDL", 2}});
        const std::string text = Print("DVBX", 2, 1);
        for (const char* name : {"Adam ROOT", "Ben ROOT", "Cara ROO", "Dan ROOT", "Max ROOT"})
            EXPECT_EQ(Occurrences(text, name), 1u) << name << "\n" << text;
        EXPECT_NE(text.find("at Turku"), std::string::npos) << text;
    }
}

// The strips of a chart of a family file cut short: the chart says once, after its last
// strip, that it is not whole.
TEST_F(VerticalBoxChart, AChartInStripsSaysOnceThatItIsNotWhole) {
    const std::string names = ReadFile("TEST.NAM");
    WriteFile("TEST.NAM", names.substr(0, 13 * kPersonRecordSize));
    LetterSymbols();
    EditPrintWidth("DVBX", 37);
    Options("DVBX", {{"DWTH", 10}, {"DATE", 0}, {"PLAC", 0}, {"MARY", 0}, {"MXDL", 3}});
    // In a program's run the read error is told once.
    const ProgramRunScope run;
    const std::string text = Print("DVBX", 2, 1, '2', '1', {'\r', 'Y'});
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_TRUE(Ui().WasShown("VBOXM004"));
    EXPECT_EQ(Occurrences(text, "This Report Is Not Whole"), 1u) << text;
}

TEST_F(VerticalBoxChart, StripsOfWholeColumnsWhenCentred) {
    LetterSymbols();
    // Columns of 15: a print width of 37 holds 2.5 of them.
    EditPrintWidth("DVBX", 37);
    Options("DVBX", {{"DWTH", 10}, {"DATE", 0}, {"PLAC", 0}, {"MARY", 0}, {"MXDL", 3}});
    ExpectGolden("charts/expected/DVBX-strips.txt", Print("DVBX", 2, 1, '2', '1', {'Y'}));
    EXPECT_TRUE(Ui().WasShown("VBOXM004"));
}

TEST_F(VerticalBoxChart, TheSecondStripHasNoRowNumbersAndStartsThePagesAgain) {
    LetterSymbols();
    EditPrintWidth("DVBX", 37);
    // Line numbers on the left.
    AddOption("DVBX", "LREF", 1);
    AddOption("DVBX", "REFL", 6);
    Options("DVBX", {{"DWTH", 10}, {"DATE", 0}, {"PLAC", 0}, {"MARY", 0}, {"MXDL", 3}});
    const std::string text = Print("DVBX", 2, 1, '2', '1', {'Y'});
    const std::size_t second = text.find("+-------2------+");
    ASSERT_NE(second, std::string::npos) << text;
    // Row 10 of the first strip is Dan's frame bottom, numbered in the margin of 7: the
    // centring's 3 columns, Adam's empty column of 15 and 2 before Dan's frame follow.
    EXPECT_NE(text.substr(0, second).find("    10>" + std::string(20, ' ') + "bhhhhhhhhhhd"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find('>', second), std::string::npos) << text;
    EXPECT_EQ(text.find("Page", second), std::string::npos) << text;
    // Each strip is one page, numbered from the first page again.
    EXPECT_EQ(state().ReportPage.PageNumber, 1);
}

TEST_F(VerticalBoxChart, AWideTextFileHoldsEveryColumn) {
    LetterSymbols();
    Options("DVBX", {{"DWTH", 30}, {"MXDL", 3}});
    ExpectGolden("charts/expected/DVBX-wide.txt", Print("DVBX", 2, 1, '2', '2'));
    EXPECT_FALSE(Ui().WasShown("VBOXM004"));
}

// A wide text of the base person's level alone is narrower than the page: its headings take
// the page's width between the margins, whole.
TEST_F(VerticalBoxChart, AOneLevelWideTextKeepsItsHeadingsWhole) {
    LetterSymbols();
    Options("AVBX", {{"MXAL", 0}});
    const std::string text = Print("AVBX", 1, 10, '2', '2');
    const std::string heading = LineHolding(text, "Ancestor Vertical Box Chart");
    ASSERT_FALSE(heading.empty()) << text;
    std::istringstream line(heading);
    const std::vector<std::string> words{std::istream_iterator<std::string>(line), {}};
    EXPECT_EQ(words, (std::vector<std::string>{"9", "Mar", "2024", "Ancestor", "Vertical", "Box",
                                               "Chart", "Page", "1"}))
        << text;
    EXPECT_EQ(heading.substr(0, 7), std::string(7, ' ')) << text;
}

TEST_F(VerticalBoxChart, ABoxWiderThanThePageStillPrints) {
    LetterSymbols();
    EditPrintWidth("DVBX", 20);
    Options("DVBX", {{"DWTH", 30}, {"MXDL", 0}, {"HEAD", 0}});
    const std::string text = Print("DVBX", 2, 1, '2', '1', {'N'});
    EXPECT_NE(text.find("hrAdam ROOT"), std::string::npos) << text;
}

TEST_F(VerticalBoxChart, ASiblingChainThatComesRoundAgainEndsAtItsFirstRepeat) {
    // Dan, Adam's last child, names Ben as his next sibling on the father's side.
    OpenFamilyFile(FamilyFileMode::Write);
    ASSERT_TRUE(ReadPersonRecord(5));
    Store().CurrentPerson.NextSiblingViaFather = 3;
    WritePersonRecord();
    CloseFamilyFile();
    LetterSymbols();
    Options("DVBX",
            {{"MXDL", 1}, {"HEAD", 0}, {"DATE", 0}, {"PLAC", 0}, {"MARY", 0}, {"DWTH", 10}});
    const std::string text = Print("DVBX", 2, 1, '2', '1', {'\r'});
    // Ben, Cara and Dan once each; the damaged link is reported once.
    EXPECT_NE(text.find("3.Dan ROOT"), std::string::npos) << text;
    EXPECT_EQ(text.find("4."), std::string::npos) << text;
    const std::vector<std::string> shown = Ui().ShownCodes();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "XXXXM057"), 1);
}

TEST_F(VerticalBoxChart, APersonWhoIsTheirOwnDescendantIsDrawnOnceMarkedAndWalkedNoFurther) {
    // Jon, Adam's great-grandson, is made Adam's father: Adam, Ben, Gus, Jon, Adam, ...
    OpenFamilyFile(FamilyFileMode::Write);
    ASSERT_TRUE(ReadPersonRecord(10));
    Store().CurrentPerson.FirstChild = 1;
    WritePersonRecord();
    ASSERT_TRUE(ReadPersonRecord(1));
    Store().CurrentPerson.Father = 10;
    WritePersonRecord();
    CloseFamilyFile();
    Options("DVBX", {{"MXDL", 40}, {"HEAD", 0}, {"DATE", 0}, {"PLAC", 0}, {"MARY", 0}});
    const std::string text = Print("DVBX", 2, 1, '2', '2', {'\r'});
    // The base's box, and Adam's box below Jon with the note naming the base's row and level;
    // Jon is drawn under both his parents, as in the sound file.
    EXPECT_EQ(Occurrences(text, "Adam ROOT"), 2u) << text;
    EXPECT_EQ(Occurrences(text, "(same as 2:0)"), 1u) << text;
    EXPECT_EQ(Occurrences(text, "Jon ROOT"), 2u) << text;
    EXPECT_EQ(Occurrences(text, "same as"), 2u) << text;
    const std::vector<std::string> shown = Ui().ShownCodes();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "XXXXM057"), 1);
}

// Four generations of a brother and a sister who marry each other: every child is reached
// through its father and through its mother.
TestFamilyFile SiblingMarriages() {
    TestFamilyFile layout;
    for (int p = 1; p <= 10; ++p) {
        TestPerson person;
        person.Surname = "KIN";
        person.GivenNames = "P" + std::to_string(p);
        person.Sex = p % 2 == 1 ? 'M' : 'F';
        layout.Persons.push_back(person);
    }
    for (int f = 0; f < 4; ++f) {
        TestFamily family;
        family.FirstSpouse = 2 * f + 1;
        family.SecondSpouse = 2 * f + 2;
        family.Children = {2 * f + 3, 2 * f + 4};
        layout.Families.push_back(family);
    }
    return layout;
}

TEST_F(VerticalBoxChart, APersonMetThroughBothParentsHasItsLineDrawnOnce) {
    // Under the first parent met a child's line is drawn; under the other the child is a
    // repeat. So each generation below the first has two boxes a person, and not one box for
    // every way down to it: on the full chart, where the spouse parts name the persons between
    // their own boxes, and on the compact chart, whose boxes carry no repeat note.
    struct Case {
        char chart;
        const char* word;  // what the counted boxes hold
        std::size_t boxes;
    };
    // Compact: the top-left corners of 1 + 2 + 4 + 4 + 4 boxes.
    for (const Case c : {Case{'2', "P9 KIN", 2}, Case{'1', "a", 15}}) {
        ASSERT_TRUE(BuildFamilyFile(SiblingMarriages()));
        LetterSymbols();
        Options("DVBX",
                {{"MXDL", 5}, {"HEAD", 0}, {"DATE", 0}, {"PLAC", 0}, {"PRID", 1}, {"DWTH", 14}});
        const std::string text = Print("DVBX", 2, 1, c.chart, '2');
        EXPECT_EQ(Occurrences(text, c.word), c.boxes) << c.chart << "\n" << text;
    }
}

TEST_F(VerticalBoxChart, TheShippedScreenSetupDrawsTypewriterLines) {
    // The shipped setups as start-up loads them, the screen setup's wide form included.
    LoadStartupPrinterSetups();
    Options("DVBX", {{"MXDL", 2}, {"MARY", 0}, {"DWTH", 14}});
    ExpectGolden("charts/expected/DVBX-screen.txt", Print("DVBX", 2, 1));
}

TEST_F(VerticalBoxChart, PageHeadingsAndFootersKeepTheMarginOnBothSides) {
    // The checked letter page: 85 characters across, an inside margin of 7.
    Options("DVBX", {{"MXDL", 2}, {"MARY", 0}, {"DWTH", 14}});
    const std::string text = Print("DVBX", 2, 1);
    for (const char* heading : {"Page 1", "Descendants of Adam ROOT", "Descendant Vertical"}) {
        SCOPED_TRACE(heading);
        const std::string line = LineHolding(text, heading);
        ASSERT_FALSE(line.empty()) << text;
        EXPECT_EQ(line.substr(0, 7), std::string(7, ' ')) << line;
        EXPECT_LE(line.size(), 85u - 7u) << line;
    }
    // "Page 1" ends where the right margin begins.
    EXPECT_NE(text.find("Page 1" + std::string("\r\n")), std::string::npos);
}

TEST_F(VerticalBoxChart, CompactBoxesHoldTheWholePrefixAndId) {
    // Boxes two characters wide would cut "1.13)" to "1." and run "14" and "1)" together.
    struct Case {
        const char* setup;
        std::int16_t kind;
        int base;
        std::vector<const char*> boxes;  // after the box's right tee; the widest before its side
    };
    const Case cases[] = {
        {"DVBX", 2, 1, {"r1)", "r1.3)", "r3.5)", "r1.13)v"}},
        {"AVBX", 1, 10, {"r10)", "r2 8)", "r7 4)", "r14 1)v", "r15 2)v"}},
    };
    LetterSymbols();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        std::filesystem::remove(kReportFile);
        Options(c.setup, {{"PRID", 1}, {"HEAD", 0}, {"ALIN", 1}, {"MXDL", 3}, {"MXAL", 3}});
        const std::string text = Print(c.setup, c.kind, c.base, '1');
        for (const char* box : c.boxes)
            EXPECT_NE(text.find(box), std::string::npos) << box << "\n" << text;
    }
}

TEST_F(VerticalBoxChart, AHighestLevelBeyondTheTreeAddsNoHeaderSegmentsOrStrips) {
    // Four levels of 15 columns fit the page: the header row shows levels 0 to 3 and no further
    // strip is asked for, however high the option.
    struct Case {
        const char* setup;
        const char* option;
        std::int16_t kind;
        int base;
    };
    LetterSymbols();
    for (const Case c : {Case{"DVBX", "MXDL", 2, 1}, Case{"AVBX", "MXAL", 1, 10}}) {
        SCOPED_TRACE(c.setup);
        std::filesystem::remove(kReportFile);
        Options(
            c.setup,
            {{c.option, 999}, {"HEAD", 1}, {"DWTH", 10}, {"DATE", 0}, {"PLAC", 0}, {"MARY", 0}});
        const std::string text = Print(c.setup, c.kind, c.base);
        EXPECT_FALSE(Ui().WasShown("VBOXM004"));
        EXPECT_EQ(Occurrences(text, "+"), 4u) << text;
        EXPECT_NE(text.find("+-------3------\r\n"), std::string::npos) << text;
    }
}

// One reference read back from the reference file: whose, its kind, its two code bytes and
// its text.
struct ChartReference {
    std::int16_t person;
    std::int16_t kind;
    int code1;
    int code2;
    std::string text;
    auto operator<=>(const ChartReference&) const = default;
    friend void PrintTo(const ChartReference& r, std::ostream* out) {
        *out << '{' << r.person << ", " << r.kind << ", " << r.code1 << ", " << r.code2 << ", \""
             << r.text << "\"}";
    }
};

// The references of the file's one report, in person order.
std::vector<ChartReference> ReadReferences(const std::string& bytes) {
    std::vector<ChartReference> found;
    const ReferenceReportHeader report =
        DecodeReferenceReportHeader(std::string_view(bytes).substr(kReferenceFileHeaderSize));
    std::size_t at = kReferenceFileHeaderSize + kReferenceReportHeaderSize;
    if ((report.Flags & kReferenceTitleFollows) != 0)
        at += 1 + static_cast<unsigned char>(bytes.at(at));
    while (at + kReferenceEntrySize <= bytes.size() && at < static_cast<std::size_t>(report.End)) {
        const ReferenceEntry e = DecodeReferenceEntry(std::string_view(bytes).substr(at));
        at += kReferenceEntrySize;
        std::string text;
        if ((e.Kind & kReferenceTextFollows) != 0) {
            const auto n = static_cast<unsigned char>(bytes.at(at));
            text = bytes.substr(at + 1, n);
            at += 1 + n;
        }
        found.push_back({e.PersonId, static_cast<std::int16_t>(e.Kind & kReferenceKindMask),
                         e.Code1, e.Code2, text});
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST_F(VerticalBoxChart, EachBoxIsReferencedWithItsLevelInTheCodeBytes) {
    // The level goes into the second code byte on descendant charts and into the first on
    // ancestor charts; the text says where the box's row is printed: page, row and level.
    struct Case {
        const char* setup;
        std::int16_t kind;
        int base;
        std::int16_t marriages;
        std::vector<ChartReference> references;
    };
    const Case cases[] = {
        // Adam's descendants to his grandchildren, each with a first marriage: a box with a
        // spouse is top, name, separator, spouse, bottom; its person is referenced on the
        // separator's row, its spouse on the bottom's. Kim is left out (adopted); Ida comes as
        // Gus's wife (row 5) and as Cara's daughter (row 8), Gus as Ida's husband (row 11).
        // Dan's first marriage has no recorded spouse: nobody to reference.
        {"DVBX",
         2,
         1,
         1,
         {{1, 1, 0, 0, "1-3:0"},
          {2, 3, 0, 0, "1-5:0"},
          {3, 1, 0, 1, "1-3:1"},
          {4, 1, 0, 1, "1-8:1"},
          {5, 1, 0, 1, "1-15:1"},
          {6, 3, 0, 1, "1-5:1"},
          {7, 3, 0, 1, "1-10:1"},
          {8, 1, 0, 2, "1-3:2"},
          {8, 3, 0, 2, "1-11:2"},
          {9, 1, 0, 2, "1-8:2"},
          {9, 3, 0, 2, "1-5:2"},
          {13, 1, 0, 2, "1-15:2"}}},
        // Jon's parents and grandparents without spouses: boxes of three rows, each referenced
        // on its bottom's row; a mother's box follows the father's line.
        {"AVBX",
         1,
         10,
         0,
         {{3, 1, 2, 0, "1-3:2"},
          {4, 1, 2, 0, "1-12:2"},
          {6, 1, 2, 0, "1-6:2"},
          {7, 1, 2, 0, "1-9:2"},
          {8, 1, 1, 0, "1-3:1"},
          {9, 1, 1, 0, "1-9:1"},
          {10, 1, 0, 0, "1-3:0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        std::filesystem::remove("REPORTS.REF");
        std::filesystem::remove(kReportFile);
        state().Setups.FileNameTable[9] = Fit("REPORTS.REF", 12);
        LetterSymbols();
        AddOption(c.setup, "AREF", 1);
        Options(c.setup, {{"MXDL", 2},
                          {"MXAL", 2},
                          {"HEAD", 0},
                          {"DATE", 0},
                          {"PLAC", 0},
                          {"MARY", c.marriages},
                          {"DWTH", 12}});
        state().Programs.ReportSetupCode = c.setup;
        state().MainWindow.RelationshipKind = c.kind;
        Ui().AnswerGetData({std::to_string(c.base)});
        Ui().Answer('2');  // a full chart
        Ui().Answer('Y');  // with references
        Ui().Answer('1');  // on pages
        RunVerticalBoxChartProgram(ProgramPhase::Print);
        ASSERT_TRUE(std::filesystem::exists("REPORTS.REF"));
        EXPECT_EQ(ReadReferences(ReadFile("REPORTS.REF")), c.references) << ReadFile(kReportFile);
    }
}

}  // namespace
}  // namespace jqv::testing
