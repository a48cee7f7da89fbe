// The link passes: parents, children and siblings from the families' child lines, family chains
// in dialect 3 turned round, files in the orders other programs write them, and planted loops
// cut and logged. After every run the whole family file's links agree.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileLinks.h"

namespace jqv {
namespace {

using testing::TestFamilyFile;

class ImportLinksTest : public testing::GedcomImportFixture {
protected:
    void ExpectLinksAgree() {
        EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST", testing::LinkOrder::Unchecked));
    }
    std::vector<int> Children(int id) {
        OpenFamilyFile(FamilyFileMode::Read);
        std::vector<int> ids = testing::ChildChainOf(static_cast<RecordNumber>(id));
        CloseFamilyFile();
        return ids;
    }
    std::vector<int> MarriageYears(int id) {
        std::vector<int> years;
        for (const FamilyRecord& family : FamiliesOf(id))
            years.push_back(family.MarriageYear);
        return years;
    }
    // The log entries that hold the text.
    int Entries(const std::string& text) const {
        int n = 0;
        for (const std::string& line : LogLines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    int Cuts() const {
        int cuts = 0;
        for (const std::string& line : LogLines())
            cuts += line.find(" cut") != std::string::npos ? 1 : 0;
        return cuts;
    }
};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ImportLinksTest, ChildLinesLinkEveryChildInTheirOrderWhateverTheOrderOfTheRecords) {
    const std::vector<std::string> persons = {"0 @I1@ INDI", "1 FAMS @F1@", "0 @I2@ INDI",
                                              "1 FAMS @F1@", "0 @I3@ INDI", "0 @I4@ INDI",
                                              "0 @I5@ INDI"};
    const std::vector<std::string> family = {"0 @F1@ FAM",  "1 HUSB @I1@", "1 WIFE @I2@",
                                             "1 CHIL @I3@", "1 CHIL @I4@", "1 CHIL @I5@"};
    const std::vector<std::string> childrenFirst = {"0 @F1@ FAM",  "1 CHIL @I3@", "1 CHIL @I4@",
                                                    "1 CHIL @I5@", "1 HUSB @I1@", "1 WIFE @I2@"};
    const std::vector<std::string> variants[] = {With(persons, family), With(family, persons),
                                                 With(persons, childrenFirst)};
    for (const std::vector<std::string>& records : variants) {
        Ui().Clear();
        Build(TestFamilyFile{});
        ImportWithColumn(FileOf("LDSV55", records), 1);
        EXPECT_EQ(Children(1), (std::vector<int>{3, 4, 5}));
        EXPECT_EQ(Children(2), (std::vector<int>{3, 4, 5}));
        EXPECT_EQ(FamiliesOf(1).size(), 1u);
        EXPECT_EQ(FamiliesOf(2).size(), 1u);
        ExpectLinksAgree();
    }
}

TEST_F(ImportLinksTest, AManWithThreeFamiliesFathersAllTheirChildren) {
    ImportWithColumn(
        FileOf("LDSV55",
               With({"0 @I1@ INDI", "1 FAMS @F1@", "1 FAMS @F2@", "1 FAMS @F3@", "0 @I2@ INDI",
                     "0 @I3@ INDI", "0 @I4@ INDI", "0 @I5@ INDI", "0 @I6@ INDI", "0 @I7@ INDI",
                     "0 @I8@ INDI", "0 @I9@ INDI", "0 @I10@ INDI"},
                    {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I8@", "1 CHIL @I2@", "1 CHIL @I3@",
                     "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I9@", "1 CHIL @I4@", "1 CHIL @I5@",
                     "0 @F3@ FAM", "1 HUSB @I1@", "1 WIFE @I10@", "1 CHIL @I6@", "1 CHIL @I7@"})),
        1);
    // The FAMS lines chain the families last first; the last family walked is the first one.
    EXPECT_EQ(Children(1), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    for (int child = 2; child <= 7; ++child) {
        EXPECT_EQ(Person(child).Father, 1);
        EXPECT_EQ(Person(child).Mother, 8 + (child - 2) / 2);
    }
    ExpectLinksAgree();
}

TEST_F(ImportLinksTest, AChildInTwoFamiliesOfOneFatherIsLinkedOnce) {
    ImportWithColumn(
        FileOf("LDSV55", {"0 @I1@ INDI", "1 FAMS @F1@", "1 FAMS @F2@", "0 @I2@ INDI", "0 @I3@ INDI",
                          "0 @I4@ INDI", "0 @I5@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I4@",
                          "1 CHIL @I2@", "1 CHIL @I3@", "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I5@",
                          "1 CHIL @I2@", "1 CHIL @I2@"}),
        1);
    // The child named by no FAMC line takes its parents from the first family that lists it;
    // both lines of the other are listed.
    EXPECT_EQ(Children(1), (std::vector<int>{2, 3}));
    EXPECT_EQ(Person(2).Father, 1);
    EXPECT_EQ(Person(2).Mother, 4);
    EXPECT_EQ(Children(5), (std::vector<int>{}));
    EXPECT_EQ(Gedcom().GedcomCounters[11], 2);
    ExpectLinksAgree();
}

// The entry of a tie not kept names the child and the family as the file does: by the numbers
// of their cross-references, or the cross-references as written where they hold none.
TEST_F(ImportLinksTest, ATieNotKeptIsListedUnderTheRecordsTheFileNames) {
    struct Case {
        std::string Child, Family, Other;
        std::string Records;  // the columns of the entry
    };
    const Case cases[] = {
        {"I0005", "F908", "F7", "    5   908"},
        {"CHILD", "FAMILYB", "FAMILYA", "@CHILD@ @FAMILYB@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Child);
        Ui().Clear();
        Build(TestFamilyFile{});
        Report().Lines.clear();
        const std::string child = "@" + c.Child + "@";
        ImportWithColumn(
            FileOf("LDSV55",
                   {"0 @I12@ INDI", "1 FAMS @" + c.Family + "@", "0 @I30@ INDI",
                    "1 FAMS @" + c.Other + "@", "0 " + child + " INDI", "1 FAMC @" + c.Other + "@",
                    "0 @" + c.Family + "@ FAM", "1 HUSB @I12@", "1 CHIL " + child,
                    "0 @" + c.Other + "@ FAM", "1 HUSB @I30@", "1 CHIL " + child}),
            1);
        EXPECT_EQ(LogLines(), (std::vector<std::string>{
                                  c.Records +
                                  "   Child not linked: its parents come from another family: 1 "
                                  "CHIL " +
                                  child}));
        ExpectLinksAgree();
    }
}

// What a child of two families keeps: the father and the mother of one family, and each tie
// to the other listed; the export then writes no couple that the file does not hold.
TEST_F(ImportLinksTest, AChildOfTwoFamiliesTakesBothParentsFromOne) {
    struct Case {
        std::string Name;
        std::vector<std::string> Child;  // the lines of the child's own record
        bool FamiliesFirst;              // the FAM records before the INDI records
        int Father, Mother;
    };
    const Case cases[] = {
        {"the first FAMC line", {"1 FAMC @F2@", "1 FAMC @F1@"}, false, 3, 4},
        {"the first FAMC line, the families first", {"1 FAMC @F2@", "1 FAMC @F1@"}, true, 3, 4},
        {"the pedigree birth over the first line",
         {"1 FAMC @F2@", "2 PEDI adopted", "1 FAMC @F1@", "2 PEDI birth"},
         false,
         1,
         2},
        {"no FAMC line: the first family that lists it", {}, false, 1, 2},
        {"no FAMC line, the families first", {}, true, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui().Clear();
        Build(TestFamilyFile{});
        // Adam (1) and Eve (2), Carl (3) and Dora (4); the child (5) is listed in both.
        const std::vector<std::string> persons =
            With({"0 @I1@ INDI", "1 SEX M", "1 FAMS @F1@", "0 @I2@ INDI", "1 SEX F", "1 FAMS @F1@",
                  "0 @I3@ INDI", "1 SEX M", "1 FAMS @F2@", "0 @I4@ INDI", "1 SEX F", "1 FAMS @F2@",
                  "0 @I5@ INDI"},
                 c.Child);
        const std::vector<std::string> families = {"0 @F1@ FAM",  "1 HUSB @I1@", "1 WIFE @I2@",
                                                   "1 CHIL @I5@", "0 @F2@ FAM",  "1 HUSB @I3@",
                                                   "1 WIFE @I4@", "1 CHIL @I5@"};
        Report().Lines.clear();
        ImportWithColumn(
            FileOf("LDSV55", c.FamiliesFirst ? With(families, persons) : With(persons, families)),
            1);
        const PersonRecord child = Person(5);
        EXPECT_EQ(child.Father, c.Father);
        EXPECT_EQ(child.Mother, c.Mother);
        EXPECT_EQ(child.QualifierBits & 0x05, 0) << "the other family's adoption is not its own";
        const int other = c.Father == 1 ? 3 : 1;
        EXPECT_EQ(Children(other), (std::vector<int>{}));
        EXPECT_EQ(Children(other + 1), (std::vector<int>{}));
        EXPECT_EQ(Entries("parents come from another family: 1 CHIL @I5@"), 1);
        ExpectLinksAgree();
    }
}

// Legacy and Family Tree Maker write the child's tie to each parent under its child line: an
// adoption is the family file's adoption mark, a birth tie the plain one, any other kind listed.
TEST_F(ImportLinksTest, AChildsTieToEachParentUnderItsChildLineIsItsAdoptionMark) {
    struct Case {
        std::string Father, Mother;  // the values of _FREL and _MREL
        int Bits;                    // the child's adoption marks: 1 the father, 4 the mother
        int Listed;
    };
    const Case cases[] = {
        {"Natural", "Natural", 0, 0}, {"Adopted", "Adopted", 5, 0}, {"Birth", "Adopted", 4, 0},
        {"Adopted", "Natural", 1, 0}, {"Foster", "Natural", 0, 1},  {"Step", "Foster", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Father + " / " + c.Mother);
        Ui().Clear();
        Build(TestFamilyFile{});
        Report().Lines.clear();
        ImportWithColumn(
            FileOf("LDSV55",
                   {"0 @I1@ INDI", "1 SEX M", "1 FAMS @F1@", "0 @I2@ INDI", "1 SEX F",
                    "1 FAMS @F1@", "0 @I3@ INDI", "1 FAMC @F1@", "0 @F1@ FAM", "1 HUSB @I1@",
                    "1 WIFE @I2@", "1 CHIL @I3@", "2 _FREL " + c.Father, "2 _MREL " + c.Mother}),
            1);
        const PersonRecord child = Person(3);
        EXPECT_EQ(child.Father, 1);
        EXPECT_EQ(child.Mother, 2);
        EXPECT_EQ(child.QualifierBits & 0x05, c.Bits);
        EXPECT_EQ(Entries("Pedigree not imported"), c.Listed);
        EXPECT_EQ(Entries("Line not imported"), 0);
        ExpectLinksAgree();
    }
}

// The family file ties a child to a father and a mother, not to a family: the children of two
// families of one man without a wife get one father and no mother, as the file states. The link
// is kept, and the listing says that those children now share one line of descent.
TEST_F(ImportLinksTest, AFurtherFamilyOfAParentAloneKeepsItsLinksAndIsListed) {
    for (const bool wifeAlone : {false, true}) {
        SCOPED_TRACE(wifeAlone ? "a woman alone" : "a man alone");
        Ui().Clear();
        Build(TestFamilyFile{});
        const std::string parent = wifeAlone ? "1 WIFE @I1@" : "1 HUSB @I1@";
        const std::string spouse = wifeAlone ? "1 HUSB @I6@" : "1 WIFE @I6@";
        Report().Lines.clear();
        ImportWithColumn(
            FileOf("LDSV55",
                   {"0 @I1@ INDI", "1 FAMS @F1@", "1 FAMS @F2@", "1 FAMS @F3@", "0 @I2@ INDI",
                    "0 @I3@ INDI", "0 @I4@ INDI", "0 @I5@ INDI", "0 @I6@ INDI", "0 @F1@ FAM",
                    parent,        "1 CHIL @I2@", "0 @F2@ FAM",  parent,        "1 CHIL @I3@",
                    "1 CHIL @I4@", "0 @F3@ FAM",  parent,        spouse,        "1 CHIL @I5@"}),
            1);
        // F3 has the other parent and stays apart; F2's children keep their known parent.
        EXPECT_EQ(Children(1), (std::vector<int>{2, 3, 4, 5}));
        for (int child : {2, 3, 4}) {
            EXPECT_EQ(Person(child).Father, wifeAlone ? 0 : 1);
            EXPECT_EQ(Person(child).Mother, wifeAlone ? 1 : 0);
        }
        EXPECT_EQ(Entries("Child not linked"), 0);
        // Under the parent and the further family, the first family named.
        EXPECT_EQ(LogLines(), (std::vector<std::string>{
                                  "    1     2   Children share one line of descent with those "
                                  "of another family of their parent alone: @F1@"}));
        ExpectLinksAgree();
    }
}

TEST_F(ImportLinksTest, Dialect3TurnsBackwardFamilyChainsRound) {
    ImportWithColumn(
        FileOf("PAFV20", {"0 @1@ INDI", "1 FAMS",          "2 RIN @3@",  "0 @1@ FAM",
                          "1 HUSB",     "2 SPTR @1@",      "1 MARR",     "2 DATE 19010000",
                          "0 @2@ FAM",  "1 HUSB",          "2 SPTR @1@", "2 NFAM @1@",
                          "1 MARR",     "2 DATE 19020000", "0 @3@ FAM",  "1 HUSB",
                          "2 SPTR @1@", "2 NFAM @2@",      "1 MARR",     "2 DATE 19030000"}),
        3);
    EXPECT_EQ(MarriageYears(1), (std::vector<int>{1901, 1902, 1903}));
    ExpectLinksAgree();
}

TEST_F(ImportLinksTest, SpousesAndChildrenNamedOnOneSideOnlyAreJoined) {
    // The wife has no FAMS line and the second child's FAMC names a family without its CHIL.
    ImportWithColumn(FileOf("LDSV55", {"0 @I1@ INDI", "1 FAMS @F1@", "0 @I2@ INDI", "0 @I3@ INDI",
                                       "1 FAMC @F1@", "0 @I4@ INDI", "1 FAMC @F1@", "0 @F1@ FAM",
                                       "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@"}),
                     1);
    EXPECT_EQ(FamiliesOf(2).size(), 1u);
    EXPECT_EQ(Children(1), (std::vector<int>{3, 4}));
    EXPECT_EQ(Children(2), (std::vector<int>{3, 4}));
    ExpectLinksAgree();
}

// The family file ties a spouse to a family by the family's own husband and wife lines: a
// person's family line that the family does not answer is listed, and the family keeps its own.
TEST_F(ImportLinksTest, AFamilyLineOfAPersonTheFamilyDoesNotNameIsListed) {
    ImportWithColumn(FileOf("LDSV55", {"0 @I1@ INDI", "1 SEX M", "1 FAMS @F1@", "0 @I2@ INDI",
                                       "1 SEX F", "1 FAMS @F1@", "0 @I3@ INDI", "1 SEX F",
                                       "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I3@"}),
                     1);
    EXPECT_EQ(FamiliesOf(1).size(), 1u);
    EXPECT_EQ(FamiliesOf(2).size(), 0u);
    EXPECT_EQ(FamiliesOf(3).size(), 1u);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "    2     0   Link not imported: the family names another spouse "
                              "or none: 1 FAMS @F1@"}));
    ExpectLinksAgree();
}

TEST_F(ImportLinksTest, NotesOfOtherProgramsFindTheirOwners) {
    ImportWithColumn(
        FileOf("LDSV55", {"0 @I1@ INDI", "1 NOTE @N1@", "1 BIRT", "2 NOTE of the birth",
                          "1 NOTE own", "2 CONC ed", "0 @N1@ NOTE a record", "1 CONC 's text",
                          "0 @I2@ INDI", "1 NOTE second", "0 @N2@ NOTE unused"}),
        1);
    // Each note block follows the text before it after a line break; the birth's note is the
    // person's, led by the event it came under. Note lines hold 38 characters.
    EXPECT_EQ(NoteChain(Person(1).NotesHead),
              (std::vector<std::string>{"a record's text\\Born: of the birth\\own", "ed"}));
    EXPECT_EQ(NoteChain(Person(2).NotesHead), (std::vector<std::string>{"second"}));
}

TEST_F(ImportLinksTest, PlantedLoopsAreCutLoggedAndLeaveAgreeingLinks) {
    struct Case {
        std::string Name;
        std::string Identifier;
        int Column;
        std::vector<std::string> Records;
    };
    const Case cases[] = {
        {"a person who is their own father",
         "JQVV2",
         5,
         {"0 @I1@ INDI", "1 FATH @I1@", "1 FCHI @I1@"}},
        {"two persons each the other's father",
         "JQVV2",
         5,
         {"0 @I1@ INDI", "1 FATH @I2@", "1 FCHI @I2@", "0 @I2@ INDI", "1 FATH @I1@",
          "1 FCHI @I1@"}},
        {"a sibling chain that loops",
         "JQVV2",
         5,
         {"0 @I1@ INDI", "1 FCHI @I2@", "0 @I2@ INDI", "1 FATH @I1@", "1 SIBF @I3@", "0 @I3@ INDI",
          "1 FATH @I1@", "1 SIBF @I2@"}},
        {"a sibling whose father is another",
         "JQVV2",
         5,
         {"0 @I1@ INDI", "1 FCHI @I2@", "0 @I2@ INDI", "1 FATH @I1@", "1 SIBF @I3@", "0 @I3@ INDI",
          "1 FATH @I4@", "0 @I4@ INDI", "1 FCHI @I3@"}},
        {"a family chain that loops",
         "JQVV2",
         5,
         {"0 @I1@ INDI", "1 FFAM @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 HNXT @F2@", "0 @F2@ FAM",
          "1 HUSB @I1@", "1 HNXT @F1@"}},
        {"dialect 3 family chains that loop",
         "PAFV20",
         3,
         {"0 @1@ INDI", "1 FAMS", "2 RIN @2@", "0 @1@ FAM", "1 HUSB", "2 SPTR @1@", "2 NFAM @2@",
          "0 @2@ FAM", "1 HUSB", "2 SPTR @1@", "2 NFAM @1@"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui().Clear();
        Report().Lines.clear();
        Build(TestFamilyFile{});
        ImportWithColumn(FileOf(c.Identifier, c.Records), c.Column);
        EXPECT_GT(PersonCount(), 0);
        ExpectLinksAgree();
        if (c.Column == 5) {
            EXPECT_GT(Cuts(), 0);
        }
    }
}

// Gramps' own export of the export's dialect-1 fixture, as the Gramps step keeps it: names with
// a blank before the surname, notes as NOTE records, FAM records after the persons.
TEST_F(ImportLinksTest, GrampsOwnExportOfTheFixtureGivesItsPersonsFamiliesAndLinks) {
    ImportWithColumn(testing::GedcomFixture("gramps-export.ged"), 1);
    ASSERT_EQ(PersonCount(), 8);
    EXPECT_EQ(RTrim(Person(1).GivenNames), "JOHN HENRY");
    EXPECT_EQ(RTrim(Person(1).Surname), "SMITH");
    EXPECT_EQ(RTrim(Person(8).GivenNames), "SUSAN");
    EXPECT_EQ(Person(1).BirthYear, 1898);
    EXPECT_EQ(Person(1).BirthMonthDay, 1214);
    EXPECT_EQ(Person(4).DeathYear, 1931);
    EXPECT_EQ(Person(4).DeathMonthDay, 1102);
    EXPECT_EQ(Places(1),
              (std::vector<std::string>{"Boston, Suffolk, Massachusetts, USA", "Salem"}));
    const std::vector<std::string> notes = NoteChain(Person(1).NotesHead);
    ASSERT_GE(notes.size(), 3u);
    EXPECT_EQ(notes[0], "BORN IN OHIO. MOVED WEST IN 1920 WITH");
    EXPECT_EQ(notes[1].substr(0, 20), "HIS BROTHER AND WORK");
    EXPECT_EQ(Children(1), (std::vector<int>{3, 4}));
    EXPECT_EQ(Children(2), (std::vector<int>{3, 4}));
    EXPECT_EQ(Children(5), (std::vector<int>{7}));
    EXPECT_EQ(Person(7).Mother, 6);
    EXPECT_EQ(FamiliesOf(1).size(), 2u);
    const std::vector<FamilyRecord> marys = FamiliesOf(2);
    ASSERT_EQ(marys.size(), 1u);
    EXPECT_EQ(marys[0].MarriageYear, 1925);
    EXPECT_EQ(NoteChain(marys[0].NotesHead),
              (std::vector<std::string>{"Married in the cathedral."}));
    EXPECT_EQ(FamiliesOf(8).size(), 1u);
    ExpectLinksAgree();
}

}  // namespace
}  // namespace jqv
