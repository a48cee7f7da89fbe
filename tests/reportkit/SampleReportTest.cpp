// The sample report through the whole report path: to a file (compared with its expected file),
// twice with references, and to the printer in strips and sides.

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileReader.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "store/StoreState.h"
#include "support/Golden.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

using testing::ExpectGolden;

class SampleReportTest : public testing::SampleReportRun {};

TEST_F(SampleReportTest, ToAFileItIsItsExpectedFile) {
    Ui().Answer('N');  // no references
    Ui().Answer('3');  // all pages
    Print(kFileDestination);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM061", "XXXXM072"}));
    EXPECT_EQ(state().Setups.FileNameTable[14], Fit("SAMPLE.TXT", 12));
    EXPECT_EQ(state().ReportOutput.OutputOpen, std::string(1, '\0'));
    EXPECT_EQ(state().FamilyFileOpen, 0);
    ExpectGolden("reportkit/SampleReport.RPT", ReadFile("SAMPLE.TXT"));
}

TEST_F(SampleReportTest, ToThePrinterTheOddPagesOfEachStripComeFirstThenTheEvenOnes) {
    Ui().Answer('N');  // no references
    Ui().Answer('1');  // odd pages first
    Ui().Answer('Y');  // the second strip of the odd pages
    Ui().Answer('Y');  // the even pages
    Ui().Answer('Y');  // their second strip
    Print(kPrinterDestination);
    EXPECT_EQ(Ui().ShownCodes(),
              (std::vector<std::string>{"XXXXM061", "XXXXM072", "XXXXM007", "XXXXM015", "XXXXM081",
                                        "XXXXM015", "XXXXM007", "XXXXM015"}));
    // One document of four passes of three pages each: the odd pages 1, 3, 5 in strips of 85
    // columns, then the even pages 2, 4, 6 (the test device opens an empty page after the last
    // form feed).
    ASSERT_EQ(Device().Documents().size(), 1u);
    const auto& pages = Device().Documents()[0];
    ASSERT_EQ(pages.size(), 13u);
    EXPECT_TRUE(pages[12].empty());
    const auto holds = [](const std::vector<std::string>& page, const std::string& text) {
        for (const std::string& line : page) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(holds(pages[0], "Families of John SMITH"));
    EXPECT_TRUE(holds(pages[2], "Husband     5  Peter SMITH"));
    EXPECT_TRUE(holds(pages[3], "Page 1"));  // the heading's end, in the second strip
    EXPECT_FALSE(holds(pages[3], "Families"));
    EXPECT_TRUE(holds(pages[6], "Page 2 "));
    EXPECT_TRUE(holds(pages[8], "Page 6 of the Sample Family Report"));
    EXPECT_EQ(state().ReportOutput.OutputOpen, std::string(1, '\0'));
}

TEST_F(SampleReportTest, RunTwiceWithReferencesTheReferenceFileHoldsTwoReportsOnFromPage) {
    for (int run = 0; run < 2; ++run) {
        Ui().Answer('Y');                // references
        if (run == 1) Ui().Answer('2');  // added to the reference file as its second report
        Ui().Answer('3');                // all pages
        Print(kFileDestination);
        EXPECT_EQ(state().ReportOutput.OutputOpen, std::string(1, '\0'));
    }
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM061", "XXXXM072", "XXXXM061",
                                                           "XXXXM062", "XXXXM072"}));
    // The second report's pages go on from the first's.
    const std::string second = ReadFile("SAMPLE.TXT");
    EXPECT_NE(second.find("Page 7\r\n"), std::string::npos);
    EXPECT_EQ(second.find("Page 1\r\n"), std::string::npos);

    OpenReportReference(ReferenceFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    ReferenceReportAt first;
    ASSERT_TRUE(ReadReferenceReport(26, first));
    ReferenceReportAt next;
    ASSERT_TRUE(ReadReferenceReport(first.Header.End, next));
    ReferenceReportAt none;
    EXPECT_FALSE(ReadReferenceReport(next.Header.End, none));

    const auto pages = [](const ReferenceReportAt& report) {
        std::vector<std::int16_t> seen;
        for (const ReferenceEntryAt& e : ReadReportEntries(report))
            seen.push_back(e.Entry.Page);
        return seen;
    };
    // One entry per person line (Ann and Peter stand in two families), on pages 1, 3 and 5 of
    // the first report and 7, 9 and 11 of the second; the last page is the blank sixth.
    for (const ReferenceReportAt* report : {&first, &next}) {
        EXPECT_EQ(report->Header.Code, "SMPL");
        EXPECT_EQ(report->Header.Persons, 12);
        EXPECT_EQ(report->Header.References, 14);
    }
    EXPECT_EQ(first.Header.FirstPage, 1);
    EXPECT_EQ(first.Header.LastPage, 6);
    EXPECT_EQ(next.Header.FirstPage, 7);
    EXPECT_EQ(next.Header.LastPage, 12);
    EXPECT_EQ(next.Header.NewPersons, 0);
    const std::vector<std::int16_t> firstPages = pages(first);
    EXPECT_EQ(firstPages, (std::vector<std::int16_t>{1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 5, 5, 5}));
    EXPECT_EQ(pages(next),
              (std::vector<std::int16_t>{7, 7, 7, 7, 9, 9, 9, 9, 9, 9, 9, 11, 11, 11}));
    CloseChannel(kReferenceFileChannel);
}

}  // namespace
}  // namespace jqv
