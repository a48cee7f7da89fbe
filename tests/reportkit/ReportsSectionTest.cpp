// The REPORTS section of the init data file fills the report directory.

#include <gtest/gtest.h>

#include "core/InitDataFile.h"
#include "core/InitDataFileLayout.h"
#include "core/SharedState.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportsSection.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

// Each test hands its lines to Read, which writes them as the only section of a new init data
// file, opens that file and runs the reader. The tests then check the shared status, the report
// state and the message boxes. A status of -1 means success and 0 a damaged section.
class ReportsSectionTest : public testing::TestEnvironment {
protected:
    void Read(std::vector<std::string> lines) {
        WriteFile("JQVWINIT.DAT", BuildInitDataFile({{"REPORTS", std::move(lines)}}));
        OpenInitSection("INIT");
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_EQ(state().LastStatus, -1);
        ReadReportsSection();
    }
};

TEST_F(ReportsSectionTest, CodesFillTheDirectoryFromEntry1) {
    Read({"3", "ARPT Ancestor report", "FSUM", "AB"});
    const ReportState& r = Reports();
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(r.ReportCount, 3);
    // One more than the count of 3, since entry 0 stays blank.
    ASSERT_EQ(r.ReportDirectory.size(), 4u);
    EXPECT_EQ(r.ReportDirectory[0].Code, "    ");
    EXPECT_EQ(r.ReportDirectory[1].Code, "ARPT");
    EXPECT_EQ(r.ReportDirectory[2].Code, "FSUM");
    // Codes are four characters wide: "AB" is padded, "ARPT Ancestor report" cut.
    EXPECT_EQ(r.ReportDirectory[3].Code, "AB  ");
    EXPECT_EQ(r.ReportOptionSets.size(), 4u);
    EXPECT_EQ(r.ReportRecords.size(), 4u);
    EXPECT_EQ(r.OptionList.Name, "OPTIONS");
    EXPECT_EQ(r.OptionList.MessageCode, "XXXXO005");
    EXPECT_EQ(r.OptionList.EntryLength, 37);
    EXPECT_EQ(r.OptionList.LoadedLength, 37);
}

TEST_F(ReportsSectionTest, ADamagedSectionShowsTheInitDataFileError) {
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{"5", "ARPT"}, {"-1"}, {"30000", "ARPT"}, {"x"}}) {
        // Without this, boxes from earlier rounds would break the count of one below.
        Ui().Clear();
        Read(lines);
        EXPECT_EQ(state().LastStatus, 0);
        ASSERT_EQ(Ui().MessageBoxes().size(), 1u);
        EXPECT_EQ(Ui().MessageBoxes()[0], "Error Processing File JQVWINIT.DAT...");
        EXPECT_EQ(Reports().ReportCount, 0);
    }
}

}  // namespace
}  // namespace jqv
