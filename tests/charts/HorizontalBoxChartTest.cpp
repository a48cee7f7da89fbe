// The horizontal box chart program on the chart family file: which node file suits which chart,
// the questions of a run, and the charts and summaries printed to a report file, compared with
// texts checked by hand.

#include "charts/HorizontalBoxChartProgram.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/ChartFixture.h"
#include "charts/CutNumberChecks.h"
#include "charts/NodeWorkBuilder.h"
#include "charts/NodeWorkRecords.h"
#include "core/InitDataFile.h"
#include "core/ProgramRunScope.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "relations/LineageNumberText.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileReader.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportState.h"
#include "reportkit/StartupPrinterSetups.h"
#include "reports/ReportsFixture.h"
#include "store/PersonRecord.h"
#include "support/Golden.h"
#include "support/TextCount.h"

namespace jqv {
namespace {

using Chart = NodeChartType;
constexpr std::string_view kReportFile = "REPORT.TXT";

class HorizontalBoxChart : public testing::ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        std::filesystem::copy_file(testing::RuntimeFolder() / "JQVPRINT.PDF",
                                   std::filesystem::current_path() / "JQVPRINT.PDF",
                                   std::filesystem::copy_options::overwrite_existing);
        LoadStartupPrinterSetups();
        testing::UseCheckedLetterPage();
        SetMeasuringSamples();
        SharedState& s = state();
        s.ReportOutput.OutputDestination = kFileDestination;
        s.ReportOutput.OutputFileName = Fit(kReportFile, 14);
        // Every symbol a letter of its own: a-k the lines, A-J the boxes, P-Y the hilited boxes.
        PrinterSetup& p = Reports().CurrentPrinterSetup;
        p.LineSymbols = "abcdefghijk ";
        p.RegularBoxSymbols = "ABCDEFGHIJ";
        p.HilitedBoxSymbols = "PQRSTUVWXY";
        InstallReportDialog([this](const std::vector<std::string>& setups) { shown_ = setups; });
    }
    void TearDown() override {
        InstallReportDialog(nullptr);
        ChartTest::TearDown();
    }

    void BuildNodeFile(Chart chart, std::int16_t base, std::int16_t alignment,
                       std::int16_t id2 = 0) {
        std::filesystem::remove(std::filesystem::path(testing::kNodeFileName));
        NodeBuildChoices choices{
            .ChartType = chart, .BaseId = base, .Id2 = id2, .Alignment = alignment};
        Ui().Clear();
        for (int i = 0; i < 3; ++i)
            Ui().AnswerEnter();
        BuildNodeWorkFile(choices);
        Ui().Clear();
    }

    // Runs PRINT for the setup with the answers; the report file, or "" when none was written.
    std::string Print(std::string_view setup, std::int16_t type, const std::string& answers) {
        std::filesystem::remove(std::filesystem::path(kReportFile));
        SharedState& s = state();
        s.Programs.ReportSetupCode = std::string(setup);
        s.Programs.NodeFileType = type;
        for (char c : answers)
            c == '\r' ? Ui().AnswerEnter() : Ui().Answer(c);
        RunHorizontalBoxChartProgram(ProgramPhase::Print);
        EXPECT_TRUE(Ui().AllAnswersUsed()) << setup << Shown();
        return std::filesystem::exists(std::filesystem::path(kReportFile)) ? ReadFile(kReportFile)
                                                                           : std::string{};
    }
    std::string Shown() const {
        std::string codes;
        for (const std::string& code : Ui().ShownCodes())
            codes += " " + code;
        return codes;
    }

    // Turns an option the chart does not read (SURU) into another one, as a definition that
    // holds it would.
    static void DefineOption(std::string_view setup, std::string_view code, std::int16_t value) {
        LoadReportDefinitions(setup);
        for (std::string& entry : Reports().OptionStrings.Texts) {
            if (entry.size() < 4 || OptionEntryCode(entry) != "SURU") continue;
            entry = FreshOptionEntry(code);
            SetOptionEntryValue(entry, value);
        }
    }
    static void ExpectChartGolden(const std::string& name, const std::string& bytes) {
        testing::ExpectGolden("charts/expected/" + name, bytes);
    }

    std::vector<std::string> shown_;
};

TEST(HorizontalChartSetups, EachChartListsItsOwnSetupAndTheSummary) {
    EXPECT_EQ(HorizontalChartSetupList("AHBX"), (std::vector<std::string>{"AHBX", "HSUM"}));
    EXPECT_EQ(HorizontalChartSetupList("DHBX"), (std::vector<std::string>{"DHBX", "HSUM"}));
    EXPECT_EQ(HorizontalChartSetupList("FPTH"), (std::vector<std::string>{"FPTH", "HSUM"}));
    EXPECT_EQ(HorizontalChartSetupList("HSUM", 1), (std::vector<std::string>{"AHBX", "HSUM"}));
    EXPECT_EQ(HorizontalChartSetupList("HSUM", 3), (std::vector<std::string>{"FPTH", "HSUM"}));
    EXPECT_TRUE(HorizontalChartSetupList("ARPT").empty());
}

TEST_F(HorizontalBoxChart, InitShowsTheChartsSetupAndTheSummary) {
    state().Programs.ReportSetupCode = "FPTH";
    RunHorizontalBoxChartProgram(ProgramPhase::Init);
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVHBOX");
    EXPECT_EQ(shown_, (std::vector<std::string>{"FPTH", "HSUM"}));
}

TEST_F(HorizontalBoxChart, TheChartTypeDecidesWhichNodeFilesPrint) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    // An ancestor chart refuses a descendant file before any question.
    EXPECT_EQ(Print("AHBX", 1, "\r"), "");
    EXPECT_EQ(Shown(), " HBOXM002");
    Ui().Clear();
    EXPECT_NE(Print("DHBX", 2, "111"), "");
    Ui().Clear();
    // A family path file passes the program's check for a descendant chart, but then prints
    // neither the chart nor the summary, and says nothing.
    BuildNodeFile(Chart::FamilyPath, 10, kAlignBetween, 11);
    EXPECT_EQ(Print("HSUM", 2, ""), "");
    EXPECT_EQ(Shown(), "");
    Ui().Clear();
    EXPECT_EQ(Print("DHBX", 2, "1"), "");
    EXPECT_EQ(Shown(), " HBOXM020");
}

TEST_F(HorizontalBoxChart, AFileLeftUnalignedIsRefusedByTheChartAndTheSummary) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    std::string bytes = NodeFileBytes();
    bytes[3] = static_cast<char>((bytes[3] & ~kAlignmentStateBits) | kNotAligned);
    WriteNodeFile(bytes);
    EXPECT_EQ(Print("DHBX", 2, "1\r"), "");
    EXPECT_EQ(Shown(), " HBOXM020 HBOXM021");
    Ui().Clear();
    EXPECT_EQ(Print("HSUM", 2, "\r"), "");
    EXPECT_EQ(Shown(), " HBOXM021");
}

TEST_F(HorizontalBoxChart, AOneColumnFileSkipsTheArrangementQuestion) {
    BuildNodeFile(Chart::Descendant, 14, kAlignBetween);
    EXPECT_NE(Print("DHBX", 2, "11"), "");
    EXPECT_EQ(Shown(), " HBOXM020 HBOXM022 HBOXM029");
}

TEST_F(HorizontalBoxChart, ChartsMatchTheTextsWorkedOutByHand) {
    const struct {
        const char* Golden;
        Chart Type;
        std::int16_t Base, Id2, Alignment;
        const char* Setup;
        std::int16_t FileType;
        const char* Answers;
    } cases[] = {
        {"dhbx_compact.txt", Chart::Descendant, 1, 0, kAlignBetween, "DHBX", 2, "111"},
        {"dhbx_full.txt", Chart::Descendant, 1, 0, kAlignBetween, "DHBX", 2, "211"},
        {"dhbx_full_bottom.txt", Chart::Descendant, 1, 0, kAlignBetween, "DHBX", 2, "221"},
        {"dhbx_full_mirrored.txt", Chart::Descendant, 1, 0, kAlignFirst, "DHBX", 2, "212"},
        {"ahbx_compact.txt", Chart::Ancestor, 10, 0, kAlignBetween, "AHBX", 1, "111"},
        {"fpth_full.txt", Chart::FamilyPath, 10, 11, kAlignBetween, "FPTH", 3, "211"},
        {"hsum_bottom.txt", Chart::Descendant, 1, 0, kAlignBetween, "HSUM", 2, "21"},
    };
    for (const auto& c : cases) {
        BuildNodeFile(c.Type, c.Base, c.Alignment, c.Id2);
        testing::ExpectGolden(std::string("charts/expected/") + c.Golden,
                              Print(c.Setup, c.FileType, c.Answers));
        Ui().Clear();
    }
}

// Boxes 40 wide make the three columns of Adam's descendants 129 characters, wider than the
// 85 of the page: the file takes them in one pass of wide lines or, the file being centred, in
// two strips of the page width that cut boxes; the report's progress message comes between.
TEST_F(HorizontalBoxChart, AChartWiderThanThePageGoesInWideLinesOrStrips) {
    SetOption("DHBX", "DWTH", 40);
    const struct {
        const char* Golden;
        const char* Answers;
        const char* Shown;
        bool Ruler = false;
    } cases[] = {
        {"dhbx_wide.txt", "2112", " HBOXM020 HBOXM022 HBOXM024 XXXXM070 HBOXM029"},
        // The ruler once at the top of the wide file, above the page headings' place.
        {"dhbx_wide_ruler.txt", "2112", " HBOXM020 HBOXM022 HBOXM024 XXXXM070 HBOXM029", true},
        {"dhbx_strips_all.txt", "2111A",
         " HBOXM020 HBOXM022 HBOXM024 XXXXM070 HBOXM026 HBOXM027 XXXXM015 HBOXM027"},
        // Odd strips only: no strip follows the first, so no progress message for another.
        {"dhbx_strips_odd.txt", "2111O", " HBOXM020 HBOXM022 HBOXM024 XXXXM070 HBOXM026 HBOXM027"},
    };
    for (const auto& c : cases) {
        BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
        SetOption("DHBX", "DWTH", 40);
        SetOption("DHBX", "HEAD", c.Ruler ? 1 : 2);
        testing::ExpectGolden(std::string("charts/expected/") + c.Golden,
                              Print("DHBX", 2, c.Answers));
        EXPECT_EQ(Shown(), c.Shown) << c.Golden;
        Ui().Clear();
    }
}

// Strips printed from a family file cut short: the chart says once, at its end, that it is not
// whole, not once a strip.
TEST_F(HorizontalBoxChart, AChartInStripsSaysOnceThatItIsNotWhole) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    const std::string names = Dataset("NAM");
    WriteFile("TEST.NAM", names.substr(0, 8 * kPersonRecordSize));
    SetOption("DHBX", "DWTH", 40);
    // In a program's run the read error is told once.
    const ProgramRunScope run;
    const std::string text = Print("DHBX", 2, "2111A\r");
    EXPECT_EQ(testing::Occurrences(text, "This Report Is Not Whole"), 1u) << text;
    // After the last strip's boxes.
    EXPECT_GT(text.find("This Report Is Not Whole"), text.rfind("GGGC")) << text;
}

// HEAD 1 gives every page both the report's heading and the column ruler under it; 0 and 2
// give neither. A setup without HEAD takes the common default, which is 1.
TEST_F(HorizontalBoxChart, HeadTurnsOnThePageHeadingAndTheRulerTogether) {
    const struct {
        const char* Name;
        std::int16_t Head;  // -1: the setup has no HEAD
        bool Shown;
    } cases[] = {{"1", 1, true}, {"0", 0, false}, {"2", 2, false}, {"none", -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
        SetOption("DHBX", "HEAD", c.Head);
        if (c.Head < 0) {
            for (std::string& entry : Reports().OptionStrings.Texts)
                if (entry.size() >= 4 && OptionEntryCode(entry) == "HEAD")
                    entry.replace(0, 4, "XHED");
        }
        const std::string text = Print("DHBX", 2, "211");
        const std::size_t heading = text.find("Page 1");
        const std::size_t ruler = text.find(":----");
        EXPECT_EQ(heading != std::string::npos, c.Shown) << text;
        EXPECT_EQ(ruler != std::string::npos, c.Shown) << text;
        if (c.Shown) {
            EXPECT_LT(heading, ruler);
        }
        Ui().Clear();
    }
}

// The compact family path chart gives each person a gender letter; a person without a sex code
// gets "?". Jon without one: his box alone changes, from "M" to "?".
TEST_F(HorizontalBoxChart, ACompactPathBoxOfAPersonWithoutASexCodeShowsAQuestionMark) {
    BuildNodeFile(Chart::FamilyPath, 10, kAlignBetween, 11);
    const std::string known = Print("FPTH", 3, "111");
    testing::TestFamilyFile layout = testing::ChartFamilyFile();
    layout.Persons[9].Sex = ' ';
    Build(layout);
    BuildNodeFile(Chart::FamilyPath, 10, kAlignBetween, 11);
    const std::string unknown = Print("FPTH", 3, "111");
    ASSERT_EQ(known.size(), unknown.size()) << unknown;
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < known.size(); ++i)
        if (known[i] != unknown[i]) changed.push_back(i);
    ASSERT_EQ(changed.size(), 1u) << unknown;
    EXPECT_EQ(known[changed[0]], 'M');
    EXPECT_EQ(unknown[changed[0]], '?');
}

// The page heading stands between the page's margins as the chart does: on the checked letter
// page, 85 characters across, after the inside margin of 7 and up to the outside margin of 5.
TEST_F(HorizontalBoxChart, ThePageHeadingKeepsTheChartsMargins) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    SetOption("DHBX", "HEAD", 1);
    const std::string text = Print("DHBX", 2, "211");
    for (const char* heading : {"Page 1", "Descendants of Adam ROOT"}) {
        SCOPED_TRACE(heading);
        const std::string line = testing::LineHolding(text, heading);
        ASSERT_FALSE(line.empty()) << text;
        EXPECT_EQ(line.substr(0, 7), std::string(7, ' ')) << line;
        EXPECT_LE(line.size(), 85u - 5u) << line;
    }
    // "Page 1" ends where the outside margin begins.
    const std::size_t page = text.find("Page 1");
    EXPECT_EQ(page + 6 - (text.rfind('\n', page) + 1), 80u) << text;
}

// Boxes 40 wide, the file not centred: one column of 43 characters to a strip, three strips.
// Odd strips stand after the inside margin (7), even ones after the outside margin (5); line
// numbers on the inside go on the left of odd strips and on the right of even ones.
TEST_F(HorizontalBoxChart, WholeColumnStripsTakeTheMarginsAndMarksInTurn) {
    const struct {
        const char* Golden;
        const char* Answers;
        const char* Shown;
    } cases[] = {
        {"dhbx_columns_all.txt", "21131A",
         " HBOXM020 HBOXM022 HBOXM024 XXXXM072 XXXXM070 HBOXM026 HBOXM027 XXXXM015 HBOXM027"
         " XXXXM015 HBOXM027"},
        // Even strips only: strip 2, and nothing after it.
        {"dhbx_columns_even.txt", "21131E",
         " HBOXM020 HBOXM022 HBOXM024 XXXXM072 XXXXM070 HBOXM026 HBOXM027"},
        // Strip by strip: yes, no, no. The later strips are asked for before the first one's
        // pass ends, which then has no other after it.
        {"dhbx_columns_first.txt", "21131YNN",
         " HBOXM020 HBOXM022 HBOXM024 XXXXM072 XXXXM070 HBOXM026 HBOXM027 HBOXM026 HBOXM026"},
        // Yes, then Esc: the first strip is complete, nothing more prints.
        {"dhbx_columns_first.txt", "21131Y\x1b",
         " HBOXM020 HBOXM022 HBOXM024 XXXXM072 XXXXM070 HBOXM026 HBOXM027 HBOXM026"},
    };
    for (const auto& c : cases) {
        BuildNodeFile(Chart::Descendant, 1, kAlignFirst);
        SetOption("DHBX", "DWTH", 40);
        SetOption("DHBX", "LREF", 1);
        SetOption("DHBX", "REFL", 8);  // inside
        // Both sides of the paper, so that inside and outside differ.
        Reports().CurrentPrinterSetup.SetupOptions &= ~kSetupSingleSide;
        ExpectChartGolden(c.Golden, Print("DHBX", 2, c.Answers));
        EXPECT_EQ(Shown(), c.Shown) << c.Golden;
        Ui().Clear();
    }
}

// Stems 8 lines long make each strip taller than a page: the second page of every strip
// starts with the column ruler again, and "all" prints both strips without asking again.
TEST_F(HorizontalBoxChart, StripsOverTwoPagesAnsweredAll) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    SetOption("DHBX", "DWTH", 40);
    SetOption("DHBX", "STEM", 8);
    SetOption("DHBX", "HEAD", 1);
    ExpectChartGolden("dhbx_strips_pages.txt", Print("DHBX", 2, "2111A"));
    EXPECT_EQ(Shown(), " HBOXM020 HBOXM022 HBOXM024 XXXXM070 HBOXM026 HBOXM027 XXXXM015 HBOXM027");
}

// With the ruler and headings on, the references of a strip's second page count its lines
// from the first chart line under the ruler, as the repeat notes do: Jon's two boxes name him on
// line 21 of page 2, and the second box's note points there.
TEST_F(HorizontalBoxChart, ReferencesCountTheLinesOfEachPageUnderTheRuler) {
    state().Setups.FileNameTable[9] = Fit("CHARTS.REF", 12);
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    SetOption("DHBX", "DWTH", 40);
    SetOption("DHBX", "STEM", 8);
    SetOption("DHBX", "HEAD", 1);
    DefineOption("DHBX", "AREF", 1);
    const std::string chart = Print("DHBX", 2, "211Y1A");
    // The edge of the first strip cuts the note after "<s".
    ASSERT_NE(chart.find("ee 2-21:1>"), std::string::npos) << chart;
    OpenReportReference(ReferenceFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    ReferenceReportAt report;
    ASSERT_TRUE(ReadReferenceReport(26, report));
    std::vector<std::string> jon;
    for (const ReferenceEntryAt& e : ReadReportEntries(report))
        if (e.Entry.PersonId == 10) jon.push_back(e.Text);
    EXPECT_EQ(jon, (std::vector<std::string>{"2-21:1", "2-21:2"}));
}

// A centred chart with line numbers on both sides: the left mark in the spare room before
// the chart, the right one after it, on every fifth line.
TEST_F(HorizontalBoxChart, ACentredChartCarriesItsLineNumbersBesideIt) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    SetOption("DHBX", "LREF", 1);
    SetOption("DHBX", "REFL", 10);  // left and right
    ExpectChartGolden("dhbx_marks.txt", Print("DHBX", 2, "111"));
}

// CMBD 1 with places: a birth date and a short birth place share a line when they fit the
// box, a long place goes on its own line; the marriage date takes the marriage place along.
TEST_F(HorizontalBoxChart, CombinedDatesAndPlacesShareALineWhenTheyFit) {
    testing::TestFamilyFile layout = testing::ChartFamilyFile();
    layout.Persons[0].BirthPlace = "Rome";
    layout.Persons[1].BirthPlace = "Constantinople";
    layout.Persons[2].DeathYear = 1990;
    layout.Persons[2].DeathPlace = "Oslo";
    layout.Families[0].MarriagePlace = "Ur";
    Build(layout);
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    SetOption("DHBX", "CMBD", 1);
    ExpectChartGolden("dhbx_cmbd1.txt", Print("DHBX", 2, "211\r"));
    // "in Constantinople" is cut to the box.
    EXPECT_EQ(Ui().ShownCodes().back(), "HBOXM030");
    EXPECT_EQ(state().MessageVars.NVAR[1], 17);
}

// Spouse blocks print each family's own marriage and end places, whether the family keeps them
// in a pair or in long places: Adam and Eve's pair, Ben and Fay's long marriage place with a
// short end place, Hal and Cara's long end place alone, Gus and Ida's pair of both, Dan's long
// marriage place. Boxes 22 wide cut the long ones, and say so at the end.
TEST_F(HorizontalBoxChart, SpouseBlocksPrintEachFamilysOwnPlaces) {
    Build(testing::ChartFamilyFileWithPlaces());
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    SetOption("DHBX", "DWTH", 22);
    SetOption("DHBX", "DATE", 4);
    ExpectChartGolden("dhbx_family_places.txt", Print("DHBX", 2, "211\r"));
    EXPECT_EQ(Ui().ShownCodes().back(), "HBOXM030");
}

// The shipped letter setup draws with its typewriter symbols.
TEST_F(HorizontalBoxChart, TheShippedLetterSetupDrawsWithTypewriterSymbols) {
    SelectPrinterSetup("LETTER");
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    ExpectChartGolden("dhbx_letter.txt", Print("DHBX", 2, "211"));
}

// Boxes 8 wide cut longer contents and say so once, at the end, with the longest length.
TEST_F(HorizontalBoxChart, ContentsCutToTheBoxWidthAreReportedAtTheEnd) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    SetOption("DHBX", "DWTH", 8);
    EXPECT_NE(Print("DHBX", 2, "211\r"), "");
    ASSERT_EQ(Ui().ShownCodes().back(), "HBOXM030");
    EXPECT_EQ(state().MessageVars.NVAR[1], 12);  // "2. Cara ROOT"
    EXPECT_EQ(state().MessageVars.NVAR[2], 8);
    Ui().Clear();
    // The compact chart cuts nothing that it reports.
    EXPECT_NE(Print("DHBX", 2, "111"), "");
    EXPECT_FALSE(Ui().WasShown("HBOXM030"));
}

// With references on, every person in a box and every spouse is referenced with the box's
// page, line and column and the generation level in the second code byte; a repeat note
// points to the line of the person's reference.
TEST_F(HorizontalBoxChart, ReferencesNameEveryBoxAndSpouse) {
    state().Setups.FileNameTable[9] = Fit("CHARTS.REF", 12);
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    DefineOption("DHBX", "AREF", 1);
    const std::string chart = Print("DHBX", 2, "211Y");
    ASSERT_NE(chart, "");
    OpenReportReference(ReferenceFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    ReferenceReportAt report;
    ASSERT_TRUE(ReadReferenceReport(26, report));
    std::string seen;
    for (const ReferenceEntryAt& e : ReadReportEntries(report))
        seen += Decimal(e.Entry.PersonId) + "/" + Decimal(e.Entry.Kind & 0x3ff) + "/" +
                Decimal(e.Entry.Page) + "-" + Decimal(static_cast<std::int64_t>(e.Entry.Position)) +
                "/" + Decimal(e.Entry.Code2) + "/" + e.Text + " ";
    // person/kind/page-line/level/text: Adam and his wife Eve on lines 2 and 5, his children
    // on line 11 and their spouses on 14 (Dan's unknown wife has none), the grandchildren on
    // 20 with Gus and Ida married to each other on 23, Jon twice on 29.
    EXPECT_EQ(seen,
              "1/1/1-2/0/1-2:2 2/3/1-5/0/1-5:2 3/1/1-11/1/1-11:1 4/1/1-11/1/1-11:2 "
              "5/1/1-11/1/1-11:3 6/3/1-14/1/1-14:1 7/3/1-14/1/1-14:2 8/1/1-20/2/1-20:1 "
              "9/1/1-20/2/1-20:2 13/1/1-20/2/1-20:3 9/3/1-23/2/1-23:1 8/3/1-23/2/1-23:2 "
              "10/1/1-29/3/1-29:1 10/1/1-29/3/1-29:2 ");
    // The repeat notes point to the references' lines: each spouse of the cousins' marriage
    // now has a box started before the spouse block, and Jon's second box points to line 29.
    ExpectChartGolden("dhbx_references.txt", chart);
}

// An ancestor chart of 70 generations numbers its compact boxes from the node file's reals: in
// plain digits past 2^31, and from 2^53 on, where a real may have rounded a mother's number onto
// her husband's, with an exponent; the boxes are as wide as the longest such text and one more.
TEST_F(HorizontalBoxChart, CompactBoxesHoldTheWholeAhnentafelNumbersOfADeepPedigree) {
    Build(testing::DeepPedigreeFamilyFile(70));
    BuildNodeFile(Chart::Ancestor, 1, kAlignBetween);
    SetOption("AHBX", "ALIN", 1);
    const std::string chart = Print("AHBX", 1, "1112");
    for (const char* number :
         {"2147483648", "2147483649", "4503599627370497", "9.00719925474099E+15",
          "9.22337203685478E+18", "1.18059162071741E+21"})
        EXPECT_NE(chart.find(number), std::string::npos) << number;
    EXPECT_EQ(chart.find("9007199254740992"), std::string::npos);
    EXPECT_EQ(chart.find("-9"), std::string::npos);
    // 15 significant digits and a two-digit exponent take 20 characters.
    const std::size_t top = chart.find('A');
    ASSERT_NE(top, std::string::npos);
    EXPECT_EQ(chart.find('C', top) - top - 1, 21u);
}

// The full boxes of that pedigree are 15 wide: a number that does not fit is marked cut, a
// long form keeping its exponent, so that no box shows a shorter number as if it were whole.
TEST_F(HorizontalBoxChart, FullBoxesMarkTheNumbersTheyCut) {
    Build(testing::DeepPedigreeFamilyFile(70));
    BuildNodeFile(Chart::Ancestor, 1, kAlignBetween);
    SetOption("AHBX", "ALIN", 1);
    // The full chart in one wide text; the names cut at the box width are told.
    const std::string chart = Print("AHBX", 1, "2112\r");
    std::vector<std::string> allowed;
    for (int g = 0; g <= 70; ++g) {
        for (const int mother : {0, 1}) {
            const double n = std::ldexp(1.0, g) + mother;
            // Each run of digits of the number's text: a long form's mantissa and exponent.
            std::string digits;
            for (const char c : LineageNumberText(n) + " ") {
                if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
                    digits += c;
                } else if (!digits.empty()) {
                    allowed.push_back(digits);
                    digits.clear();
                }
            }
        }
    }
    EXPECT_EQ(testing::UnmarkedNumbers(chart, allowed), std::vector<std::string>{});
    for (const char* box : {"562949953421312", "11258999068426~", "9.00719925~E+15"})
        EXPECT_NE(chart.find(box), std::string::npos) << box;
}

// A person without given names: the surname follows the child's number after one blank.
TEST_F(HorizontalBoxChart, ABoxWithoutGivenNamesHasOneBlankBeforeTheSurname) {
    testing::TestFamilyFile layout = testing::ChartFamilyFile();
    layout.Persons[3].GivenNames = "";
    Build(layout);
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    SetOption("DHBX", "CHNM", 1);
    const std::string chart = Print("DHBX", 2, "211");
    EXPECT_NE(chart.find("D    2. ROOT    D"), std::string::npos) << chart;
}

// The init data file lists the chart's box characters of code page 437 in the printer
// setup's order: the same codes as the CP437 symbol set.
TEST_F(HorizontalBoxChart, TheInitDataFileListsTheBoxCharacters) {
    std::filesystem::copy_file(testing::RuntimeFolder() / std::string(kInitDataFileName),
                               std::filesystem::current_path() / std::string(kInitDataFileName),
                               std::filesystem::copy_options::overwrite_existing);
    OpenInitSection("INIT");
    ASSERT_EQ(state().LastStatus, -1);
    OpenInitSection("SBOXCHAR");
    ASSERT_EQ(state().LastStatus, -1);
    SymbolStrings cp437;
    ASSERT_TRUE(NamedSymbolSet("CP437", cp437));
    const std::string expected[] = {cp437.Line.substr(0, 11), cp437.RegularBox, cp437.HilitedBox};
    for (const std::string& set : expected) {
        std::string read;
        for (std::size_t k = 0; k < set.size(); ++k)
            read += static_cast<char>(ParseInt16(InputItem(kInitChannel)));
        EXPECT_EQ(read, set);
    }
    CloseChannel(kInitChannel);
}

// Adam's descendants spread over 121 half-columns (each h taken to 30 (h - 1) + 1, but for
// the two Jon boxes on 1 and 3): the 43 cells of the map take about 1.4 columns each. Level 0
// has its cell at 22, levels 1 and 2 at 1, 22 and 43, and level 3's normal and repeated Jon
// share cell 1, which shows "x".
TEST_F(HorizontalBoxChart, ASummaryOfAWideTreeCompressesItsMap) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    std::string bytes = NodeFileBytes();
    NodeFileHeader header = DecodeNodeFileHeader(bytes);
    const auto spread = [](std::int16_t h) { return static_cast<std::int16_t>(30 * (h - 1) + 1); };
    for (std::int16_t g = 0; g <= header.HiGL; ++g) {
        const auto at = static_cast<std::size_t>(NodeGenLevelPosition(g) - 1);
        NodeGenLevelRecord level = DecodeNodeGenLevelRecord(bytes.substr(at));
        if (g == 3) continue;
        for (std::int32_t n = level.FirstNode; n <= level.LastNode; ++n) {
            const auto nodeAt = static_cast<std::size_t>(NodeRecordPosition(header, n) - 1);
            NodeRecord node = DecodeNodeRecord(bytes.substr(nodeAt), false);
            node.HalfColumn = spread(node.HalfColumn);
            bytes.replace(nodeAt, NodeRecordLength(header), EncodeNodeRecord(node, false));
        }
        level.LowestHalfColumn = spread(level.LowestHalfColumn);
        level.HighestHalfColumn = spread(level.HighestHalfColumn);
        const std::string encoded = EncodeNodeGenLevelRecord(level);
        bytes.replace(at, encoded.size(), encoded);
    }
    header.HiHalfColumn = spread(header.HiHalfColumn);
    const std::string encoded = EncodeNodeFileHeader(header);
    bytes.replace(0, encoded.size(), encoded);
    WriteNodeFile(bytes);
    ExpectChartGolden("hsum_compressed.txt", Print("HSUM", 2, "11"));
}

// Strips of the page width with line numbers on both edges: the first strip has the left
// marks after the inside margin and no centring, the last one the right marks after the
// chart's end.
TEST_F(HorizontalBoxChart, StripsOfThePageWidthCarryTheMarksAtTheChartsEdges) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    SetOption("DHBX", "DWTH", 40);
    SetOption("DHBX", "LREF", 1);
    SetOption("DHBX", "REFL", 10);  // left and right
    ExpectChartGolden("dhbx_strips_marks.txt", Print("DHBX", 2, "2111A"));
}

// A node whose person lies outside the family file prints "(Unknown)" and nothing else.
// A node work file whose records no longer fit one another (a changed byte, a copy gone wrong)
// is damage: the chart says so with XXXXM031 and prints nothing, whichever record it is.
TEST_F(HorizontalBoxChart, ANodeFileWhoseRecordsDoNotFitIsDamage) {
    const struct {
        const char* Damage;
        void (*Change)(NodeRecord& node, std::int32_t number);
    } cases[] = {
        {"a person outside the family file",
         [](NodeRecord& node, std::int32_t) {
             if (node.Person == 13) node.Person = 999;  // Max
         }},
        {"a parent node that is not the parent",
         [](NodeRecord& node, std::int32_t number) {
             if (number == 3) node.ParentNode = 3;
         }},
        {"children past the last node",
         [](NodeRecord& node, std::int32_t number) {
             if (number == 1) node.ChildCount = 500;
         }},
        {"a half-column outside the chart",
         [](NodeRecord& node, std::int32_t number) {
             if (number == 2) node.HalfColumn = 0;
         }},
        {"a repeat of a later node",
         [](NodeRecord& node, std::int32_t number) {
             if (number == 2) node.FirstChild = -5;
         }},
    };
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    const std::string sound = NodeFileBytes();
    const NodeFileHeader header = DecodeNodeFileHeader(sound);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Damage);
        std::string bytes = sound;
        for (std::int32_t n = 1; n <= header.NodeCount + 1; ++n) {
            const auto at = static_cast<std::size_t>(NodeRecordPosition(header, n) - 1);
            NodeRecord node = DecodeNodeRecord(bytes.substr(at), false);
            c.Change(node, n);
            bytes.replace(at, NodeRecordLength(header), EncodeNodeRecord(node, false));
        }
        ASSERT_NE(bytes, sound);
        WriteNodeFile(bytes);
        Ui().Clear();
        EXPECT_EQ(Print("DHBX", 2, "211\r"), "");
        EXPECT_TRUE(Ui().WasShown("XXXXM031")) << Shown();
    }
}

TEST_F(HorizontalBoxChart, ALevelRecordThatDoesNotFollowTheLevelAboveIsDamage) {
    BuildNodeFile(Chart::Descendant, 1, kAlignBetween);
    std::string bytes = NodeFileBytes();
    const auto at = static_cast<std::size_t>(NodeGenLevelPosition(1) - 1);
    NodeGenLevelRecord level = DecodeNodeGenLevelRecord(bytes.substr(at));
    ++level.FirstNode;
    bytes.replace(at, kNodeGenLevelRecordSize, EncodeNodeGenLevelRecord(level));
    WriteNodeFile(bytes);
    EXPECT_EQ(Print("DHBX", 2, "211\r"), "");
    EXPECT_TRUE(Ui().WasShown("XXXXM031")) << Shown();
}

}  // namespace
}  // namespace jqv
