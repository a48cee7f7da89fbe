// The import run: header identifiers, GEDC with VERS, the question of the line form of column
// 5, the answers to its questions, the short exit and the end sequence, the month table put
// back, the header fields, a file refused before pass 2 when it does not fit (counted record by
// record as pass 2 writes them), a dataset that fills all the same, and the records left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using ImportRunTest = testing::GedcomImportFixture;
using testing::TestFamilyFile;
using testing::TestPerson;

// The key that confirms a message, or goes on from GDCMM020, in the scripted answers.
constexpr int kEnter = 13;
// This question has no GDCMM code, so the list of shown messages holds its text instead. It must
// match to the letter.
const std::string kNoTrailer = "No Trailer Record...Continue? (Y/N)";

// One run from start to end: the file, the keys pressed in order, the messages expected in order,
// and what is left afterwards. A Dialect of 0 means that the run ended before it had settled one;
// Created counts new persons, without those that were there before.
struct RunCase {
    std::string Name;
    std::string Text;
    int ExistingPersons;
    std::vector<int> Answers;
    std::vector<std::string> Shown;
    std::int16_t Dialect;
    int Created;
};

// The cases differ in where the run ends. GDCMM036 as the last message marks the end sequence; a
// run that stops without it took the short exit.
TEST_F(ImportRunTest, TheRunAsksItsQuestionsAndEndsByTheShortExitOrTheEndSequence) {
    const std::vector<std::string> person = {"0 @I1@ INDI", "1 NAME Ann /Lee/"};
    const std::string noHeader = Lines({"0 @I1@ INDI", "1 NAME Ann /Lee/", "0 TRLR"});
    // In a plain run three messages take a key: GDCMM005 the column, GDCMM024 the consent and
    // GDCMM036 the closing Enter; the others pass without one. The column key counts only when the
    // header names no dialect: '1' with PAFV21 gives 2, and '5' with GEDC gives 1, but '2' without
    // an identifier gives 2. A header that ends properly settles the dialect even when no person
    // follows, while a header cut off leaves it at 0.
    const RunCase cases[] = {
        {"an identifier decides the dialect, whatever the column",
         FileOf("PAFV21", person),
         0,
         {'1', 'Y', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM025", "GDCMM033", "GDCMM034", "GDCMM035", "GDCMM036"},
         2,
         1},
        {"GEDC with VERS is dialect 1; the VERS line is consumed",
         Lines({"0 HEAD", "1 GEDC", "2 VERS 5.5", "0 @I1@ INDI", "1 NAME Ann /Lee/", "0 TRLR"}),
         0,
         {'5', 'Y', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM025", "GDCMM033", "GDCMM034", "GDCMM035", "GDCMM036"},
         1,
         1},
        {"column 5 without an identifier asks; 4 is dialect 5",
         FileOf("", person),
         0,
         {'5', '4', 'Y', kEnter},
         {"GDCMM005", "GDCMM006", "GDCMM024", "GDCMM025", "GDCMM034", "GDCMM035", "GDCMM036"},
         5,
         1},
        {"without an identifier the column is the dialect",
         FileOf("", person),
         0,
         {'2', 'Y', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM025", "GDCMM033", "GDCMM034", "GDCMM035", "GDCMM036"},
         2,
         1},
        {"a family file with persons is told where the new ones start",
         FileOf("LDSV55", person),
         2,
         {kEnter, '1', 'Y', kEnter},
         {"GDCMM020", "GDCMM005", "GDCMM024", "GDCMM025", "GDCMM033", "GDCMM034", "GDCMM035",
          "GDCMM036"},
         1,
         1},
        {"Esc at GDCMM020 is a short exit", FileOf("LDSV55", person), 2, {27}, {"GDCMM020"}, 0, 0},
        {"a file without a header is read through when asked",
         noHeader,
         0,
         {'1', 'Y', kEnter},
         {"GDCMM005", "GDCMM022", "GDCMM036"},
         0,
         0},
        {"or not read at all", noHeader, 0, {'1', 'N'}, {"GDCMM005", "GDCMM022"}, 0, 0},
        {"declining GDCMM024 ends by the end sequence",
         FileOf("LDSV55", person),
         0,
         {'1', 'N', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM036"},
         1,
         0},
        {"a trailer right after the header is a short exit",
         FileOf("LDSV55", {}),
         0,
         {'1'},
         {"GDCMM005"},
         1,
         0},
        {"a file cut off in the header is a short exit",
         Lines({"0 HEAD", "1 SOUR X"}),
         0,
         {'1'},
         {"GDCMM005"},
         0,
         0},
        {"no trailer after persons asks once",
         FileOf("LDSV55", person, false),
         0,
         {'1', 'Y', 'Y', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM025", kNoTrailer, "GDCMM033", "GDCMM034", "GDCMM035",
          "GDCMM036"},
         1,
         1},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestFamilyFile layout;
        // Blank persons are enough, since only their number moves the place where the new ones
        // start.
        layout.Persons.resize(static_cast<std::size_t>(c.ExistingPersons), TestPerson{});
        Build(layout);
        // Labels of the test's own, so that a table the run has changed and not put back is
        // noticed, on the short exits as well.
        const std::vector<std::string> months = {"14", " 0   ", " 1Jän", " 2Feb"};
        state().MonthTable = months;
        // Without this a run that never sets the dialect would pass with the value of the case
        // before.
        Gedcom().GedcomDialect = 0;
        Import(c.Text, c.Answers);
        EXPECT_EQ(Ui().ShownCodes(), c.Shown);
        // A key left over means that an expected question was not asked.
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(Gedcom().GedcomDialect, c.Dialect);
        EXPECT_EQ(PersonCount(), c.ExistingPersons + c.Created);
        EXPECT_EQ(state().MonthTable, months);
        if (c.Created > 0) {
            // New persons follow the existing ones: with two in the file, Ann Lee is person 3.
            EXPECT_EQ(RTrim(Person(c.ExistingPersons + 1).Surname), "Lee");
            // The selection flags must grow with the import. They have one entry more than there
            // are persons, so 2 + 1 persons need 4.
            EXPECT_EQ(state().Selection.SelectionFlags.size(),
                      static_cast<std::size_t>(c.ExistingPersons + c.Created + 1));
        }
        Ui().Clear();
    }
}

// The lines come partly from HEAD and partly from the SUBM record after it. The NAME there belongs
// to the sender and fills a header field, not a person.
TEST_F(ImportRunTest, TheHeaderFillsTheFieldsOfTheHeaderDialog) {
    ImportWithColumn(Lines({"0 HEAD", "1 SOUR JQV", "1 DEST ANY", "1 NOTE First comment",
                            "2 CONT Second comment", "2 CONT Third comment", "1 CHAR ANSEL",
                            "0 @S1@ SUBM", "1 NAME Ann Lee", "1 ADDR 1 Main St",
                            "2 CONT Springfield", "1 PHON 555-1234", "0 @I1@ INDI", "0 TRLR"}),
                     1);
    const std::vector<std::string>& fields = Gedcom().GedcomHeaderFields;
    // Elements 1 to 8 are compared; element 0 is left out. The sender comes first and the comments
    // last, whatever the order in the file.
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 1, fields.begin() + 9),
              (std::vector<std::string>{"Ann Lee", "1 Main St", "Springfield", "555-1234", "JQV",
                                        "ANY", "First comment", "Second comment"}));
    // The dialog is asked for once, when its fields are known.
    EXPECT_EQ(Ui().GetDataAsked(), std::vector<std::string>{"GetGCHdrInfo SHOW"});
    EXPECT_EQ(Gedcom().GedcomCounters[11], 0)
        << "the third comment line has no field, but a header line is no skipped input";
}

// Yes and no both have to take the dialog away, since messages follow in either case: the closing
// one even after the import was declined.
TEST_F(ImportRunTest, TheHeaderDialogGoesOnceItsQuestionIsAnswered) {
    const std::vector<std::string> person = {"0 @I1@ INDI", "1 NAME Ann /Lee/"};
    const struct Case {
        const char* what;
        std::vector<int> answers;
    } cases[] = {{"imported", {'1', 'Y', kEnter}}, {"declined", {'1', 'N', kEnter}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(TestFamilyFile{});
        Import(FileOf("PAFV21", person), c.answers);
        EXPECT_EQ(Ui().GetDataAsked(), std::vector<std::string>{"GetGCHdrInfo SHOW"});
        // Makes sure that the question was reached; otherwise a dialog that is gone would prove
        // nothing.
        EXPECT_TRUE(Ui().WasShown("GDCMM024"));
        EXPECT_FALSE(Ui().HeaderShown()) << "the import's questions are not drawn over it";
        EXPECT_TRUE(Ui().AllAnswersUsed());
        Ui().Clear();
    }
}

// Whoever started the import (the headless runner) learns from the run what it skipped.
TEST_F(ImportRunTest, TheRunLeavesTheCountOfTheLinesItSkippedForItsCaller) {
    ImportWithColumn(Lines({"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME Ann /Lee/", "0 TRLR"}),
                     1);
    EXPECT_EQ(state().RunResult.SkippedCount, 0);
    Ui().Clear();
    // The family file holds Ann now: GDCMM020 names the first id of the import.
    Import(Lines({"0 HEAD", "1 NOTE First comment", "2 CONT Second comment", "2 CONT Third comment",
                  "1 CHAR ANSEL", "0 @I1@ INDI", "1 ZZZZ odd", "0 TRLR"}),
           {kEnter, '1', 'Y', kEnter});
    EXPECT_TRUE(Ui().WasShown("GDCMM036"));
    // The one line is ZZZZ. The third comment line has no field to go to but belongs to the
    // header, so it does not count.
    EXPECT_EQ(state().RunResult.SkippedCount, 1);
}

// 32764 persons and three more would make 32767, one beyond what fits, so the message names 1 as
// the excess.
TEST_F(ImportRunTest, AFileOnePersonTooLargeIsRefusedAndTheFamilyFileStaysAsItWas) {
    TestFamilyFile layout;
    layout.Persons.resize(32764, TestPerson{});
    Build(layout);
    const std::vector<std::string> datasets = {"TEST.NAM", "TEST.ADR", "TEST.OTH"};
    std::vector<std::string> before;
    // Read before the import and compared byte for byte after it: a refusal has to come before the
    // first write.
    for (const std::string& name : datasets)
        before.push_back(ReadFile(name));
    Import(FileOf("LDSV55", {"0 @I1@ INDI", "0 @I2@ INDI", "0 @I3@ INDI"}),
           {kEnter, '1', 'Y', kEnter});
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"GDCMM020", "GDCMM005", "GDCMM024",
                                                           "GDCMM025", "GDCMM071"}))
        << "the refusal says that nothing was imported; the run does not say it finished";
    EXPECT_EQ(state().MessageVars.NVAR[1], 1);
    for (std::size_t i = 0; i < datasets.size(); ++i)
        EXPECT_EQ(ReadFile(datasets[i]), before[i]) << datasets[i];
}

// The room the misc and address datasets have left: their highest record moved up to leave that
// many, and a free count that claims free records the chain does not hold.
void LeaveRoom(std::int32_t misc, std::int32_t addresses, std::int16_t claimedFree = 0) {
    // The file is opened first because opening fills the headers in Store(). They are changed
    // there, written back and closed, so that the import finds them on disk.
    StoreState& store = Store();
    OpenFamilyFile(FamilyFileMode::Write);
    // The highest record number is where a dataset goes on when it has no free records. Set to the
    // largest number less 3, it leaves room for three.
    store.MiscHeader.HighestRecord = EncodeRecordNumber(kLargestRecordNumber - misc, 1);
    // The claimed free records are not in the chain. A check that believes this count sees more
    // room than writing will find.
    store.MiscHeader.FreeCount = claimedFree;
    store.AddressHeader.HighestRecord = EncodeRecordNumber(kLargestRecordNumber - addresses, 1);
    WriteMiscHeader();
    WriteAddressHeader();
    CloseFamilyFile();
}

// For a file that was empty before the import, this is the number of records the import needed,
// which the room test uses as its measure.
std::int32_t HighestRecord(const DatasetHeader& header) {
    return DecodeRecordNumber(header.HighestRecord);
}

// Persons with births, deaths, events, an item, addresses and notes, two families with a
// marriage, a divorce and further family events, as other programs write them: the notes in
// NOTE records after the persons (Gramps), or in the lines themselves.
std::vector<std::string> VariedRecords(bool noteRecords) {
    const std::string longText(90, 'x');
    // Gives the lines of one note in the form asked for. With NOTE records it is one pointer, such
    // as "2 NOTE @N1@"; otherwise the text itself follows, with the further lines one level
    // deeper, so a note at level 1 has its CONC and CONT lines at level 2.
    const auto note = [&](const std::string& level, const std::string& xref,
                          const std::vector<std::string>& text) {
        std::vector<std::string> lines;
        if (noteRecords) return std::vector<std::string>{level + " NOTE @" + xref + "@"};
        const int deeper = std::stoi(level) + 1;
        lines.push_back(level + " NOTE " + text[0]);
        for (std::size_t i = 1; i < text.size(); ++i)
            lines.push_back(std::to_string(deeper) + " " + text[i]);
        return lines;
    };
    const std::vector<std::string> shortNote = {"Farmer all his life."};
    // Made to need more note lines than it has lines in the file: the CONC joins two stretches of
    // 90 characters into one of 180, far over the 38 of a note line. The CONT without text stands
    // for an empty line, which has to be counted too.
    const std::vector<std::string> longNote = {longText, "CONC " + longText, "CONT Second line",
                                               "CONT", "CONT " + longText};
    // The burial place is longer than 41 characters, so it is too long even for a file with long
    // place names.
    std::vector<std::string> r = {"0 @I1@ INDI",
                                  "1 NAME John /Smith/",
                                  "1 SEX M",
                                  "1 BIRT",
                                  "2 DATE 1 JAN 1850",
                                  "2 PLAC Boston, Suffolk, Massachusetts, USA",
                                  "1 DEAT",
                                  "2 DATE 1920",
                                  "2 PLAC Salem",
                                  "1 BURI",
                                  "2 PLAC Old Burying Ground, Salem, Essex, Massachusetts"};
    for (const std::string& line : note("2", "N1", shortNote))
        r.push_back(line);
    // The address under RESI belongs to the residence. The ADDR at level 1 further down is the
    // person's own, and it is the one address record expected.
    r.insert(r.end(), {"1 OCCU Farmer", "1 RESI", "2 ADDR 1 Main St", "3 CITY Salem", "1 FAMS @F1@",
                       "1 FAMS @F2@"});
    for (const std::string& line : note("1", "N2", longNote))
        r.push_back(line);
    r.insert(r.end(), {"1 ADDR 2 Elm St",
                       "0 @I2@ INDI",
                       "1 NAME Mary /Brown/",
                       "1 SEX F",
                       "1 BIRT",
                       "2 DATE 1855",
                       "1 CHR",
                       "2 DATE 1855",
                       "2 PLAC Boston",
                       "1 FAMS @F1@",
                       "0 @I3@ INDI",
                       "1 NAME Ann /Lee/",
                       "1 FAMS @F2@",
                       "0 @I4@ INDI",
                       "1 NAME Tom /Smith/",
                       "1 FAMC @F1@",
                       "0 @F1@ FAM",
                       "1 HUSB @I1@",
                       "1 WIFE @I2@",
                       "1 CHIL @I4@",
                       "1 MARR",
                       "2 DATE 1875",
                       "2 PLAC Trinity Church, Boston, Massachusetts",
                       "2 HUSB",
                       "3 AGE 25y"});
    // The short note is used a second time here, and the long one again at the end of F2. In the
    // form with NOTE records this gives two pointers to one text, which the count has to cope
    // with.
    for (const std::string& line : note("2", "N1", shortNote))
        r.push_back(line);
    // A second marriage in F1 and a second divorce in F2 find the fields of the family record
    // already filled, so the check must know what becomes of a repeated event.
    r.insert(r.end(), {"1 MARR", "2 DATE 1876", "2 PLAC Boston", "1 EVEN",
                       "2 TYPE Same Last Name as Spouse", "2 PLAC A place far too long for a field",
                       "1 EVEN", "2 TYPE Divorced", "2 DATE 1900", "0 @F2@ FAM", "1 HUSB @I1@",
                       "1 WIFE @I3@", "1 DIV", "2 DATE 1910", "1 DIV", "2 DATE 1911"});
    for (const std::string& line : note("1", "N2", longNote))
        r.push_back(line);
    // The NOTE records follow after all the pointers to them, so a pointer is met before its text.
    // Their continuation lines stand at level 1, below the record at level 0.
    if (noteRecords) {
        r.insert(r.end(), {"0 @N1@ NOTE " + shortNote[0], "0 @N2@ NOTE " + longNote[0]});
        for (std::size_t i = 1; i < longNote.size(); ++i)
            r.push_back("1 " + longNote[i]);
    }
    return r;
}

// The need is measured, not worked out by hand. A first import with plenty of room shows how many
// records it takes; the same file must then go in with exactly that many left and be refused with
// one fewer.
TEST_F(ImportRunTest, TheRoomCheckCountsTheRecordsTheImportWrites) {
    struct Case {
        std::string Name;
        bool NoteRecords;
        bool LongPlaceNames;
        std::vector<int> Answers;
    };
    // The third case has one answer more: the Y that moves long places into notes, which costs
    // further note lines.
    const Case cases[] = {
        {"notes in NOTE records", true, true, {'1', 'Y', kEnter}},
        {"notes in the lines", false, true, {'1', 'Y', kEnter}},
        {"long places moved into notes", false, false, {'1', 'Y', 'Y', kEnter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = FileOf("LDSV55", VariedRecords(c.NoteRecords));
        const TestFamilyFile layout{.LongPlaceNames = c.LongPlaceNames};
        Build(layout);
        Import(file, c.Answers);
        ASSERT_EQ(PersonCount(), 4);
        ASSERT_EQ(Gedcom().GedcomCounters[3], 2);
        OpenFamilyFile(FamilyFileMode::Read);
        const std::int32_t misc = HighestRecord(Store().MiscHeader);
        const std::int32_t addresses = HighestRecord(Store().AddressHeader);
        CloseFamilyFile();
        // A guard for the test itself: if the varied file took hardly any records, the runs below
        // would prove little.
        ASSERT_GT(misc, 20);
        ASSERT_EQ(addresses, 1) << "the address under RESI is no address of the person";

        Ui().Clear();
        Build(layout);
        // Comes after Build, which makes the dataset new, and before the import that has to find
        // the changed headers.
        LeaveRoom(misc, addresses);
        Import(file, c.Answers);
        EXPECT_EQ(PersonCount(), 4) << "exactly the room it needs";
        EXPECT_FALSE(Ui().WasShown("GDCMM072"));

        // One dataset at a time is a record short, so the message shows which of the two was found
        // too small. For the addresses that means 1 - 1 = 0 records of room.
        for (const auto& [lessMisc, lessAddresses, code] :
             {std::tuple{1, 0, "GDCMM072"}, std::tuple{0, 1, "GDCMM073"}}) {
            Ui().Clear();
            Build(layout);
            LeaveRoom(misc - lessMisc, addresses - lessAddresses);
            Import(file, c.Answers);
            EXPECT_TRUE(Ui().WasShown(code)) << code;
            EXPECT_EQ(state().MessageVars.NVAR[1], 1) << "one record short";
            // Refused before the first person, though much of the file would have fitted.
            EXPECT_EQ(PersonCount(), 0);
            EXPECT_FALSE(Ui().WasShown("GDCMM036")) << "the run does not say it finished";
            // The caller is told that nothing was done, and the count of skipped lines stays at 0
            // so that it does not read as a partly finished import.
            EXPECT_EQ(state().RunResult.NothingDone, "nothing was imported");
            EXPECT_EQ(state().RunResult.SkippedCount, 0);
        }
    }
}

// A file as Gramps writes it: persons born and dead with places, a note each (of two note
// lines, its second part in a CONC line, or in a NOTE record after the persons), a family for
// every three persons with its marriage.
std::string GeneratedFile(int persons, bool noteRecords) {
    std::string text = "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR UTF-8\r\n";
    const auto line = [&text](const std::string& l) { text.append(l).append("\r\n"); };
    // The space at the end is needed because CONC joins without one. The text comes to 32 + 38 =
    // 70 characters, which fills two note lines of 38 each.
    const std::string first = "Lived on the farm of his father ";
    const std::string second = "until the war, then moved to the city.";
    // Persons go in threes: husband, wife, child. The number of persons should be a multiple of 3,
    // since the families below are counted by whole threes.
    for (int i = 1; i <= persons; ++i) {
        const std::string n = std::to_string(i);
        line("0 @I" + n + "@ INDI");
        line("1 NAME Given" + n + " /Surname" + std::to_string(i % 97) + "/");
        line(i % 3 == 2 ? "1 SEX F" : "1 SEX M");
        line("1 BIRT");
        line("2 DATE " + std::to_string(1 + i % 28) + " MAR " + std::to_string(1700 + i % 200));
        line("2 PLAC Town " + std::to_string(i % 500));
        line("1 DEAT");
        line("2 PLAC City " + std::to_string(i % 300));
        if (noteRecords) {
            line("1 NOTE @N" + n + "@");
        } else {
            line("1 NOTE " + first);
            line("2 CONC " + second);
        }
        // Rounds up to the family of the three: persons 1, 2 and 3 give 1, and person 4 gives 2.
        // The third of each group is the child and gets FAMC, the other two FAMS.
        const std::string family = std::to_string((i + 2) / 3);
        line((i % 3 == 0 ? "1 FAMC @F" : "1 FAMS @F") + family + "@");
    }
    for (int f = 1; f <= persons / 3; ++f) {
        line("0 @F" + std::to_string(f) + "@ FAM");
        // The reverse of the rule above: family 2 has husband 4, wife 5 and child 6. Links from
        // both sides must agree, or the import would list them.
        line("1 HUSB @I" + std::to_string(3 * f - 2) + "@");
        line("1 WIFE @I" + std::to_string(3 * f - 1) + "@");
        line("1 CHIL @I" + std::to_string(3 * f) + "@");
        line("1 MARR");
        line("2 DATE " + std::to_string(1720 + f % 200));
        line("2 PLAC Church " + std::to_string(f % 100));
    }
    // With the notes in the lines the condition is false from the start and nothing is written
    // here.
    for (int i = 1; noteRecords && i <= persons; ++i) {
        line("0 @N" + std::to_string(i) + "@ NOTE " + first);
        line("1 CONC " + second);
    }
    line("0 TRLR");
    return text;
}

TEST_F(ImportRunTest, LargeFilesAreImportedWholeOrRefusedWhole) {
    // 15,000 persons need 15,000 place pairs and 30,000 note lines, their 5,000 families 10,000
    // records: 55,000 of the 65,534 records, also with the notes in NOTE records.
    Import(GeneratedFile(15000, true), {'1', 'Y', kEnter});
    EXPECT_EQ(Ui().ShownCodes().back(), "GDCMM036");
    EXPECT_EQ(PersonCount(), 15000);
    EXPECT_EQ(Gedcom().GedcomCounters[3], 5000);
    // Two note lines for each person, though in the file each note is a record of its own after
    // the families.
    EXPECT_EQ(Gedcom().GedcomCounters[10], 30000);
    // Person 14998 is 3 * 5000 - 2, the husband of family 5000.
    EXPECT_EQ(FamiliesOf(14998).size(), 1u) << "the last family is there";
    EXPECT_EQ(NoteLines(15000).size(), 2u);
    // 19,500 persons and 6,500 families need 71,500: refused before anything is written.
    Ui().Clear();
    Build(TestFamilyFile{});
    Import(GeneratedFile(19500, false), {'1', 'Y', kEnter});
    EXPECT_TRUE(Ui().WasShown("GDCMM072"));
    // For each person a place pair and two note lines, 3 * 19,500 = 58,500, and for each family
    // two records, 13,000, make 71,500. The message names what is over: 71,500 - 65,534 = 5,966.
    EXPECT_EQ(state().MessageVars.NVAR[1], 71500 - kLargestRecordNumber);
    EXPECT_EQ(PersonCount(), 0);
}

// Six persons with a place each and one family need more than the three records there are, yet the
// claimed free ones let the file pass the check before pass 2. The shortage then shows while
// writing.
TEST_F(ImportRunTest, ADatasetThatFillsAnywayStopsTheRunAndSaysWhatWasNotImported) {
    std::vector<std::string> records;
    for (int i = 1; i <= 6; ++i)
        records.insert(records.end(), {"0 @I" + std::to_string(i) + "@ INDI", "1 BIRT",
                                       "2 PLAC Town " + std::to_string(i)});
    records.insert(records.end(), {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"});
    // Three records of room, and a damaged header that claims fifty free ones besides.
    LeaveRoom(3, 10, 50);
    // One Enter is for GDCMM082, which reports the stop, the other for the closing message.
    Import(FileOf("LDSV55", records), {'1', 'Y', kEnter, kEnter});
    EXPECT_EQ(state().RunResult.SkippedCount, Gedcom().GedcomCounters[11] + 4)
        << "whoever started the run learns of the records left out";
    // The run still goes through its closing steps after the stop, but ends with GDCMM081 in place
    // of GDCMM036, because something was left out. The room check's GDCMM072 must not appear.
    EXPECT_EQ(Ui().ShownCodes(),
              (std::vector<std::string>{"GDCMM005", "GDCMM024", "GDCMM025", "GDCMM082", "GDCMM033",
                                        "GDCMM034", "GDCMM035", "GDCMM081"}));
    // Persons 1 to 3 use up the three records. The fourth is already being written when its place
    // finds none, so it stays with a place pointer of 0, and the run goes no further.
    EXPECT_EQ(PersonCount(), 4) << "the fourth person has no place";
    EXPECT_EQ(Places(3), (std::vector<std::string>{"Town 3", ""}));
    EXPECT_EQ(Person(4).PlaceRecord, 0);
    EXPECT_EQ(state().MessageVars.NVAR[1], 4) << "persons 5 and 6, the family, the 4th not whole";
    const std::vector<std::string> log = LogLines();
    // The reason for the stop must also stand in the log. Its position there is left open.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) {
                               return l.find("Import stopped: the family file is full") !=
                                      std::string::npos;
                           }),
              log.end());
}

// Of the four INDI records only Bob's can be stored. The others have a cross-reference without its
// closing sign, one that is already taken, or none.
TEST_F(ImportRunTest, RecordsThatCannotBeImportedAreListedWithTheirReasonAndCounted) {
    Import(FileOf("LDSV55", {"0 @I1 INDI", "1 NAME Ann /Lee/", "0 @I2@ INDI", "1 NAME Bob /Lee/",
                             "0 @I2@ INDI", "1 NAME Cy /Lee/", "0 INDI", "1 NAME Di /Lee/"}),
           {'1', 'Y', kEnter});
    // The caller's count adds the three records left out to the single lines that were listed.
    EXPECT_EQ(state().RunResult.SkippedCount, Gedcom().GedcomCounters[11] + 3)
        << "whoever started the run learns of the records left out";
    // GDCMM081 takes the place of GDCMM036 as the last message when records were left out, and
    // names how many.
    EXPECT_EQ(Ui().ShownCodes().back(), "GDCMM081");
    EXPECT_EQ(state().MessageVars.NVAR[1], 3);
    EXPECT_EQ(PersonCount(), 1);
    std::vector<std::string> reasons;
    // The log also holds other entries, so the reasons are picked out; they must come in the order
    // of the records in the file.
    for (const std::string& line : LogLines()) {
        if (line.find("Record not imported") != std::string::npos) reasons.push_back(line);
    }
    EXPECT_EQ(reasons,
              (std::vector<std::string>{
                  "    0     0   Record not imported: its cross-reference has no closing @",
                  "    2     0   Record not imported: its cross-reference names an earlier record",
                  "    0     0   Record not imported: it has no cross-reference"}));
}

}  // namespace
}  // namespace jqv
