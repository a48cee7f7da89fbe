/*
 * Builds small family files and checks how their records are counted, both as numbers and as
 * printed text. Printed checks set the report code, load its definitions and run the list program,
 * then compare the report file with a golden text or look at the pages the device received. Count
 * checks open the file, count and close it again, reading the result as a table of two indexes.
 * Several tests damage or free records between building and counting, so the open mode and the
 * moment of closing matter. State, store and queued answers are shared with the fixture's helpers,
 * so each test sets what it needs before running.
 */
#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "reports/ListProgram.h"
#include "reports/ListSummaries.h"
#include "reports/ReportsFixture.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/RecordFrame.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"
#include "support/Golden.h"

namespace jqv::testing {
namespace {

// Two generations with one record of every kind the summary tells apart: a person's address
// with notes (Ann), a family's address with notes, a family's notes and marriage place, an
// occupation with an address and notes, a medical record, an event with comments and a long
// place, a person's notes (John) and birth places.
TestFamilyFile SummaryFamilyFile() {
    // Spouses and children are named by numbers that start at 1, so children 3 and 4 are Tom and
    // Ann, while the vector below is indexed from 0.
    TestFamilyFile file{
        .Persons = {{.Surname = "SMITH",
                     .GivenNames = "John",
                     .Sex = 'M',
                     .BirthYear = 1850,
                     .BirthPlace = "Boston",
                     .Notes = "Kept the mill."},
                    {.Surname = "BROWN", .GivenNames = "Mary", .Sex = 'F', .BirthYear = 1855},
                    {.Surname = "SMITH",
                     .GivenNames = "Tom",
                     .Sex = 'M',
                     .BirthYear = 1880,
                     .Events = {{.Code = "BAPTISM",
                                 .Year = 1880,
                                 .Notes = "At home.",
                                 .LongPlace = "Saint Mary's, Salem, Essex County"}}},
                    {.Surname = "SMITH", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1883}},
        .Families = {{.FirstSpouse = 1,
                      .SecondSpouse = 2,
                      .MarriageYear = 1878,
                      .MarriagePlace = "Salem",
                      .Notes = "Wed in spring.",
                      .Children = {3, 4}}}};
    // Index 3 is Ann, person 4. With the family's address and the occupation's below, the file
    // holds three addresses, each with one note.
    file.Persons[3].Addresses = {{.Line1 = "3 Elm Street", .City = "Salem", .Notes = "Rented."}};
    file.Families[0].Addresses = {{.Line1 = "Old Mill", .City = "Salem", .Notes = "Sold 1900."}};
    // These belong to Tom, person 3. The occupation brings two notes, its own and its address's,
    // which makes seven in the file with those of John, the family, the event, Ann's address and
    // the family's address. The tests below rely on these totals, so a note or address added here
    // changes their numbers.
    file.Persons[2].LifeRecords = {
        {.Kind = 8,
         .Text1 = "Miller",
         .Notes = "Took over the mill.",
         .Addresses = {{.Line1 = "Mill Road", .City = "Salem", .Notes = "By the river."}}},
        {.Kind = 10, .Text1 = "Gout"}};
    return file;
}

// Prepares the setup name, description and dataset keys that the summary prints, and offers the
// two ways to reach the counts: through the printed report or directly.
class FamilyFileSummary : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        FamilySetup& setup = state().Setups.CurrentSetup;
        setup.Name = Fit("TEST", 8);
        setup.Description = Fit("The test family", 30);
        // The dataset keys of the init data file.
        std::array<std::string, kFileNameSlots>& keys = state().Setups.FileNameKeys;
        keys[1] = Fit("NAME", 8);
        keys[2] = Fit("ADDRESS", 8);
        keys[3] = Fit("MISCINFO", 8);
    }
    // Runs the summary and returns the report file's text, or an empty string when the run left no
    // file, so a failed print shows up as a failed comparison.
    std::string Print() {
        state().Programs.ReportSetupCode = "FSUM";
        LoadReportDefinitions("FSUM");
        RunListProgram(ProgramPhase::Print);
        return std::filesystem::exists(kReportFile) ? ReadFile(kReportFile) : std::string();
    }
    // The counts are held by value before the file is closed, so they can be checked afterwards.
    // Changes made only to the store in memory don't suit this helper, because it opens the file
    // itself.
    static FamilySummaryCounts Count() {
        OpenFamilyFile(FamilyFileMode::Read);
        const FamilySummaryCounts m = CountFamilyFileRecords();
        CloseFamilyFile();
        return m;
    }
};

TEST_F(FamilyFileSummary, CountsEveryRecordKindAndItsLinks) {
    ASSERT_TRUE(BuildFamilyFile(SummaryFamilyFile()));
    ExpectGolden("reports/FSUM-summary.txt", Print());
    // The program opens the family file for its own use, and must leave it closed.
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(FamilyFileSummary, AnEmptyFamilyFileShowsTheHeaderRecordsOnly) {
    ASSERT_TRUE(BuildFamilyFile({}));
    ExpectGolden("reports/FSUM-empty.txt", Print());
}

// Builds the same empty file with short and then long addresses. Only the last word of the
// dataset's line is compared, so the columns before it may change freely.
TEST_F(FamilyFileSummary, TheAddressDatasetSizeFollowsItsFormat) {
    const struct {
        bool Long;
        const char* Size;
    } cases[] = {{false, "108"}, {true, "152"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        ASSERT_TRUE(BuildFamilyFile({.LongAddresses = c.Long}));
        // Without this, a second run that printed nothing would hand back the first run's report.
        std::filesystem::remove(kReportFile);
        const std::string text = Print();
        // The key is padded to eight characters, so the seven letters of ADDRESS are followed by a
        // blank. The line is then cut at its carriage return and trimmed, which leaves the size
        // after the last blank.
        const std::size_t at = text.find("ADDRESS ");
        ASSERT_NE(at, std::string::npos) << text;
        const std::string line = RTrim(text.substr(at, text.find('\r', at) - at));
        EXPECT_EQ(line.substr(line.rfind(' ') + 1), c.Size) << line;
    }
}

TEST_F(FamilyFileSummary, ANoteLineOfAnAddressCountsByTheAddressOwner) {
    ASSERT_TRUE(BuildFamilyFile(SummaryFamilyFile()));
    const FamilySummaryCounts m = Count();
    // Ann's address, the family's, the occupation's.
    EXPECT_EQ(m(4, 5), 1);
    EXPECT_EQ(m(4, 6), 1);
    EXPECT_EQ(m(4, 8), 1);
    // The family's own note line only; John's own only.
    EXPECT_EQ(m(3, 5), 1);
    EXPECT_EQ(m(1, 5), 1);
    // The total of three addresses equals the sum of the person's, the family's and the
    // occupation's, one each.
    EXPECT_EQ(m(0, 2), 3);
    EXPECT_EQ(m(1, 2), 1);
    EXPECT_EQ(m(3, 2), 1);
    EXPECT_EQ(m(8, 2), 1);
    EXPECT_EQ(m(5, 4), 1);
    EXPECT_EQ(m(6, 4), 1);
    EXPECT_EQ(m(8, 4), 1);
}

// Freeing one of the three addresses leaves two in the total and two across the owners, whichever
// owner lost its record, and one in the free chain.
TEST_F(FamilyFileSummary, AFreeAddressRecordCountsOnlyInTheFreeChain) {
    ASSERT_TRUE(BuildFamilyFile(SummaryFamilyFile()));
    OpenFamilyFile(FamilyFileMode::Write);
    FreeAddressRecord(2);
    CloseFamilyFile();
    const FamilySummaryCounts m = Count();
    EXPECT_EQ(m(0, 2), 2);
    EXPECT_EQ(m(9, 0), 1);
    EXPECT_EQ(m(1, 2) + m(3, 2) + m(8, 2), 2);
}

TEST_F(FamilyFileSummary, ACycleInAFreeChainCountsEachRecordOnceAndIsReported) {
    ASSERT_TRUE(BuildFamilyFile(SummaryFamilyFile()));
    OpenFamilyFile(FamilyFileMode::Write);
    ASSERT_TRUE(ReadAddressRecord(1));
    // The record is read first so that only its link changes when it is written back; it now
    // follows itself.
    Store().CurrentAddressPrefix.Next = 1;
    WriteAddressRecord();
    CloseFamilyFile();
    OpenFamilyFile(FamilyFileMode::Read);
    // The chain heads are set in the open store, so the count is called directly instead of
    // through Count(). The misc chain is emptied to leave the address chain as the one source of
    // the message.
    Store().AddressHeader.FreeChainHead = 1;
    Store().MiscHeader.FreeChainHead = 0;
    // The answer has to be queued before counting, as the message about the cycle is shown during
    // the count.
    Ui().Answer(13);
    const FamilySummaryCounts m = CountFamilyFileRecords();
    CloseFamilyFile();
    EXPECT_EQ(m(9, 0), 1);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM057"});
}

// The last misc record freed, its free link made to point at itself: the record counts once.
TEST_F(FamilyFileSummary, ACycleInTheMiscFreeChainCountsItsRecordOnce) {
    ASSERT_TRUE(BuildFamilyFile(SummaryFamilyFile()));
    OpenFamilyFile(FamilyFileMode::Write);
    const std::int32_t last = DecodeRecordNumber(Store().MiscHeader.HighestRecord);
    FreeMiscRecord(EncodeRecordNumber(last));
    // The item header follows the record's prefix. It is read, given a new link and written back
    // whole, so its other fields keep their values, and this needs the file still open.
    const std::int64_t at = RecordPosition(last, kMiscRecordSize) + kMiscPrefixSize;
    MiscItemHeader item =
        DecodeMiscItemHeader(ReadBytes(kMiscChannel, at, kMiscRecordSize - kMiscPrefixSize));
    item.Next = EncodeRecordNumber(last);
    WriteBytes(kMiscChannel, at, EncodeMiscItemHeader(item));
    CloseFamilyFile();
    Ui().Answer(13);
    const FamilySummaryCounts m = Count();
    EXPECT_EQ(m(10, 0), 1);
    // The freed record leaves the total of misc records, so one fewer than the highest number
    // remains.
    EXPECT_EQ(m(0, 3), last - 1);
}

// A note line whose address is past the address records counts as a note line only.
TEST_F(FamilyFileSummary, ANoteLineOfAnAddressPastTheAddressRecordsHasNoAddressOwner) {
    ASSERT_TRUE(BuildFamilyFile(SummaryFamilyFile()));
    OpenFamilyFile(FamilyFileMode::Write);
    const std::int32_t highest = DecodeRecordNumber(Store().MiscHeader.HighestRecord);
    bool moved = false;
    // Stops at the first note line that belongs to an address, so exactly one is changed. The
    // owner is looked at only once the record is known to be a note line.
    for (std::int32_t n = 1; n <= highest && !moved; ++n) {
        ASSERT_TRUE(ReadMiscRecord(EncodeRecordNumber(n)));
        if (Store().CurrentMiscPrefix.RecordType != kNoteLineType ||
            Store().CurrentNoteLine.OwnerKind != kOwnerAddress)
            continue;
        // The file has three addresses, so 999 names none of them.
        Store().CurrentNoteLine.OwnerId = EncodeRecordNumber(999);
        WriteMiscRecord();
        moved = true;
    }
    CloseFamilyFile();
    ASSERT_TRUE(moved);
    const FamilySummaryCounts m = Count();
    // All seven note lines still count, but only two of the three address notes find an owner.
    EXPECT_EQ(m(0, 5), 7);
    EXPECT_EQ(m(4, 5) + m(4, 6) + m(4, 8), 2);
}

// A printer narrower than the record-type table: the summary prints in two strips, the second
// after the yes to XXXXM007, with the table's right columns, and the document is ended.
TEST_F(FamilyFileSummary, OnANarrowPrinterTheSummaryPrintsInTwoStrips) {
    ASSERT_TRUE(BuildFamilyFile(SummaryFamilyFile()));
    PrinterSetupEntry narrow = SamplePrinterSetup();
    narrow.Setup.FormWidth = 500;
    narrow.Setup.FormLength = 1400;  // a strip a page
    narrow.Setup.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), narrow));
    // Sends the pages to the test device, which is where the checks below read them.
    state().ReportOutput.OutputDestination = kPrinterDestination;
    state().Programs.ReportSetupCode = "FSUM";
    LoadReportDefinitions("FSUM");
    ReplaceReportOptions("FSUM", {{"APST", 1}});
    // Queued ahead of the run, because the question comes between the two strips.
    Ui().Answer('Y');  // the next strip
    RunListProgram(ProgramPhase::Print);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_TRUE(Ui().WasShown("XXXXM007"));
    EXPECT_EQ(Device().EndedDocuments(), 1);
    ASSERT_EQ(Device().Documents().size(), 1u);
    const auto& pages = Device().Documents()[0];
    // The device's new page after the last footer starts an empty page.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[2].empty());
    EXPECT_TRUE(PageHolds(pages[0], "Record Type"));
    EXPECT_FALSE(PageHolds(pages[0], "Misc"));
    EXPECT_TRUE(PageHolds(pages[1], "Misc"));
    EXPECT_TRUE(PageHolds(pages[1], "Bytes"));
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

}  // namespace
}  // namespace jqv::testing
