// What pass 1 and pass 2 leave: the pointer records on disk, whatever the order of the lines,
// and the persons field by field in dialects 1 and 4 and in files as other programs write
// them (ids that are not numbers, character sets, line ends, long values).

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"

namespace jqv {
namespace {

using ImportRecordsTest = testing::GedcomImportFixture;
using testing::TestFamilyFile;

// The key that confirms a message in the scripted answers. Answer lists further down that end in a
// plain 13 mean the same key.
constexpr int kEnter = 13;

// Puts a person's name back into the form of a NAME line so that it can be compared with the line
// that went in. RTrim takes off the padding of the record's fields; John with surname Smith gives
// "John /Smith/", and a record without a name gives " //".
std::string Name(const PersonRecord& p) {
    return RTrim(p.GivenNames) + " /" + RTrim(p.Surname) + "/";
}

// Persons are numbered in the order of their INDI lines, so I1 to I5 become persons 1 to 5. The
// expected links below are written with these numbers.
const std::vector<std::string> kFivePersons = {"0 @I1@ INDI", "0 @I2@ INDI", "0 @I3@ INDI",
                                               "0 @I4@ INDI", "0 @I5@ INDI"};

// The first list is taken by value, so the shared constants stay as they are. Its lines come first
// in the result, and it is this order that the tests vary.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first import is checked link by link and then serves as the reference: both other orders of
// the same records must leave equal pointer records.
TEST_F(ImportRecordsTest, ChildrenPointBackInTheOrderOfTheirLinesWhateverComesFirst) {
    const std::vector<std::string> family = {"0 @F1@ FAM",  "1 HUSB @I1@", "1 WIFE @I2@",
                                             "1 CHIL @I3@", "1 CHIL @I4@", "1 CHIL @I5@"};
    ImportWithColumn(FileOf("LDSV55", Concat(kFivePersons, family)), 1);
    const std::vector<PersonPointerRecord> persons = PersonPointers();
    const std::vector<FamilyPointerRecord> families = FamilyPointers();
    ASSERT_EQ(persons.size(), 5u);
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0].Husband, 1);
    EXPECT_EQ(families[0].Wife, 2);
    // The family record and the persons hold different ends of the same list. Each further CHIL
    // line replaces the family's FirstChild, so it ends at 5, while the chain from a parent starts
    // at the first line, with 3.
    EXPECT_EQ(families[0].FirstChild, 5) << "the last child line";
    // The link passes chain the children in the order of their lines from each parent.
    EXPECT_EQ(persons[0].FirstChild, 3);
    EXPECT_EQ(persons[1].FirstChild, 3);
    // From person 3 the chain runs 3, 4, 5. The links via the father and via the mother are
    // separate fields; they agree here because the children share both parents.
    EXPECT_EQ(persons[2].NextSiblingViaFather, 4);
    EXPECT_EQ(persons[2].NextSiblingViaMother, 4);
    EXPECT_EQ(persons[3].NextSiblingViaFather, 5);
    // Zero ends the chain: person 5 is the last sibling.
    EXPECT_EQ(persons[4].NextSiblingViaFather, 0);
    EXPECT_EQ(persons[4].Father, 1);
    EXPECT_EQ(persons[4].Mother, 2);
    // A pointer record also carries its own number, one more than its index in the vector.
    EXPECT_EQ(persons[2].Person, 3);

    // At these CHIL lines the family has no spouses yet, so a child's Father and Mother cannot be
    // filled from what has been read by then.
    const std::vector<std::string> childrenFirst = {"0 @F1@ FAM",  "1 CHIL @I3@", "1 CHIL @I4@",
                                                    "1 CHIL @I5@", "1 HUSB @I1@", "1 WIFE @I2@"};
    const std::vector<std::string> variants[] = {
        Concat(family, kFivePersons),          // the family before its persons
        Concat(kFivePersons, childrenFirst)};  // the children before the spouses
    // A fresh family file for each variant keeps the numbers comparable. Without the Build the
    // five persons would be added after those of the run before, and no record would match the
    // reference.
    for (const std::vector<std::string>& records : variants) {
        Ui().Clear();
        Build(TestFamilyFile{});
        ImportWithColumn(FileOf("LDSV55", records), 1);
        EXPECT_EQ(PersonPointers(), persons);
        EXPECT_EQ(FamilyPointers(), families);
    }
}

// The record of the first person is compared as a whole. Members that a case does not name keep
// their defaults, so a link or mark set by mistake fails the case as much as a missing one.
TEST_F(ImportRecordsTest, PointerLinesFillThePersonPointerRecord) {
    struct Case {
        std::string Name;
        std::string Identifier;
        int Column;
        std::vector<std::string> Records;
        PersonPointerRecord First;
    };
    // The qualifier bits can be read off the cases: an adoption by the father is 1, and BOTH gives
    // 5, that is 1 for the father and 4 for the mother. In the first case the star on MOTH is
    // again 4, and the question mark on FATH is 2. The identifier PAFV21 stands for dialect 2, so
    // with column 3 the HADP line is still read outside dialect 3.
    const Case cases[] = {
        {"parents with marks in the own dialect",
         "JQVV2",
         5,
         {"0 @I1@ INDI", "1 FATH @I2@?", "1 MOTH @I3@*", "1 SIBF @I4@", "1 SIBM @I5@",
          "1 FCHI @I6@", "1 FFAM @F1@", "0 @I2@ INDI"},
         {.Person = 1,
          .Father = 2,
          .Mother = 3,
          .FirstChild = 6,
          .NextSiblingViaFather = 4,
          .NextSiblingViaMother = 5,
          .SpouseFamily = 1,
          .QualifierBits = 2 + 4}},
        {"an adoption of both parents",
         "LDSV55",
         1,
         {"0 @I1@ INDI", "1 ADOP BOTH"},
         {.Person = 1, .QualifierBits = 5}},
        {"dialect 3: the husband's adoption mark is the father's",
         "PAFV20",
         3,
         {"0 @I1@ INDI", "1 HADP", "0 @I2@ INDI", "1 WADP"},
         {.Person = 1, .QualifierBits = 1}},
        {"the husband's adoption mark is the father's whatever dialect the file names",
         "PAFV21",
         3,
         {"0 @I1@ INDI", "1 HADP", "0 @I2@ INDI", "1 WADP"},
         {.Person = 1, .QualifierBits = 1}},
        {"dialect 3: a RIN after FAMC is no family, the last one after FAMS is",
         "PAFV20",
         3,
         {"0 @I1@ INDI", "1 FAMC", "2 RIN @F1@", "1 FAMS", "2 RIN @F2@", "2 RIN @F3@",
          "0 @F3@ FAM"},
         {.Person = 1, .SpouseFamily = 2}},
        {"an adoption line of a child line marks the child",
         "PAFV21",
         2,
         {"0 @I1@ INDI", "0 @F1@ FAM", "1 CHIL @I1@", "2 ADOP HUSB"},
         {.Person = 1, .QualifierBits = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui().Clear();
        Build(TestFamilyFile{});
        ImportWithColumn(FileOf(c.Identifier, c.Records), c.Column);
        const std::vector<PersonPointerRecord> persons = PersonPointers();
        // Ends the test before the next line would read the first element of an empty vector.
        ASSERT_FALSE(persons.empty());
        EXPECT_EQ(persons[0], c.First);
    }
}

// Two families carry the two traps: F1 has HUSB and WIFE lines one level too deep, F2 is named by
// a FAMC line one level too deep. The links at level 1 beside them must come through unharmed.
TEST_F(ImportRecordsTest, LinksAreTakenOnlyAtTheLevelWhereTheyLink) {
    // GEDCOM 5.5 writes the spouses' ages under the marriage with HUSB and WIFE lines that
    // point nowhere, and the family of an adoption under the ADOP event.
    ImportWithColumn(
        FileOf("LDSV55", {"0 @I1@ INDI", "1 FAMS @F1@", "0 @I2@ INDI", "1 FAMS @F1@", "0 @I3@ INDI",
                          "1 FAMC @F1@", "0 @I4@ INDI", "1 FAMS @F2@", "0 @I5@ INDI", "1 ADOP",
                          "2 FAMC @F2@", "0 @F1@ FAM",  "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR",
                          "2 HUSB",      "3 AGE 42y",   "2 WIFE",      "3 AGE 40y",   "2 DATE 1900",
                          "1 CHIL @I3@", "0 @F2@ FAM",  "1 HUSB @I4@"}),
        1);
    const std::vector<FamilyPointerRecord> families = FamilyPointers();
    ASSERT_EQ(families.size(), 2u);
    // The HUSB and WIFE lines under MARR carry no pointer. Taken as links, they would put 0 in
    // place of 1 and 2.
    EXPECT_EQ(families[0].Husband, 1);
    EXPECT_EQ(families[0].Wife, 2);
    const std::vector<FamilyRecord> husbands = FamiliesOf(1);
    ASSERT_EQ(husbands.size(), 1u);
    EXPECT_EQ(husbands[0].SecondSpouse, 2);
    // The DATE line comes after the two ages in the marriage block, so the lines passed over must
    // not end that block.
    EXPECT_EQ(husbands[0].MarriageYear, 1900);
    // The same family must also be reached from the wife's side, which has its own chain.
    EXPECT_EQ(FamiliesOf(2).size(), 1u);
    EXPECT_EQ(Person(3).Father, 1);
    EXPECT_EQ(Person(3).Mother, 2);
    EXPECT_EQ(Person(5).Father, 0) << "no child of F2 by a FAMC line under its ADOP event";
    // The other end of the same link: the husband of F2 gets no child from the adoption either.
    EXPECT_EQ(Person(4).FirstChild, 0);
}

// Covers an escape at the start of the date, one after a qualifier, and years written double in
// long and short form.
TEST_F(ImportRecordsTest, DatesWithACalendarEscapeAreRead) {
    ImportWithColumn(FileOf("LDSV55", {"0 @I1@ INDI", "1 BIRT", "2 DATE @#DJULIAN@ 12 MAR 1638",
                                       "1 DEAT", "2 DATE @#DJULIAN@ 1 FEB 1715/1716", "0 @I2@ INDI",
                                       "1 BIRT", "2 DATE ABT @#DGREGORIAN@ 1815/16"}),
                     1);
    EXPECT_EQ(Person(1).BirthYear, 1638);
    // Month and day share one number, the month times 100 plus the day: 12 MAR is 312, and 1 FEB
    // below is 201.
    EXPECT_EQ(Person(1).BirthMonthDay, 312);
    EXPECT_EQ(Person(1).DeathYear, 1715) << "a dual year keeps its first year";
    EXPECT_EQ(Person(1).DeathMonthDay, 201);
    EXPECT_EQ(Person(2).BirthYear, 1815);
    // ABT stands before the escape and must still be seen; it sets the bit 16, the same as in a
    // date without an escape.
    EXPECT_EQ(Person(2).QualifierBits, 16);
    // Three, not four: the death date is both Julian and dual but counts once. The others are the
    // Julian birth of person 1 and the year 1815/16 of person 2. The dates are listed although
    // they were stored.
    EXPECT_EQ(Gedcom().GedcomCounters[11], 3) << "the Julian dates and the dual year listed";
}

// A divorce as GEDCOM 5.5 writes it and as this program's older exports wrote it.
TEST_F(ImportRecordsTest, ADivorceReadsBackFromEitherForm) {
    struct Case {
        std::string Name;
        std::vector<std::string> Lines;
        std::string Status;
        std::int16_t Year;
        std::string Place;
    };
    // In the old form TERM is the first TYPE and the status comes in the second. A wording given
    // in the file is kept letter by letter, as with DIVORCED in capitals; a DIV line without a
    // TYPE gets "Divorced". A divorce without a date gets the year 9999, which tells it apart from
    // a marriage that has not ended.
    const Case cases[] = {
        {"a divorce line", {"1 DIV", "2 DATE 1870", "2 PLAC Reno"}, "Divorced", 1870, "Reno"},
        {"the old event form",
         {"1 EVEN", "2 TYPE TERM", "2 TYPE Divorced", "2 DATE 1870", "2 PLAC Reno"},
         "Divorced",
         1870,
         "Reno"},
        {"a divorce of another wording",
         {"1 DIV", "2 TYPE DIVORCED", "2 DATE 1870"},
         "DIVORCED",
         1870,
         ""},
        {"a divorce without a date", {"1 DIV"}, "Divorced", 9999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui().Clear();
        Build(TestFamilyFile{});
        // The marriage before the divorce has a date but no place, so a value that lands in the
        // wrong half of the family record shows up below.
        ImportWithColumn(FileOf("LDSV55", Concat({"0 @I1@ INDI", "1 FAMS @F1@", "0 @F1@ FAM",
                                                  "1 HUSB @I1@", "1 MARR", "2 DATE 1850"},
                                                 c.Lines)),
                         1);
        const std::vector<FamilyRecord> families = FamiliesOf(1);
        ASSERT_EQ(families.size(), 1u);
        EXPECT_EQ(RTrim(families[0].EndStatus), c.Status);
        EXPECT_EQ(families[0].EndYear, c.Year);
        // The divorce's DATE line must not reach the marriage, which keeps 1850.
        EXPECT_EQ(families[0].MarriageYear, 1850);
        // Element 1 is the place of the marriage's end. For the cases without a PLAC line it is
        // empty.
        EXPECT_EQ(FamilyPlaces(families[0].PlaceRecord)[1], c.Place);
    }
}

// The families stand before the person here, and F3 has no record at all. Its FAMS line must leave
// no link behind.
TEST_F(ImportRecordsTest, FamilyLinesOfAPersonChainItsFamiliesInReverse) {
    ImportWithColumn(FileOf("LDSV55", {"0 @F1@ FAM", "1 HUSB @I1@", "0 @F2@ FAM", "1 HUSB @I1@",
                                       "0 @I1@ INDI", "1 FAMS @F1@", "1 FAMS @F2@", "1 FAMS @F3@"}),
                     1);
    const std::vector<PersonPointerRecord> persons = PersonPointers();
    const std::vector<FamilyPointerRecord> families = FamilyPointers();
    ASSERT_EQ(families.size(), 2u);
    // The last FAMS line that names a family in the file heads the chain, which then runs 2, 1, 0.
    // Had F3 been taken, the chain would start at a family that does not exist.
    EXPECT_EQ(persons[0].SpouseFamily, 2);
    EXPECT_EQ(families[1].HusbandNextFamily, 1);
    EXPECT_EQ(families[1].LinkMarks, 1);
    EXPECT_EQ(families[0].HusbandNextFamily, 0);
}

// Nine INDI lines give seven persons. PERSON1, P1 and I1 would fall together if their digits alone
// counted. The second P1 and the record without a cross-reference are left out and use up no
// number, so I7 becomes person 7.
TEST_F(ImportRecordsTest, CrossReferencesAreToldApartByTheirWholeText) {
    ImportWithColumn(
        FileOf("LDSV55", {"0 @PERSON1@ INDI", "1 NAME A /One/", "0 @I0@ INDI", "1 NAME B /Two/",
                          "0 @P1@ INDI", "1 NAME C /Three/", "0 @I1@ INDI", "1 NAME D /Four/",
                          "0 @P_12_A@ INDI", "1 NAME E /Five/", "0 @I500012345@ INDI",
                          "1 NAME F /Six/", "0 @P1@ INDI", "1 NAME G /Duplicate/", "0 @I7@ INDI",
                          "1 NAME H /Seven/", "0 INDI", "1 NAME I /None/"}),
        1);
    const std::vector<std::string> expected = {"A /One/",  "B /Two/", "C /Three/", "D /Four/",
                                               "E /Five/", "F /Six/", "H /Seven/"};
    // Must hold before the loop, which reads persons 1 to 7.
    ASSERT_EQ(PersonCount(), 7);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Name(Person(static_cast<int>(i) + 1)), expected[i]);
    // Element 1 counts the persons imported, not the INDI lines read.
    EXPECT_EQ(Gedcom().GedcomCounters[1], 7);
}

// John has full events; Mary has a death without a date and an impossible day; the third person
// has a DATE and a NAME without a value. Each number read back can be traced to one line of the
// input.
TEST_F(ImportRecordsTest, PersonsOfDialect1FieldByField) {
    ImportWithColumn(FileOf("LDSV55", {"0 @I1@ INDI",
                                       "1 NAME John /Smith/",
                                       "1 SEX M",
                                       "1 BIRT",
                                       "2 DATE ABT 1850",
                                       "2 QUAY 3",
                                       "2 TIME 14:30",
                                       "2 PLAC Boston",
                                       "1 DEAT",
                                       "2 DATE 12 MAR 1900",
                                       "2 PLAC Salem",
                                       "0 @I2@ INDI",
                                       "1 NAME Mary /Brown/",
                                       "1 SEX F",
                                       "1 DEAT",
                                       "1 BIRT",
                                       "2 DATE 45 MAR 1850",
                                       "0 @I3@ INDI",
                                       "1 BIRT",
                                       "2 DATE",
                                       "1 NAME",
                                       "2 GIVN Ann"}),
                     1);
    const PersonRecord john = Person(1);
    EXPECT_EQ(Name(john), "John /Smith/");
    EXPECT_EQ(john.Sex, 'M');
    EXPECT_EQ(john.BirthYear, 1850);
    // A date of the year alone leaves month and day at 0.
    EXPECT_EQ(john.BirthMonthDay, 0);
    // The time is stored as hours times 100 plus minutes, so 14:30 is 1430.
    EXPECT_EQ(john.BirthTime, 1430);
    // 16 comes from ABT. 32 comes from QUAY 3 and is the bit that an exclamation mark after the
    // birth date sets in dialect 4.
    EXPECT_EQ(john.QualifierBits, 16 | 32);
    EXPECT_EQ(john.DeathYear, 1900);
    EXPECT_EQ(john.DeathMonthDay, 312);
    // The birth place comes first, then the death place, in one place record.
    EXPECT_EQ(Places(1), (std::vector<std::string>{"Boston", "Salem"}));
    EXPECT_EQ(john.OwnId, 1);

    const PersonRecord mary = Person(2);
    EXPECT_EQ(mary.Sex, 'F');
    EXPECT_EQ(mary.DeathYear, 9999) << "dead, the date not recorded";
    EXPECT_EQ(mary.DeathMonthDay, 0);
    EXPECT_EQ(mary.BirthYear, 0) << "day 45 stores no date";
    // No place was given, so no place record was written and the pointer stays 0.
    EXPECT_EQ(mary.PlaceRecord, 0);

    const PersonRecord third = Person(3);
    // The empty NAME line leaves the name blank, and the GIVN line below it is not used to fill
    // it.
    EXPECT_EQ(Name(third), " //");
    EXPECT_EQ(third.BirthYear, 0);
    EXPECT_EQ(Gedcom().GedcomCounters[2], 2) << "places";
    EXPECT_EQ(Gedcom().GedcomCounters[11], 2) << "the day 45 and the GIVN lines";
    // The log holds the same two lines that were counted. So the DATE line without a value is
    // passed over silently, and QUAY and TIME count as read.
    EXPECT_EQ(LogLines().size(), 2u);
}

// The same fields as in the test above, from two-letter tags. The file is spelled out from HD to
// TR because the header and trailer are written with short tags too.
TEST_F(ImportRecordsTest, PersonsOfDialect4FieldByField) {
    ImportWithColumn(
        Lines({"0 HD", "1 VR JQVV1", "0 @I1@ IN", "1 NA John /Smith/", "1 SX M", "1 BD 18500312!",
               "1 BT 0930", "1 BP Boston", "1 DD 19000101?", "1 DT 23:59", "1 DP Salem",
               "1 FA @I2@", "0 @I2@ IN", "1 DD", "1 OS", "0 TR"}),
        4);
    const PersonRecord john = Person(1);
    EXPECT_EQ(Name(john), "John /Smith/");
    EXPECT_EQ(john.BirthYear, 1850);
    // In this dialect a date is one number of year, month and day: 18500312 splits into 1850 and
    // 312.
    EXPECT_EQ(john.BirthMonthDay, 312);
    // The time is a number, so the leading zero of 0930 is lost. The death time shows that the
    // form with a colon, 23:59, is read as well.
    EXPECT_EQ(john.BirthTime, 930);
    EXPECT_EQ(john.DeathYear, 1900);
    EXPECT_EQ(john.DeathMonthDay, 101);
    EXPECT_EQ(john.DeathTime, 2359);
    // 32 is the exclamation mark after the birth date, 64 the question mark after the death date.
    // Neither mark may disturb the digits before it.
    EXPECT_EQ(john.QualifierBits, 32 | 64);
    EXPECT_EQ(Places(1), (std::vector<std::string>{"Boston", "Salem"}));
    // A DD line without a value means dead without a known date, as a bare DEAT line does in
    // dialect 1.
    EXPECT_EQ(Person(2).DeathYear, 9999);
    // The mask leaves the other status bits out of the comparison; the OS line alone is in
    // question.
    EXPECT_EQ(Person(2).StatusBits & kOwnSurname, kOwnSurname);
    // Nothing was listed, so each tag of the file, the FA link included, was understood.
    EXPECT_EQ(Gedcom().GedcomCounters[11], 0);
}

TEST_F(ImportRecordsTest, LongPlacesAreCutMovedIntoNotesOrKeptWhole) {
    // With the X added below the place has 30 characters: too long for the 22 of a short place,
    // well within the 41 of a long one.
    const std::string place30 = "Saint Johnsbury, Caledonia Co";
    const std::string file = FileOf("LDSV55", {"0 @I1@ INDI", "1 BIRT", "2 PLAC " + place30 + "X"});
    TestFamilyFile shortPlaces;
    shortPlaces.LongPlaceNames = false;

    Build(shortPlaces);
    // The third answer exists only for a file without long place names: N cuts the place, Y moves
    // it into a note.
    Import(file, {'1', 'Y', 'N', 13});
    // What is left is "Saint Johnsbury, Caled", and the cut is counted as one listed line.
    EXPECT_EQ(Places(1)[0], place30.substr(0, 22));
    EXPECT_EQ(Gedcom().GedcomCounters[11], 1);
    EXPECT_TRUE(NoteLines(1).empty());

    Ui().Clear();
    Build(shortPlaces);
    Import(file, {'1', 'Y', 'Y', 13});
    EXPECT_EQ(Places(1)[0], "see notes");
    // The place goes into the note whole, behind a word that names the event. That makes 5 + 30 =
    // 35 characters, which Fit brings to the 38 of a note line.
    EXPECT_EQ(NoteLines(1), std::vector<std::string>{Fit("Born:" + place30 + "X", 38)});

    Ui().Clear();
    Build(TestFamilyFile{});
    ImportWithColumn(file, 1);
    EXPECT_EQ(Places(1), (std::vector<std::string>{place30 + "X", ""}));
}

TEST_F(ImportRecordsTest, APlaceKeptShortenedIsLoggedAsShortenedNotAsSkipped) {
    // 45 characters, longer than either limit, so the place is shortened with and without long
    // place names.
    const std::string place45 = "Saint Johnsbury, Caledonia County, Vermont US";
    struct Case {
        std::string Name;
        bool LongPlaces;
        std::vector<std::string> Records;
        std::string Entry;
    };
    // An entry starts with the number of the person and then that of the family, the one not
    // concerned being 0. The text names the length that was kept.
    const Case cases[] = {
        {"a birth place in a file with long place names",
         true,
         {"0 @I1@ INDI", "1 BIRT", "2 PLAC " + place45},
         "    1     0   Place shortened to 41: 2 PLAC " + place45},
        {"a birth place in a file without them",
         false,
         {"0 @I1@ INDI", "1 BIRT", "2 PLAC " + place45},
         "    1     0   Place shortened to 22: 2 PLAC " + place45},
        {"a marriage place",
         true,
         {"0 @I1@ INDI", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 PLAC " + place45},
         "    0     1   Place shortened to 41: 2 PLAC " + place45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui().Clear();
        TestFamilyFile layout;
        layout.LongPlaceNames = c.LongPlaces;
        Build(layout);
        // Drops the log of the case before, since the comparison below takes the whole log.
        Report().Lines.clear();
        // Without long place names the import asks whether long places go into notes: no.
        Import(FileOf("LDSV55", c.Records),
               c.LongPlaces ? std::vector<int>{'1', 'Y', 13} : std::vector<int>{'1', 'Y', 'N', 13});
        // One entry and no more: the shortened line must not turn up a second time as a skipped
        // one.
        EXPECT_EQ(LogLines(), std::vector<std::string>{c.Entry});
        // The two birth cases have three records. The marriage case has six, and its place belongs
        // to the family, so it is checked by its log entry alone.
        if (c.Records.size() == 3)
            EXPECT_EQ(Places(1)[0], place45.substr(0, c.LongPlaces ? 41 : 22));
    }
}

TEST_F(ImportRecordsTest, FilesOfOtherProgramsReadAsTheyMean) {
    const std::string longGiven(110, 'a');
    struct Case {
        std::string Name;
        std::string Bytes;
        std::string Expected;
    };
    // Little-endian UTF-16: the byte-order mark FF FE, then each character as its own byte
    // followed by a zero byte, so "0" becomes 30 00. This holds for ASCII text, which is what the
    // one case uses.
    auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii) {
            out += c;
            out += '\0';
        }
        return out;
    };
    // The two accented letters take two bytes each here, C3 A9 and C3 BC, and must come out as the
    // single bytes E9 and FC of the code page.
    const std::string plain =
        "0 HEAD\r\n1 CHAR UTF-8\r\n0 @P1@ INDI\r\n1 NAME Jos\xC3\xA9 /M\xC3\xBCller/\r\n0 TRLR\r\n";
    // The names are expected in the code page, whatever the file was written in. ANSEL puts the
    // accent before its letter, so E8 and u together become FC. Byte 82 in code page 437 and byte
    // 8E in Mac Roman are both E9. The UTF-16 file has no CHAR line and is known by its mark
    // alone. The given name of 110 letters is cut to 30 without losing the surname that follows
    // it.
    const Case cases[] = {
        {"UTF-8 named by CHAR", plain, "Jos\xE9 /M\xFCller/"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + plain, "Jos\xE9 /M\xFCller/"},
        {"UTF-16 with a byte-order mark",
         utf16("0 HEAD\r\n0 @P1@ INDI\r\n1 NAME Ann /Lee/\r\n0 TRLR\r\n"), "Ann /Lee/"},
        {"ANSEL", "0 HEAD\r\n1 CHAR ANSEL\r\n0 @P1@ INDI\r\n1 NAME Ann /M\xE8uller/\r\n0 TRLR\r\n",
         "Ann /M\xFCller/"},
        {"the code page",
         "0 HEAD\r\n1 CHAR ANSI\r\n0 @P1@ INDI\r\n1 NAME Jos\xE9 /Lee/\r\n0 TRLR\r\n",
         "Jos\xE9 /Lee/"},
        {"code page 437 (IBM PC)",
         "0 HEAD\r\n1 CHAR IBMPC\r\n0 @P1@ INDI\r\n1 NAME Ren\x82 /Fr\x82mont/\r\n0 TRLR\r\n",
         "Ren\xE9 /Fr\xE9mont/"},
        {"Mac Roman",
         "0 HEAD\r\n1 CHAR MACINTOSH\r\n0 @P1@ INDI\r\n1 NAME Ren\x8E /M\x9Fller/\r\n0 TRLR\r\n",
         "Ren\xE9 /M\xFCller/"},
        {"CR only", "0 HEAD\r0 @P1@ INDI\r1 NAME Ann /Lee/\r0 TRLR\r", "Ann /Lee/"},
        {"LF CR", "0 HEAD\n\r0 @P1@ INDI\n\r1 NAME Ann /Lee/\n\r0 TRLR\n\r", "Ann /Lee/"},
        {"a value over 100 characters",
         Lines({"0 HEAD", "0 @P1@ INDI", "1 NAME " + longGiven + " /Lee/", "0 TRLR"}),
         longGiven.substr(0, 30) + " /Lee/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui().Clear();
        Build(TestFamilyFile{});
        ImportWithColumn(c.Bytes, 1);
        // Checked before the name: if a line end were not recognised, lines would run together and
        // there might be no person to read.
        ASSERT_EQ(PersonCount(), 1);
        EXPECT_EQ(Name(Person(1)), c.Expected);
    }
}

// The extra Enter in the answers confirms GDCMM080, the message about the character set.
TEST_F(ImportRecordsTest, ACharacterSetNotKnownIsNamedOnceAndReadAsTheCodePage) {
    Import(Lines({"0 HEAD", "1 CHAR KOI8-R", "0 @P1@ INDI", "1 NAME Jos\xE9 /Lee/", "0 @P2@ INDI",
                  "1 NAME Ann /Fr\xC3\xA9/", "0 TRLR"}),
           {'1', kEnter, 'Y', kEnter});
    // GDCMM080 comes before the question GDCMM024, so the user knows of the character set before
    // agreeing to the import. It is there once, although both persons have letters beyond ASCII.
    EXPECT_EQ(Ui().ShownCodes(),
              (std::vector<std::string>{"GDCMM005", "GDCMM080", "GDCMM024", "GDCMM025", "GDCMM033",
                                        "GDCMM034", "GDCMM035", "GDCMM036"}));
    EXPECT_EQ(state().MessageVars.MVAR, "KOI8-R");
    EXPECT_EQ(Name(Person(1)), "Jos\xE9 /Lee/");
    EXPECT_EQ(Name(Person(2)), "Ann /Fr\xC3\xA9/") << "the bytes as they stand, not UTF-8";
}

// The surname is written as two literals because a hex escape takes in as many hex digits as
// follow; the e after E9 would otherwise become part of the number. The last answer but one or the
// last is for GDCMM070, which a plain run does not show.
TEST_F(ImportRecordsTest, CharactersWithoutPlaceInTheCodePageAreCountedOnce) {
    Import(Lines({"0 HEAD", "1 CHAR ASCII", "1 NOTE Caf\xE9", "0 @P1@ INDI",
                  "1 NAME Jos\xE9 /L\xE9"
                  "e/",
                  "0 TRLR"}),
           {'1', 'Y', 13, 13});
    EXPECT_EQ(Name(Person(1)), "Jos? /L?e/");
    EXPECT_EQ(Gedcom().GedcomHeaderFields[7], "Caf?");
    EXPECT_TRUE(Ui().WasShown("GDCMM070"));
    // One letter in the header note, one in the given name and one in the surname make 3. Counting
    // them again in a second pass over the file would give 6.
    EXPECT_EQ(state().MessageVars.NVAR[1], 3);
}

}  // namespace
}  // namespace jqv
