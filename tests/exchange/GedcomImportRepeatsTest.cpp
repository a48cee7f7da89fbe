// What the family file holds once, read from files that write it twice: a person's birth and
// death (the first block whole, every line of a further one listed, an empty one changing
// nothing) and a family record whose cross-reference an earlier one has (listed, the first kept).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"

namespace jqv {
namespace {

// The qualifier bit that ABT in a birth date sets.
constexpr std::uint8_t kBirthDoubt = 16;
// The year stored for a person known to be dead when the file gives no date, as after a bare DEAT
// line.
constexpr std::int16_t kDeadWithoutDate = 9999;

class ImportRepeatsTest : public testing::GedcomImportFixture {
protected:
    // Starts each import on an empty family file. The loop below has no Build or Clear of its own
    // and relies on this for its person to be number 1 and for a log without earlier entries.
    void ImportRecords(const std::vector<std::string>& records) {
        ImportOnEmptyFile("LDSV55", records);
    }
};

// In each case the further block would change a field if it were merged into the first, so the
// stored values show that it was kept out as a whole.
TEST_F(ImportRepeatsTest, APersonKeepsItsFirstBirthAndDeathWholeAndListsAFurtherOne) {
    struct Case {
        std::string Name;
        std::vector<std::string> Lines;  // after the INDI and NAME lines
        // 0 stands for no date. The day is the month times 100 plus the day: 4 MAR is 304.
        std::int16_t BirthYear, DeathYear, DeathMonthDay;
        std::uint8_t Doubt;
        // Birth place, then death place; an empty list means that the case does not check places.
        std::vector<std::string> Places;
        std::vector<std::string> Listed;  // the further block's lines
        std::vector<std::string> Notes;
    };
    // The second case shows why blocks may not be merged line by line: "741" alone would turn the
    // stored 1022 for 22 OCT into 0. In the fourth the first DEAT has no date but still counts as
    // the first block, so 1700 is listed and 9999 stays.
    const Case cases[] = {
        {"a bare further death keeps the first one's year",
         {"1 DEAT", "2 DATE 4 MAR 1619", "2 PLAC Hampton Court", "1 DEAT"},
         0,
         1619,
         304,
         0,
         {"", "Hampton Court"},
         {"1 DEAT"},
         {}},
        {"a further death of the year alone keeps the day",
         {"1 DEAT", "2 DATE 22 OCT 741", "1 DEAT", "2 DATE 741"},
         0,
         741,
         1022,
         0,
         {},
         {"1 DEAT", "2 DATE 741"},
         {}},
        {"a further birth keeps the first one's qualifier, year and place",
         {"1 BIRT", "2 DATE ABT 1499", "2 PLAC Blickling Hall", "1 BIRT", "2 DATE 1504",
          "2 PLAC Norfolk"},
         1499,
         0,
         0,
         kBirthDoubt,
         {"Blickling Hall", ""},
         {"1 BIRT", "2 DATE 1504", "2 PLAC Norfolk"},
         {}},
        {"a bare first death stays without date",
         {"1 DEAT", "1 DEAT", "2 DATE 1700"},
         0,
         kDeadWithoutDate,
         0,
         0,
         {},
         {"1 DEAT", "2 DATE 1700"},
         {}},
        {"a further birth's note is no note of the person",
         {"1 BIRT", "2 DATE 1500", "1 BIRT", "2 NOTE christened late", "3 CONC r"},
         1500,
         0,
         0,
         0,
         {},
         {"1 BIRT", "2 NOTE christened late", "3 CONC r"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> records = {"0 @I1@ INDI", "1 NAME Ann /Lee/"};
        records.insert(records.end(), c.Lines.begin(), c.Lines.end());
        ImportRecords(records);
        const PersonRecord ann = Person(1);
        EXPECT_EQ(ann.BirthYear, c.BirthYear);
        EXPECT_EQ(ann.DeathYear, c.DeathYear);
        EXPECT_EQ(ann.DeathMonthDay, c.DeathMonthDay);
        // The mask leaves this one bit, so other qualifiers do not matter here.
        EXPECT_EQ(ann.QualifierBits & kBirthDoubt, c.Doubt);
        if (!c.Places.empty()) {
            EXPECT_EQ(Places(1), c.Places);
        }
        // A note below a refused birth is refused with it, down to its CONC line, and must not be
        // hung on the person instead.
        EXPECT_EQ(NoteLines(1), c.Notes);
        std::vector<std::string> expected;
        // Each line of the further block gets an entry of its own, headed by person 1 and family
        // 0.
        for (const std::string& line : c.Listed)
            expected.push_back("    1     0   Further birth or death not imported: " + line);
        EXPECT_EQ(LogLines(), expected);
    }
}

// The husband is in the first F1 and the wife in the second. Merging the two would look complete,
// so the missing wife is what proves that the repeat was left out.
TEST_F(ImportRepeatsTest, AFamilyRecordOfAnEarlierCrossReferenceIsListedAndTheFirstKept) {
    ImportRecords({"0 @I1@ INDI", "1 NAME Bob /Lee/", "1 FAMS @F1@", "0 @I2@ INDI",
                   "1 NAME Ann /Ray/", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR",
                   "2 DATE 1900", "0 @F1@ FAM", "1 WIFE @I2@", "1 MARR", "2 DATE 1910"});
    const std::vector<FamilyRecord> families = FamiliesOf(1);
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0].MarriageYear, 1900);
    EXPECT_EQ(families[0].SecondSpouse, 0) << "the wife is only the repeat's";
    EXPECT_EQ(Gedcom().GedcomCounters[3], 1) << "one family record";
    // Ann's own FAMS line names F1, but the F1 that was kept has no wife, so the link is refused
    // from her side too.
    EXPECT_EQ(FamiliesOf(2).size(), 0u);
    // The repeat is logged with a reason first and then line by line, under the number of the
    // family that was kept.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "    2     0   Link not imported: the family names another spouse "
                              "or none: 1 FAMS @F1@",
                              "    0     1   Record not imported: its cross-reference names an "
                              "earlier record",
                              "    0     1   0 @F1@ FAM", "    0     1   1 WIFE @I2@",
                              "    0     1   1 MARR", "    0     1   2 DATE 1910"}));
}

}  // namespace
}  // namespace jqv
