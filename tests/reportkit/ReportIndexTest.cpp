// The report index program: its table of contents and name index from reference files made by
// the sample report and written entry by entry, the reader of the reference records, the
// relationship codes, and the refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/NameIndex.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReferenceRecordReader.h"
#include "reportkit/ReportIndex.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/ReportIndexState.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ShippedPrinterSetups.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using testing::ExpectGolden;
using testing::IndexReport;

// The lines of a report file.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

// The line holding text, or empty.
std::string LineWith(const std::string& bytes, const std::string& text) {
    for (const std::string& line : Lines(bytes)) {
        if (line.find(text) != std::string::npos) return line;
    }
    return {};
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Three reports as the Parts' examples have them: the third, of 19 characters, from page 12.
const std::vector<IndexReport> kThreeReports = {
    {"SMPL", "Sample Family Report", 1, 6, {{1, 1, 8}, {2, 1, 9}, {3, 2, 8}}},
    {"LIST",
     "List of the Persons Born in Massachusetts Before 1930 With Places",
     7,
     11,
     {{1, 7, 10}, {5, 8, 12}}},
    {"ARPT", "Ancestors of John S", 12, 14, {{1, 12, 5}, {3, 13, 20}}},
};

class ReportIndexTest : public testing::ReportIndexRun {
protected:
    // NDXR with the name and the references only, unless options are added.
    void NameAndReferences(std::vector<std::pair<std::string, std::int16_t>> more = {}) {
        std::vector<std::pair<std::string, std::int16_t>> options = {
            {"PRID", 2}, {"SEX", 2},  {"AGE", 2},  {"DATE", 2},
            {"DTYR", 2}, {"RELA", 2}, {"RSYM", 2}, {"EXAD", 2}};
        for (const auto& option : more) {
            for (auto& o : options) {
                if (o.first == option.first) o.second = option.second;
            }
            bool found = false;
            for (const auto& o : options)
                found = found || o.first == option.first;
            if (!found) options.push_back(option);
        }
        SetOptions("NDXR", options);
    }
    // The sample report printed twice and its index file, the name index to show the
    // relationships, with John as the base: his children, grandchildren (one by a link that is
    // not natural) and a great-grandchild.
    void SampleReportsWithJohnsRelatives() {
        RunSampleTwice();
        WriteIndexFile();
        NameAndReferences({{"RELA", 1}, {"EXAD", 1}, {"RSYM", 1}});
        ScriptRelatives(1, {{.RecordKind = 3, .PersonId = 3, .DescendantDepth = 1},
                            {.RecordKind = 3, .PersonId = 5, .DescendantDepth = 1},
                            {.RecordKind = 3, .PersonId = 6, .DescendantDepth = 2},
                            {.RecordKind = 3, .PersonId = 12, .DescendantDepth = 2, .Flags = 1}});
    }
};

TEST_F(ReportIndexTest, TheTableOfContentsOfThreeReportsHasFiveLinesNumberedFromZero) {
    WriteReferenceFile(kThreeReports);
    SetWidth("TOCR", 80);
    AllPages();
    const std::string bytes = PrintIndex("TOCR");
    EXPECT_EQ(Trim(LineWith(bytes, " 0. ")), "0. Table of Contents");
    const std::string third = LineWith(bytes, " 3. ");
    const std::string body = third.substr(third.find(" 3. "));
    ASSERT_EQ(body.size(), 80u);
    EXPECT_EQ(body.substr(0, 26), " 3. Ancestors of John S   ");
    EXPECT_EQ(body.substr(26, 50), std::string(50, '.'));
    EXPECT_EQ(body.substr(76), "  12");
    // A title too long for 10 dots gets none; its page still ends the line.
    const std::string second = LineWith(bytes, " 2. ");
    EXPECT_EQ(second.find('.', 12), std::string::npos);
    EXPECT_TRUE(EndsWith(second, "   7"));
    EXPECT_TRUE(EndsWith(LineWith(bytes, " 4. "), "  15"));
    EXPECT_NE(LineWith(bytes, " 4. ").find("Report Index"), std::string::npos);
    ExpectGolden("reportkit/TableOfContents.RPT", bytes);
}

TEST_F(ReportIndexTest, TheSampleReportTwiceGivesItsContentsAndANameIndexInColumns) {
    SampleReportsWithJohnsRelatives();
    AllPages();
    ExpectGolden("reportkit/SampleContents.RPT", PrintIndex("TOCR"));
    Ui().Clear();
    Ui().Answer('1');  // columns
    AllPages();
    const std::string bytes = PrintIndex("NDXR");
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"RPIXM004", "XXXXM064", "XXXXM072"}));
    EXPECT_NE(LineWith(bytes, "Report Index Produced for John SMITH").size(), 0u);
    EXPECT_NE(LineWith(bytes, "David SMITH").find("*GSon"), std::string::npos);
    EXPECT_NE(LineWith(bytes, "Ellen JONES").find("GDaughter"), std::string::npos);
    EXPECT_EQ(LineWith(bytes, "Robert JONES").find("GDaughter"), std::string::npos);
    // Jane (11) comes before Ann (3): index order, not id order.
    EXPECT_LT(bytes.find(" Jane DOE"), bytes.find(" Ann SMITH"));
    EXPECT_EQ(state().FamilyFileOpen, 0);
    ExpectGolden("reportkit/NameIndexColumns.RPT", bytes);
}

// The same name index on the shipped screen setup as start-up loads it: one side, so no
// question of the pages to print, and the page's whole width between the names and their
// references.
TEST_F(ReportIndexTest, TheNameIndexInColumnsOnTheShippedScreenSetup) {
    SampleReportsWithJohnsRelatives();
    ASSERT_TRUE(testing::UseShippedScreenSetup());
    Ui().Answer('1');  // columns
    ExpectGolden("reportkit/NameIndexColumns-screen.RPT", PrintIndex("NDXR"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"RPIXM004", "XXXXM064"}));
}

TEST_F(ReportIndexTest, TheFreeFormWritesEachPersonAsATextWithItsReferencesAfterIt) {
    RunSampleTwice();
    WriteIndexFile();
    NameAndReferences({{"PRID", 1}, {"SEX", 1}, {"AGE", 1}});
    Ui().Answer('2');  // free form
    AllPages();
    const std::string bytes = PrintIndex("NDXR");
    EXPECT_NE(LineWith(bytes, "Mary BROWN (ID 2), Female").size(), 0u);
    ExpectGolden("reportkit/NameIndexFreeForm.RPT", bytes);
}

TEST_F(ReportIndexTest, TheYearsAndTheRelationshipFollowTheNameInBothLayouts) {
    WriteReferenceFile(kThreeReports);
    WriteIndexFile();
    NameAndReferences({{"DTYR", 1}, {"RELA", 1}});
    ScriptRelatives(1, {{.RecordKind = 3, .PersonId = 3, .DescendantDepth = 1}});
    Ui().Answer('2');  // free form, one character wider than the page
    Ui().Answer('Y');
    AllPages();
    std::string bytes = PrintIndex("NDXR");
    EXPECT_NE(LineWith(bytes, "Ann SMITH, 1926, Daughter  ...").size(), 0u) << bytes;
    EXPECT_NE(LineWith(bytes, "John SMITH, 1900  ...").size(), 0u) << bytes;

    Ui().Answer('1');  // columns
    Ui().Answer('Y');
    AllPages();
    bytes = PrintIndex("NDXR");
    const std::string ann = LineWith(bytes, "Ann SMITH");
    EXPECT_NE(ann.find("1926-     "), std::string::npos) << ann;
    EXPECT_NE(ann.find("Daughter"), std::string::npos) << ann;
}

TEST_F(ReportIndexTest, TheReferenceListShowsPagesLinesTextsAndSymbols) {
    // Person 1 on page 12 line 5 and page 40 line 17; person 3 in a chart box with and without a
    // position, and under a kind without a label; person 7 on enough lines to go on; the others
    // not at all.
    std::vector<testing::IndexReference> many;
    for (int line = 1; line <= 14; ++line)
        many.emplace_back(7, 41, static_cast<double>(line));
    WriteReferenceFile(
        {{"ARPT", "Ancestors", 12, 12, {{1, 12, 5, 1}, {3, 12, 6, 3}}},
         {"ACHT",
          "Chart",
          40,
          40,
          {{1, 40, 17, 1}, {3, 40, 3, 4, "Box A"}, {3, 40, 0, 4, "Box B"}, {3, 40, 9, 12}}},
         {"LIST", "List", 41, 41, many}});
    WriteIndexFile();
    NameAndReferences({{"RSYM", 1}});
    Ui().Answer('1');
    AllPages();
    const std::string bytes = PrintIndex("NDXR");
    const std::string john = LineWith(bytes, "John SMITH");
    EXPECT_TRUE(EndsWith(john, "...  12-5 *, 40-17 *")) << john;
    const std::string ann = LineWith(bytes, "Ann SMITH");
    EXPECT_TRUE(EndsWith(ann, "12-6 S, Box A(3) C, Box B C, 40-9")) << ann;
    EXPECT_EQ(LineWith(bytes, "Mary BROWN"), "");
    // Thomas's references go on in lines of references alone, right-aligned.
    const std::string last = LineWith(bytes, "41-14 *");
    EXPECT_TRUE(EndsWith(last, "41-13 *, 41-14 *")) << last;
    EXPECT_EQ(last.find("Thomas"), std::string::npos);
    EXPECT_EQ(LineWith(bytes, "Thomas JONES").find("41-14"), std::string::npos);
    // The index's pages go on after the reference file's last page.
    EXPECT_NE(bytes.find("Page 42"), std::string::npos);
    ExpectGolden("reportkit/NameIndexReferences.RPT", bytes);
}

TEST_F(ReportIndexTest, AFirstPageNumberOfItsOwnNumbersTheIndexFromThere) {
    WriteReferenceFile(kThreeReports);
    WriteIndexFile();
    NameAndReferences({{"BGNP", 60}});
    Ui().Answer('1');
    AllPages();
    const std::string bytes = PrintIndex("NDXR");
    EXPECT_NE(bytes.find("Page 60"), std::string::npos);
    EXPECT_EQ(bytes.find("Page 15"), std::string::npos);
}

TEST_F(ReportIndexTest, ColumnsWiderThanThePagePrintAtTheNeededWidthWhenTheUserAgrees) {
    WriteReferenceFile(kThreeReports);
    WriteIndexFile();
    NameAndReferences({{"PRID", 1}, {"SEX", 1}, {"DATE", 1}});
    Ui().Answer('1');
    Ui().Answer('Y');
    AllPages();
    const std::string bytes = PrintIndex("NDXR");
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"RPIXM004", "XXXXM009", "XXXXM072"}));
    // 2 + 30 + 2 + 5 + 2 + 3 + 2 + 12 + 2 + 12 + 2 + 10, and the margins.
    EXPECT_EQ(state().MessageVars.NVAR[1], 85);
    EXPECT_EQ(state().MessageVars.NVAR[2], 97);
    EXPECT_EQ(state().ReportPage.PrintWidth, 84);
    EXPECT_NE(LineWith(bytes, "John SMITH").find("1900"), std::string::npos);

    Ui().Answer('1');
    Ui().Answer('N');
    WriteFile(testing::kIndexReportFile, "");
    EXPECT_EQ(PrintIndex("NDXR"), "");
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(ReportIndexTest, AReferenceFileWithoutReportsPrintsNothing) {
    WriteReferenceFile({});
    Ui().AnswerEnter();
    PrintIndex("TOCR");
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"RPIXM001"}));
    EXPECT_FALSE(std::filesystem::exists(testing::kIndexReportFile));
}

TEST_F(ReportIndexTest, TheContentsHoldOnlyTheReportsTheFileBearsOut) {
    WriteReferenceFile(kThreeReports);
    OpenReportReference(ReferenceFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    References().FileHeader.ReportCount = 7;  // a count the file does not bear out
    BuildContentsLines();
    const std::vector<std::string>& lines = ReportIndex().ContentsLines;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(ReportIndex().IndexReportCount, 3);
    EXPECT_EQ(lines[3].substr(0, 25), " 3ARPTAncestors of John S");
    EXPECT_EQ(lines[3].substr(94, 4), "  12");
    EXPECT_EQ(lines[4].substr(0, 18), " 4NDXRReport Index");
    EXPECT_EQ(lines[4].size(), 113u);

    // A header that claims more reports than the file holds is refused at the open.
    WriteReferenceFile(kThreeReports, 4);
    Ui().AnswerEnter();
    WriteFile(testing::kIndexReportFile, "");
    EXPECT_EQ(PrintIndex("TOCR"), "");
    EXPECT_EQ(Ui().ShownCodes().size(), 1u);
}

TEST_F(ReportIndexTest, TheRecordReaderStepsThroughEntriesAndReports) {
    WriteReferenceFile(kThreeReports);
    OpenReportReference(ReferenceFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    std::vector<std::int16_t> kinds;
    std::int16_t kind = 0;
    ReadReferenceRecord(ReferenceRead::First, kind);
    for (int walked = 0; walked < 20 && kind != referencerecord::kEnd; ++walked) {
        kinds.push_back(kind);
        ReadReferenceRecord(ReferenceRead::Next, kind);
    }
    EXPECT_EQ(kinds, (std::vector<std::int16_t>{2, 2, 2, 1, 2, 2, 1, 2, 2}));
    EXPECT_EQ(References().CurrentReference.Page, 13);

    ASSERT_TRUE(RewindReferenceRecords());
    ReadReferenceRecord(ReferenceRead::NextReport, kind);
    EXPECT_EQ(kind, referencerecord::kReport);
    EXPECT_EQ(References().CurrentReportEntry.Code, "LIST");
    ReadReferenceRecord(ReferenceRead::NextReport, kind);
    ReadReferenceRecord(ReferenceRead::NextReport, kind);
    EXPECT_EQ(kind, referencerecord::kEnd);
}

TEST_F(ReportIndexTest, RelationshipCodesTakeTheFirstOccurrenceUnlessTheDirectLineFollows) {
    struct Case {
        std::int16_t exad;
        std::int16_t david;
    };
    for (const Case c : {Case{1, 2 + 128}, Case{2, 2}}) {
        SetOptions("NDXR", {{"EXAD", c.exad}});
        BeginReport("NDXR");
        OpenFamilyFile(FamilyFileMode::Read);
        ScriptRelatives(
            1, {{.RecordKind = 3, .PersonId = 3, .DescendantDepth = 0, .AncestorGeneration = 1},
                {.RecordKind = 3, .PersonId = 3, .DescendantDepth = 2, .AncestorGeneration = 1},
                {.RecordKind = 3, .PersonId = 5, .DescendantDepth = 1},
                {.RecordKind = 3, .PersonId = 5, .DescendantDepth = 0, .AncestorGeneration = 2},
                {.RecordKind = 3, .PersonId = 12, .DescendantDepth = 2, .Flags = 1},
                {.RecordKind = 3, .PersonId = 99, .DescendantDepth = 1}});
        ComputeIndexRelationships();
        ASSERT_EQ(state().LastStatus, -1);
        const std::vector<std::int16_t>& codes = ReportIndex().IndexRelationCodes;
        ASSERT_EQ(codes.size(), 13u);
        EXPECT_EQ(codes[3], 256);  // a direct-line code stays
        EXPECT_EQ(codes[5], 512);  // the direct line replaces a collateral code
        EXPECT_EQ(codes[12], c.david);
        EXPECT_EQ(ReportIndex().IndexBaseName, "John SMITH");
        EXPECT_EQ(RTrim(ReportRun().ReportTitle), "Report Index Produced for John SMITH");
    }
}

}  // namespace
}  // namespace jqv
