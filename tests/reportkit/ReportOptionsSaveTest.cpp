// Save Options: the current definition's option values written in place, and read back.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportFixtures.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"

namespace jqv {
namespace {

using testing::SampleReportContents;

// The tests compare three copies of the options: the chain in memory that Edit changes, the
// definition file on disk, and the chain as loaded again. LastStatus is -1 after a save that went
// through and 0 after one that was refused.
class ReportOptionsSaveTest : public testing::ReportkitTest {
protected:
    // Sets an option of the current definition in memory, as the program dialogs do.
    void Edit(const std::string& code, std::int16_t value) {
        ReportState& r = Reports();
        TextPool& pool = r.OptionStrings;
        // The chain runs by index through the pool's parallel Links and Texts; an index of 0 ends
        // it, so a definition without options goes straight to the failure below.
        for (std::int16_t c = r.ReportDirectory[r.CurrentReportIndex].OptionHead; c > 0;
             c = pool.Links[c].Next) {
            if (OptionEntryCode(pool.Texts[c]) == Fit(code, 4)) {
                SetOptionEntryValue(pool.Texts[c], value);
                MarkReportOptionEdited();
                return;
            }
        }
        // FAIL returns from this helper only: the calling test is marked failed but runs on.
        FAIL() << code << " is not an option of the current definition";
    }
    // Parsed from the disk at each call, so it shows what the save wrote and not what memory
    // holds.
    ReportDefinitionContents FileNow() {
        return ParseReportDefinitionFile(ReadFile("JQVRPTS.RDF"));
    }
    static std::vector<std::string> Options(const ReportDefinitionContents& c) {
        return c.Reports[0].Options;
    }
};

TEST_F(ReportOptionsSaveTest, ValuesAreWrittenInPlaceAndReadBackAfterTheNextLoad) {
    Load(SampleReportContents(), "ARPT");
    const std::string before = ReadFile("JQVRPTS.RDF");
    Edit("MNGP", 9);
    Edit("PRGL", 1);
    Edit("BGPP", 7);
    SaveReportOptions();
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_FALSE(ChannelOpen(1));

    // Edit put 7 into BGPP, so the 1 expected here can come neither from that edit nor from the
    // sample's 5.
    const ReportDefinitionContents after = FileNow();
    // BGPP is always saved as 1.
    EXPECT_EQ(Options(after),
              (std::vector<std::string>{MakeRdfOption("MNGP", 9), MakeRdfOption("BGPP", 1),
                                        MakeRdfOption("PRGL", 1)}));
    EXPECT_EQ(after.Reports[0].Record.ChangeCounter, 8);
    // Nothing else changes: not the directory's counter, not the other items.
    EXPECT_EQ(after.Reports[0].Entry.ChangeCounter, 7);
    // The expected file is the one from before the save with just the options and the record's
    // counter replaced. Comparing all its bytes catches a write that strays into a neighbouring
    // item.
    ReportDefinitionContents expected = ParseReportDefinitionFile(before);
    expected.Reports[0].Options = Options(after);
    expected.Reports[0].Record.ChangeCounter = 8;
    EXPECT_EQ(BuildReportDefinitionFile(expected), ReadFile("JQVRPTS.RDF"));

    LoadReportDefinitions("ALL");
    LoadReportDefinitions("ARPT");
    const ReportState& r = Reports();
    std::vector<std::int16_t> values;
    for (const std::string& entry :
         testing::Chain(r.OptionStrings, r.ReportDirectory[r.CurrentReportIndex].OptionHead))
        values.push_back(OptionEntryValue(entry));
    EXPECT_EQ(values, (std::vector<std::int16_t>{9, 1, 1}));
    EXPECT_EQ(state().CurrentReport.ChangeCounter, 8);
}

// The step after 255 would be 256, which the counter cannot show: it starts again at 0.
TEST_F(ReportOptionsSaveTest, TheChangeCounterRunsFrom255To0) {
    ReportDefinitionContents c = SampleReportContents();
    c.Reports[0].Record.ChangeCounter = 255;
    Load(c, "ARPT");
    SaveReportOptions();
    EXPECT_EQ(FileNow().Reports[0].Record.ChangeCounter, 0);
}

TEST_F(ReportOptionsSaveTest, ARecordOfAnotherSetupAtThePositionIsNotOverwritten) {
    Load(SampleReportContents(), "ARPT");
    Edit("MNGP", 9);
    // Only the code differs from the sample, so the file keeps its shape and BRPT's record lies
    // where ARPT's was when it was loaded. The file must be replaced after the load, so that
    // memory still holds ARPT.
    ReportDefinitionContents other = SampleReportContents();
    other.Reports[0].Record.Code = "BRPT";
    WriteReportFile(other);
    const std::string before = ReadFile("JQVRPTS.RDF");
    SaveReportOptions();
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(ReadFile("JQVRPTS.RDF"), before);
}

TEST_F(ReportOptionsSaveTest, APlaceholderWritesNothing) {
    Load(SampleReportContents(), "GONE");
    const std::string before = ReadFile("JQVRPTS.RDF");
    SaveReportOptions();
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(ReadFile("JQVRPTS.RDF"), before);
}

TEST_F(ReportOptionsSaveTest, OptionsAreMatchedForwardAndNoFurtherThanTheRecordsCount) {
    // In memory MNGP, BGPP, PRGL; the file's entries now read PRGL, MNGP, BGPP: MNGP is found
    // second, BGPP third, and PRGL is not found after them.
    Load(SampleReportContents(), "ARPT");
    Edit("MNGP", 9);
    // Differs from the 2 in the file, so an entry left alone can be told from one written.
    Edit("PRGL", 1);
    ReportDefinitionContents c = SampleReportContents();
    c.Reports[0].Options = {MakeRdfOption("PRGL", 2), MakeRdfOption("MNGP", 4),
                            MakeRdfOption("BGPP", 5)};
    WriteReportFile(c);
    SaveReportOptions();
    // An option that finds no entry is passed over and does not make the save fail.
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Options(FileNow()),
              (std::vector<std::string>{MakeRdfOption("PRGL", 2), MakeRdfOption("MNGP", 9),
                                        MakeRdfOption("BGPP", 1)}));
}

}  // namespace
}  // namespace jqv
