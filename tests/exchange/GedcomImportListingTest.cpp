// The import listing names every loss, once, and nothing else: header lines are no skipped
// input, NOTE records that notes took are not listed, and what the family file cannot hold as
// written (a cut name or type, a further name or spouse, a link to no record, a family without
// spouses, a date of another calendar, before Christ, with a qualifier or a range) has its
// entry and is counted. Notes join their continuation lines whatever their level and keep
// their text as written when two meet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

// Single bits of a person's QualifierBits, as the birth dates use them. The date test masks with
// both, so a case that expects one bit also proves that the other is clear, while the remaining
// bits of the field may hold anything.
constexpr std::uint8_t kBirthDoubt = 16;
constexpr std::uint8_t kBirthSure = 32;

// A test imports a few records, reads persons, families, notes or items back, and then compares
// the log lines as a whole vector. That comparison makes an entry too many, too few or out of
// order fail, so a new case must state the complete listing it causes. An import that should lose
// nothing is checked with an empty log, in most tests together with a skipped count of zero.
class ImportListingTest : public testing::GedcomImportFixture {
protected:
    // Imports the records under a GEDCOM 5.5 header with tag column 1, on an empty family file.
    void ImportRecords(const std::vector<std::string>& records) {
        // Tests that loop over cases call this several times within one fixture. Starting from an
        // empty family file makes the imported person number 1 again in each round, and clearing
        // the report lines keeps entries of an earlier round out of the next comparison.
        Build(testing::TestFamilyFile{});
        Report().Lines.clear();
        ImportWithColumn(FileOf("LDSV55", records), 1);
    }
    // The note chain of person 1, its lines right-trimmed and joined.
    std::string NoteText() {
        // The lines are joined as they come, padding included, and only the end is trimmed. Blanks
        // that padding left in the middle of a note would therefore show up in the comparison.
        std::string text;
        for (const std::string& line : NoteLines(1))
            text += line;
        return RTrim(text);
    }
    // Looped cases compare this with the losses of one import alone, so the count has to start
    // anew with each import and must not add up over the rounds.
    std::int32_t Skipped() const { return state().RunResult.SkippedCount; }
};

// Two tags appear twice with different meanings: VERS stands under SOUR with 5.1.5 and under GEDC
// with 5.5.1, and FORM stands under GEDC and under PLAC. The level above decides which one counts.
// The submitter record also has a NAME, which must neither be listed nor counted as a loss.
TEST_F(ImportListingTest, AWellFormedHeaderIsNoSkippedInput) {
    // GEDCOM 5.5.1 as other programs write it: FORM before VERS under GEDC, and lines the
    // import has no use for. Column 5 asks for the line form unless the header names it.
    const std::string file = Lines({"0 HEAD",
                                    "1 SOUR GRAMPS",
                                    "2 VERS 5.1.5",
                                    "2 NAME Gramps",
                                    "2 CORP The Gramps Project",
                                    "1 DATE 16 DEC 2026",
                                    "2 TIME 12:00:00",
                                    "1 SUBM @S1@",
                                    "1 FILE family.ged",
                                    "1 COPR Copyright 2026",
                                    "1 GEDC",
                                    "2 FORM LINEAGE-LINKED",
                                    "2 VERS 5.5.1",
                                    "1 CHAR UTF-8",
                                    "1 LANG English",
                                    "1 PLAC",
                                    "2 FORM City, County",
                                    "0 @S1@ SUBM",
                                    "1 NAME Ann Lee",
                                    "1 EMAIL ann@example.org",
                                    "0 @I1@ INDI",
                                    "1 NAME Ann /Lee/",
                                    "0 TRLR"});
    ImportWithColumn(file, 5);
    EXPECT_FALSE(Ui().WasShown("GDCMM006")) << "the GEDC line's VERS decides the dialect";
    EXPECT_EQ(Gedcom().GedcomDialect, 1);
    EXPECT_EQ(Gedcom().GedcomCounters[11], 0);
    EXPECT_EQ(Skipped(), 0);
    EXPECT_TRUE(LogLines().empty());
    // An import that read nothing would also leave the log empty and the counts at zero. A message
    // that has to appear keeps this test from passing that way.
    EXPECT_TRUE(Ui().WasShown("GDCMM036"));
}

TEST_F(ImportListingTest, NoteRecordsAreListedOnlyWhenNoNoteTookThem) {
    // Person 1 points to @N1@, whose record follows later in the file, while nothing points to
    // @N2@. In the CONC line the first blank separates tag and text and the second belongs to the
    // text, which gives "on the farm" when the pieces are joined directly. CONT starts a new line,
    // kept in the note as one backslash.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE @N1@", "0 @N1@ NOTE Born on the",
                   "1 CONC  farm", "1 CONT of her father", "0 @N2@ NOTE Nobody points here",
                   "1 CONT at all"});
    EXPECT_EQ(NoteText(), "Born on the farm\\of her father");
    // An entry starts with the person in five columns, a blank, the family in five columns and
    // three blanks, with 0 where there is none. The text follows, here the input line itself with
    // its level number, so the third 0 belongs to the line and not to the columns.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"    0     0   0 @N2@ NOTE Nobody points here",
                                                    "    0     0   1 CONT at all"}))
        << "a record of another kind belongs to no person";
    EXPECT_EQ(Skipped(), 2) << "each line left out counted once";
}

TEST_F(ImportListingTest, ANotePointerToNoRecordIsListed) {
    // The pointer is lost with its note, so the entry gives the reason, a colon and the line as
    // written. It stands under person 1, because the line belongs to that person and not to a
    // record of its own.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE @N9@"});
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "    1     0   Note not imported: no such NOTE record: 1 NOTE @N9@"}));
    EXPECT_EQ(Skipped(), 1);
}

TEST_F(ImportListingTest, ContinuationsAtTheNotesOwnLevelJoinTheNote) {
    // GEDCOM puts CONC and CONT one level below the line they continue. Here they stand at level 1
    // like the NOTE itself, and taking them for new facts of the person would lose two thirds of
    // the text and list two lines.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE Lived on the", "1 CONC  farm",
                   "1 CONT until the war"});
    EXPECT_EQ(NoteText(), "Lived on the farm\\until the war");
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(Skipped(), 0);
}

TEST_F(ImportListingTest, TwoNotesOfOnePersonKeepTheirTextsWithNoPaddingBetween) {
    // The birth between the two notes makes the second one a separate addition to a chain that has
    // already been started, not a continuation read in one go.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE First note", "1 BIRT", "2 DATE 1850",
                   "1 NOTE Second note"});
    // This compares the stored line untrimmed. The two texts and the backslash between them take
    // 10 + 1 + 11 = 22 characters, so they fit one line of 38, and padding follows only after the
    // second text.
    EXPECT_EQ(NoteLines(1), (std::vector<std::string>{Fit("First note\\Second note", 38)}));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ImportListingTest, NamesAndTypesCutToTheirFieldsAndFurtherNamesAreListed) {
    // The given names run to more than 30 characters. "Wilhelmina Augusta Friederike" has 29 and
    // the blank after it is the 30th, so the cut happens to fall between two names. "Occupation"
    // has 10 letters against the 8 of the type field. Each entry quotes the line in full, so the
    // listing still holds what the field lost.
    ImportRecords({"0 @I1@ INDI",
                   "1 NAME Wilhelmina Augusta Friederike Charlotte /Saxe-Coburg-Saalfeld/",
                   "1 NAME Minna /Coburg/", "1 EVEN", "2 TYPE Occupation", "2 DATE 1870"});
    const PersonRecord ann = Person(1);
    EXPECT_EQ(RTrim(ann.Surname), "Saxe-Coburg-Saalfeld") << "the first name is kept";
    EXPECT_EQ(RTrim(ann.GivenNames), "Wilhelmina Augusta Friederike");
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "    1     0   Given names shortened to 30: 1 NAME Wilhelmina Augusta "
                  "Friederike Charlotte /Saxe-Coburg-Saalfeld/",
                  "    1     0   Further name not imported: 1 NAME Minna /Coburg/",
                  "    1     0   Event type shortened to 8: 2 TYPE Occupation"}));
    EXPECT_EQ(Skipped(), 3);
}

TEST_F(ImportListingTest, LinksToNoRecordOfTheFileAreListed) {
    // One link of each kind fails: to parents, to an own family and, from the family's side, to a
    // husband. @F1@ and its wife do exist, so the test can tell a dropped link from a dropped
    // family.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 FAMS @F1@", "1 FAMC @F999@",
                   "1 FAMS @F998@", "0 @F1@ FAM", "1 WIFE @I1@", "1 HUSB @I77@"});
    // Entries from the person's lines name person 1 and no family, the one from the family record
    // names family 1 and no person. The person's entries come first, as the person stands first in
    // the file.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "    1     0   Link not imported: no record of the file has this pointer: 1 "
                  "FAMC @F999@",
                  "    1     0   Link not imported: no record of the file has this pointer: 1 "
                  "FAMS @F998@",
                  "    0     1   Link not imported: no record of the file has this pointer: 1 "
                  "HUSB @I77@"}));
    EXPECT_EQ(Skipped(), 3);
    // The valid tie has to survive its broken neighbours: the family remains with Ann as its only
    // spouse.
    EXPECT_EQ(FamiliesOf(1).size(), 1u);
}

TEST_F(ImportListingTest, AFamilyWithoutSpousesIsListedWithItsChildrenAndNotWritten) {
    // Both children point to the family and the family points back to them, so the ties themselves
    // are complete. Only the missing spouse keeps the family from being written.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 FAMC @F1@", "0 @I2@ INDI",
                   "1 NAME Bob /Lee/", "1 FAMC @F1@", "0 @F1@ FAM", "1 CHIL @I1@", "1 CHIL @I2@"});
    EXPECT_EQ(Gedcom().GedcomCounters[3], 0) << "no family record";
    // The reason comes first as an entry of its own, with no line quoted after it, and then the
    // lines of the record follow one by one. The children's own FAMC lines get no entry, since the
    // reason already says that they keep no parents.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"    0     1   Family not imported: it names no husband or "
                                        "wife of the file, so its children keep no parents",
                                        "    0     1   0 @F1@ FAM", "    0     1   1 CHIL @I1@",
                                        "    0     1   1 CHIL @I2@"}));
    EXPECT_EQ(Person(1).Father, 0);
    EXPECT_GT(Skipped(), 0);
}

TEST_F(ImportListingTest, AFamilyKeepsItsFirstHusbandAndListsTheOther) {
    // All three persons claim the family, and the family names two husbands. The first HUSB line
    // wins, so person 3 ends without a family although both sides agree on the tie.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 FAMS @F1@", "0 @I2@ INDI",
                   "1 NAME Bob /Lee/", "1 FAMS @F1@", "0 @I3@ INDI", "1 NAME Cy /Ray/",
                   "1 FAMS @F1@", "0 @F1@ FAM", "1 WIFE @I1@", "1 HUSB @I2@", "1 HUSB @I3@"});
    const std::vector<FamilyRecord> families = FamiliesOf(1);
    // The check has to stop the test here, because the next line reads the first element and an
    // empty vector has none.
    ASSERT_EQ(families.size(), 1u);
    // Bob comes first although the WIFE line stands before his and Ann has the lower number. The
    // role decides the place in the record, not the order of the lines.
    EXPECT_EQ(families[0].FirstSpouse, 2) << "the husband is the first of the family";
    EXPECT_TRUE(FamiliesOf(3).empty());
    // Both lines of the tie not kept: the person's and the family's.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "    3     0   Link not imported: the family names another spouse "
                              "or none: 1 FAMS @F1@",
                              "    0     1   Further husband or wife not imported: 1 HUSB @I3@"}));
}

TEST_F(ImportListingTest, TheListingShowsTheNumbersTheFileGivesItsPersonsAndFamilies) {
    // The families are numbered in the order pass 1 first meets them: @F0134@ comes first.
    ImportRecords({"0 @I0009@ INDI", "1 NAME Ann /Lee/", "1 FAMS @F0134@", "1 FAMS @F0086@",
                   "1 NAME Nan /Lee/", "0 @I0003@ INDI", "1 NAME Bob /Ray/", "1 FAMS @F0086@",
                   "0 @F0086@ FAM", "1 WIFE @I0009@", "1 HUSB @I0003@", "1 HUSB @I0009@",
                   "0 @F0134@ FAM", "1 WIFE @I0009@", "1 WIFE @I0003@"});
    // Counted in file order Ann would be 1, Bob 2, @F0134@ 1 and @F0086@ 2. The listing shows 9,
    // 86 and 134 instead, the numbers in the pointers without their leading zeros, so a reader can
    // find the records in the GEDCOM file. The entries follow the order of the family records, not
    // that in which the families were numbered.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "    9     0   Further name not imported: 1 NAME Nan /Lee/",
                  "    0    86   Further husband or wife not imported: 1 HUSB @I0009@",
                  "    0   134   Further husband or wife not imported: 1 WIFE @I0003@"}));
}

// A cross-reference without a number is shown as written, and no record takes another's
// number.
TEST_F(ImportListingTest, TheListingShowsTheCrossReferencesThatHoldNoNumberAsWritten) {
    // @PERSON@ is the first person of the file and @I1@ the second. Showing the first one by its
    // position would give it a 1, the number that @I1@ rightfully shows. The long names exceed the
    // five columns and are printed uncut, which pushes the rest of the entry to the right.
    ImportRecords({"0 @PERSON@ INDI", "1 NAME Ann /Lee/", "1 NAME Nan /Lee/", "1 FAMS @FAMILY@",
                   "0 @I1@ INDI", "1 NAME Bob /Ray/", "1 NAME Rob /Ray/", "1 FAMS @FAMILY@",
                   "0 @FAMILY@ FAM", "1 WIFE @PERSON@", "1 HUSB @I1@", "1 HUSB @PERSON@"});
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "@PERSON@     0   Further name not imported: 1 NAME Nan /Lee/",
                  "    1     0   Further name not imported: 1 NAME Rob /Ray/",
                  "    0 @FAMILY@   Further husband or wife not imported: 1 HUSB @PERSON@"}));
}

TEST_F(ImportListingTest, NamePartsThatRepeatTheNameAreHeldAndTheOthersListed) {
    // The two blanks between the given names are deliberate. The GIVN line of the first case has
    // one blank and still counts as a repetition, while the stored name keeps both blanks as the
    // NAME line has them.
    const std::string name = "1 NAME Ann  Marie /Lee/";
    // Parts are the lines below the NAME line. Entries are what the listing must hold for them,
    // without the leading person and family columns, which are the same in each case and are added
    // in the loop.
    struct Case {
        std::string Name;
        std::vector<std::string> Parts;
        std::vector<std::string> Entries;
    };
    const Case cases[] = {
        {"the parts as the name has them", {"2 GIVN Ann Marie", "2 SURN Lee"}, {}},
        {"a name prefix the name begins with", {"2 NPFX Ann"}, {}},
        {"other given names",
         {"2 GIVN Anna", "2 SURN Lee"},
         {"Given names not imported: they differ from the name line: 2 GIVN Anna"}},
        {"another surname",
         {"2 SURN Leigh"},
         {"Surname not imported: it differs from the name line: 2 SURN Leigh"}},
        {"a nickname", {"2 NICK Annie"}, {"2 NICK Annie"}},
        {"a suffix", {"2 NSFX Jr"}, {"Name suffix not imported: 2 NSFX Jr"}},
    };
    // Whatever the parts say, the stored given names must stay those of the NAME line: "Anna" in a
    // GIVN line is listed and does not replace "Ann  Marie". A part that repeats the name costs
    // nothing and must not be counted either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> records = {"0 @I1@ INDI", name};
        records.insert(records.end(), c.Parts.begin(), c.Parts.end());
        ImportRecords(records);
        EXPECT_EQ(RTrim(Person(1).GivenNames), "Ann  Marie");
        std::vector<std::string> expected;
        for (const std::string& entry : c.Entries)
            expected.push_back("    1     0   " + entry);
        EXPECT_EQ(LogLines(), expected);
        EXPECT_EQ(Skipped(), static_cast<std::int32_t>(c.Entries.size()));
    }
}

TEST_F(ImportListingTest, ASurnamePrefixAndTheRestOfTheSurnameRepeatTheName) {
    // The SURN line alone differs from the surname between the slashes. Only prefix, blank and
    // SURN together, "van" and "Berg", give "van Berg", so the two parts have to be judged as one
    // and not each against the whole.
    ImportRecords(
        {"0 @I1@ INDI", "1 NAME Jan /van Berg/", "2 GIVN Jan", "2 SPFX van", "2 SURN Berg"});
    EXPECT_EQ(RTrim(Person(1).Surname), "van Berg");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ImportListingTest, UnderscoresOfASurnameBecomeBlanksAndAreListed) {
    // The surname arrives complete but not as written, and blanks cannot be told from underscores
    // afterwards. That makes it a loss with an entry, which quotes the line with its underscores.
    const std::string name = "1 NAME Jan /van_der_Berg/";
    ImportRecords({"0 @I1@ INDI", name});
    EXPECT_EQ(RTrim(Person(1).Surname), "van der Berg");
    EXPECT_EQ(
        LogLines(),
        (std::vector<std::string>{"    1     0   Surname's underscores kept as blanks: " + name}));
    EXPECT_EQ(Skipped(), 1);
}

TEST_F(ImportListingTest, ASuffixAfterTheSurnameIsListed) {
    // A suffix stands behind the closing slash, where other text could be taken for given names.
    // The checks below make sure that it is added to neither name field.
    for (const std::string suffix : {"II", "Sr"}) {
        SCOPED_TRACE(suffix);
        const std::string name = "1 NAME William Jefferson /Blythe/ " + suffix;
        ImportRecords({"0 @I1@ INDI", name});
        EXPECT_EQ(RTrim(Person(1).GivenNames), "William Jefferson");
        EXPECT_EQ(RTrim(Person(1).Surname), "Blythe");
        EXPECT_EQ(LogLines(),
                  (std::vector<std::string>{"    1     0   Name suffix not imported: " + name}));
        EXPECT_EQ(Skipped(), 1);
    }
}

TEST_F(ImportListingTest, TheTimeUnderABirthOrDeathDateIsKept) {
    // Three TIME lines stand at the same level 3. The line above decides where each belongs: the
    // first two follow a date, the third follows the place of the death.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE 14 DEC 1898",
                   "3 TIME 09:30", "1 DEAT", "2 DATE 1 JAN 1950", "3 TIME 23:05", "2 PLAC Salem",
                   "3 TIME 11:00"});
    // A time is kept as hour times 100 plus minutes, so 09:30 becomes 930 and 23:05 becomes 2305.
    // If the time under the place were taken as well, the time of death would be 1100.
    EXPECT_EQ(Person(1).BirthTime, 930);
    EXPECT_EQ(Person(1).DeathTime, 2305);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"    1     0   3 TIME 11:00"}))
        << "a time under the place is no time of the event";
}

TEST_F(ImportListingTest, TheChangeDatesOfRecordsAreNoLoss) {
    // The dates and the time under CHAN must pass without an entry and without ending up in a
    // field of the person. The SEX and FAMS lines after it show that the passing over stops at the
    // next line of level 1.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 CHAN", "2 DATE 16 DEC 2026",
                   "3 TIME 12:00:00", "1 SEX F", "1 FAMS @F1@", "0 @F1@ FAM", "1 WIFE @I1@",
                   "1 CHAN", "2 DATE 16 DEC 2026"});
    EXPECT_EQ(Person(1).Sex, 'F');
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(Skipped(), 0);
}

TEST_F(ImportListingTest, TheListingEndsWithItsEntriesCountedByTagAndReason) {
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/ Jr", "1 NAME Nan /Lee/", "1 NAME Anne /Lee/",
                   "1 _MILT Navy", "0 @I2@ INDI", "1 NAME Bob /Lee/ Sr"});
    // Entries are grouped by tag and reason across persons: the suffixes of Ann and Bob make one
    // line with count 2. An entry that quotes its line without a reason is counted as "Line
    // skipped". The first suffix comes before the first further name in the file, yet its group
    // stands second, so the groups are not in order of occurrence.
    EXPECT_EQ(EntryCountLines(), (std::vector<std::string>{
                                     "      2  NAME  Further name not imported",
                                     "      2  NAME  Name suffix not imported",
                                     "      1  _MILT  Line skipped",
                                 }));
}

// Where a date goes, how it is written, what the family file keeps and the one entry of the
// listing for it (none when the date arrives whole).
struct DateCase {
    std::string Name;
    std::string Value;
    std::int16_t Year;
    // Month times 100 plus day, so 12 JUL is 712. It is 0 when the date gives only a year or is
    // not kept.
    std::int16_t MonthDay;
    std::uint8_t Qualifier;
    // Only the reason. The tests put the person and family columns before it and the quoted DATE
    // line after it.
    std::string Entry;
};

TEST_F(ImportListingTest, BirthDatesKeepWhatThePersonRecordHoldsAndListTheRest) {
    // The person record has one date and two marks for a birth. ABT and "!" fit these exactly and
    // make no entry. BEF, AFT, CAL and the like all fall back to the doubt mark and "1850?"
    // becomes an about, so their wording is lost and listed. A range keeps its first date, a
    // period's end its only one. Years of another calendar or before Christ are dropped, since the
    // plain number would read as a wrong year.
    const DateCase cases[] = {
        {"exact", "12 JUL 1850", 1850, 712, 0, ""},
        {"about is the doubt mark", "ABT 1850", 1850, 0, kBirthDoubt, ""},
        {"a mark of doubt", "1850?", 1850, 0, kBirthDoubt, "Doubt mark kept as about"},
        {"a mark of certainty", "1850!", 1850, 0, kBirthSure, ""},
        {"Julian", "@#DJULIAN@ 12 MAR 1750", 1750, 312, 0, "Julian date kept as written"},
        {"before", "BEF 1850", 1850, 0, kBirthDoubt, "Date kept as about"},
        {"after", "AFT 3 MAY 1850", 1850, 503, kBirthDoubt, "Date kept as about"},
        {"calculated", "CAL 1850", 1850, 0, kBirthDoubt, "Date kept as about"},
        {"estimated", "EST 1850", 1850, 0, kBirthDoubt, "Date kept as about"},
        {"interpreted", "INT 1850 (from the census)", 1850, 0, kBirthDoubt, "Date kept as about"},
        {"period end", "TO 1860", 1860, 0, kBirthDoubt, "Date kept as about"},
        {"range", "BET 1850 AND 1860", 1850, 0, kBirthDoubt,
         "Date range kept as about its first date"},
        {"period", "FROM 1850 TO 1860", 1850, 0, kBirthDoubt,
         "Date range kept as about its first date"},
        {"before Christ", "12 JUL 100 BC", 0, 0, 0, "Date not imported: it is before Christ"},
        {"Hebrew", "@#DHEBREW@ 5500", 0, 0, 0, "Date not imported: it is of another calendar"},
        {"French Republican", "@#DFRENCH R@ 1 VEND 3", 0, 0, 0,
         "Date not imported: it is of another calendar"},
        {"a period of another calendar", "TO @#DHEBREW@ 5500", 0, 0, 0,
         "Date not imported: it is of another calendar"},
        {"a text only", "(in the spring after the flood)", 0, 0, 0, "Date text not imported"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE " + c.Value});
        const PersonRecord ann = Person(1);
        EXPECT_EQ(ann.BirthYear, c.Year);
        EXPECT_EQ(ann.BirthMonthDay, c.MonthDay);
        // Bits that have nothing to do with the birth date are masked out, so they cannot make a
        // case fail.
        EXPECT_EQ(ann.QualifierBits & (kBirthDoubt | kBirthSure), c.Qualifier);
        const std::vector<std::string> expected =
            c.Entry.empty()
                ? std::vector<std::string>{}
                : std::vector<std::string>{"    1     0   " + c.Entry + ": 2 DATE " + c.Value};
        EXPECT_EQ(LogLines(), expected);
        EXPECT_EQ(Skipped(), c.Entry.empty() ? 0 : 1);
    }
}

// The dates other programs write that were read as something else, or not kept: what a birth
// keeps, what the from- and to-date of an occupation and of an address keep, and the entry of
// each (none where the date arrives whole).
struct DateFaultCase {
    // One written date is tried in three places. The birth has a single date, while occupation and
    // address have a from- and a to-date, so the same value can be a loss in one and arrive whole
    // in the other. "FROM 1891 TO 1895" is listed for the birth and not for the items.
    std::string Name;
    std::string Value;
    std::int16_t BirthYear;
    std::int16_t BirthMonthDay;
    std::string BirthEntry;
    std::int16_t FromYear;
    std::int16_t FromMonthDay;
    std::int16_t ToYear;
    // Expected for the occupation and the address alike. A date that the two treat differently
    // does not fit this table and needs a test of its own.
    std::string ItemEntry;
};

TEST_F(ImportListingTest, DatesOfOtherProgramsAreKeptAsFarAsTheFieldsHoldThemAndTheRestListed) {
    const std::string noDate = "Date not imported: it is no date";
    const std::string noQualifier = "Date kept without its qualifier";
    const std::string dual = "Dual year kept as its first year";
    const std::string julian = "Julian date kept as written";
    // "Deceased" begins like December and must still give no month, while "September" written
    // whole counts as one and gives 903 with day 3. "11 1850" keeps nothing, not even the year.
    // For items, BEF fills the to-date and AFT the from-date, both losing their word. BET fills
    // both dates like a period does, and is listed because it can no longer be told from one.
    const DateFaultCase cases[] = {
        {"a year", "1920", 1920, 0, "", 1920, 0, 0, ""},
        {"a whole date", "3 MAY 1920", 1920, 503, "", 1920, 503, 0, ""},
        {"a month written whole", "3 September 1920", 1920, 903, "", 1920, 903, 0, ""},
        {"a word is no month", "Deceased", 0, 0, noDate, 0, 0, 0, noDate},
        {"a word of no date", "Unknown", 0, 0, noDate, 0, 0, 0, noDate},
        {"a day without its month", "11st", 0, 0, noDate, 0, 0, 0, noDate},
        {"a day and a year", "11 1850", 0, 0, noDate, 0, 0, 0, noDate},
        {"a dual year", "1716/17", 1716, 0, dual, 1716, 0, 0, dual},
        {"a dual year in full", "12 MAR 1056/1060", 1056, 312, dual, 1056, 312, 0, dual},
        {"Julian", "@#DJULIAN@ 12 MAR 1750", 1750, 312, julian, 1750, 312, 0, julian},
        {"a period", "FROM 1891 TO 1895", 1891, 0, "Date range kept as about its first date", 1891,
         0, 1895, ""},
        {"a period as this program once wrote it", "from 1891 until 1895", 1891, 0,
         "Date range kept as about its first date", 1891, 0, 1895, ""},
        {"a period's end", "TO 1895", 1895, 0, "Date kept as about", 0, 0, 1895, ""},
        {"a range", "BET 1900 AND 1910", 1900, 0, "Date range kept as about its first date", 1900,
         0, 1910, "Date range kept as a period"},
        {"about", "ABT 1920", 1920, 0, "", 1920, 0, 0, noQualifier},
        {"before", "BEF 1890", 1890, 0, "Date kept as about", 0, 0, 1890, noQualifier},
        {"after", "AFT 1890", 1890, 0, "Date kept as about", 1890, 0, 0, noQualifier},
        {"the year not known of a birth", "???", 0, 0, noDate, 0, 0, 0, noDate},
    };
    // Builds the complete expected listing for one DATE line: no entry at all for an empty reason,
    // otherwise one entry under person 1 and no family.
    const auto entries = [](const std::string& entry, const std::string& value) {
        return entry.empty()
                   ? std::vector<std::string>{}
                   : std::vector<std::string>{"    1     0   " + entry + ": 2 DATE " + value};
    };
    for (const DateFaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE " + c.Value});
        EXPECT_EQ(Person(1).BirthYear, c.BirthYear);
        EXPECT_EQ(Person(1).BirthMonthDay, c.BirthMonthDay);
        EXPECT_EQ(LogLines(), entries(c.BirthEntry, c.Value));

        ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 OCCU", "2 DATE " + c.Value});
        // The date is in the item's own record, not in the person's. The head has to be taken from
        // the person of this import and read back before CurrentMiscItem is looked at, otherwise
        // the shared record would still show whatever was read last.
        ReadMiscBack(Person(1).OccupationHead);
        const MiscItemHeader& item = Store().CurrentMiscItem;
        EXPECT_EQ(item.Date1Year, c.FromYear);
        EXPECT_EQ(item.Date1MonthDay, c.FromMonthDay);
        EXPECT_EQ(item.Date2Year, c.ToYear);
        EXPECT_EQ(LogLines(), entries(c.ItemEntry, c.Value));

        ImportRecords(
            {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 ADDR", "2 CITY Salem", "2 DATE " + c.Value});
        // As with the occupation, the read fills the shared address record and so must come before
        // the comparisons.
        ReadAddressBack(Person(1).AddressHead);
        const AddressRecordPrefix& address = Store().CurrentAddressPrefix;
        EXPECT_EQ(address.FromYear, c.FromYear);
        EXPECT_EQ(address.FromMonthDay, c.FromMonthDay);
        EXPECT_EQ(address.ToYear, c.ToYear);
        EXPECT_EQ(LogLines(), entries(c.ItemEntry, c.Value));
    }
}

// An occupation's first date alone goes out as a date, an address's as the start of a period:
// only the occupation loses the word of a period's start alone.
TEST_F(ImportListingTest, APeriodsStartAloneIsListedWhereTheFieldsHoldItAsADate) {
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 OCCU Clerk", "2 DATE from 1921", "1 ADDR",
                   "2 CITY Salem", "2 DATE FROM 1921"});
    ReadMiscBack(Person(1).OccupationHead);
    EXPECT_EQ(Store().CurrentMiscItem.Date1Year, 1921);
    ReadAddressBack(Person(1).AddressHead);
    EXPECT_EQ(Store().CurrentAddressPrefix.FromYear, 1921);
    // The two DATE lines differ in case, "from" for the occupation and "FROM" for the address, so
    // the quoted line shows which of them was listed. Both spellings are read as the start of a
    // period, as the two years above prove.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "    1     0   Date kept without its qualifier: 2 DATE from 1921"}));
}

TEST_F(ImportListingTest, APeriodOfAnotherCalendarIsLeftOutOfAnItem) {
    // Both ends of the period are in the other calendar. Neither 5500 nor 5510 may be taken as a
    // plain year, and the line gets one entry for both dates together, not one for each.
    ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 OCCU",
                   "2 DATE FROM @#DHEBREW@ 5500 TO @#DHEBREW@ 5510"});
    ReadMiscBack(Person(1).OccupationHead);
    EXPECT_EQ(Store().CurrentMiscItem.Date1Year, 0);
    EXPECT_EQ(Store().CurrentMiscItem.Date2Year, 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "    1     0   Date not imported: it is of another calendar: 2 DATE "
                              "FROM @#DHEBREW@ 5500 TO @#DHEBREW@ 5510"}));
}

TEST_F(ImportListingTest, MarriageDatesKeepNoQualifierAndListIt) {
    // A marriage date has no place for a mark of doubt, so even ABT, which a birth keeps without
    // loss, is listed here. The date itself stays: BEF 1850 is kept as plain 1850 and a range as
    // its first date.
    const DateCase cases[] = {
        {"exact", "3 MAY 1850", 1850, 503, 0, ""},
        {"about", "ABT 1850", 1850, 0, 0, "Date kept without its qualifier"},
        {"before", "BEF 1850", 1850, 0, 0, "Date kept without its qualifier"},
        {"a mark", "1850?", 1850, 0, 0, "Date kept without its qualifier"},
        {"range", "BET 1850 AND 1860", 1850, 0, 0, "Date range kept as its first date"},
        {"Hebrew", "@#DHEBREW@ 5500", 0, 0, 0, "Date not imported: it is of another calendar"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ImportRecords({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 FAMS @F1@", "0 @F1@ FAM",
                       "1 WIFE @I1@", "1 MARR", "2 DATE " + c.Value});
        const std::vector<FamilyRecord> families = FamiliesOf(1);
        // A failed ASSERT leaves the whole test and not only this round, so the cases after it do
        // not run either. That is the price for reading the first family below without a further
        // check.
        ASSERT_EQ(families.size(), 1u);
        EXPECT_EQ(families[0].MarriageYear, c.Year);
        EXPECT_EQ(families[0].MarriageMonthDay, c.MonthDay);
        // The date belongs to the family record, so the entry has 0 in the person's column and 1
        // in the family's, the reverse of the birth dates.
        const std::vector<std::string> expected =
            c.Entry.empty()
                ? std::vector<std::string>{}
                : std::vector<std::string>{"    0     1   " + c.Entry + ": 2 DATE " + c.Value};
        EXPECT_EQ(LogLines(), expected);
    }
}

}  // namespace
}  // namespace jqv
