// The layout of the report definition file: records and whole files written and read back,
// and every cut or overstated count refused.

#include <gtest/gtest.h>

#include "platform/RunTimeError.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportFixtures.h"

namespace jqv {
namespace {

using testing::SampleReportContents;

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
    ASSERT_EQ(back.Reports.size(), 4u);
    EXPECT_EQ(back.Reports[0].Record.OptionCount, 3);
    EXPECT_EQ(back.Reports[0].HeadingLines, c.Reports[0].HeadingLines);
    EXPECT_EQ(back.Reports[0].Labels, c.Reports[0].Labels);
    EXPECT_EQ(back.Blocks[2].Entries, c.Blocks[2].Entries);
    // Each directory entry points at its record.
    for (const RdfReport& report : back.Reports)
        EXPECT_EQ(bytes.substr(report.Entry.Position - 1, 4), report.Entry.Code);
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
    h.CommonOptionCount = 9;
    EXPECT_EQ(EncodeRdfHeader(h).size(), kRdfHeaderSizeV0);
    h.Version = 1;
    EXPECT_EQ(EncodeRdfHeader(h).size(), kRdfHeaderSize);
}

TEST(ReportDefinitionLayoutTest, EveryShortenedFileIsRefused) {
    const std::string bytes = BuildReportDefinitionFile(SampleReportContents());
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(ParseReportDefinitionFile(bytes.substr(0, n)), RunTimeError) << n;
}

TEST(ReportDefinitionLayoutTest, ARecordThatWouldBeginPastByte32767IsRefused) {
    ReportDefinitionContents c = SampleReportContents();
    RdfReport big = testing::SampleReport("BIG ", "Big");
    for (int i = 0; i < 130; ++i)
        big.Texts.push_back(MakeReportText("T", std::string(250, 'x')));
    c.Reports.insert(c.Reports.begin(), big);
    try {
        BuildReportDefinitionFile(c);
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
    EXPECT_EQ(ReportTextName(text), "UNKNOWN ");
    EXPECT_EQ(ReportTextBody(text), "?");
}

}  // namespace
}  // namespace jqv
