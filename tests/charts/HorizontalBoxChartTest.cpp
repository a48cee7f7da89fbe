// The horizontal box chart program on the chart family file: which node file suits which chart,
// the questions of a run, and the charts and summaries printed to a report file, compared with
// texts checked by hand.

#include "charts/HorizontalBoxChartProgram.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/ChartFixture.h"
#include "charts/NodeWorkBuilder.h"
#include "charts/NodeWorkRecords.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/StartupPrinterSetups.h"
#include "support/Golden.h"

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
        SetMeasuringSamples();
        SharedState& s = state();
        s.ReportOutput.OutputDestination = kFileDestination;
        s.ReportOutput.OutputFileName = Fit(kReportFile, 14);
        // Every symbol a letter of its own: a-k the lines, A-J the boxes, P-Y the hilited boxes.
        PrinterSetup& p = s.Reports.CurrentPrinterSetup;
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
        RunHorizontalBoxChartProgram("PRINT");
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
    RunHorizontalBoxChartProgram("INIT");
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
        {"dhbx_strips_odd.txt", "2111O",
         " HBOXM020 HBOXM022 HBOXM024 XXXXM070 HBOXM026 HBOXM027"},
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

}  // namespace
}  // namespace jqv
