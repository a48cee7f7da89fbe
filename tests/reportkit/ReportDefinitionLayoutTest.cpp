// The layout of the report definition file: records and whole files written and read back,
// and every cut or overstated count refused.

#include <gtest/gtest.h>

#include "platform/RunTimeError.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportFixtures.h"

namespace jqv {
namespace {

using testing::SampleReportContents;

// Builds report definition files in memory and parses them again, without a channel or a file on
// disk. The sample contents go through BuildReportDefinitionFile, which works out totals and
// positions, and ParseReportDefinitionFile must return the same items and refuse what does not add
// up. Building the parsed contents once more has to give identical bytes, which shows that nothing
// the builder writes is lost in reading. Larger samples test the 16-bit limit on record positions.
TEST(ReportDefinitionLayoutTest, AWholeFileReadsBackAsItWasWritten) {
    const ReportDefinitionContents c = SampleReportContents();
    const std::string bytes = BuildReportDefinitionFile(c);
    const ReportDefinitionContents back = ParseReportDefinitionFile(bytes);
    const RdfHeader& h = back.Header;
    EXPECT_EQ(h.Tag, "RDF");
    EXPECT_EQ(h.DirectoryCount, 4);
    EXPECT_EQ(h.HeadingTotal, 2);
    EXPECT_EQ(h.TextTotal, 3);  // the common texts included
    EXPECT_EQ(h.LabelTotal, 2);
    EXPECT_EQ(h.OptionTotal, 6);
    EXPECT_EQ(h.BlockCount, 4);
    EXPECT_EQ(h.CommonTextCount, 2);
    EXPECT_EQ(h.CommonOptionCount, 2);
    // The count is asserted before the reports are indexed, so a short result stops the test here.
    ASSERT_EQ(back.Reports.size(), 4u);
    EXPECT_EQ(back.Reports[0].Record.OptionCount, 3);
    EXPECT_EQ(back.Reports[0].HeadingLines, c.Reports[0].HeadingLines);
    EXPECT_EQ(back.Reports[0].Labels, c.Reports[0].Labels);
    EXPECT_EQ(back.Blocks[2].Entries, c.Blocks[2].Entries);
    // Each directory entry points at its record.
    for (const RdfReport& report : back.Reports)
        EXPECT_EQ(bytes.substr(report.Entry.Position - 1, 4), report.Entry.Code);
    // A second build from the parsed contents catches a field that the checks above do not name.
    EXPECT_EQ(BuildReportDefinitionFile(back), bytes);
}

TEST(ReportDefinitionLayoutTest, TheRecordIs86BytesAndTheVersion0HeaderIs22) {
    const ReportRecord r = testing::SampleReport("ARPT", "Ancestors").Record;
    const std::string bytes = EncodeReportRecord(r);
    ASSERT_EQ(bytes.size(), kReportRecordSize);
    ByteReader in(bytes);
    const ReportRecord back = DecodeReportRecord(in);
    EXPECT_EQ(back.Description, r.Description);
    EXPECT_EQ(back.MessageSlots, r.MessageSlots);

    RdfHeader h;
    h.Tag = "RDF";
    h.Version = 0;
    // Version 0 has no place for this count, so the value must not make its header longer.
    h.CommonOptionCount = 9;
    EXPECT_EQ(EncodeRdfHeader(h).size(), kRdfHeaderSizeV0);
    h.Version = 1;
    EXPECT_EQ(EncodeRdfHeader(h).size(), kRdfHeaderSize);
}

TEST(ReportDefinitionLayoutTest, EveryShortenedFileIsRefused) {
    const std::string bytes = BuildReportDefinitionFile(SampleReportContents());
    // This covers each proper beginning of the file, from the empty string to one byte short.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(ParseReportDefinitionFile(bytes.substr(0, n)), RunTimeError) << n;
}

// A record of about 33,000 bytes.
RdfReport BigReport(const char* code) {
    RdfReport big = testing::SampleReport(code, "Big");
    // 130 bodies of 250 characters are 32,500 bytes, so one such record nearly fills the range of
    // a position by itself.
    for (int i = 0; i < 130; ++i)
        big.Texts.push_back(MakeReportText("T", std::string(250, 'x')));
    return big;
}

// The records go in smallest first, so one large setup listed first still begins within the
// directory's 16-bit positions, and the directory keeps the setups' order.
TEST(ReportDefinitionLayoutTest, TheLargestRecordEndsTheFile) {
    ReportDefinitionContents c = SampleReportContents();
    c.Reports.insert(c.Reports.begin(), BigReport("BIG "));
    const std::string bytes = BuildReportDefinitionFile(c);
    // Makes sure the sample does pass the limit, or the test would show nothing.
    ASSERT_GT(bytes.size(), 32767u);
    const ReportDefinitionContents back = ParseReportDefinitionFile(bytes);
    ASSERT_EQ(back.Reports.size(), c.Reports.size());
    EXPECT_EQ(back.Reports.front().Entry.Code, "BIG ");
    EXPECT_EQ(back.Reports.front().Texts.size(), c.Reports.front().Texts.size());
    // Report 0 is the big one, listed first in the directory but stored behind all the others.
    for (std::size_t i = 1; i < back.Reports.size(); ++i)
        EXPECT_LT(back.Reports[i].Entry.Position, back.Reports.front().Entry.Position) << i;
    EXPECT_EQ(BuildReportDefinitionFile(back), bytes);
}

TEST(ReportDefinitionLayoutTest, ARecordThatWouldBeginPastByte32767IsRefused) {
    ReportDefinitionContents c = SampleReportContents();
    c.Reports.insert(c.Reports.begin(), BigReport("BIG "));
    // Two big records cannot both come last. The second begins behind the 32,500 bytes of the
    // first and the small records, past 32767.
    c.Reports.push_back(BigReport("BIG2"));
    try {
        BuildReportDefinitionFile(c);
        // Without this the test would pass when nothing is thrown.
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), 6);
    }
}

TEST(ReportDefinitionLayoutTest, LabelPartsAndTextsSplitAsStored) {
    const FieldLabelParts p = SplitFieldLabel(MakeFieldLabel("01010", 20, "Nm", "Name", "NAME"));
    EXPECT_EQ(p.Key, "01010");
    EXPECT_EQ(p.Width, 20);
    EXPECT_EQ(p.A, "Nm");
    EXPECT_EQ(p.L, "Name");
    EXPECT_EQ(p.H, "NAME");
    const std::string text = MakeReportText("UNKNOWN", "?");
    // The name comes back padded to eight characters, the body just as it was given.
    EXPECT_EQ(ReportTextName(text), "UNKNOWN ");
    EXPECT_EQ(ReportTextBody(text), "?");
}

}  // namespace
}  // namespace jqv
