// The values other programs write on the lines that open a block: an attribute's text on its
// own line, texts on event lines, a TYPE under an event that the tag already names, the one-line
// address, long event places and addresses of events. Each arrives in its field or is listed.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "store/AddressRecords.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using testing::TestFamilyFile;

// Each test imports a small transfer text into an empty family file and checks two sides of the
// result: the fields read back from that file, and what the run listed as not taken over. The
// expectations stand for one run, so a case that imports again has to start from cleared
// questions, log and family file.
class ImportValuesTest : public testing::GedcomImportFixture {
protected:
    // Imports the lines of one person (after its INDI line) in the form of GEDCOM 5.5.
    void ImportPerson(const std::vector<std::string>& lines) {
        Ui().Clear();
        Report().Lines.clear();
        Build(TestFamilyFile{});
        // This is the only INDI record, so its lines are read back through Person(1). The caller's
        // lines follow its NAME line and therefore begin at level 1.
        std::vector<std::string> records = {"0 @I1@ INDI", "1 NAME John /Smith/"};
        records.insert(records.end(), lines.begin(), lines.end());
        ImportWithColumn(FileOf("LDSV55", records), 1);
    }
    // The tests compare this counter with the entries of a single run, so it must begin at zero
    // for every import; a case expecting 0 may follow one that left 1.
    int Listed() const { return Gedcom().GedcomCounters[11]; }
    // The log entries that hold the text.
    int Entries(const std::string& text) const {
        int n = 0;
        // A log line counts once however often it holds the text, so the result is a number of
        // entries and not of matches.
        for (const std::string& line : LogLines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Two reads are needed: the person gives the head of the event chain, then that record is
    // loaded into the store's buffer. The record is returned by value, so the caller's copy stays
    // as it is when later reads refill the buffers. Only the head of the chain is looked at; the
    // tests that call this give the person one burial or EVEN, and birth and death are read from
    // the person's own records instead.
    EventRecord FirstEvent() {
        ReadMiscBack(Person(1).EventsHead);
        return Store().CurrentEvent;
    }
};

TEST_F(ImportValuesTest, AnAttributesOwnValueIsTheItemsTextAndATypeUnderItDescribesIt) {
    struct Case {
        std::string Name;
        std::vector<std::string> Lines;
        // For an occupation this is compared with Title, for education with Level.
        std::string Title;  // of the occupation, or the level of education
        std::string Major;  // education only
        int Listed;
    };
    // The title has 38 characters and its field holds 30, so "Superintendent of the county p" is
    // what stays and the cut makes one entry.
    const std::string longTitle = "Superintendent of the county poor farm";
    const Case cases[] = {
        {"the value of the line", {"1 OCCU Shoe salesman"}, "Shoe salesman", "", 0},
        {"a TYPE under a value is listed",
         {"1 OCCU Shoe salesman", "2 TYPE Retail trade"},
         "Shoe salesman",
         "",
         1},
        {"a TYPE that repeats the value is held", {"1 OCCU Clerk", "2 TYPE Clerk"}, "Clerk", "", 0},
        {"the older form: TYPE alone is the title",
         {"1 OCCU", "2 TYPE Railway clerk"},
         "Railway clerk",
         "",
         0},
        {"a value longer than the field is cut and listed",
         {"1 OCCU " + longTitle},
         longTitle.substr(0, 30),
         "",
         1},
        {"education: the value is the level, a TYPE the subject",
         {"1 EDUC Graduate", "2 TYPE History"},
         "Graduate",
         "History",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ImportPerson(c.Lines);
        const PersonRecord person = Person(1);
        // A rfind that may only match at position 0 is a test for a prefix. It decides which of
        // the person's two chains is read; every case that does not open with EDUC is an
        // occupation.
        if (c.Lines.front().rfind("1 EDUC", 0) == 0) {
            ReadMiscBack(person.EducationHead);
            EXPECT_EQ(RTrim(Store().CurrentEducation.Level), c.Title);
            EXPECT_EQ(RTrim(Store().CurrentEducation.Major1), c.Major);
        } else {
            ReadMiscBack(person.OccupationHead);
            EXPECT_EQ(RTrim(Store().CurrentOccupation.Title), c.Title);
        }
        EXPECT_EQ(Listed(), c.Listed);
    }
}

TEST_F(ImportValuesTest, EventLinesKeepTheirTextAndTheirTagsKind) {
    struct Case {
        std::string Name;
        std::vector<std::string> Lines;
        std::string Code;
        // The expected lines of the event's comment chain; an empty list means that the event has
        // no comment at all.
        std::vector<std::string> Comments;
        int Listed;
    };
    // EVEN names no kind, so its TYPE becomes the event code, while BURI already gives BURIAL and
    // its TYPE can only be listed. In the last case the doubled backslash is one character in the
    // stored text: it marks the break between the line's text and the note, and both fit into one
    // note line of 25 characters.
    const Case cases[] = {
        {"a burial's text opens its comments",
         {"1 BURI West Hill Cem,", "2 DATE 1911"},
         "BURIAL",
         {"West Hill Cem,"},
         0},
        {"an EVEN's text with its TYPE as the kind",
         {"1 EVEN White", "2 TYPE Race"},
         "Race",
         {"White"},
         0},
        {"Y asserts the event and is no text", {"1 BURI Y"}, "BURIAL", {}, 0},
        {"a TYPE under a tagged event describes it and is listed",
         {"1 BURI", "2 TYPE Burial of John Smith", "2 DATE 1 JUL 1911"},
         "BURIAL",
         {},
         1},
        {"the text comes before the event's own note",
         {"1 BURI Whitesides Cemetery", "2 NOTE Row 4"},
         "BURIAL",
         {"Whitesides Cemetery\\Row 4"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ImportPerson(c.Lines);
        // The event is kept in a local because its CommentsHead is needed after the code has been
        // checked, to follow the comment chain.
        const EventRecord event = FirstEvent();
        EXPECT_EQ(RTrim(event.EventCode), c.Code);
        EXPECT_EQ(NoteChain(event.CommentsHead), c.Comments);
        EXPECT_EQ(Listed(), c.Listed);
    }
}

TEST_F(ImportValuesTest, ABirthOrDeathLinesTextIsListedForThePersonHasNoFieldForIt) {
    // Refusing the text of the DEAT line must not drop the block under it: the DATE below still
    // reaches the person. BIRT has the value Y, which asserts the event and makes no entry.
    ImportPerson({"1 DEAT Whitesides Cemetery", "2 DATE 1911", "1 BIRT Y", "2 TYPE Home birth"});
    EXPECT_EQ(Person(1).DeathYear, 1911);
    EXPECT_EQ(Entries("Event text not imported: 1 DEAT Whitesides Cemetery"), 1);
    EXPECT_EQ(Entries("Descriptor not imported: 2 TYPE Home birth"), 1);
    // The total equals the two entries found above, which shows that neither the Y nor the DATE
    // line was listed.
    EXPECT_EQ(Listed(), 2);
}

TEST_F(ImportValuesTest, AMarriagesTypeIsItsStatusOnlyWhereTheFieldHoldsItWhole) {
    struct Case {
        std::string Name;
        std::vector<std::string> Lines;
        // "Married" is expected wherever the lines give no usable type. Unlike a long occupation,
        // a type too long for the status is not cut to fit: the whole descriptor is listed and the
        // status stays.
        std::string Status;
        int Listed;
    };
    const Case cases[] = {
        {"a short type is the status", {"1 MARR", "2 TYPE Civil"}, "Civil", 0},
        {"a descriptor is listed and the status stays",
         {"1 MARR", "2 TYPE Marriage of John Smith and Mary Brown", "2 DATE 1900"},
         "Married",
         1},
        {"Y asserts the marriage", {"1 MARR Y"}, "Married", 0},
        {"a text of the line is listed", {"1 MARR St. Paul's", "2 DATE 1900"}, "Married", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui().Clear();
        Build(TestFamilyFile{});
        std::vector<std::string> records = {"0 @I1@ INDI", "1 FAMS @F1@", "0 @I2@ INDI",
                                            "1 FAMS @F1@", "0 @F1@ FAM",  "1 HUSB @I1@",
                                            "1 WIFE @I2@"};
        // The case's lines belong to the marriage because F1 is the last record opened. With
        // another record after it, they would fall under that one.
        records.insert(records.end(), c.Lines.begin(), c.Lines.end());
        ImportWithColumn(FileOf("LDSV55", records), 1);
        const std::vector<FamilyRecord> families = FamiliesOf(1);
        // An assertion that stops the test, since the next line indexes the first family.
        ASSERT_EQ(families.size(), 1u);
        EXPECT_EQ(RTrim(families[0].Status), c.Status);
        EXPECT_EQ(Listed(), c.Listed);
    }
}

TEST_F(ImportValuesTest, TheAddressLinesOwnTextIsItsFirstLine) {
    struct Case {
        std::string Name;
        std::vector<std::string> Lines;
        std::string Line1, Line2, City;
        int Listed;
    };
    // The line's own text wins over an ADR1 that differs. In the Gramps case the CONT lines come
    // before CITY and STAE, yet the second address line ends up empty, so what becomes of a
    // continuation line depends on fields read after it. The state is not compared itself; the cut
    // of "Massachusetts" shows only in the count. The long street keeps its first 30 characters,
    // "1200 North Massachusetts Avenu".
    const Case cases[] = {
        {"the street on the line",
         {"1 ADDR 12 Elm Street", "2 CITY Salem"},
         "12 Elm Street",
         "",
         "Salem",
         0},
        {"the structured form repeats it",
         {"1 ADDR 12 Elm Street", "2 ADR1 12 Elm Street"},
         "12 Elm Street",
         "",
         "",
         0},
        {"a first line that differs is listed",
         {"1 ADDR 12 Elm Street", "2 ADR1 PO Box 4"},
         "12 Elm Street",
         "",
         "",
         1},
        {"ADR1 alone, as before", {"1 ADDR", "2 ADR1 PO Box 4"}, "PO Box 4", "", "", 0},
        {"the free form: a continuation line is the second line",
         {"1 ADDR 12 Elm Street", "2 CONT Salem, MA 01970"},
         "12 Elm Street",
         "Salem, MA 01970",
         "",
         0},
        {"Gramps writes both forms: continuation lines the fields hold are held",
         {"1 ADDR 12 Elm Street", "2 CONT Salem", "2 CONT MA", "2 ADR1 12 Elm Street",
          "2 CITY Salem", "2 STAE MA"},
         "12 Elm Street",
         "",
         "Salem",
         0},
        {"a further continuation line is listed",
         {"1 ADDR 12 Elm Street", "2 CONT Apt 3", "2 CONT Back door"},
         "12 Elm Street",
         "Apt 3",
         "",
         1},
        {"a field cut to its width is listed",
         {"1 ADDR", "2 CITY Salem", "2 STAE Massachusetts"},
         "",
         "",
         "Salem",
         1},
        {"a text longer than the line is cut and listed",
         {"1 ADDR 1200 North Massachusetts Avenue, Apartment 4"},
         "1200 North Massachusetts Avenu",
         "",
         "",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ImportPerson(c.Lines);
        ReadAddressBack(Person(1).AddressHead);
        // This is a reference into the store's buffer, not a copy. Another address read before the
        // checks would change what they see, so the read has to come directly before them in each
        // round.
        const ShortAddressBody& address = Store().CurrentShortAddress;
        EXPECT_EQ(RTrim(address.AddressLine1), c.Line1);
        EXPECT_EQ(RTrim(address.AddressLine2), c.Line2);
        EXPECT_EQ(RTrim(address.City), c.City);
        EXPECT_EQ(Listed(), c.Listed);
    }
}

TEST_F(ImportValuesTest, AnEventsAddressIsListedNotThePersonsOrTheFamilysResidence) {
    // The six expected entries are three under BIRT (ADDR, CITY, STAE), one under BURI and two
    // under MARR (ADDR, CITY). An ADDR line without a value is listed as well.
    ImportWithColumn(
        FileOf("LDSV55", {"0 @I1@ INDI", "1 FAMS @F1@", "1 BIRT", "2 PLAC Salem", "2 ADDR",
                          "3 CITY Salem", "3 STAE Massachusetts", "1 BURI", "2 ADDR 4 Hill Road",
                          "0 @I2@ INDI", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
                          "1 MARR", "2 ADDR", "3 CITY Boston"}),
        1);
    const PersonRecord person = Person(1);
    // A head of 0 means that no address record hangs on the person; the family is checked the same
    // way below.
    EXPECT_EQ(person.AddressHead, 0);
    EXPECT_EQ(Places(1)[0], "Salem");
    ASSERT_EQ(FamiliesOf(1).size(), 1u);
    EXPECT_EQ(FamiliesOf(1)[0].AddressHead, 0);
    EXPECT_EQ(Entries("Address of an event not imported"), 6) << "one entry for each line";
    EXPECT_EQ(Listed(), 6);
}

TEST_F(ImportValuesTest, AnEventPlaceLongerThanTheLongPlaceIsListedWhenCut) {
    // These are the two sides of the limit: 41 characters fit and list nothing, while the second
    // place has 50 and is cut after "Chur".
    const std::string fits(41, 'p');
    const std::string cut = "Cemetery of the First Congregational Church, Salem";
    // Guards the sample itself: a shorter text would fit the field, and the checks below would no
    // longer test a cut.
    ASSERT_GE(cut.size(), 42u);
    ImportPerson({"1 BURI", "2 PLAC " + fits});
    EXPECT_EQ(Listed(), 0);
    ImportPerson({"1 BURI", "2 PLAC " + cut});
    // The argument is evaluated first, so the event is loaded and its long place number taken
    // before the outer call loads the long place record.
    ReadMiscBack(FirstEvent().LongPlaceRecord);
    EXPECT_EQ(RTrim(Store().CurrentLongPlace.PlaceText), cut.substr(0, 41));
    // The entry quotes the line uncut, so the full place can still be read in the log.
    EXPECT_EQ(Entries("Place shortened to 41: 2 PLAC " + cut), 1);
    EXPECT_EQ(Listed(), 1);
}

// A tab is a blank, and the blanks around a name part or a place are no part of it: nothing is
// lost, so nothing is listed.
TEST_F(ImportValuesTest, TabsAreBlanksAndTheBlanksAroundANamePartOrAPlaceAreNoPartOfIt) {
    struct Case {
        std::vector<std::string> Lines;  // of the person after its INDI line
        std::string Surname, Given;
    };
    // Without slashes the whole name is the given name and the surname stays empty. In the other
    // cases GIVN and SURN agree with the parts of NAME once the blanks around them are gone;
    // compared with their blanks, they would look like different names and be listed.
    const Case cases[] = {
        {{"1 NAME \tPepin III"}, "", "Pepin III"},
        {{"1 NAME Henry / Percy/", "2 GIVN Henry", "2 SURN  Percy"}, "Percy", "Henry"},
        {{"1 NAME Anne\t/\tBoleyn /", "2 SURN Boleyn\t"}, "Boleyn", "Anne"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines.front());
        Ui().Clear();
        Report().Lines.clear();
        // The steps of ImportPerson are repeated here because that helper writes a NAME line of
        // its own, and these cases bring theirs.
        Build(TestFamilyFile{});
        std::vector<std::string> records = {"0 @I1@ INDI"};
        records.insert(records.end(), c.Lines.begin(), c.Lines.end());
        // The blanks and tabs stand before, after and mixed around the places, and the three
        // events cover both kinds of storage: the person's birth and death places and the place of
        // an event record.
        records.insert(records.end(), {"1 BIRT", "2 PLAC \tPons", "1 DEAT", "2 PLAC Saint-Denis\t ",
                                       "1 BURI", "2 PLAC \t Jupille"});
        ImportWithColumn(FileOf("LDSV55", records), 1);
        const PersonRecord person = Person(1);
        EXPECT_EQ(RTrim(person.Surname), c.Surname);
        EXPECT_EQ(RTrim(person.GivenNames), c.Given);
        EXPECT_EQ(Places(1), (std::vector<std::string>{"Pons", "Saint-Denis"}));
        EXPECT_EQ(RTrim(FirstEvent().Place), "Jupille");
        // Comparing the whole log with an empty list catches an entry of any kind, not just one
        // with an expected text.
        EXPECT_EQ(LogLines(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace jqv
