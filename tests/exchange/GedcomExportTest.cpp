// The GEDCOM export: golden files of one family file in all five dialects, the value forms,
// the pointer records of the numbering, what a run leaves of the shared state, and damaged
// family files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/SharedState.h"
#include "exchange/GedcomExportBlocks.h"
#include "exchange/GedcomExportEnvironment.h"
#include "exchange/GedcomExportFixture.h"
#include "exchange/GedcomExportNumbering.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexState.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportState.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using testing::ExportAnswers;
using testing::TestAddress;
using testing::TestEvent;
using testing::TestFamily;
using testing::TestFamilyFile;
using testing::TestLifeRecord;
using testing::TestPerson;

using ExportTest = testing::GedcomExportEnvironment;

// Gives an option of the loaded GDEX definition a value, as the dialog would.
void SetExportOption(const std::string& code, int value) {
    // Loading fills the option entries searched below, so it has to come first.
    LoadReportDefinitions("GDEX");
    for (std::string& entry : Reports().OptionStrings.Texts) {
        // An entry under four characters cannot hold a code such as GD02, so it is passed over
        // before its code is read.
        if (entry.size() >= 4 && OptionEntryCode(entry) == code)
            SetOptionEntryValue(entry, static_cast<std::int16_t>(value));
    }
    // Catches a code that no entry has, for which the loop would change nothing and say nothing. A
    // failure here leaves only the helper; the test goes on.
    ASSERT_EQ(GetReportOption(code), value);
}

TestFamilyFile Fixture() {
    return testing::GedcomExportFixture();
}

// The parameter is the tag column, 1 to 5, which also picks the golden file.
class GoldenExportTest : public ExportTest, public ::testing::WithParamInterface<int> {};

TEST_P(GoldenExportTest, TheFixtureExportsByteForByte) {
    Build(Fixture(), {4});
    ExportAnswers answers;
    answers.Column = GetParam();
    // Only column 5 is asked for a line form; the other columns ignore this value.
    answers.LineForm = 4;
    const std::string bytes = Export(answers);
    testing::ExpectGolden("gedcom/export-dialect" + std::to_string(GetParam()) + ".ged", bytes);
    // Nine persons less the unselected person 4 leave 8 on the panel.
    EXPECT_EQ(Panel().at(11), "8");
}

INSTANTIATE_TEST_SUITE_P(AllDialects, GoldenExportTest, ::testing::Values(1, 2, 3, 4, 5));

// A value form: one person (and a spouse for families) in a dialect, and a line the export
// must hold.
struct FormCase {
    const char* what;
    int column;
    TestPerson person;
    const char* line;
    // Also sets how the line is compared: true asks for the whole line, false forbids any line
    // that starts with it.
    bool present = true;
};

// Each case gets a family file of its own with a single person, is exported in its column, and has
// the resulting lines searched for the one that matters.
TEST_F(ExportTest, ValueFormsOfPersonsFollowTheDialect) {
    const TestPerson plain{.Surname = "SMITH", .GivenNames = "JOHN"};
    // Dates combine a year with month times 100 plus day: 1214 is 14 December, 300 is March
    // without a day, and 5 is a day without a month, which is dropped. The numeric dialects write
    // eight digits with zeros for what is missing, so 1998 alone becomes 19980000 and 5 March
    // without a year 00000305. Of the qualifier bits, 0x10 and 0x20 are the "?" and "!" of the
    // birth, 0x40 and 0x80 those of the death. Dialects 3 and 4 put the mark behind the digits; 2
    // and 5 write it as a QUAY line of 0 or 3.
    const std::vector<FormCase> cases = {
        {"name with slashes",
         1,
         {.Surname = "SMITH", .GivenNames = "John Henry"},
         "1 NAME John Henry /SMITH/"},
        {"name without a blank before the slash",
         2,
         {.Surname = "SMITH", .GivenNames = "John Henry"},
         "1 NAME John Henry/SMITH/"},
        {"no given names", 1, {.Surname = "SMITH"}, "1 NAME /SMITH/"},
        {"no surname", 2, {.GivenNames = "ANN"}, "1 NAME ANN//"},
        {"dialect 4 name", 4, {.Surname = "SMITH", .GivenNames = "JOHN"}, "1NA SMITH, JOHN"},
        {"full date",
         1,
         {.Surname = "A", .BirthYear = 1998, .BirthMonthDay = 1214},
         "2 DATE 14 Dec 1998"},
        {"capital months",
         2,
         {.Surname = "A", .BirthYear = 1998, .BirthMonthDay = 1214},
         "2 DATE 14 DEC 1998"},
        {"year only", 5, {.Surname = "A", .BirthYear = 1998}, "2 DATE 1998"},
        {"a day without its month goes out as its year",
         1,
         {.Surname = "A", .BirthYear = 1998, .BirthMonthDay = 5},
         "2 DATE 1998"},
        {"a day alone goes out as no date",
         1,
         {.Surname = "A", .BirthMonthDay = 11},
         "2 DATE",
         false},
        {"numeric full",
         3,
         {.Surname = "A", .BirthYear = 1998, .BirthMonthDay = 1214},
         "2 DATE 19981214"},
        {"numeric year", 4, {.Surname = "A", .BirthYear = 1998}, "1BD 19980000"},
        {"numeric month and day", 4, {.Surname = "A", .BirthMonthDay = 305}, "1BD 00000305"},
        {"uncertain in dialect 3",
         3,
         {.Surname = "A", .BirthYear = 1900, .QualifierBits = 0x10},
         "2 DATE 19000000A"},
        {"mark in dialect 4",
         4,
         {.Surname = "A", .BirthYear = 1900, .QualifierBits = 0x20},
         "1BD 19000000!"},
        {"? as 0", 2, {.Surname = "A", .BirthYear = 1900, .QualifierBits = 0x10}, "2 QUAY 0"},
        {"! as 3", 5, {.Surname = "A", .DeathYear = 1900, .QualifierBits = 0x80}, "2 QUAY 3"},
        {"time under the date",
         1,
         {.Surname = "A", .BirthYear = 1900, .BirthTime = 5},
         "3 TIME 00:05"},
        {"time dialect 2", 2, {.Surname = "A", .BirthYear = 1900, .BirthTime = 5}, "2 TIME 00:05"},
        {"time dialect 4", 4, {.Surname = "A", .BirthYear = 1900, .BirthTime = 930}, "1BT 0930"},
        {"death 9999 bare", 1, {.Surname = "A", .DeathYear = 9999}, "1 DEAT"},
        {"death 9999 no date", 1, {.Surname = "A", .DeathYear = 9999}, "2 DATE", false},
        {"death 9999 dialect 4", 4, {.Surname = "A", .DeathYear = 9999}, "1DD 99990000"},
        {"death qualifier alone", 3, {.Surname = "A", .QualifierBits = 0x40}, "2 DATE 00000000A"},
        {"birth qualifier alone", 1, {.Surname = "A", .QualifierBits = 0x10}, "1 BIRT", false},
        {"own surname", 5, {.Surname = "A", .StatusBits = kOwnSurname}, "1 OSUR Y"},
        {"event importance 0",
         5,
         {.Surname = "A", .Events = {{.Code = "BURIAL", .Year = 1950}}},
         "2 IMPT  0"},
        {"event without date",
         2,
         {.Surname = "A", .Events = {{.Code = "BURIAL", .Status = '?'}}},
         "2 QUAY ?",
         false},
        {"address range",
         1,
         {.Surname = "A", .Addresses = {{.Line1 = "X", .FromYear = 1930}}},
         "2 DATE FROM 1930"},
        {"address period",
         1,
         {.Surname = "A", .Addresses = {{.Line1 = "X", .FromYear = 1891, .ToYear = 1895}}},
         "2 DATE FROM 1891 TO 1895"},
        {"address range own",
         5,
         {.Surname = "A", .Addresses = {{.Line1 = "X", .ToYear = 1940}}},
         "2 UNTL 1940"},
        {"phone pattern",
         1,
         {.Surname = "A", .Addresses = {{.Line1 = "X", .PhoneLine = 12}}},
         "2 PHON (000) 000-0012"},
        {"phone dialect 4",
         4,
         {.Surname = "A", .Addresses = {{.Line1 = "X", .PhoneArea = 1, .PhoneLine = 12}}},
         "2PH 001-000-0012"},
        {"no phone", 1, {.Surname = "A", .Addresses = {{.Line1 = "X"}}}, "2 PHON", false},
        {"line 2 needs line 1",
         1,
         {.Surname = "A", .Addresses = {{.City = "Z", .Line2 = "Y"}}},
         "2 ADR2",
         false},
        {"a year of three digits",
         1,
         {.Surname = "A", .BirthYear = 942, .BirthMonthDay = 1217},
         "2 DATE 17 Dec 942"},
        {"a year of two digits",
         2,
         {.Surname = "A", .DeathYear = 58, .DeathMonthDay = 300},
         "2 DATE MAR 58"},
        {"life record of one date",
         1,
         {.Surname = "A",
          .LifeRecords = {{.Kind = kOccupationType, .Date1Year = 1789, .Date1MonthDay = 430}}},
         "2 DATE 30 Apr 1789"},
        {"life record period",
         2,
         {.Surname = "A",
          .LifeRecords = {{.Kind = kEducationType, .Date1Year = 1780, .Date2Year = 1789}}},
         "2 DATE FROM 1780 TO 1789"},
        {"given names with a run of blanks",
         1,
         {.Surname = "A", .GivenNames = "FLANNA   (FLANN)"},
         "1 NAME FLANNA   (FLANN) /A/"},
        {"dialect 4 surname with a comma",
         4,
         {.Surname = "SMITH, JR", .GivenNames = "JOHN"},
         "1NA JOHN/SMITH, JR/"},
        {"life record until",
         1,
         {.Surname = "A", .LifeRecords = {{.Kind = kOccupationType, .Date2Year = 1919}}},
         "2 DATE TO 1919"},
        {"two majors",
         5,
         {.Surname = "A",
          .LifeRecords = {{.Kind = kEducationType, .Text2 = "HISTORY", .Text3 = "LATIN"}}},
         "2 MAJR LATIN"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the case before left in the script and in the list of shown messages.
        Ui().Clear();
        std::filesystem::remove(Folder() / "OUT.GED");
        Build({.Persons = {c.person}});
        ExportAnswers answers;
        answers.Column = c.column;
        answers.LineForm = 4;  // column 5 keeps its own line form
        const std::vector<std::string> lines = ExportLines(answers);
        // A wanted line must match in full, or "2 DATE 1998" would be met by a longer date. An
        // unwanted one is compared by its start, so "2 DATE" rules out a date of any value.
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return c.present ? l == c.line : l.starts_with(c.line);
        });
        // On a failure the whole export is printed, since the missing line alone does not show
        // what was written in its place.
        EXPECT_EQ(found, c.present) << c.line << "\n" << testing::Visible(ReadFile("OUT.GED"));
    }
}

// The lines of a note of the segments, and the text a reader of the dialects 2 to 5 joins
// from them: each continuation takes the place of the blanks that end the text before it.
struct WrappedNote {
    std::vector<std::string> Lines;
    std::string Joined;
};

// Feeds the segments to the wrapper one by one and collects the lines only at Finish, because
// where a line ends depends on the words after it, which may lie in the next segment.
WrappedNote WrapNote(const std::vector<std::string>& segments) {
    GedcomNoteWrapper wrapper;
    for (const std::string& segment : segments)
        wrapper.Add(segment);
    WrappedNote note;
    // The lines arrive as views and are copied into strings, as the note outlives the wrapper.
    wrapper.Finish([&](std::string_view line) { note.Lines.emplace_back(line); });
    // Trims the text so far and puts one blank before the next line, so only the blanks at a cut
    // are at risk. If a line ends in "TEN " and the next begins with 23 blanks, the trim takes
    // one, the join gives one back, and the 24 blanks of the text are whole again. The first line
    // is taken as it is, which keeps an indent.
    for (std::size_t i = 0; i < note.Lines.size(); ++i)
        note.Joined = i == 0 ? note.Lines[i] : RTrim(note.Joined) + " " + note.Lines[i];
    return note;
}

// The text as stored: each segment is padded to 38 characters before the next follows. "EIGHT NINE
// TEN" has 14, so 24 blanks come after it.
std::string Joined(const std::vector<std::string>& segments) {
    std::string text;
    for (const std::string& segment : segments)
        text += Fit(segment, 38);
    return RTrim(text);
}

// Compares both the lines themselves and the text a reader would join from them, since a cut in
// the wrong place can give lines that look right but lose or add a blank.
TEST_F(ExportTest, NotesAreCutAfterAWordUpToSeventyCharactersAndReadBackWhole) {
    const std::string solid(38, 'X');
    struct Case {
        const char* what;
        std::vector<std::string> segments;
        std::vector<std::string> lines;
        // What a reader joins, when it is not the text (a word cut inside gains a blank).
        std::string readBack{};
    };
    // The seventy characters are a target, not a hard limit. Three solid segments make one word of
    // 114 characters, which stays on a single line; seven make 266, which is over the longest line
    // and is cut into 240 and 26. In the case with blanks, the first line ends one blank after
    // "TEN", at 53 characters, and the other 23 blanks open the second line. The last case sits on
    // the border: 38 and 32 make exactly 70 and need no second line.
    const std::vector<Case> cases = {
        {"a word longer than a line stays whole", {solid, solid, solid}, {std::string(114, 'X')}},
        {"a word longer than the longest line is cut at it",
         std::vector<std::string>(7, solid),
         {std::string(240, 'X'), std::string(26, 'X')},
         std::string(240, 'X') + " " + std::string(26, 'X')},
        // The segments keep their blanks: the text holds 24 of them after "TEN".
        {"blanks inside the text and at a segment's end stay",
         {"ONE TWO   THREE FOUR FIVE SIX SEVEN ", "EIGHT NINE TEN",
          "ELEVEN TWELVE THIRTEEN FOURTEEN"},
         {"ONE TWO   THREE FOUR FIVE SIX SEVEN   EIGHT NINE TEN ",
          std::string(23, ' ') + "ELEVEN TWELVE THIRTEEN FOURTEEN"}},
        {"leading blanks stay", {"   INDENTED"}, {"   INDENTED"}},
        {"a note of blanks gives no line", {" ", " "}, {}},
        {"a note of exactly a line's width is one line",
         {std::string(38, 'N'), std::string(32, 'N')},
         {std::string(70, 'N')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WrappedNote note = WrapNote(c.segments);
        EXPECT_EQ(note.Lines, c.lines);
        // An empty readBack means the note must read back exactly as stored; only the word cut at
        // 240 names a different text.
        EXPECT_EQ(note.Joined, c.readBack.empty() ? Joined(c.segments) : c.readBack);
    }
}

// With LongAddresses the country has a field of its own and the telephone is free text. The number
// must go out unchanged and not be pressed into the (000) 000-0000 pattern that short addresses
// use.
TEST_F(ExportTest, ALongAddressWritesItsCountryAndPhoneAsStored) {
    Build({.LongAddresses = true,
           .Persons = {{.Surname = "A",
                        .Addresses = {{.Line1 = "1 Rue Haute",
                                       .City = "Bruxelles",
                                       .Postal = "B-1000",
                                       .Country = "Belgium",
                                       .Telephone = "+32 2 555 01"}}}}});
    const std::vector<std::string> lines = ExportLines({});
    for (const char* line : {"2 POST B-1000", "2 CTRY Belgium", "2 PHON +32 2 555 01"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// Checks that the answer to the case question reaches both modes: the name gets a capital after
// the apostrophe and after each blank, while the note keeps one only at the start of a sentence,
// which is why "ohio" is small.
TEST_F(ExportTest, MixedCaseTurnsNamesAndNotesIntoMixedCase) {
    Build({.Persons = {{.Surname = "O'BRIEN",
                        .GivenNames = "JOHN PAUL",
                        .Notes = "BORN IN OHIO. MOVED WEST"}}});
    ExportAnswers answers;
    answers.MixedCase = true;
    const std::vector<std::string> lines = ExportLines(answers);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1 NAME John Paul /O'Brien/"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1 NOTE Born in ohio. Moved west"),
              lines.end());
}

TEST_F(ExportTest, WithoutFamiliesNoFamRecordAndNoFamilyLinkIsWritten) {
    Build(Fixture());
    SetExportOption("GD02", 2);
    const std::vector<std::string> lines = ExportLines({});
    // The blank before FAM lets one search find the family records as well as the FAMS and FAMC
    // links of persons.
    for (const std::string& l : lines)
        EXPECT_EQ(l.find(" FAM"), std::string::npos) << l;
    // Shows that a file was really written; the loop above would also pass on an empty list.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1 FILE OUT.GED"), lines.end());
}

// Numbers a small pedigree directly: father 1 and mother 2 with the children 3, 4 (not
// exported) and 5; 3 married to 6.
class NumberingTest : public ExportTest, public ::testing::WithParamInterface<int> {};

// Calls the numbering step without the program around it, so the test has to do by hand what a run
// does first: load the tag column, open the pointer files, open the family file and fill in the
// run. The records are compared as bytes, which pins down their layout as well as their values.
TEST_P(NumberingTest, PointerRecordsHoldTheLinksInTransferNumbers) {
    const int column = GetParam();
    Build({.Persons = {{.Surname = "A", .Sex = 'M'},
                       {.Surname = "B", .Sex = 'F'},
                       {.Surname = "C", .Sex = 'F', .QualifierBits = 0x01},
                       {.Surname = "D", .Sex = 'M'},
                       {.Surname = "E", .Sex = 'M'},
                       {.Surname = "F", .Sex = 'M'}},
           .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3, 4, 5}},
                        {.FirstSpouse = 6, .SecondSpouse = 3}}},
          {4});
    LoadColumn(column, GedcomTagUse::Export);
    ControlGedcomPointerFiles(PointerFilesControl::Open);
    OpenFamilyFile(FamilyFileMode::Read);
    // A status of -1 means the call went well; with any other the numbering would work on a file
    // that is not open.
    ASSERT_EQ(state().LastStatus, -1);
    GedcomExportRun run;
    run.GedcomOptionBits = 0x3FE;
    run.PersonCount = 6;
    run.MiscCount = DecodeRecordNumber(Store().MiscHeader.HighestRecord);
    // Indexed by record number, hence one slot more than the highest record.
    run.FamilyNumberTable.assign(static_cast<std::size_t>(run.MiscCount) + 1, 0);
    // Maps a person's id to the number in the transfer file. Person 4 is not exported and has 0,
    // so persons 5 and 6 move up to 4 and 5.
    run.Sequence = {0, 1, 2, 3, 0, 4, 5};
    // The highest number given out, equal to the number of persons exported.
    run.GedcomPersonSequence = 5;
    // The ids in export order, starting at index 1. Person 4 is still in this list; only the 0 in
    // Sequence keeps it out.
    Index().PersonList = {0, 1, 2, 3, 4, 5, 6};
    run.PersonListCount = 6;
    NumberGedcomExport(run);
    ASSERT_EQ(state().LastStatus, -1);
    std::string persons, families;
    for (const PersonPointerRecord& r : Gedcom().PointerFiles.Persons)
        persons += EncodePersonPointerRecord(r);
    for (const FamilyPointerRecord& r : Gedcom().PointerFiles.Families)
        families += EncodeFamilyPointerRecord(r);
    // person, father, mother, first child, next via father, next via mother, spouse family,
    // child family, link marks, sex and qualifier bits; little-endian.
    const auto p = [](std::vector<int> f, char sex, int bits) {
        std::string b;
        // Appends a list of two characters, so the zero byte is kept and not taken for the end of
        // a string.
        for (int v : f)
            b += {static_cast<char>(v), '\0'};
        return b + sex + static_cast<char>(bits);
    };
    if (column == 5) {
        // A record starts with the person's own id, but its links are transfer numbers. Person 3
        // therefore names 4 as the next child of both parents, which is person 5, because person 4
        // is left out. Person 5 has no further sibling and ends the chain with 0. In this column
        // the child's family and the link marks stay 0.
        EXPECT_EQ(persons, p({1, 0, 0, 3, 0, 0, 1, 0, 0}, 'M', 0) +
                               p({2, 0, 0, 3, 0, 0, 1, 0, 0}, 'F', 0) +
                               p({3, 1, 2, 0, 4, 4, 2, 0, 0}, 'F', 1) +
                               p({5, 1, 2, 0, 0, 0, 0, 0, 0}, 'M', 0) +
                               p({6, 0, 0, 0, 0, 0, 2, 0, 0}, 'M', 0));
        // family record, husband, wife, next families, first child: none in the own dialects
        EXPECT_EQ(families.size(), 28u);
        // Starts at 2 to leave out the family's own record number, which depends on how the
        // builder laid out the file. The length is given because the text holds zero bytes.
        EXPECT_EQ(families.substr(2, 10), std::string("\1\0\2\0\0\0\0\0\0\0", 10));
        EXPECT_EQ(families.substr(16, 10), std::string("\5\0\3\0\0\0\0\0\0\0", 10));
    } else {
        // Differs from the own dialect in one field: children 3 and 5 also name the family they
        // come from, number 1.
        EXPECT_EQ(persons, p({1, 0, 0, 3, 0, 0, 1, 0, 0}, 'M', 0) +
                               p({2, 0, 0, 3, 0, 0, 1, 0, 0}, 'F', 0) +
                               p({3, 1, 2, 0, 4, 4, 2, 1, 0}, 'F', 1) +
                               p({5, 1, 2, 0, 0, 0, 0, 1, 0}, 'M', 0) +
                               p({6, 0, 0, 0, 0, 0, 2, 0, 0}, 'M', 0));
        // Here the family also names its first child, 3. The second family has husband 5, who is
        // person 6, wife 3 and no child.
        EXPECT_EQ(families.substr(2, 12), std::string("\1\0\2\0\0\0\0\0\3\0\0\0", 12));
        EXPECT_EQ(families.substr(16, 12), std::string("\5\0\3\0\0\0\0\0\0\0\0\0", 12));
    }
    CloseFamilyFile();
}

INSTANTIATE_TEST_SUITE_P(OwnAndStandard, NumberingTest, ::testing::Values(5, 1));

// What the shared state looks like before a run; a run must leave it so.
struct SharedSnapshot {
    // Values above 1 matter too, so the flags are kept as they are and not reduced to selected or
    // not.
    std::vector<std::int16_t> flags;
    std::int32_t count;
    std::vector<std::string> months;
    static SharedSnapshot Take() {
        const SharedState& s = state();
        return {s.Selection.SelectionFlags, s.Selection.SelectedCount, s.MonthTable};
    }
    // Compares all three members, so one changed flag or month name is enough to fail.
    bool operator==(const SharedSnapshot&) const = default;
};

// Tries three kinds of exit against the same snapshot: a complete run, a run left at each of its
// six stops, and a run whose family file will not open.
TEST_F(ExportTest, SelectionAndMonthNamesStayAsTheyWereOnEveryWayOut) {
    Build(Fixture(), {4});
    state().Selection.SelectionFlags[2] = 2;  // a secondary mark stays one
    LoadReportDefinitions("GDEX");
    const SharedSnapshot before = SharedSnapshot::Take();
    // With an empty month table the comparison of month names would prove nothing.
    ASSERT_FALSE(before.months.empty());

    Export({});
    EXPECT_EQ(SharedSnapshot::Take(), before) << "a run to its end";

    // Esc at each question in turn: the person order, the tag column, the line form, the case
    // conversion, the header dialog, and the file dialog cancelled.
    for (int stop = 0; stop < 6; ++stop) {
        SCOPED_TRACE(stop);
        Ui().Clear();
        const std::vector<int> keys = {'1', '5', '4', 'N'};
        for (int i = 0; i < stop && i < 4; ++i)
            Ui().Answer(keys[static_cast<std::size_t>(i)]);
        if (stop < 4) Ui().AnswerEsc();
        if (stop == 4) Ui().CancelGetData();
        if (stop == 5) {
            Ui().AnswerGetData({});
            Choose("");
        }
        state().Programs.ReportSetupCode = "GDEX";
        RunGedcomProgram(ProgramPhase::Process);
        // Proves that the run got as far as the stop it was meant for and did not end sooner.
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(SharedSnapshot::Take(), before);
        // An early exit must not leave this file in the folder either.
        EXPECT_FALSE(std::filesystem::exists(Folder() / "JQ$PTR1"));
    }

    // A family file that cannot be opened.
    Ui().Clear();
    // The file goes missing before the run, yet the questions still come first, so they need their
    // answers. Column 1 asks for no line form, hence three keys; no output file is chosen, because
    // the run ends before that dialog.
    std::filesystem::remove(Folder() / "TEST.NAM");
    for (int key : {'1', '1', 'N'})
        Ui().Answer(key);
    Ui().AnswerGetData({});
    Ui().AnswerEsc();  // XXXXM030: the name dataset is missing
    state().Programs.ReportSetupCode = "GDEX";
    RunGedcomProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().WasShown("XXXXM030"));
    EXPECT_EQ(SharedSnapshot::Take(), before);
}

TEST_F(ExportTest, NoSelectedPersonWritesNoFile) {
    Build(Fixture());
    // Only the count is cleared while the flags still say selected, so it is the count that stops
    // the export.
    state().Selection.SelectedCount = 0;
    Ui().AnswerEnter();
    state().Programs.ReportSetupCode = "GDEX";
    RunGedcomProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().WasShown("No records have been selected..."));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "OUT.GED"));
}

// Puts four kinds of damage into one person: a father beyond the last person, a negative family
// number, an events link that leads to a note, and a note that follows itself. The export must
// still finish, and must say that the file is damaged.
TEST_F(ExportTest, ACyclicNoteChainAndLinksOutOfRangeEndTheirWalksAndAreShownOnce) {
    Build({.Persons = {{.Surname = "A", .Notes = "ONE NOTE LINE"}}});
    OpenFamilyFile(FamilyFileMode::Write);
    ASSERT_EQ(state().LastStatus, -1);
    ASSERT_TRUE(ReadPersonRecord(1));
    // Kept before the record is changed, as both the false events link and the circular note need
    // this number.
    const RecordNumber head = Store().CurrentPerson.NotesHead;
    Store().CurrentPerson.Father = 30000;
    Store().CurrentPerson.FirstFamily = -5;
    Store().CurrentPerson.EventsHead = head;  // a note where an event should be
    WritePersonRecord();
    ASSERT_TRUE(ReadMiscRecord(head));
    // The note becomes its own successor, so a walk without a check would never end.
    Store().CurrentNoteLine.Next = head;
    WriteMiscRecord();
    CloseFamilyFile();
    // These messages are answered with Enter, 13, however often they come, so that the counts
    // below and not a missing answer decide the test.
    for (const char* damage : {"XXXXM050", "XXXXM054", "XXXXM057"})
        Ui().AnswerEachTime(damage, 13);
    const std::vector<std::string> lines = ExportLines({});
    const auto notes = std::count_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.starts_with("1 NOTE"); });
    EXPECT_EQ(notes, 2) << "the header's comment and the person's note";
    // A repeated note would push the file far past this limit; a file for one person stays well
    // below it.
    EXPECT_LT(lines.size(), 60u);
    EXPECT_EQ(lines.back(), "0 TRLR");
    // The note that the events link leads to must not go out as an event.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("EVEN") != l.npos; }),
              0);
    // The first link out of range and the damaged chain are each shown once; the export ends
    // by saying the file is damaged.
    const std::vector<std::string> shown = Ui().ShownCodes();
    const auto times = [&](std::string_view code) { return std::ranges::count(shown, code); };
    // The sum is taken because either message may report the first bad link; the later ones stay
    // silent.
    EXPECT_EQ(times("XXXXM050") + times("XXXXM054"), 1) << ::testing::PrintToString(shown);
    EXPECT_EQ(times("XXXXM057"), 1);
    EXPECT_EQ(times("GDCMM010"), 1);
    // The message of a normal end must not appear beside the one for a damaged file.
    EXPECT_EQ(times("GDCMM009"), 0);
}

// The values a dialect has no line for do not go out: a sure date, an event's sure status and
// importance, an education's level and degree, a military and a medical record. The export
// counts them and ends by naming the count, and the run does not pass for a whole one.
TEST_F(ExportTest, ValuesTheDialectHasNoLineForAreCountedAndTheEndNamesThem) {
    const TestPerson person = {
        .Surname = "A",
        .BirthYear = 1900,
        .Events = {{.Code = "CENSUS", .Year = 1950, .Status = '!', .Importance = 3}},
        .QualifierBits = 0x20,
        .LifeRecords = {{.Kind = kEducationType, .Text1 = "COLLEGE", .Text4 = "BA"},
                        {.Kind = kMilitaryType, .Text1 = "ARMY", .Text2 = "SERGEANT"},
                        {.Kind = kMedicalType, .Text1 = "FLU"}}};
    // Dialect 1 keeps the level on the record line, dialect 2 the sure marks on quality lines.
    const int unwritten[] = {6, 5, 7, 0, 0};
    for (int dialect = 1; dialect <= 5; ++dialect) {
        SCOPED_TRACE("dialect " + std::to_string(dialect));
        Ui().Clear();
        Build({.Persons = {person}});
        ExportInColumn(dialect);
        const int count = unwritten[dialect - 1];
        EXPECT_EQ(Ui().WasShown("GDCMM012"), count > 0);
        // Exactly one of the two end messages may appear, so a run with losses is never reported
        // as complete.
        EXPECT_EQ(Ui().WasShown("GDCMM009"), count == 0);
        EXPECT_EQ(state().RunResult.SkippedCount, count);
    }
}

// The index limits the export as well as ordering it: D is selected, but is not in the index and
// must not be written.
TEST_F(ExportTest, IndexOrderExportsTheIndexedPersonsInItsOrderAndNoOther) {
    Build({.Persons = {{.Surname = "A"}, {.Surname = "B"}, {.Surname = "C"}, {.Surname = "D"}}});
    state().Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
    OpenFamilyFile(FamilyFileMode::Read);
    // The index is given the creation stamp of this very family file, so that it counts as made
    // for it. It lists three persons in the order 3, 2, 1.
    const FamilyFileStamp stamp = Store().NameHeader.Created;
    CloseFamilyFile();
    // An index by surname descending, made before D was added.
    WriteFile("TEST.NDX",
              testing::IndexFileBytes(stamp, 3, {1 * 256 + 128 + 10, kIdKeyWord}, {3, 2, 1}));
    const SharedSnapshot before = SharedSnapshot::Take();
    ExportAnswers answers;
    answers.Order = '3';
    // This question comes while the index is opened, right after the order is chosen, so its
    // answer has to stand between the order and the column.
    answers.AfterOrder = "Y";  // XXXXM074: the index holds fewer persons; go on
    const std::vector<std::string> lines = ExportLines(answers);
    std::vector<std::string> names;
    for (const std::string& l : lines)
        if (l.starts_with("1 NAME /")) names.push_back(l);
    EXPECT_EQ(names, (std::vector<std::string>{"1 NAME /C/", "1 NAME /B/", "1 NAME /A/"}));
    EXPECT_TRUE(Ui().WasShown("XXXXM074"));
    // Leaving D out of the file must not clear its mark in the shared selection.
    EXPECT_EQ(SharedSnapshot::Take().flags, before.flags) << "D keeps its selection";
}

TEST_F(ExportTest, WorkFileOrderPutsTheWorkFilesPersonsFirstThenTheOthersById) {
    // Person 4 with the father 2 and the mother 3; 1 and 5 stand apart; 3 is not selected.
    Build({.Persons = {{.Surname = "A"},
                       {.Surname = "B", .Sex = 'M'},
                       {.Surname = "C", .Sex = 'F'},
                       {.Surname = "D"},
                       {.Surname = "E"}},
           .Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .Children = {4}}}},
          {3});
    state().Setups.FileNameTable[5] = Fit("ANCESTOR.WRK", 12);
    // The header says what the work file shall hold, so it has to be filled in before RWRKBuild
    // runs.
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    header.AncestorMaxGL = 53;
    header.DescendantMaxGL = 0;
    header.Options = EncodeRelWorkOptions({.Order = kOrderFamily});
    RWRKBuild(1, 4);
    ASSERT_EQ(state().LastStatus, -1);
    ExportAnswers answers;
    answers.Order = '2';
    std::vector<std::string> names;
    for (const std::string& l : ExportLines(answers))
        if (l.starts_with("1 NAME /")) names.push_back(l);
    // Person 4 leads the work file and her father, 2, follows. The mother, 3, is in it too but is
    // not selected, so she is passed over. Persons 1 and 5 are not related to 4 and come last, by
    // id.
    EXPECT_EQ(names,
              (std::vector<std::string>{"1 NAME /D/", "1 NAME /B/", "1 NAME /A/", "1 NAME /E/"}));
    EXPECT_TRUE(Ui().WasShown("XXXXM064"));
}

TEST_F(ExportTest, KeepingTheMonthNamesHoldsOnlyForTheOwnTagColumns) {
    Build({.Persons = {{.Surname = "A", .BirthYear = 1998, .BirthMonthDay = 1214}}});
    SetExportOption("GD00", 1);
    // An entry is the month's two-digit number followed by its name, and December stands at index
    // 13, one above its number.
    state().MonthTable[13] = "12Dez";
    // Column 5 uses the name from the table, while column 1 writes the English "Dec" even with the
    // option set, as other programs could not read "Dez".
    for (const auto& [column, date] : std::vector<std::pair<int, std::string>>{
             {5, "2 DATE 14 Dez 1998"}, {1, "2 DATE 14 Dec 1998"}}) {
        SCOPED_TRACE(column);
        std::filesystem::remove(Folder() / "OUT.GED");
        ExportAnswers answers;
        answers.Column = column;
        answers.LineForm = 4;
        const std::vector<std::string> lines = ExportLines(answers);
        EXPECT_NE(std::find(lines.begin(), lines.end(), date), lines.end());
        // Writing "Dec" must not replace the user's own name in the table; this is checked after
        // each run.
        EXPECT_EQ(state().MonthTable[13], "12Dez");
    }
}

// The name is what follows the two digits, whatever its length. "12Dz" gives two letters and "12D
// z" keeps its inner blank, while the leading blank of "12 Dz" falls away, so the date has one
// blank before the month and not two.
TEST_F(ExportTest, AKeptMonthNameOfOtherThanThreeLettersGoesOutAsTheWordsOfTheDate) {
    Build({.Persons = {{.Surname = "A", .BirthYear = 1998, .BirthMonthDay = 1214}}});
    SetExportOption("GD00", 1);
    for (const auto& [name, date] :
         std::vector<std::pair<std::string, std::string>>{{"12Dz", "2 DATE 14 Dz 1998"},
                                                          {"12D z", "2 DATE 14 D z 1998"},
                                                          {"12 Dz", "2 DATE 14 Dz 1998"}}) {
        SCOPED_TRACE(name);
        // Set anew for each case, while the option set before the loop holds for all three.
        state().MonthTable[13] = name;
        std::filesystem::remove(Folder() / "OUT.GED");
        ExportAnswers answers;
        answers.Column = 5;
        answers.LineForm = 4;
        const std::vector<std::string> lines = ExportLines(answers);
        EXPECT_NE(std::find(lines.begin(), lines.end(), date), lines.end());
    }
}

}  // namespace
}  // namespace jqv
