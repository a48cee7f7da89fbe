/*
 * Tests how a setup code selects the related setups and the direction of a relationship report,
 * and how the program behaves in its Init and Print phases. The two mappings are checked as plain
 * functions. The phases run against shared state, with a recording callback in place of the report
 * dialog, so a test can see which setups would have been offered.
 */
#include "reports/RelationshipReportProgram.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"
#include "reports/RelationshipReportData.h"
#include "reports/ReportsFixture.h"
#include "reports/TextReportState.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"

namespace jqv::testing {
namespace {

// The installed callback captures the fixture and appends to shown_, so TearDown has to uninstall
// it before the fixture is destroyed.
class RelationshipReportProgram : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        InstallReportDialog(
            [this](const std::vector<std::string>& setups) { shown_.push_back(setups); });
    }
    void TearDown() override {
        InstallReportDialog(nullptr);
        TestEnvironment::TearDown();
    }
    std::vector<std::vector<std::string>> shown_;
};

// A summary code yields the same list, in the same order, as its main code. ADUP appears within a
// list but has none of its own, so it gives an empty one, just like the unrelated LIST.
TEST(RelationshipSetups, EachMenuCodeShowsItsDirectionsThreeSetups) {
    using List = std::vector<std::string>;
    const struct {
        const char* Code;
        List Setups;
    } cases[] = {
        {"ARPT", {"ARPT", "ASUM", "ADUP"}},
        {"ASUM", {"ARPT", "ASUM", "ADUP"}},
        {"DRPT", {"DRPT", "DSUM", "DDUP"}},
        {"DSUM", {"DRPT", "DSUM", "DDUP"}},
        {"RRPT", {"RRPT", "RSUM", "RELS"}},
        {"RSUM", {"RRPT", "RSUM", "RELS"}},
        {"RELS", {"RRPT", "RSUM", "RELS"}},
        {"ADUP", {}},
        {"LIST", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelationshipSetupList(c.Code), c.Setups) << c.Code;
}

// Unlike the setup list, the direction also covers ADUP and DDUP. Trailing blanks do not matter,
// and an unknown or empty code gives 0.
TEST(RelationshipSetups, TheDirectionComesFromTheSetupCode) {
    const struct {
        const char* Code;
        std::int16_t Direction;
    } cases[] = {{"ARPT", 1}, {"ASUM", 1}, {"ADUP", 1}, {"DRPT", 2},   {"DSUM", 2}, {"DDUP", 2},
                 {"RRPT", 3}, {"RSUM", 3}, {"RELS", 3}, {"RRPT  ", 3}, {"LIST", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RelationshipDirection(c.Code), c.Direction) << c.Code;
}

TEST_F(RelationshipReportProgram, InitShowsTheRelativeSetupsAndRemembersTheOtherTwo) {
    state().Programs.ReportSetupCode = "RSUM";
    TextReports().ReportBaseRecordId = 7;  // a chart's last base person
    RunRelationshipReportProgram(ProgramPhase::Init);
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVRELR");
    EXPECT_EQ(TextReports().ReportBaseRecordId, 0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], (std::vector<std::string>{"RRPT", "RSUM", "RELS"}));
    // The remembered codes are the second and third entries of the offered list; starting from
    // RSUM does not change which two they are.
    EXPECT_EQ(TextReports().SummarySetupCode, "RSUM");
    EXPECT_EQ(TextReports().ThirdSetupCode, "RELS");
}

// The family file exists but no work file does. Each code must still leave the family file closed
// and the family stack back at 11 zeros, and no report file may appear.
TEST_F(RelationshipReportProgram, PrintWithoutAWorkFileEndsWithEveryFileClosed) {
    ASSERT_TRUE(BuildFamilyFile({.Persons = {{.Surname = "SMITH", .GivenNames = "John"}}}));
    // The work file names go into entries 5 to 7, TEST.RW1 for kind 1 up to TEST.RW3 for kind 3.
    for (int kind = 1; kind <= 3; ++kind)
        state().Setups.FileNameTable[4 + kind] =
            Fit("TEST.RW" + std::to_string(kind), kFileNameWidth);
    for (const char* code : {"ARPT", "DRPT", "RRPT", "ASUM", "RELS", "LIST"}) {
        // The second open of the work file tells that it is missing.
        if (std::string(code) != "LIST") Ui().AnswerEnter();
        // LIST has direction 0, so no answer is queued for it, while each of the other five codes
        // gets one Enter for the message.
        state().Programs.ReportSetupCode = code;
        LoadReportDefinitions(code);
        RunRelationshipReportProgram(ProgramPhase::Print);
        EXPECT_EQ(state().FamilyFileOpen, 0) << code;
        EXPECT_EQ(TextReports().FamilyStack, std::vector<std::int16_t>(11, 0)) << code;
    }
    EXPECT_FALSE(std::filesystem::exists(Folder() / kReportFile));
}

}  // namespace
}  // namespace jqv::testing
