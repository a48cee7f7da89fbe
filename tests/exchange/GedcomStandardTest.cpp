// Dialect 1 as GEDCOM 5.5 has it: the header the standard requires, the forms of dates, names,
// events and empty values, notes whose text an export, an import and an export again keep, and
// the adoption marks of dialect 3 on their parents.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/SharedState.h"
#include "exchange/GedcomExportEnvironment.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomStructure.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/GedcomStamp.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using testing::ExportAnswers;
using testing::StoredNote;
using testing::TestFamilyFile;
using testing::TestPerson;
using testing::WithoutDateAndFile;

using StandardTest = testing::GedcomExportEnvironment;

// Lines are compared whole, so "0 HEAD" and "0 HEAD " are different lines. The tests rely on this
// to tell dialect 1 from dialect 2, which ends a line without a value in a blank.
bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines from the first that equals from, as many as expected holds.
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& from,
                                   std::size_t count) {
    // When no line equals from, at is the end of the list, the count is cut to 0 and the result is
    // empty. The caller's comparison then fails with a readable difference instead of reading past
    // the end.
    const auto at = std::find(lines.begin(), lines.end(), from);
    const auto end = at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                              count, static_cast<std::size_t>(lines.end() - at)));
    return {at, end};
}

TEST(GedcomStructure, FindsEachFaultOfAGedcom55File) {
    const std::vector<std::string> sound = {"0 HEAD",      "1 SOUR X",    "1 SUBM @U1@",
                                            "1 GEDC",      "2 VERS 5.5",  "2 FORM LINEAGE-LINKED",
                                            "1 CHAR ANSI", "0 @U1@ SUBM", "1 NAME A",
                                            "0 @I1@ INDI", "1 NOTE a",    "2 CONC b",
                                            "2 CONT c",    "1 FAMS @F1@", "0 @F1@ FAM",
                                            "1 HUSB @I1@", "0 TRLR"};
    const auto bytes = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return text;
    };
    // The unchanged file must give no fault at all; otherwise a fault found below might come from
    // the file itself and not from the change.
    EXPECT_EQ(testing::GedcomStructureFaults(bytes(sound)), std::vector<std::string>{});
    // Each case changes line n of the sound file (an empty text drops it) and names the fault.
    struct Case {
        std::size_t line;
        std::string text;
        std::string fault;
    };
    const Case cases[] = {
        {11, "2 NOTE a", "line 11: level 2 after level 0"},
        {14, "1 FAMS @F2@", "line 0: @F2@ is used but not defined"},
        {15, "0 @I1@ FAM", "line 15: @I1@ defined again"},
        {1, "0 HEAD ", "line 1: ends in a blank"},
        {6, "", "line 4: GEDC without VERS and FORM"},
        {3, "1 SUBM", "line 3: SUBM without a pointer"},
        {9, "1 ADDR A", "line 8: the submitter record has no NAME"},
        {12, "1 CONC b", "line 12: CONC not under the line it continues"},
        {17, "0 TRLX", "line 17: the file ends not with TRLR"},
        {2, "1 SOUR " + std::string(250, 'X'), "line 2: longer than 255 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case starts from a fresh copy, so the changes do not add up.
        std::vector<std::string> lines = sound;
        if (c.text.empty())
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(c.line - 1));
        else
            lines[c.line - 1] = c.text;
        const std::vector<std::string> faults = testing::GedcomStructureFaults(bytes(lines));
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << ::testing::PrintToString(faults);
    }
}

TEST_F(StandardTest, TheHeaderHoldsWhatGedcom55Requires) {
    Build({.Persons = {{.Surname = "A"}}});
    ExportAnswers empty;
    // All eight header answers are empty, so the export has to supply by itself what the standard
    // demands. The submitter gets the name "Not Provided", because a submitter record without NAME
    // is a fault, and the address and comment lines are left out.
    empty.Header = std::vector<std::string>(8);
    const std::string bytes = Export(empty);
    EXPECT_EQ(testing::GedcomStructureFaults(bytes), std::vector<std::string>{});
    EXPECT_EQ(LinesFrom(testing::SplitLines(bytes), "0 HEAD", 13),
              (std::vector<std::string>{
                  "0 HEAD", "1 SOUR JQVWIN", "2 VERS LDSV55", "1 DATE 5 Mar 2024", "1 SUBM @S1@",
                  "1 FILE OUT.GED", "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED",
                  "1 CHAR UTF-8", "0 @S1@ SUBM", "1 NAME Not Provided", "0 @I1@ INDI"}));

    // A second address or comment line alone stands under an empty first one.
    std::filesystem::remove(Folder() / "OUT.GED");
    // Only answers 2 and 7 are filled, the second lines of the address and of the comment. Each
    // becomes a CONT line, which needs a line above it to continue, so ADDR and NOTE are written
    // even though they have no value.
    ExportAnswers second = empty;
    second.Header[2] = "Springfield";
    second.Header[7] = "Second comment";
    const std::vector<std::string> lines = ExportLines(second);
    EXPECT_EQ(LinesFrom(lines, "1 ADDR", 2),
              (std::vector<std::string>{"1 ADDR", "2 CONT Springfield"}));
    EXPECT_EQ(LinesFrom(lines, "1 NOTE", 2),
              (std::vector<std::string>{"1 NOTE", "2 CONT Second comment"}));

    // Dialect 2 keeps its own header.
    std::filesystem::remove(Folder() / "OUT.GED");
    ExportAnswers paf = empty;
    paf.Column = 2;
    const std::vector<std::string> pafLines = ExportLines(paf);
    // The blank at the end is part of dialect 2's form; the structure check of dialect 1 would
    // report it as a fault.
    EXPECT_EQ(pafLines.front(), "0 HEAD ");
    EXPECT_FALSE(Holds(pafLines, "1 SUBM @S1@"));
    EXPECT_FALSE(Holds(pafLines, "2 FORM LINEAGE-LINKED"));
    EXPECT_FALSE(Holds(pafLines, "1 SOUR JQVWIN"));
}

// Each case builds a family file, exports it in the case's dialect and looks for whole lines that
// must or must not be there. The order of lines is not checked here, apart from what the structure
// check finds in dialect 1.
TEST_F(StandardTest, DialectOneWritesDatesNamesAndEventsInTheFormsOfGedcom55) {
    // The 0x10 of the qualifier bits marks the birth date as doubtful. Dialect 1 writes it into
    // the date as ABT, dialect 2 as a QUAY line of its own with the value 0.
    const TestPerson doubtful{.Surname = "A", .BirthYear = 1828, .QualifierBits = 0x10};
    // Three codes have a GEDCOM tag of their own in dialect 1, while GRADUATE has none and falls
    // back to EVEN with a TYPE. An event carries its doubt in Status, not in the person's
    // qualifier bits.
    const TestPerson buried{.Surname = "A",
                            .Events = {{.Code = "BURIAL", .Year = 1900},
                                       {.Code = "CHRISTEN", .Year = 1829},
                                       {.Code = "BAPTISM", .Year = 1828},
                                       {.Code = "GRADUATE", .Year = 1850, .Status = '?'}}};
    const TestFamilyFile married{
        .Persons = {{.Surname = "A", .Sex = 'M'}, {.Surname = "B", .Sex = 'F'}},
        .Families = {
            {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1850, .Status = "Married"}}};
    // Only the wording of the end differs between the cases. "Divorced" becomes a bare DIV line,
    // "DIVORCED" becomes DIV with its wording kept as TYPE so that an import can restore it, and
    // "Widowed" becomes a general event of type TERM.
    const auto ended = [&married](const std::string& status) {
        TestFamilyFile family = married;
        family.Families[0].EndYear = 1870;
        family.Families[0].EndPlace = "Reno";
        family.Families[0].EndStatus = status;
        return family;
    };
    // With year 0 and no place the marriage has nothing to put under its line, so the status alone
    // decides whether MARR is written: "Married" gives the line, "Parent REC" gives none.
    const auto undated = [&married](const std::string& status) {
        TestFamilyFile family = married;
        family.Families[0].MarriageYear = 0;
        family.Families[0].Status = status;
        return family;
    };
    // In the qualifier bits 0x01 marks an adoption by the father and 0x04 one by the mother. C has
    // both, 0x05, and is written as a pedigree under FAMC; D has only the father's, and is written
    // as an ADOP event that names HUSB.
    const TestFamilyFile adopted{
        .Persons = {{.Surname = "F", .Sex = 'M'},
                    {.Surname = "M", .Sex = 'F'},
                    {.Surname = "C", .Sex = 'M', .QualifierBits = 0x05},
                    {.Surname = "D", .Sex = 'F', .QualifierBits = 0x01}},
        .Families = {
            {.FirstSpouse = 1, .SecondSpouse = 2, .Status = "Married", .Children = {3, 4}}}};
    // Place holds the first 22 characters of LongPlace. The case expects the long text and forbids
    // the cut one, so an export that reads the wrong field is caught.
    const TestPerson buriedFar{
        .Surname = "A",
        .Events = {{.Code = "BURIAL",
                    .Place = "Old North Church Cemet",
                    .LongPlace = "Old North Church Cemetery, Salem, Essex"}}};
    // Every character of the code page's 0x80-0x9F in a name, as the family file holds it and
    // in UTF-8: the given names hold the first 14, the surname the other 13.
    const std::string given = "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91";
    const std::string surname = "\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F";
    const std::string givenUtf8 =
        "\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D\u2018";
    const std::string surnameUtf8 =
        "\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178";
    const TestFamilyFile marked{.Persons = {{.Surname = surname, .GivenNames = given}}};
    // present and absent hold whole lines without their line ends. An empty list checks nothing.
    struct Case {
        const char* what;
        int column;
        TestFamilyFile layout;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The trailing blanks in the cases of dialects 2 and 3 are meant: "1 MARR " and "1 MARR" are
    // different lines. In the same way "1 OCCU" may be forbidden while "1 OCCU Railway clerk" is
    // required.
    const std::vector<Case> cases = {
        {"a doubtful date holds its qualifier",
         1,
         {.Persons = {doubtful}},
         {"1 BIRT", "2 DATE ABT 1828"},
         {"2 QUAY 0"}},
        {"the qualifier line of dialect 2",
         2,
         {.Persons = {doubtful}},
         {"1 BIRT ", "2 DATE 1828", "2 QUAY 0"},
         {}},
        {"events with a tag of their own, and a doubtful date of another",
         1,
         {.Persons = {buried}},
         {"1 BURI", "1 CHR", "1 BAPM", "1 EVEN", "2 TYPE GRADUATE", "2 DATE ABT 1850"},
         {"2 TYPE BURIAL", "2 TYPE CHRISTEN", "2 TYPE BAPTISM", "2 QUAY ?"}},
        {"events of dialect 2",
         2,
         {.Persons = {buried}},
         {"1 EVEN ", "2 TYPE BURIAL", "2 QUAY ?"},
         {"1 BURI"}},
        {"a marriage", 1, married, {"1 MARR", "2 TYPE Married", "2 DATE 1850"}, {"1 EVEN"}},
        {"a marriage of no date or place is asserted by its bare line",
         1,
         undated("Married"),
         {"1 MARR", "2 TYPE Married"},
         {"1 MARR Y"}},
        {"a family held only for its children has no marriage",
         1,
         undated("Parent REC"),
         {},
         {"1 MARR Y", "1 MARR"}},
        {"dialect 2 asserts a marriage of no date or place",
         2,
         undated("Married"),
         {"1 MARR "},
         {}},
        {"dialect 3 asserts a marriage of no date or place",
         3,
         undated("Married"),
         {"1 MARR "},
         {}},
        {"dialect 2 writes no marriage for a family held for its children",
         2,
         undated("Parent REC"),
         {},
         {"1 MARR "}},
        {"a divorce with its date and place",
         1,
         ended("Divorced"),
         {"1 DIV", "2 DATE 1870", "2 PLAC Reno"},
         {"1 EVEN", "2 TYPE TERM", "2 TYPE Divorced"}},
        {"a divorce of another wording keeps it as its type",
         1,
         ended("DIVORCED"),
         {"1 DIV", "2 TYPE DIVORCED", "2 DATE 1870"},
         {"2 TYPE TERM"}},
        {"an end that is no divorce",
         1,
         ended("Widowed"),
         {"1 EVEN", "2 TYPE TERM", "2 TYPE Widowed"},
         {"1 DIV"}},
        {"the divorce of dialect 2",
         2,
         ended("Divorced"),
         {"1 DIV ", "2 DATE 1870"},
         {"2 TYPE Divorced"}},
        {"an occupation's title is the value of its line",
         1,
         {.Persons = {{.Surname = "A", .LifeRecords = {{.Kind = 8, .Text1 = "Railway clerk"}}}}},
         {"1 OCCU Railway clerk"},
         {"1 OCCU", "2 TYPE Railway clerk"}},
        {"an adoption by both parents is the pedigree, by one an adoption event",
         1,
         adopted,
         {"1 FAMC @F1@", "2 PEDI adopted", "1 ADOP", "2 FAMC @F1@", "3 ADOP HUSB"},
         {"2 ADOP BOTH", "2 ADOP HUSB", "1 ADOP Y"}},
        {"an event's long place whole",
         1,
         {.Persons = {buriedFar}},
         {"2 PLAC Old North Church Cemetery, Salem, Essex"},
         {"2 PLAC Old North Church Cemet"}},
        {"the characters of the code page in UTF-8",
         1,
         marked,
         {"1 CHAR UTF-8", "2 VERS 5.5.1", "1 NAME " + givenUtf8 + " /" + surnameUtf8 + "/"},
         {"1 CHAR ANSI"}},
        {"dialect 2 keeps the bytes of the code page",
         2,
         marked,
         {"1 NAME " + given + "/" + surname + "/"},
         {}},
        {"a name",
         1,
         {.Persons = {{.Surname = "SMITH", .GivenNames = "John"}}},
         {"1 NAME John /SMITH/"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ui().Clear();
        std::filesystem::remove(Folder() / "OUT.GED");
        // The family file is built anew after the old OUT.GED is gone, so no line of an earlier
        // case's export can satisfy the checks of this one.
        Build(c.layout);
        ExportAnswers answers;
        answers.Column = c.column;
        const std::string bytes = Export(answers);
        const std::vector<std::string> lines = testing::SplitLines(bytes);
        for (const std::string& line : c.present)
            EXPECT_TRUE(Holds(lines, line)) << line << "\n" << testing::Visible(bytes);
        for (const std::string& line : c.absent)
            EXPECT_FALSE(Holds(lines, line)) << line << "\n" << testing::Visible(bytes);
        // Only dialect 1 can pass this check: dialect 2 opens with "0 HEAD ", and a line that ends
        // in a blank is a fault.
        if (c.column == 1) {
            EXPECT_EQ(testing::GedcomStructureFaults(bytes), std::vector<std::string>{});
        }
    }
}

TEST_F(StandardTest, TheImportReadsTheFormsOfGedcom55AndTheOldOnes) {
    // Wraps the records in the smallest header that names version 5.5 and in a trailer, and
    // imports them with the tag column of dialect 1. The records must bring their own level
    // numbers.
    const auto import = [this](const std::vector<std::string>& records) {
        std::string bytes = "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5\r\n";
        for (const std::string& line : records)
            bytes += line + "\r\n";
        ImportIntoNewFile({}, bytes + "0 TRLR\r\n", 1);
    };
    // The two forms say the same thing, a doubtful birth in 1828: the current one with ABT in the
    // date, the older one with QUAY 0 and blanks after the tag. Both have to end in the same
    // stored record.
    for (const std::vector<std::string>& birth :
         {std::vector<std::string>{"1 BIRT", "2 DATE ABT 1828"},
          std::vector<std::string>{"1 BIRT ", "2 DATE 1828", "2 QUAY 0"}}) {
        SCOPED_TRACE(birth.back());
        std::vector<std::string> records = {"0 @I1@ INDI", "1 NAME A /B/"};
        records.insert(records.end(), birth.begin(), birth.end());
        // The burial comes in twice, under its own tag with a year and as a general event with a
        // type, so that both ways of reading it are checked in one import.
        records.insert(records.end(), {"1 BURI", "2 DATE 1900", "1 EVEN", "2 TYPE BURIAL"});
        import(records);
        OpenFamilyFile(FamilyFileMode::Read);
        ASSERT_TRUE(ReadPersonRecord(1));
        const PersonRecord person = Store().CurrentPerson;
        EXPECT_EQ(person.BirthYear, 1828);
        // The mask 0x30 picks the qualifier of the birth date out of the bits; 0x10 is its
        // doubtful value, the one the export test starts from.
        EXPECT_EQ(person.QualifierBits & 0x30, 0x10);
        ASSERT_TRUE(ReadMiscRecord(person.EventsHead));
        // This has to be a copy: the next ReadMiscRecord fills the same CurrentEvent, and both
        // events are compared after the file is closed.
        const EventRecord first = Store().CurrentEvent;
        ASSERT_TRUE(ReadMiscRecord(first.Next));
        const EventRecord second = Store().CurrentEvent;
        CloseFamilyFile();
        EXPECT_EQ(RTrim(first.EventCode), "BURIAL");
        EXPECT_EQ(first.Year, 1900);
        // The second event came in as EVEN with TYPE BURIAL and must end with the same code as the
        // BURI line.
        EXPECT_EQ(RTrim(second.EventCode), "BURIAL");
    }
}

TEST_F(StandardTest, DialectOneReadsEveryFormOfAnAdoptionBack) {
    // The three children cover each combination of the two adoption marks: 0x05 for both parents,
    // 0x01 for the father alone and 0x04 for the mother alone. The persons are numbered from 1 in
    // the order given, so the children are records 3, 4 and 5.
    const TestFamilyFile family{
        .Persons = {{.Surname = "F", .Sex = 'M'},
                    {.Surname = "M", .Sex = 'F'},
                    {.Surname = "C", .Sex = 'M', .QualifierBits = 0x05},
                    {.Surname = "D", .Sex = 'F', .QualifierBits = 0x01},
                    {.Surname = "E", .Sex = 'F', .QualifierBits = 0x04}},
        .Families = {
            {.FirstSpouse = 1, .SecondSpouse = 2, .Status = "Married", .Children = {3, 4, 5}}}};
    Build(family);
    ExportAnswers answers;
    answers.Column = 1;
    const std::string exported = Export(answers);
    // The older form under the FAMC line, as earlier exports and other programs wrote it.
    const std::string older =
        "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5\r\n0 @I1@ INDI\r\n1 FAMS @F1@\r\n0 @I2@ INDI\r\n"
        "1 FAMS @F1@\r\n0 @I3@ INDI\r\n1 FAMC @F1@\r\n2 ADOP BOTH\r\n0 @I4@ INDI\r\n"
        "1 FAMC @F1@\r\n2 ADOP HUSB\r\n0 @I5@ INDI\r\n1 FAMC @F1@\r\n2 ADOP WIFE\r\n"
        "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n"
        "1 CHIL @I5@\r\n0 TRLR\r\n";
    // Both texts describe the same family with the same numbers, so a single table of expected
    // bits serves for the new form and for the older one.
    for (const std::string& bytes : {exported, older}) {
        SCOPED_TRACE(testing::Visible(bytes));
        ImportIntoNewFile({}, bytes, 1);
        // Counter 11 counts the skipped lines; it must stay 0, since an adoption line that is
        // skipped would lose its mark.
        EXPECT_EQ(Gedcom().GedcomCounters[11], 0);
        for (const auto& [id, bits] :
             std::vector<std::pair<int, int>>{{3, 0x05}, {4, 0x01}, {5, 0x04}}) {
            OpenFamilyFile(FamilyFileMode::Read);
            ASSERT_TRUE(ReadPersonRecord(static_cast<RecordNumber>(id)));
            // Only the low four bits are compared. They hold the adoption marks, while the doubt
            // of the dates stands in the bits above them.
            EXPECT_EQ(Store().CurrentPerson.QualifierBits & 0x0F, bits) << id;
            CloseFamilyFile();
        }
    }
}

TEST_F(StandardTest, DialectThreeKeepsEachAdoptionMarkOnItsParent) {
    // Each child is marked for just one parent, and for a different one, so an exchange of father
    // and mother on the way out or in would show.
    TestFamilyFile family{
        .Persons = {{.Surname = "F", .Sex = 'M'},
                    {.Surname = "M", .Sex = 'F'},
                    {.Surname = "C", .Sex = 'M', .QualifierBits = 0x01},
                    {.Surname = "D", .Sex = 'F', .QualifierBits = 0x04}},
        .Families = {
            {.FirstSpouse = 1, .SecondSpouse = 2, .Status = "Married", .Children = {3, 4}}}};
    Build(family);
    ExportAnswers answers;
    answers.Column = 3;
    const std::string bytes = Export(answers);
    ImportIntoNewFile(family, bytes, 3);
    for (const auto& [id, bits] : std::vector<std::pair<int, int>>{{3, 0x01}, {4, 0x04}}) {
        OpenFamilyFile(FamilyFileMode::Read);
        ASSERT_TRUE(ReadPersonRecord(static_cast<RecordNumber>(id)));
        // Both children were in the same family, so the marks must have been kept for each child
        // and not for the family as a whole.
        EXPECT_EQ(Store().CurrentPerson.QualifierBits & 0x0F, bits) << id;
        CloseFamilyFile();
    }
}

TEST_F(StandardTest, NotesKeepTheirTextThroughAnExportAndAnImport) {
    ImportIntoNewFile({}, testing::GedcomFixture("NOTES55.GED"), 1);
    // The stored note is a single text in which a backslash ends a line. Two in a row are an empty
    // line, and the blanks after them belong to the next line. CONC pieces are joined without
    // anything between them, so a blank at the start of such a piece has to come from the file and
    // be kept.
    EXPECT_EQ(StoredNote(1),
              "The parish book says that there shall be no end of their labours, and it names "
              "the sexton who kept the register in a fair hand for forty years.\\\\  Indented by "
              "two blanks, this line ends on a word that fills its initial\\was set in red ink, "
              "and the rest of the line runs on without a break after a blank that begins a "
              "CONC line.\\A note of its own record, whose lines run on past seventy "
              "characters without a break,\\and a second line.");
    const std::string first = Export({});
    const std::vector<std::string> lines = testing::SplitLines(first);
    // A piece holds at most 70 characters, and the cut moves back until no blank stands on either
    // side of it. The first would end after "and " at 70 or before a blank at 69, so it ends after
    // "an" at 68, and "d it names" goes on in the CONC line. In the CONT line of the indented text
    // the first blank separates the tag and the next two belong to the note. An empty line becomes
    // a bare CONT.
    EXPECT_EQ(
        LinesFrom(lines,
                  "1 NOTE The parish book says that there shall be no end of their labours, an", 9),
        (std::vector<std::string>{
            "1 NOTE The parish book says that there shall be no end of their labours, an",
            "2 CONC d it names the sexton who kept the register in a fair hand for forty y",
            "2 CONC ears.", "2 CONT",
            "2 CONT   Indented by two blanks, this line ends on a word that fills its init",
            "2 CONC ial",
            "2 CONT was set in red ink, and the rest of the line runs on without a break a",
            "2 CONC fter a blank that begins a CONC line.",
            "2 CONT A note of its own record, whose lines run on past seventy characters w"}));
    EXPECT_EQ(testing::GedcomStructureFaults(first), std::vector<std::string>{});

    // The export goes into a new family file and is written out again. Comparing the two exports
    // also covers the pieces past the nine lines above; the date and the file name in the header
    // are left out of the comparison.
    ImportIntoNewFile({}, first, 1);
    EXPECT_EQ(WithoutDateAndFile(Export({})), WithoutDateAndFile(first));
}

// What Gramps reads whole in tests/exchange: a divorce with its date and place, doubtful dates
// of a birth, a death and an event, the characters 0x80-0x9F of the code page and an event's
// long place.
TEST_F(StandardTest, TheFileGrampsReadsWholeHoldsDivorceQualifiersCharactersAndLongPlace) {
    // The doubts are set in two places: 0x10 for the birth and 0x40 for the death in the qualifier
    // bits, and '?' in the Status of the burial. A month and day are stored as one number, so 1214
    // is 14 December. In the name, the N after \x92 ends the escape because it is no hexadecimal
    // digit.
    const TestPerson john{
        .Surname = "O\x92NEILL",
        .GivenNames = "JOHN",
        .Sex = 'M',
        .BirthYear = 1898,
        .BirthMonthDay = 1214,
        .DeathYear = 1960,
        .BirthPlace = "Boston",
        .Notes =
            "Marks: \x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94"
            "\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F end.",
        .Events = {{.Code = "BURIAL",
                    .Year = 1960,
                    .Place = "Old North Church Cemet",
                    .Status = '?',
                    .LongPlace = "Old North Church Cemetery, Salem, Essex"}},
        .QualifierBits = 0x10 | 0x40};
    const TestPerson mary{.Surname = "BROWN", .GivenNames = "MARY", .Sex = 'F'};
    // Designated initializers must follow the order in which the members are declared, which is
    // why EndPlace stands before Status and apart from the other End fields.
    Build({.Persons = {john, mary},
           .Families = {{.FirstSpouse = 1,
                         .SecondSpouse = 2,
                         .MarriageYear = 1925,
                         .EndPlace = "Reno",
                         .Status = "Married",
                         .EndYear = 1970,
                         .EndStatus = "Divorced"}}});
    testing::ExpectGolden("gedcom/export-whole-dialect1.ged", Export({}));
}

// Accented names in the code page: the golden file that Gramps reads in tests/exchange.
TEST_F(StandardTest, AccentedNamesExportInTheCodePage) {
    // A hexadecimal escape takes in every hexadecimal digit that follows it. These names work
    // because L, S, M and R are none; a letter from A to F after such a byte would need the string
    // split in two.
    Build({.Persons = {{.Surname = "M\xDCLLER", .GivenNames = "JOS\xC9", .Sex = 'M'},
                       {.Surname = "\xC5STR\xD6M", .GivenNames = "BJ\xD6RN", .Sex = 'M'}}});
    testing::ExpectGolden("gedcom/export-accents-dialect1.ged", Export({}));
}

}  // namespace
}  // namespace jqv
