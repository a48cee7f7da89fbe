// The lines that carry nothing the family file could hold, and the text that is no GEDCOM line.
// The sending program's bookkeeping (record numbers, unique ids, change stamps and change dates,
// on records and on events) is passed over and counted, not listed; a run of lines without a
// level number (raw line breaks in a note) is one entry under the record being read, counted
// under one name, and the rest of the record is read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"

namespace jqv {
namespace {

class ImportBookkeepingTest : public testing::GedcomImportFixture {
protected:
    // Imports the records under a header that names no dialect, with tag column 1.
    void ImportRecords(const std::vector<std::string>& records) { ImportOnEmptyFile("", records); }
    std::int32_t Skipped() const { return state().RunResult.SkippedCount; }
};

TEST_F(ImportBookkeepingTest, RecordNumbersUniqueIdsAndChangeStampsArePassedOverEverywhere) {
    const std::vector<std::string> records = {
        "0 @I1@ INDI",
        "1 _UPD 12 MAR 2024 10:21:33 GMT -0500",
        "1 NAME Ann /Lee/",
        "1 BIRT",
        "2 DATE 1850",
        "2 RIN MH:IF1",
        "2 _UID 77F3A6B1C2D4E5F6",
        "1 BURI",
        "2 PLAC Salem",
        "2 _UID 0C1D2E3F4A5B6C7D",
        "2 CHAN",
        "3 DATE 1 JAN 2020",
        "4 TIME 10:00:01",
        "1 RIN MH:I1",
        "1 _UID 5F7A9C0B1D2E3F40",
        "1 FAMS @F1@",
        "0 @F1@ FAM",
        "1 _UPD 12 MAR 2024 10:21:33 GMT -0500",
        "1 WIFE @I1@",
        "1 MARR",
        "2 DATE 1870",
        "2 RIN MH:F1E1",
        "2 _UID 1A2B3C4D5E6F7A8B",
        "1 RIN MH:F1",
        "1 _UID 9A8B7C6D5E4F3A2B",
        "1 CHAN",
        "2 DATE 1 JAN 2020",
    };
    ImportRecords(records);
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
    EXPECT_EQ(Skipped(), 0);
    EXPECT_EQ(Person(1).BirthYear, 1850);
    ASSERT_EQ(FamiliesOf(1).size(), 1u);
    EXPECT_EQ(FamiliesOf(1)[0].MarriageYear, 1870);
    const GedcomLineTally& tally = GedcomLineTallies();
    EXPECT_EQ(tally.PassedOver, 17) << "the bookkeeping lines and the trailer";
    EXPECT_EQ(tally.Listed, 0);
    EXPECT_EQ(tally.Unaccounted, 0);
}

TEST_F(ImportBookkeepingTest, APersonsCheckLineIsPassedOverByItsTagAsTheTagFieldHoldsIt) {
    // "CHECK" fills the tag field as "CHEC"; "CHE" is another tag, and so is "CHEX".
    const std::vector<std::string> records = {
        "0 @I1@ INDI", "1 CHEC 1234", "1 CHECK 99", "1 NAME Ann /Lee/", "1 CHE 5",
        "1 CHEX 6",    "1 FAMS @F1@", "0 @F1@ FAM", "1 WIFE @I1@",
    };
    ImportRecords(records);
    const GedcomLineTally& tally = GedcomLineTallies();
    EXPECT_EQ(tally.PassedOver, 3) << "the two check lines and the trailer";
    EXPECT_EQ(tally.Listed, 2) << "the other tags";
    EXPECT_EQ(tally.Unaccounted, 0);
}

TEST_F(ImportBookkeepingTest, TextWithNoLevelNumberIsOneEntryUnderItsRecordWhichReadsOn) {
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE <p>Queen of the Franks.</p>",
                   "<div>Crowned at Soissons,</div>", "<div>and again in 754.</div>",
                   "2 CONT Mother of Charlemagne.", "1 SEX F", "1 BIRT", "2 DATE 720",
                   "2 NOTE <p>At Laon</p>", "<p>or at Samoussy.</p>", "2 PLAC Laon", "0 @I2@ INDI",
                   "1 NAME Bob /Lee/"});
    const PersonRecord ann = Person(1);
    EXPECT_EQ(ann.Sex, 'F');
    EXPECT_EQ(ann.BirthYear, 720);
    EXPECT_EQ(Places(1), (std::vector<std::string>{"Laon", ""}));
    EXPECT_EQ(RTrim(Person(2).Surname), "Lee");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "    1     0   Text with no level number not imported: <div>Crowned "
                              "at Soissons,</div> <div>and again in 754.</div>",
                              "    1     0   Text with no level number not imported: <p>or at "
                              "Samoussy.</p>"}));
    EXPECT_EQ(EntryCountLines(),
              (std::vector<std::string>{"      2  -     Text with no level number not imported"}));
    EXPECT_EQ(GedcomLineTallies().Listed, 3) << "each line of the runs";
}

}  // namespace
}  // namespace jqv
