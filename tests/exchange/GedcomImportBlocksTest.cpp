// What pass 2 makes of the blocks of a record: the family records with their marriage and end
// data, the events, misc items and addresses of persons in file order, and the note chains of
// every owner with their joins, cuts and line counts.

#include <gtest/gtest.h>

#include <functional>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using testing::TestFamilyFile;

// Adds chain walks to the import fixture. The read helpers put each record they read into the
// shared store state, so whatever a test needs from one record has to be copied before it reads
// the next.
class ImportBlocksTest : public testing::GedcomImportFixture {
protected:
    // The misc records of a kind reached from a head through their next links.
    std::vector<EventRecord> Events(RecordNumber head) {
        std::vector<EventRecord> events;
        // Record number 0 ends a chain. The bound of 20 makes a chain that loops back on itself
        // end as a failed comparison instead of a test that hangs; a chain expected to be longer
        // would need a higher bound.
        for (RecordNumber n = head; n != 0 && events.size() < 20;) {
            ReadMiscBack(n);
            events.push_back(Store().CurrentEvent);
            n = events.back().Next;
        }
        return events;
    }
    // Gives the record numbers and not the contents, because the walk needs just the common prefix
    // of an address. A caller reads an address again by its number to see its body or its owner.
    std::vector<RecordNumber> Addresses(RecordNumber head) {
        std::vector<RecordNumber> numbers;
        for (RecordNumber n = head; n != 0 && numbers.size() < 20;) {
            numbers.push_back(n);
            ReadAddressBack(n);
            n = Store().CurrentAddressPrefix.Next;
        }
        return numbers;
    }
    // A person without a family gives a blank record, so the expectations on it fail with readable
    // values instead of front() being called on an empty vector.
    FamilyRecord FirstFamilyOf(int id) {
        const std::vector<FamilyRecord> families = FamiliesOf(id);
        return families.empty() ? FamilyRecord{} : families.front();
    }
};

// Person 1 as a spouse in @F1@. The family record is not included: a test appends it, beginning
// with its own level-0 line.
const std::vector<std::string> kHusband = {"0 @I1@ INDI", "1 FAMS @F1@"};

// The first list is taken by value, so kHusband and the other lists passed here stay as they are.
// The order is kept, which matters because a line belongs to the nearest record line above it.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ImportBlocksTest, FamilyLinesFillTheFamilyRecordByDialect) {
    struct Case {
        std::string Name;
        std::string Identifier;
        // The column of the tag table the file is read with. It goes with the identifier in each
        // case here: 1 with LDSV55, 2 with PAFV21 and 5 with JQVV2.
        int Column;
        std::vector<std::string> Family;
        std::string Status;
        // A month and day are one number, month times 100 plus day: 1 JUN is 601 and 2 FEB is 202.
        // A date of a year alone has 0 here.
        int MarriageYear, MarriageMonthDay;
        std::string EndStatus;
        // An end without a known date has the year 9999, which tells it from 0, the value of a
        // marriage with no end at all.
        int EndYear, EndMonthDay;
    };
    // "Parent REC" is the status of a family that has parents or children but no marriage, and
    // "Married" the default once any marriage or end line is met. In the first case two TYPE lines
    // stand in one block: TERM makes the block the end of the marriage, the next one gives the end
    // status, and its 1970 must not replace the 1925 of the block before.
    const Case cases[] = {
        {"an E000 block with TERM ends the marriage and keeps its date",
         "LDSV55",
         1,
         {"1 EVEN", "2 TYPE Civil", "2 DATE 1 JUN 1925", "1 EVEN", "2 TYPE TERM", "2 TYPE Divorced",
          "2 DATE 1970"},
         "Civil",
         1925,
         601,
         "Divorced",
         1970,
         0},
        {"F025 alone: divorced, date not recorded",
         "PAFV21",
         2,
         {"1 DIV"},
         "Married",
         0,
         0,
         "Divorced",
         9999,
         0},
        {"GEDCOM 5.5: spouse and child lines alone hold no marriage",
         "LDSV55",
         1,
         {"1 WIFE @I2@", "1 CHIL @I3@"},
         "Parent REC",
         0,
         0,
         "",
         0,
         0},
        {"GEDCOM 5.5: a marriage line alone gives the default status",
         "LDSV55",
         1,
         {"1 WIFE @I2@", "1 MARR Y"},
         "Married",
         0,
         0,
         "",
         0,
         0},
        {"PAF: spouse and child lines alone hold no marriage",
         "PAFV21",
         2,
         {"1 WIFE @I2@", "1 CHIL @I3@"},
         "Parent REC",
         0,
         0,
         "",
         0,
         0},
        {"PAF: a bare marriage line gives the default status",
         "PAFV21",
         2,
         {"1 WIFE @I2@", "1 MARR"},
         "Married",
         0,
         0,
         "",
         0,
         0},
        {"the own dialect's end of an unknown date",
         "JQVV2",
         5,
         {"1 ESTA Divorced", "1 EDAT ???"},
         "Married",
         0,
         0,
         "Divorced",
         9999,
         0},
        {"F001 gives the word for a family without a marriage record",
         "JQVV2",
         5,
         {"1 NREC"},
         "Parent REC",
         0,
         0,
         "",
         0,
         0},
        {"the own dialect's status and date lines",
         "JQVV2",
         5,
         {"1 MSTA Civil", "1 MDAT 2 FEB 1901", "1 ESTA Widowed", "1 EDAT 1910"},
         "Civil",
         1901,
         202,
         "Widowed",
         1910,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui().Clear();
        // A new family file for each case makes the first INDI person 1 again, which the read
        // through FirstFamilyOf(1) depends on.
        Build(TestFamilyFile{});
        // The FAM record stands last so that the lines of the case, appended after HUSB, become
        // part of it. Column 5 has FFAM for the person's pointer to the family where the other
        // columns have FAMS.
        const std::vector<std::string> records = {
            "0 @I1@ INDI", c.Column == 5 ? "1 FFAM @F1@" : "1 FAMS @F1@",
            "0 @I2@ INDI", "0 @I3@ INDI",
            "0 @F1@ FAM",  "1 HUSB @I1@"};
        ImportWithColumn(FileOf(c.Identifier, With(records, c.Family)), c.Column);
        const FamilyRecord family = FirstFamilyOf(1);
        EXPECT_EQ(RTrim(family.Status), c.Status);
        EXPECT_EQ(family.MarriageYear, c.MarriageYear);
        EXPECT_EQ(family.MarriageMonthDay, c.MarriageMonthDay);
        EXPECT_EQ(RTrim(family.EndStatus), c.EndStatus);
        EXPECT_EQ(family.EndYear, c.EndYear);
        EXPECT_EQ(family.EndMonthDay, c.EndMonthDay);
        // No line of these families may end as an entry of the listing, including the bare
        // pointers and the "Y" after MARR. The log is printed on failure to show which line did.
        EXPECT_TRUE(EntryCountLines().empty()) << ::testing::PrintToString(LogLines());
    }
}

// An event as a test reads it back: code, year and place.
struct Event {
    // Compared without its padding; the import keeps at most 8 characters of a code, so "Same Last
    // Name as Spouse" is expected as "Same Las".
    std::string Code;
    int Year;
    std::string Place;
    bool operator==(const Event&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Event.
// Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Event& e, std::ostream* os) {
    *os << e.Code << " " << e.Year << " " << e.Place;
}

// A family record has room for one marriage and one end. The first of each fills it, and a further
// one, or an event of another kind, becomes an event record of the husband, or of the wife where
// the family has no husband.
TEST_F(ImportBlocksTest, MarriagesDivorcesAndOtherFamilyEventsEachKeepTheirOwnData) {
    struct Case {
        std::string Name;
        std::vector<std::string> Family;
        std::string Status;
        int MarriageYear;
        std::string EndStatus;
        int EndYear;
        std::vector<Event> OwnerEvents;  // of the husband, else of the wife
        bool NoHusband = false;
        int Listed = 0;  // entries of the listing
    };
    // The husband's own event, from the BURI lines of his INDI record. It is expected first in his
    // chain although 1950 is later than the family events of 1901 and 1930, so the chain is not
    // ordered by date.
    const Event burial{"BURIAL", 1950, ""};
    const Case cases[] = {
        {"a second marriage is an event of the husband, after his own",
         {"1 MARR", "2 DATE 1900", "2 PLAC Boston", "1 MARR", "2 DATE 1901", "2 PLAC Salem"},
         "Married",
         1900,
         "",
         0,
         {burial, {"MARRIAGE", 1901, "Salem"}}},
        {"an EVEN of type Divorced is the end, and leaves the marriage date",
         {"1 MARR", "2 DATE 1900", "1 EVEN", "2 DATE 1920", "2 TYPE Divorced"},
         "Married",
         1900,
         "Divorced",
         1920,
         {burial}},
        {"a divorce without a date ended at a date not recorded",
         {"1 EVEN", "2 TYPE Divorce"},
         "Married",
         0,
         "Divorce",
         9999,
         {burial}},
        {"a divorce line N marks nothing",
         {"1 MARR", "2 DATE 1900", "1 DIV N"},
         "Married",
         1900,
         "",
         0,
         {burial}},
        {"an event of another kind leaves the marriage alone",
         {"1 MARR", "2 DATE 1900", "1 EVEN", "2 TYPE Same Last Name as Spouse", "2 DATE 1901",
          "2 PLAC Salem"},
         "Married",
         1900,
         "",
         0,
         {burial, {"Same Las", 1901, "Salem"}},
         false,
         1},
        {"a second divorce is an event too",
         {"1 DIV", "2 DATE 1920", "1 DIV", "2 DATE 1930"},
         "Married",
         0,
         "Divorced",
         1920,
         {burial, {"DIVORCE", 1930, ""}}},
        {"without a husband the wife has the events",
         {"1 MARR", "2 DATE 1900", "1 MARR", "2 DATE 1901"},
         "Married",
         1900,
         "",
         0,
         {{"MARRIAGE", 1901, ""}},
         true},
    };
    // Both orders of the file must give the same result. With the family first, its events are
    // read before the persons they belong to, and yet they have to come after the burial in the
    // chain.
    for (const bool familyFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name + (familyFirst ? ", the family first" : ""));
            Ui().Clear();
            Build(TestFamilyFile{});
            const std::vector<std::string> persons = {"0 @I1@ INDI", "1 FAMS @F1@", "1 BURI",
                                                      "2 DATE 1950", "0 @I2@ INDI", "1 FAMS @F1@"};
            std::vector<std::string> family = {"0 @F1@ FAM", "1 WIFE @I2@"};
            // Without this line person 1 still points to the family by FAMS, but the family names
            // no husband, so the second marriage has to go to person 2.
            if (!c.NoHusband) family.push_back("1 HUSB @I1@");
            family = With(family, c.Family);
            ImportWithColumn(
                FileOf("LDSV55", familyFirst ? With(family, persons) : With(persons, family)), 1);
            // Read through the wife, as she is in the family in every case while the husband is
            // not.
            const FamilyRecord f = FirstFamilyOf(2);
            EXPECT_EQ(RTrim(f.Status), c.Status);
            EXPECT_EQ(f.MarriageYear, c.MarriageYear);
            EXPECT_EQ(RTrim(f.EndStatus), c.EndStatus);
            EXPECT_EQ(f.EndYear, c.EndYear);
            std::vector<Event> events;
            for (const EventRecord& e : Events(Person(c.NoHusband ? 2 : 1).EventsHead))
                events.push_back({RTrim(e.EventCode), e.Year, RTrim(e.Place)});
            EXPECT_EQ(events, c.OwnerEvents);
            EXPECT_EQ(Gedcom().GedcomCounters[11], c.Listed)
                << "no line is lost; a type cut to 8 characters is listed";
        }
    }
}

TEST_F(ImportBlocksTest, ALongMarriagePlaceIsALongPlaceRecordLinkedToTheEndPlace) {
    ImportWithColumn(FileOf("LDSV55", With(kHusband, {"0 @F1@ FAM", "1 HUSB @I1@", "1 MARR",
                                                      "2 PLAC St. Mary's Church, Boston, Ma",
                                                      "1 DIV", "2 PLAC Reno, NV"})),
                     1);
    const FamilyRecord family = FirstFamilyOf(1);
    // The marriage record points to the first long place record; the end place has no pointer of
    // its own here and is reached through Next. PlaceCode tells the two apart, 3 for the marriage
    // and 4 for the end, and a place as short as "Reno, NV" goes through the same chain.
    ASSERT_NE(family.PlaceRecord, 0);
    ReadMiscBack(family.PlaceRecord);
    // A copy, because the second read replaces CurrentLongPlace and the link to follow is in the
    // first.
    const LongPlaceRecord marriage = Store().CurrentLongPlace;
    EXPECT_EQ(marriage.PlaceCode, 3);
    EXPECT_EQ(RTrim(marriage.PlaceText), "St. Mary's Church, Boston, Ma");
    ASSERT_NE(marriage.Next, 0);
    ReadMiscBack(marriage.Next);
    EXPECT_EQ(Store().CurrentLongPlace.PlaceCode, 4);
    EXPECT_EQ(RTrim(Store().CurrentLongPlace.PlaceText), "Reno, NV");
    EXPECT_EQ(Gedcom().GedcomCounters[2], 2);
}

TEST_F(ImportBlocksTest, WithoutFamiliesEveryFamLineIsLoggedAndNoPersonHasAFamily) {
    // Has to be set before the import runs.
    SetImportOption(2, false);
    ImportWithColumn(FileOf("LDSV55", With(kHusband, {"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@",
                                                      "0 @I2@ INDI"})),
                     1);
    // The FAMS line of person 1 must leave no link, as there is no family record for it to point
    // to. The father of person 2 comes from the HUSB and CHIL lines, which are used for that tie
    // and still listed below. The child's INDI also stands after the CHIL line that names it.
    EXPECT_EQ(Person(1).FirstFamily, 0);
    EXPECT_EQ(Person(2).Father, 1) << "the children still get their parents";
    const std::vector<std::string> log = LogLines();
    for (const char* line : {"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@"}) {
        // Looks for the line anywhere in an entry, because an entry begins with the person, the
        // family and the reason.
        EXPECT_NE(std::find_if(log.begin(), log.end(),
                               [&](const std::string& l) { return l.find(line) != l.npos; }),
                  log.end())
            << line;
    }
}

// One person carries several blocks of each kind, so the test shows both that equal tags make
// separate records and that each chain keeps the order of the file.
TEST_F(ImportBlocksTest, EventsAndItemsFollowTheFileInTheirChains) {
    ImportWithColumn(FileOf("JQVV2", {"0 @I1@ INDI",
                                      "1 BURI",
                                      "2 DATE ABT 1850",
                                      "1 BURI",
                                      "2 PLAC Salem",
                                      "1 EVEN",
                                      "2 TYPE Graduation",
                                      "2 IMPT 300",
                                      "1 EVEN",
                                      "2 IMPT -4",
                                      "1 EDUC",
                                      "2 MAJR Latin",
                                      "2 MAJR Greek",
                                      "2 MAJR Hebrew",
                                      "1 OCCU",
                                      "2 DATE from 1901 until 1910",
                                      "1 OCCU",
                                      "2 DATE FROM 1902 TO 1911",
                                      "1 MEDI",
                                      "2 ADDR",
                                      "3 ADR1 First",
                                      "2 ADDR",
                                      "3 ADR1 Second",
                                      "2 ADDR",
                                      "3 ADR1 Third"}),
                     5);
    const PersonRecord person = Person(1);
    const std::vector<EventRecord> events = Events(person.EventsHead);
    // Stops the test here when the count is wrong, as the indexes below would otherwise run past
    // the end.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(RTrim(events[0].EventCode), "BURIAL");
    EXPECT_EQ(events[0].Year, 1850);
    EXPECT_EQ(events[0].Status, 'A');
    EXPECT_EQ(RTrim(events[1].EventCode), "BURIAL");
    EXPECT_EQ(RTrim(events[1].Place), "Salem");
    EXPECT_EQ(events[2].EventCode, "Graduati");
    // Importance is held to the range 0 to 255: 300 becomes 255, and the -4 of the next event
    // becomes 0. Neither change is an entry, as the count of 2 further down shows.
    EXPECT_EQ(events[2].Importance, 255);
    EXPECT_EQ(events[3].Importance, 0);

    ReadMiscBack(person.EducationHead);
    EXPECT_EQ(RTrim(Store().CurrentEducation.Major1), "Latin");
    EXPECT_EQ(RTrim(Store().CurrentEducation.Major2), "Greek");
    EXPECT_EQ(Gedcom().GedcomCounters[11], 2)
        << "the third major is logged, and the type cut to 8 characters";

    ReadMiscBack(person.OccupationHead);
    // Copied before the next read replaces it. The two occupations differ in wording, "from ...
    // until" and "FROM ... TO", and both must give a first and a second year.
    const MiscItemHeader first = Store().CurrentMiscItem;
    EXPECT_EQ(first.Date1Year, 1901);
    EXPECT_EQ(first.Date2Year, 1910);
    ASSERT_NE(first.Next, 0);
    ReadMiscBack(first.Next);
    EXPECT_EQ(Store().CurrentMiscItem.Date1Year, 1902);
    EXPECT_EQ(Store().CurrentMiscItem.Date2Year, 1911);

    ReadMiscBack(person.MedicalHead);
    const std::vector<RecordNumber> addresses = Addresses(Store().CurrentMiscItem.AddressHead);
    ASSERT_EQ(addresses.size(), 3u);
    std::vector<std::string> lines;
    // The walk has left just the last address in the store, so each is read again. The owner kind
    // is checked on all three, since it has to be set on every link of the chain and not on the
    // head alone.
    for (RecordNumber n : addresses) {
        ReadAddressBack(n);
        lines.push_back(RTrim(Store().CurrentShortAddress.AddressLine1));
        EXPECT_EQ(Store().CurrentAddressPrefix.OwnerKind, kOwnerMedical);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(ImportBlocksTest, AShortAddressLogsTheCountryAndSplitsThePhone) {
    ImportWithColumn(FileOf("LDSV55", {"0 @I1@ INDI", "1 ADDR", "2 CITY Springfield", "2 CTRY USA",
                                       "2 PHON (555) 123-4567"}),
                     1);
    ReadAddressBack(Person(1).AddressHead);
    const ShortAddressBody address = Store().CurrentShortAddress;
    EXPECT_EQ(RTrim(address.City), "Springfield");
    // The phone is kept as three numbers, without its brackets, blank and hyphen. Nothing of it is
    // lost, so the single entry counted below is the CTRY line.
    EXPECT_EQ(address.PhoneAreaCode, 555);
    EXPECT_EQ(address.PhoneExchange, 123);
    EXPECT_EQ(address.PhoneLine, 4567);
    EXPECT_EQ(Gedcom().GedcomCounters[11], 1);
}

TEST_F(ImportBlocksTest, NotesAreCutJoinedAndCountedAsTheyCome) {
    // Exactly the width of a note line, so one more character has to start a second line.
    const std::string a38(38, 'a');
    // GEDCOM 5.5 (LDSV55) continues a note with CONT after a line break and with CONC as
    // written; the older dialects (PAFV21) continue it with one blank.
    struct Case {
        std::string Name;
        std::vector<std::string> Person;
        // Written without padding; the loop pads each to the full width before it compares.
        std::vector<std::string> Lines;
        std::string Identifier = "LDSV55";
    };
    // A backslash in the stored text is a line break, written as two in the source. Lines are cut
    // at 38 characters whatever stands there: 30 x, a joining blank and "yyyy zz" make 38, so "zz"
    // goes to the next line. Where the text already fills the line, the blank or backslash moves
    // to the next one and must not be dropped. An empty NOTE shows the difference between the
    // dialects: the older join adds no blank before the first text, while in GEDCOM 5.5 each CONT
    // leaves its backslash.
    const Case cases[] = {
        {"38 characters make one line", {"1 NOTE " + a38}, {a38}},
        {"39 make two", {"1 NOTE " + a38 + "b"}, {a38, "b"}},
        {"a continuation joins with one blank, cut regardless of words",
         {"1 NOTE " + std::string(30, 'x'), "2 CONT yyyy zzzz"},
         {std::string(30, 'x') + " yyyy zz", "zz"},
         "PAFV21"},
        {"the blank of a continuation after a full note line starts the next line",
         {"1 NOTE " + std::string(30, 'x') + " initial", "2 CONT was"},
         {std::string(30, 'x') + " initial", " was"},
         "PAFV21"},
        {"a CONT line is a line break",
         {"1 NOTE " + std::string(30, 'x'), "2 CONT yyyy zzzz"},
         {std::string(30, 'x') + "\\yyyy zz", "zz"}},
        {"a line break after a full note line",
         {"1 NOTE " + std::string(30, 'x') + " initial", "2 CONT was"},
         {std::string(30, 'x') + " initial", "\\was"}},
        {"two NOTE lines: one chain joined by a backslash",
         {"1 NOTE one", "1 NOTE two"},
         {"one\\two"}},
        {"an empty NOTE with two continuations",
         {"1 NOTE", "2 CONT first", "2 CONT second"},
         {"first second"},
         "PAFV21"},
        {"an empty NOTE with two lines after it",
         {"1 NOTE", "2 CONT first", "2 CONT second"},
         {"\\first\\second"}},
        {"a second note block after other lines goes on the chain after a line break",
         {"1 NOTE " + a38, "1 SEX M", "1 NOTE more"},
         {a38, "\\more"}},
        {"and in the last line, with no padding before it",
         {"1 NOTE first", "1 SEX M", "1 NOTE more"},
         {"first\\more"}},
        {"CONC continues as written", {"1 NOTE abc", "2 CONC def", "2 CONT ghi"}, {"abcdef\\ghi"}},
        {"CONC keeps the blank at the end of the line before it and at its own start",
         {"1 NOTE there shall be no end of ", "2 CONC their labours and", "2 CONC  more"},
         {"there shall be no end of their labours", " and more"}},
        {"CONC keeps a blank that falls on the cut of the note lines",
         {"1 NOTE " + std::string(37, 'x') + " ", "2 CONC y"},
         {std::string(37, 'x') + " ", "y"}},
        {"an event note and then the person's own",
         {"1 EVEN", "2 NOTE event", "1 NOTE own"},
         {"own"}},
        {"a pointer takes the NOTE record's text", {"1 NOTE @N1@"}, {"kept as a record\\more"}},
        {"a pointer takes the NOTE record's text joined with a blank",
         {"1 NOTE @N1@"},
         {"kept as a record more"},
         "PAFV21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui().Clear();
        Build(TestFamilyFile{});
        std::vector<std::string> records = With({"0 @I1@ INDI"}, c.Person);
        // The NOTE record follows the person who points to it, so the pointer has to be resolved
        // forwards. It is in the file of every case, used or not, and person 2 after it shows that
        // its text does not run on to the next person.
        records = With(records, {"0 @N1@ NOTE kept as a record", "1 CONT more", "0 @I2@ INDI"});
        // The column is 1 for both dialects, so it is the identifier in the header that decides
        // how continuations are joined.
        ImportWithColumn(FileOf(c.Identifier, records), 1);
        const PersonRecord person = Person(1);
        std::vector<std::string> expected;
        for (const std::string& line : c.Lines)
            expected.push_back(Fit(line, kNoteTextWidth));
        // Compared at full width, since a blank lost or added at the cut between two lines would
        // not show in trimmed text.
        EXPECT_EQ(NoteLines(1), expected) << "blanks included";
        ReadMiscBack(person.NotesHead);
        const int count = static_cast<int>(c.Lines.size());
        // The first line of a chain holds the number of lines in it. It has to be right after a
        // later block has extended the chain, as with the second NOTE after SEX.
        EXPECT_EQ(Store().CurrentNoteLine.Sequence, count);
        EXPECT_EQ(Person(2).NotesHead, 0);
    }
}

TEST_F(ImportBlocksTest, ALongBirthPlaceMovedIntoANoteIsLabelled) {
    TestFamilyFile shortPlaces;
    // With long place names off, a place too long for its field goes to the person's notes.
    shortPlaces.LongPlaceNames = false;
    Build(shortPlaces);
    const std::string place = "Saint Mary of the Angels Hospital, Springfield, Illinois USA";
    ASSERT_EQ(place.size(), 60u);
    Import(FileOf("LDSV55", {"0 @I1@ INDI", "1 BIRT", "2 PLAC " + place}), {'1', 'Y', 'Y', 13});
    // The label takes 5 of the 38 characters of the first note line, which leaves 33 for the
    // place; the other 27 follow on a second line without a label.
    EXPECT_EQ(NoteChain(Person(1).NotesHead),
              (std::vector<std::string>{"Born:" + place.substr(0, 33), place.substr(33)}));
    // The birth place field itself then refers to the notes and holds no cut piece of the name.
    EXPECT_EQ(Places(1)[0], "see notes");
}

}  // namespace
}  // namespace jqv
