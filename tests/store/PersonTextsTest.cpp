/*
 * Checks how the current person's record becomes names, qualifier marks, vital dates, places, ages
 * and a latest residence. Most tests build a small family file, open it and read a person into the
 * store's buffer, while the name and mark tests can fill that buffer in memory. The call under
 * test works on this shared state and leaves results in its return value, the caller's strings or
 * the store's buffers. Reading another record replaces the buffered one, so values needed later
 * are copied first and a file is closed before the next one is built.
 */
#include "store/PersonTexts.h"

#include <string>
#include <vector>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using testing::TestAddress;
using testing::TestEvent;
using testing::TestFamily;
using testing::TestFamilyFile;
using testing::TestPerson;

class PersonTextsTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        // The base set-up comes first, then the date formats. The expected texts below, such as
        // 03-15-1900 and 15 Mar 1900, rest on this pair of settings.
        InitDateFormats(0, 0);
    }

    // A reference to the live buffer, not a copy: after another person is read, the same call
    // shows that person.
    static PersonRecord& Person() { return Store().CurrentPerson; }
    static PersonTextsState& Texts() { return state().PersonTexts; }

    // Builds the family file, opens it and reads person n.
    void OpenWith(const TestFamilyFile& layout, int person,
                  ModeWord<FamilyFileMode> mode = FamilyFileMode::Read) {
        // The order matters: the file must exist before it is opened, and be open before the
        // record is read.
        Build(layout);
        Open(mode);
        ReadPersonRecord(person);
    }
    static void ReadPersonRecord(int person) {
        // The qualified name reaches the store's function, which this helper's own name hides. A
        // failed ASSERT leaves only the helper, not the test that called it.
        ASSERT_TRUE(jqv::ReadPersonRecord(static_cast<RecordNumber>(person)));
    }

    // A person record in memory only, for the helpers that read nothing else.
    static void UsePerson(const std::string& surname, const std::string& given) {
        // The whole record is reset first, so that sex, status bits or links from an earlier case
        // cannot influence the name.
        Person() = PersonRecord{};
        Person().Surname = Fit(surname, kSurnameWidth);
        Person().GivenNames = Fit(given, kGivenNamesWidth);
    }

    // Gives family f (of the last build) an address, through the store's own operations.
    void AddFamilyAddress(std::size_t f, std::int16_t fromYear, std::int16_t fromMonthDay,
                          const std::string& city) {
        // The index f counts from zero in the order of the layout's families, whereas record
        // numbers are taken from the last build. An index outside the list throws.
        const RecordNumber family = testing::FamilyNumbers().at(f);
        StoreState& store = Store();
        Open(FamilyFileMode::Write);
        // Reading number 0 supplies the record to fill in. Its own number is kept at once, because
        // the family needs it as a link after the address has been written.
        ASSERT_TRUE(ReadAddressRecord(0));
        const RecordNumber address = store.CurrentAddressPrefix.OwnNumber;
        store.CurrentAddressPrefix.OwnerKind = kOwnerFamily;
        store.CurrentAddressPrefix.OwnerId = family;
        store.CurrentAddressPrefix.FromYear = fromYear;
        store.CurrentAddressPrefix.FromMonthDay = fromMonthDay;
        store.CurrentShortAddress.City = Fit(city, 15);
        WriteAddressRecord();
        // The family is read before its link is set, so that writing it back keeps its other
        // fields. The link replaces the previous head, so a second call for one family would drop
        // the first address from its chain.
        ASSERT_TRUE(ReadMiscRecord(family));
        store.CurrentFamily.AddressHead = address;
        WriteMiscRecord();
        // A last status of -1 is how these tests recognise that the store's operations went
        // through.
        ASSERT_EQ(state().LastStatus, -1);
        // The helper opens and closes the file itself, so a test must call it between Build and
        // its own Open.
        CloseFamilyFile();
    }

    static std::string CurrentCity() { return RTrim(Store().CurrentShortAddress.City); }
};

// ---- Names

struct NameCase {
    std::int16_t style;
    // Matters only when style is 0; the other styles do not consult it here.
    std::int16_t reportNameStyle;
    std::string surname;
    std::string given;
    std::string name;
    // The surname part that formatting leaves in the shared texts, in the same capitals as in the
    // name.
    std::string formattedSurname;
};

TEST_F(PersonTextsTest, NamesFollowTheStyle) {
    // Styles 1 and 2 differ in order, 3 and 4 repeat that pair with a capital surname. The umlaut
    // row needs a capital outside ASCII, byte FC becoming DC. For style 0, a report value of 3 has
    // both bits set and becomes style 4, giving "SMITH, John".
    const std::vector<NameCase> cases = {
        {1, 0, "  Smith ", " John Paul ", "John Paul Smith", "Smith"},
        {2, 0, "Smith", "John Paul", "Smith, John Paul", "Smith"},
        {3, 0, "M\xfcller", "Anna", "Anna M\xdcLLER", "M\xdcLLER"},
        {4, 0, "van Dyke", "Anna", "VAN DYKE, Anna", "VAN DYKE"},
        {5, 0, "Smith", "John", "John Smith", "Smith"},  // any other style is given first
        {1, 0, "Smith", "", " Smith", "Smith"},          // nothing else is trimmed
        {2, 0, "Smith", "", "Smith, ", "Smith"},
        {1, 0, "", "John", "John ", ""},
        // Style 0: the running report's name style (bit 0 surname first, bit 1 capitals) + 1.
        {0, 0, "Smith", "John", "John Smith", "Smith"},
        {0, 1, "Smith", "John", "Smith, John", "Smith"},
        {0, 2, "Smith", "John", "John SMITH", "SMITH"},
        {0, 3, "Smith", "John", "SMITH, John", "SMITH"},
    };
    for (const NameCase& c : cases) {
        UsePerson(c.surname, c.given);
        state().ReportOptions.NameStyle = c.reportNameStyle;
        // The name must be formatted before the surname is checked, because the call stores the
        // surname as a side effect.
        EXPECT_EQ(FormatPersonName(c.style), c.name) << "style " << c.style << " " << c.surname;
        EXPECT_EQ(Texts().FormattedSurname, c.formattedSurname) << c.surname;
    }
}

// Person 1 and 3 are men, 2 a woman married to 1 (1925) and then to 3 (1950).
TestFamilyFile MarriedFile(std::uint8_t wifeStatus = 0) {
    // Spouses are named by their one-based position among the persons. The wife is the second
    // spouse in both families, so her chain runs over the second-spouse links and starts at the
    // 1950 family.
    return {.Persons = {{.Surname = "BROWN", .GivenNames = "John", .Sex = 'M'},
                        {.Surname = "SMITH",
                         .GivenNames = "Mary Ann",
                         .Sex = 'F',
                         .StatusBits = wifeStatus},
                        {.Surname = "GREEN", .GivenNames = "Peter", .Sex = 'M'}},
            .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925},
                         {.FirstSpouse = 3, .SecondSpouse = 2, .MarriageYear = 1950}}};
}

TEST_F(PersonTextsTest, MarriedWomenTakeTheSurnameOfTheirLatestHusband) {
    // The option is switched on with -1. It has to be set before the name is formatted, not before
    // the file is built.
    state().ProgramContext.HusbandSurname = -1;
    OpenWith(MarriedFile(), 2);
    Person().GivenNames = Fit("Changed", kGivenNamesWidth);  // not written: lost

    // The 1950 family names person 3 as the other spouse, so GREEN follows her own surname. The
    // 1925 husband, BROWN, plays no part.
    EXPECT_EQ(FormatPersonName(1), "Mary Ann SMITH GREEN");
    EXPECT_EQ(Texts().FormattedSurname, "GREEN");
    // The family stays in the buffer and the woman has been read again.
    EXPECT_EQ(Store().CurrentFamily.MarriageYear, 1950);
    // Her husband passes through the same person buffer, which is why she must be read back. A
    // caller with unsaved changes to a married woman has to write them before formatting her name.
    EXPECT_EQ(Person().OwnId, 2);
    EXPECT_EQ(RTrim(Person().GivenNames), "Mary Ann");

    // With the surname first, the husband's surname leads and her own moves behind the given
    // names.
    EXPECT_EQ(FormatPersonName(4), "GREEN, Mary Ann SMITH");
    ReadPersonRecord(3);
    EXPECT_EQ(FormatPersonName(1), "Peter GREEN");  // men keep their names
}

TEST_F(PersonTextsTest, MarriedNameRuleNeedsTheOptionAndNoOwnSurnameFlag) {
    OpenWith(MarriedFile(), 2);
    EXPECT_EQ(FormatPersonName(1), "Mary Ann SMITH");  // option off
    // The first file is closed before OpenWith builds another one with a different status byte.
    CloseFamilyFile();

    state().ProgramContext.HusbandSurname = -1;
    // The option is on now, so the flag in her record alone keeps the husband's surname out.
    OpenWith(MarriedFile(kOwnSurname), 2);
    EXPECT_EQ(FormatPersonName(2), "SMITH, Mary Ann");
    EXPECT_EQ(Texts().FormattedSurname, "SMITH");
}

TEST_F(PersonTextsTest, MarriedWomanWithoutOtherSpouseKeepsHerName) {
    state().ProgramContext.HusbandSurname = -1;
    // She is the first spouse here, so the other spouse is the second one: none.
    OpenWith({.Persons = {{.Surname = "SMITH", .GivenNames = "Mary", .Sex = 'F'}},
              .Families = {{.FirstSpouse = 1, .SecondSpouse = 0, .MarriageYear = 1925}}},
             1);
    // A spouse number of 0 leaves nobody to take a surname from, and the result is the plain name,
    // without a trailing blank.
    EXPECT_EQ(FormatPersonName(1), "Mary SMITH");
    EXPECT_EQ(Texts().FormattedSurname, "SMITH");
}

TEST_F(PersonTextsTest, MarriedWomanAsFirstSpouseTakesTheSecondSpousesSurname) {
    state().ProgramContext.HusbandSurname = -1;
    OpenWith({.Persons = {{.Surname = "SMITH", .GivenNames = "Mary", .Sex = 'F'},
                          {.Surname = "BROWN", .GivenNames = "John", .Sex = 'M'}},
              .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925}}},
             1);
    // The other spouse is chosen by her position in the family and not by a fixed side: as first
    // spouse she takes the name of the second.
    EXPECT_EQ(FormatPersonName(3), "Mary SMITH BROWN");
}

// ---- Qualifier marks

struct MarkCase {
    // One byte holds four fields of two bits: FID in bits 0 and 1, MID in bits 2 and 3, BD in bits
    // 4 and 5, DD in bits 6 and 7.
    std::uint8_t qualifierBits;
    const char* code;
    char mark;
};

TEST_F(PersonTextsTest, QualifierMarksReadTheirTwoBits) {
    // In each field the values 1 and 2 have a mark, while 0 and 3 read as blank. The row 0xCF sets
    // every bit except those of BD and still expects a blank, which proves that neighbouring
    // fields are masked out. An unknown code reads as blank too.
    const std::vector<MarkCase> cases = {
        {0x01, "FID", '*'}, {0x02, "FID", '?'}, {0x03, "FID", ' '}, {0x00, "FID", ' '},
        {0x04, "MID", '*'}, {0x08, "MID", '?'}, {0x0C, "MID", ' '}, {0x03, "MID", ' '},
        {0x10, "BD", '?'},  {0x20, "BD", '!'},  {0x30, "BD", ' '},  {0xCF, "BD", ' '},
        {0x40, "DD", '?'},  {0x80, "DD", '!'},  {0xC0, "DD", ' '},  {0xFF, "XX", ' '},
    };
    for (const MarkCase& c : cases) {
        Person().QualifierBits = c.qualifierBits;
        EXPECT_EQ(GetQualifierMark(c.code), c.mark) << c.code << " " << int(c.qualifierBits);
    }
}

TEST_F(PersonTextsTest, OwnSurnameMarkIsTheYesKey) {
    // A second status bit stays set in both halves, so the mark must follow the one bit and not a
    // nonzero byte.
    Person().StatusBits = kOwnSurname | kOwnDataChanged;
    EXPECT_EQ(GetQualifierMark("SNU"), 'Y');
    Person().StatusBits = kOwnDataChanged;
    EXPECT_EQ(GetQualifierMark("SNU"), ' ');
}

struct ApplyCase {
    std::uint8_t before;
    const char* code;
    const char* mark;
    // The byte the call returns, with the other three fields as they were in before.
    std::uint8_t after;
};

TEST_F(PersonTextsTest, AppliedMarksReplaceOneField) {
    // The field is cleared first, then the mark's value is put in. For 0xFF with FID and "?",
    // clearing gives 0xFC and adding 2 gives 0xFE. A mark the field does not know, or an empty
    // one, just clears it: 0xC5 with DD becomes 0x05. An unknown code returns the byte unchanged.
    const std::vector<ApplyCase> cases = {
        {0x00, "FID", "*", 0x01}, {0xFF, "FID", "?", 0xFE}, {0xFF, "FID", " ", 0xFC},
        {0x00, "MID", "*", 0x04}, {0x01, "MID", "?", 0x09}, {0xFF, "MID", "!", 0xF3},
        {0x00, "BD", "?", 0x10},  {0x00, "BD", "!", 0x20},  {0x30, "BD", "x", 0x00},
        {0x3F, "BD", "*", 0x0F},  {0x00, "DD", "?", 0x40},  {0x00, "DD", "!", 0x80},
        {0xC5, "DD", "", 0x05},   {0xA5, "XX", "*", 0xA5},
    };
    for (const ApplyCase& c : cases) {
        Person().QualifierBits = c.before;
        // The caller has to store the returned byte itself if the change is to last.
        EXPECT_EQ(ApplyQualifierMark(c.code, c.mark), c.after) << c.code << " '" << c.mark << "'";
        EXPECT_EQ(Person().QualifierBits, c.before) << "the record itself is not changed";
    }
}

TEST_F(PersonTextsTest, AppliedOwnSurnameMarkSetsTheStatusBit) {
    // The qualifier byte gets a different value from the status byte, so returning the wrong one
    // would show: SNU works on the status bits.
    Person().QualifierBits = 0x11;
    Person().StatusBits = kOwnDataChanged;
    EXPECT_EQ(ApplyQualifierMark("SNU", "Y"), kOwnDataChanged | kOwnSurname);
    Person().StatusBits = kOwnDataChanged | kOwnSurname;
    EXPECT_EQ(ApplyQualifierMark("SNU", "N"), kOwnDataChanged);
    // Only a capital Y sets the bit. The lower-case letter clears it just as N does.
    EXPECT_EQ(ApplyQualifierMark("SNU", "y"), kOwnDataChanged);
}

// ---- Vital events

struct VitalTexts {
    std::string birthDate, birthPlace, deathDate, deathPlace, age;
};

// Asks for the texts whose widths are given (0: not asked).
VitalTexts Vital(std::size_t dateWidth, std::size_t placeWidth, std::size_t ageWidth) {
    // The length of each string is the request: FormatVitalEvents fills the space it is given.
    // Blanks make it visible when a buffer was left untouched.
    VitalTexts t{std::string(dateWidth, ' '), std::string(placeWidth, ' '),
                 std::string(dateWidth, ' '), std::string(placeWidth, ' '),
                 std::string(ageWidth, ' ')};
    FormatVitalEvents(t.birthDate, t.birthPlace, t.deathDate, t.deathPlace, t.age);
    return t;
}

TestPerson DatedPerson() {
    // A month and day are held as month times 100 plus day, so 315 is 15 March and 1201 is 1
    // December. The qualifier bits give the birth a "?" and the death a "!". The birth place is
    // longer than the 22 characters of a place pair.
    return {.Surname = "SMITH",
            .GivenNames = "John",
            .Sex = 'M',
            .BirthYear = 1900,
            .BirthMonthDay = 315,
            .DeathYear = 1970,
            .DeathMonthDay = 1201,
            .BirthPlace = "Boston, Massachusetts, United States",
            .DeathPlace = "Paris",
            .QualifierBits = 0x10 | 0x80};
}

TEST_F(PersonTextsTest, DateBufferWidthChoosesTheDateForm) {
    OpenWith({.Persons = {DatedPerson()}}, 1);
    // Eleven characters are ten for the numeric date and one for the mark. Twelve take the form
    // with a month name, where a one-digit day keeps a leading blank. A width of ten matches
    // neither form and the buffers stay blank.
    VitalTexts t = Vital(11, 0, 0);
    EXPECT_EQ(t.birthDate, "03-15-1900?");
    EXPECT_EQ(t.deathDate, "12-01-1970!");
    t = Vital(12, 0, 0);
    EXPECT_EQ(t.birthDate, "15 Mar 1900?");
    EXPECT_EQ(t.deathDate, " 1 Dec 1970!");
    t = Vital(10, 0, 0);
    EXPECT_EQ(t.birthDate, std::string(10, ' '));
    EXPECT_EQ(t.deathDate, std::string(10, ' '));

    // A death date comes only with a birth date.
    std::string birthDate, deathDate(11, ' '), none;
    // The death buffer has a valid width, yet the empty birth buffer keeps it from being filled.
    FormatVitalEvents(birthDate, none, deathDate, none, none);
    EXPECT_EQ(deathDate, std::string(11, ' '));
    EXPECT_EQ(birthDate, "");
}

// A year of five digits, as an old family file may hold, does not fit the fixed date forms
// after a month: its cut is marked, never shown as another year.
TEST_F(PersonTextsTest, AFiveDigitYearIsMarkedCutInTheFixedDates) {
    TestPerson person = DatedPerson();
    person.BirthYear = 12345;
    person.BirthMonthDay = 1217;
    OpenWith({.Persons = {person}}, 1);
    // The year has four places, so 12345 keeps three digits and a tilde, with the qualifier mark
    // still in the last position.
    EXPECT_EQ(Vital(11, 0, 0).birthDate, "12-17-123~?");
    const VitalTexts t = Vital(12, 0, 0);
    EXPECT_EQ(t.birthDate, "17 Dec 123~?");
    // Flowing text has the room: the year whole, the mark after it.
    EXPECT_EQ(FlowingVitalDate(t.birthDate, VitalDate::Birth), "17 Dec 12345?");
    // The leading blank that pads a one-digit day in the fixed form is dropped in flowing text.
    EXPECT_EQ(FlowingVitalDate(t.deathDate, VitalDate::Death), "1 Dec 1970!");
    CloseFamilyFile();
}

TEST_F(PersonTextsTest, PlacesAndAgeFillTheirBuffers) {
    for (bool longPlaces : {true, false}) {
        SCOPED_TRACE(longPlaces ? "long places" : "place pair");
        OpenWith({.LongPlaceNames = longPlaces, .Persons = {DatedPerson()}}, 1);
        // Dates are not asked for here, which does not keep places and age from being filled.
        const VitalTexts t = Vital(0, 41, 5);
        const std::string birth = longPlaces ? "Boston, Massachusetts, United States"
                                             : "Boston, Massachusetts,";  // 22 characters
        EXPECT_EQ(t.birthPlace, Fit(birth, 41));
        EXPECT_EQ(t.deathPlace, Fit("Paris", 41));
        // The store keeps the full 41-character texts whatever width the caller asked for. Only a
        // file with place pairs has already lost what lies beyond 22 characters.
        EXPECT_EQ(Store().BirthPlaceText, Fit(birth, 41));
        EXPECT_EQ(Store().DeathPlaceText, Fit("Paris", 41));
        // The birthday in March had passed by December, so the age is the full 1970 - 1900 = 70,
        // right-aligned in five places.
        EXPECT_EQ(t.age, "   70");
        EXPECT_EQ(t.birthDate, "");

        // A narrow place is cut without a sign, but a narrow age is replaced by a mark, since a
        // cut number would read as a wrong one.
        const VitalTexts narrow = Vital(0, 6, 1);
        EXPECT_EQ(narrow.birthPlace, "Boston");
        EXPECT_EQ(narrow.age, "*");  // 70 does not fit one character
        CloseFamilyFile();
    }
}

// An age wider than its field fills it with a mark, never with a cut that reads as another age.
TEST_F(PersonTextsTest, AnAgeThatDoesNotFitItsFieldIsMarked) {
    TestPerson early = DatedPerson();
    early.BirthYear = 20;  // 1840 at death in 1860
    early.DeathYear = 1860;
    OpenWith({.Persons = {early}}, 1);
    // The age is 1860 - 20 = 1840, four digits. Width 3 is filled with marks throughout, width 4
    // fits exactly and width 6 is padded on the left.
    const struct {
        std::size_t Width;
        const char* Age;
    } cases[] = {{3, "***"}, {4, "1840"}, {6, "  1840"}};
    for (const auto& c : cases)
        EXPECT_EQ(Vital(0, 0, c.Width).age, c.Age) << c.Width;
    CloseFamilyFile();
}

// The age field takes the age's text right-aligned: no birth year or no death year "??", a death
// before the birth "--", a death within the first year "0".
TEST_F(PersonTextsTest, AnAgeWithoutYearsOrBeforeBirthShowsItsMarks) {
    // A death year of 9999 counts as no year, like a birth year of 0. From 1900/505 to 1901/504
    // the difference of 1 loses a year because the birthday is not reached, giving 0, while
    // 1901/505 gives 1. A birth without month and day takes nothing off: 1999 - 1900 = 99.
    const struct {
        std::int16_t BirthYear, BirthMonthDay, DeathYear, DeathMonthDay;
        const char* Age;
    } cases[] = {{0, 0, 1900, 101, " ??"},      {1900, 101, 9999, 0, " ??"},
                 {1900, 505, 1899, 101, " --"}, {1900, 505, 1901, 504, "  0"},
                 {1900, 505, 1901, 505, "  1"}, {1900, 0, 1999, 1231, " 99"}};
    for (const auto& c : cases) {
        TestPerson person = DatedPerson();
        // Without events no baptism or burial can complete a missing year, so the zeros reach the
        // age calculation as they are.
        person.Events.clear();
        person.BirthYear = c.BirthYear;
        person.BirthMonthDay = c.BirthMonthDay;
        person.DeathYear = c.DeathYear;
        person.DeathMonthDay = c.DeathMonthDay;
        OpenWith({.Persons = {person}}, 1);
        EXPECT_EQ(Vital(0, 0, 3).age, c.Age) << c.BirthYear << " " << c.DeathYear;
        CloseFamilyFile();
    }
}

TEST_F(PersonTextsTest, DeathPlaceComesOnlyWithTheBirthPlace) {
    OpenWith({.Persons = {DatedPerson()}}, 1);
    std::string none, deathPlace(10, ' ');
    FormatVitalEvents(none, none, none, deathPlace, none);
    EXPECT_EQ(deathPlace, std::string(10, ' '));
    EXPECT_EQ(Store().DeathPlaceText, Fit("Paris", 41));  // read all the same
}

TEST_F(PersonTextsTest, BaptismAndBurialCompleteMissingDates) {
    OpenWith(
        {.Persons =
             {{.Surname = "SMITH",
               .GivenNames = "John",
               .Events = {{.Code = "CENSUS", .Year = 1851, .Place = "York"},
                          {.Code = "BAPTISM",
                           .Year = 1801,
                           .MonthDay = 501,
                           .Place = "Leeds",
                           .Status = '?'},
                          {.Code = "BURIAL", .Year = 1870, .MonthDay = 1107, .Place = "Hull"}}}}},
        1);
    // A date taken from a baptism or burial is marked "+", even though the baptism itself has the
    // status "?". The census comes first in the chain and is passed over. The age uses the
    // completed dates: 1870 - 1801 = 69.
    const VitalTexts t = Vital(11, 22, 3);
    EXPECT_EQ(t.birthDate, "05-01-1801+");
    EXPECT_EQ(t.deathDate, "11-07-1870+");
    EXPECT_EQ(t.birthPlace, Fit("Leeds", 22));
    EXPECT_EQ(t.deathPlace, Fit("Hull", 22));
    EXPECT_EQ(t.age, " 69");
    // The completed dates are the current person's now, for whoever reads it next.
    EXPECT_EQ(Person().BirthYear, 1801);
    EXPECT_EQ(Person().BirthMonthDay, 501);
    EXPECT_EQ(Person().DeathYear, 1870);
    EXPECT_EQ(Person().DeathMonthDay, 1107);
}

TEST_F(PersonTextsTest, BirthAndDeathEventsGiveTheirOwnMarks) {
    OpenWith({.Persons =
                  {{.Surname = "SMITH",
                    .GivenNames = "John",
                    .BirthPlace = "Boston",
                    .Events = {{.Code = "BIRTH", .Place = "Leeds"},  // no year: skipped
                               {.Code = "DEATH", .Year = 1870, .MonthDay = 1107, .Status = '!'},
                               {.Code = "BAPTISM", .Year = 1801, .MonthDay = 501, .Place = "York"},
                               {.Code = "BIRTH", .Year = 1799, .MonthDay = 1224, .Status = '?'}}}}},
             1);
    // The first birth event has no year, so the baptism completes the birth and the later birth
    // event finds the date already filled. The death event is of the exact kind, so it hands on
    // its own "!" and not a "+".
    const VitalTexts t = Vital(12, 41, 0);
    EXPECT_EQ(t.birthDate, " 1 May 1801+");  // the first usable event wins
    EXPECT_EQ(t.deathDate, " 7 Nov 1870!");
    EXPECT_EQ(t.birthPlace, Fit("Boston", 41));  // the place record before any event
    EXPECT_EQ(t.deathPlace, std::string(41, ' '));
}

TEST_F(PersonTextsTest, AnEventWithoutAYearCompletesNothing) {
    OpenWith({.Persons =
                  {{.Surname = "SMITH",
                    .GivenNames = "John",
                    .Events = {{.Code = "BIRTH", .MonthDay = 315, .Place = "Leeds", .Status = '!'}},
                    .QualifierBits = 0x10}}},
             1);
    // The event has a month and day, a place and a mark, but without a year none of them is taken.
    // The "?" comes from the person's qualifier bits.
    const VitalTexts t = Vital(11, 22, 0);
    EXPECT_EQ(t.birthDate, "00-00-0000?");
    EXPECT_EQ(t.birthPlace, std::string(22, ' '));
    EXPECT_EQ(Person().BirthMonthDay, 0);
}

TEST_F(PersonTextsTest, CompletedDatesAreNeverWrittenWithThePerson) {
    OpenWith({.Persons = {{.Surname = "SMITH",
                           .GivenNames = "John",
                           .DeathYear = 1870,
                           .DeathMonthDay = 1107,
                           .Events = {{.Code = "BAPTISM", .Year = 1801, .MonthDay = 501}}}}},
             1, FamilyFileMode::Write);
    std::string none;
    // The events are walked even though no text is asked for, which changes the current person's
    // dates in memory.
    FormatVitalEvents(none, none, none, none, none);  // nothing asked: the dates only
    EXPECT_EQ(Person().BirthYear, 1801);
    EXPECT_EQ(Person().BirthMonthDay, 501);

    // A save of the person keeps its own dates, whatever else it changes.
    Person().GivenNames = Fit("Johann", kGivenNamesWidth);
    // The save has to put the original zeros in the file while the buffer keeps the completed
    // 1801.
    WritePersonRecord();
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Person().BirthYear, 1801) << "the reader still sees the completed year";
    WritePersonRecord();  // a second save keeps them too
    // Only a fresh read shows what was stored, because the buffer still holds the completed date.
    ReadPersonRecord(1);
    EXPECT_EQ(Person().BirthYear, 0);
    EXPECT_EQ(Person().BirthMonthDay, 0);
    EXPECT_EQ(Person().DeathYear, 1870);
    EXPECT_EQ(RTrim(Person().GivenNames), "Johann");
}

TEST_F(PersonTextsTest, DatesGivenAfterTheCompletionAreSaved) {
    OpenWith({.Persons = {{.Surname = "SMITH",
                           .GivenNames = "John",
                           .Events = {{.Code = "BAPTISM", .Year = 1801, .MonthDay = 501},
                                      {.Code = "BURIAL", .Year = 1870, .MonthDay = 1107}}},
                          {.Surname = "BROWN", .GivenNames = "Mary"}}},
             1, FamilyFileMode::Write);
    std::string none;
    FormatVitalEvents(none, none, none, none, none);
    // The caller sets a birth date of its own: that one is stored, the completed death is not.
    Person().BirthYear = 1799;
    Person().BirthMonthDay = 1224;
    // Birth and death are judged separately. The birth 1799/1224 differs from the completed
    // 1801/501 and is written; the death still equals its completion 1870/1107, so the stored zero
    // stays.
    WritePersonRecord();
    ReadPersonRecord(1);
    EXPECT_EQ(Person().BirthYear, 1799);
    EXPECT_EQ(Person().BirthMonthDay, 1224);
    EXPECT_EQ(Person().DeathYear, 0);

    // A record read again is the stored one: a date that equals a completion is then saved.
    FormatVitalEvents(none, none, none, none, none);
    // Reading the person again ends the earlier completion. The death date set next has the same
    // value as the completed one, yet it now counts as the caller's own.
    ReadPersonRecord(1);
    Person().DeathYear = 1870;
    Person().DeathMonthDay = 1107;
    WritePersonRecord();
    // Going by way of person 2 replaces the buffer, so the death year checked at the end comes
    // from the file.
    ReadPersonRecord(2);
    FormatVitalEvents(none, none, none, none, none);
    ReadPersonRecord(1);
    EXPECT_EQ(Person().DeathYear, 1870);
}

TEST_F(PersonTextsTest, ACycleInTheEventChainEndsTheWalk) {
    OpenWith({.Persons = {{.Surname = "SMITH",
                           .GivenNames = "John",
                           .Events = {{.Code = "CENSUS", .Year = 1851},
                                      {.Code = "CENSUS", .Year = 1861}}}}},
             1, FamilyFileMode::Write);
    // Damage the file: the second event points back to the first.
    const RecordNumber first = Person().EventsHead;
    ASSERT_TRUE(ReadMiscRecord(first));
    // Both events share one buffer, so the link is taken before the second event is read over the
    // first.
    const RecordNumber second = Store().CurrentEvent.Next;
    ASSERT_TRUE(ReadMiscRecord(second));
    Store().CurrentEvent.Next = first;
    WriteMiscRecord();
    // The person is read again so that the walk starts from the head of the damaged chain.
    ReadPersonRecord(1);

    // The answer is queued before the call, because the walk shows a message when it meets an
    // event for the second time.
    Ui().Answer(13);
    const VitalTexts t = Vital(11, 0, 0);
    // Both events are census entries and complete nothing, so an unknown date appears as zeros
    // with a blank mark.
    EXPECT_EQ(t.birthDate, "00-00-0000 ");
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM057"});
}

TEST_F(PersonTextsTest, ALinkToARecordThatIsNoEventEndsTheWalk) {
    OpenWith({.Persons = {{.Surname = "SMITH",
                           .GivenNames = "John",
                           .BirthPlace = "Leeds",
                           .Events = {{.Code = "BAPTISM", .Year = 1801}}}}},
             1);
    Person().EventsHead = Person().PlaceRecord;  // in memory only
    // The link leads to the place record, whose kind stops the walk, so the baptism of 1801 is
    // never reached.
    EXPECT_EQ(Vital(11, 0, 0).birthDate, "00-00-0000 ");
}

// ---- Latest residence

TEST_F(PersonTextsTest, OwnResidenceWithoutFamilies) {
    OpenWith({.Persons = {{.Surname = "SMITH",
                           .Addresses = {{.City = "Leeds", .FromYear = 1990},
                                         {.City = "York", .FromYear = 1980}}}}},
             1);
    // The search answers in three places: the address number, the spouse number and the address
    // buffers.
    FindLatestResidence();
    EXPECT_EQ(Texts().LatestResidence, Person().AddressHead);
    // Spouse 0 means that the address is the person's own and not one of a family.
    EXPECT_EQ(Texts().LatestResidenceSpouse, 0);
    EXPECT_EQ(CurrentCity(), "Leeds");
}

struct ResidenceCase {
    std::int16_t ownYear;  // 0: no address of the person's own
    std::int16_t ownMonthDay;
    std::int16_t familyYear;
    std::int16_t familyMonthDay;
    bool familyWins;
};

TEST_F(PersonTextsTest, LaterResidenceWinsAndATieGoesToTheFamily) {
    // Years are compared first, then month and day: 1990/601 beats 1990/501, and 1990/430 loses to
    // it. Equal dates go to the family. Without an own address even a family address of 1900
    // without month and day is taken.
    const std::vector<ResidenceCase> cases = {
        {1990, 501, 1991, 101, true},  {1990, 501, 1990, 601, true},   {1990, 501, 1990, 501, true},
        {1990, 501, 1990, 430, false}, {1990, 501, 1989, 1231, false}, {0, 0, 1900, 0, true},
    };
    for (const ResidenceCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ownYear << "/" << c.ownMonthDay << " against "
                                          << c.familyYear << "/" << c.familyMonthDay);
        TestPerson husband{.Surname = "SMITH", .Sex = 'M'};
        if (c.ownYear != 0)
            husband.Addresses = {
                {.City = "Own", .FromYear = c.ownYear, .FromMonthDay = c.ownMonthDay}};
        Build({.Persons = {husband, {.Surname = "BROWN", .Sex = 'F'}},
               .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1950}}});
        // This step opens and closes the file itself, so it comes after Build and before the file
        // is opened for reading.
        AddFamilyAddress(0, c.familyYear, c.familyMonthDay, "Family");
        Open(FamilyFileMode::Read);
        ReadPersonRecord(1);

        FindLatestResidence();
        EXPECT_EQ(CurrentCity(), c.familyWins ? "Family" : "Own");
        EXPECT_EQ(Texts().LatestResidenceSpouse, c.familyWins ? 2 : 0);
        // The winning address must be the one left in the buffers, whichever was read last during
        // the comparison. When the family wins, its number is therefore taken from the buffered
        // address.
        EXPECT_EQ(Texts().LatestResidence,
                  c.familyWins ? Store().CurrentAddressPrefix.OwnNumber : Person().AddressHead);
        CloseFamilyFile();
    }
}

TEST_F(PersonTextsTest, FirstFamilyWithAnAddressTakesPart) {
    // Person 2 married 1 (1925) and 3 (1950); only the older family has an address.
    Build(MarriedFile());
    AddFamilyAddress(0, 1930, 0, "Old home");
    Open(FamilyFileMode::Read);
    ReadPersonRecord(2);
    // The walk meets the 1950 family first, finds no address there and goes on to the one of 1925.
    // The spouse reported is the one from that family, person 1.
    FindLatestResidence();
    EXPECT_EQ(CurrentCity(), "Old home");
    EXPECT_EQ(Texts().LatestResidenceSpouse, 1);
}

TEST_F(PersonTextsTest, NoResidenceLeavesTheBuffersAlone) {
    OpenWith(MarriedFile(), 2);
    Store().CurrentShortAddress.City = Fit("Untouched", 15);
    // The values 7 and "Untouched" are planted to tell a reset from no action: both numbers must
    // become 0, while the address text stays. A caller must check the number before it uses the
    // buffers.
    Texts().LatestResidence = 7;
    Texts().LatestResidenceSpouse = 7;
    FindLatestResidence();
    EXPECT_EQ(Texts().LatestResidence, 0);
    EXPECT_EQ(Texts().LatestResidenceSpouse, 0);
    EXPECT_EQ(CurrentCity(), "Untouched");
}

TEST_F(PersonTextsTest, ACycleInTheFamilyChainEndsTheWalk) {
    Build(MarriedFile());
    Open(FamilyFileMode::Write);
    // Damage the file: the wife's older family points back to her newer one.
    const RecordNumber newer = testing::FamilyNumbers().at(1);
    // The older family has to be in the buffer when its link is changed and written. The
    // second-spouse link is the one to damage, since the wife stands on that side in both
    // families.
    ASSERT_TRUE(ReadMiscRecord(testing::FamilyNumbers().at(0)));
    Store().CurrentFamily.SecondSpouseNextFamily = newer;
    WriteMiscRecord();
    ReadPersonRecord(2);
    Ui().Answer(13);
    FindLatestResidence();
    // Neither family has an address, so the walk runs into the cycle, and the result is the same
    // as for no residence.
    EXPECT_EQ(Texts().LatestResidence, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM057"});
}

}  // namespace
}  // namespace jqv
