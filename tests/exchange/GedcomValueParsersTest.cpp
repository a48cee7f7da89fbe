// The value parsers of the import: dates in the free and fixed forms with their qualifiers,
// ranges, dual years, calendar escapes and values that do not fit; names, times and phones.

#include <gtest/gtest.h>

#include <utility>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomValueParsers.h"
#include "platform/Text.h"

namespace jqv {
namespace {

// Starts each test from a reset state and supplies the month table, which the reset alone does not
// fill the way the import does.
class ValueParsersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        // The month table as the import sets it.
        const std::string months =
            " 0    1JAN 2FEB 3MAR 4APR 5MAY 6JUN 7JUL 8AUG 9SEP10OCT11NOV12DEC13???";
        // Element 0 holds the number of entries as text, and the fourteen five-character entries
        // follow it. Month m therefore sits at element m + 1: for March, e is 3, the slice starts
        // at 15 and " 3MAR" lands in element 4.
        state().MonthTable.assign(1, "14");
        for (std::size_t e = 0; e < 14; ++e)
            state().MonthTable.push_back(months.substr(e * 5, 5));
    }
};

// One call of the date parser. PresetYear is what the year variable holds before the call, and it
// matters where a value brings no year of its own. MonthDay is packed as month * 100 + day, with a
// day of 0 when just the month is known.
struct DateCase {
    std::int16_t Dialect;
    std::string Value;
    std::int16_t PresetYear;
    bool Stored;
    std::int16_t Year;
    std::int16_t MonthDay;
    std::string Qualifier;
};

TEST_F(ValueParsersTest, DatesFillYearMonthDayAndQualifier) {
    // March 12 packs to 3 * 100 + 12 = 312 and a bare December to 1200. A range stores its first
    // date and the qualifier A. In the free form 9998 is the last year taken and 9999 is refused,
    // yet the fixed form of dialect 4 accepts 99990000. "AFT 0" leaves the preset 1900 in place,
    // whereas "00000000" in dialect 4 overwrites it with 0.
    const DateCase cases[] = {
        {1, "12 MAR 1850", 0, true, 1850, 312, " "},
        {1, "MAR 1850", 0, true, 1850, 300, " "},
        {1, "1850", 0, true, 1850, 0, " "},
        {1, "12 MAR", 0, true, 0, 312, " "},
        {1, "12 1850", 0, false, 7, 7, "*"},
        {1, "Sept 1850", 0, true, 1850, 900, " "},
        {1, "12 January 1850", 0, true, 1850, 112, " "},
        {1, "Jan. 1850", 0, true, 1850, 100, " "},
        {1, "Deceased", 0, false, 7, 7, "*"},
        {1, "Unknown", 0, false, 7, 7, "*"},
        {1, "11st", 0, false, 7, 7, "*"},
        {1, "ABT 1850", 0, true, 1850, 0, "A"},
        {1, "ABT 12 MAR 1850", 0, true, 1850, 312, "A"},
        {1, "BEF 1850", 0, true, 1850, 0, "A"},
        {2, "abt. 1850", 0, true, 1850, 0, "A"},
        {1, "Cal 1850", 0, true, 1850, 0, "A"},
        {1, "EST 12 MAR 1850", 0, true, 1850, 312, "A"},
        {1, "INT 1850 (from the census)", 0, true, 1850, 0, "A"},
        {1, "after 1850", 0, true, 1850, 0, "A"},
        {1, "1850?", 0, true, 1850, 0, "?"},
        {1, "12? MAR 1850", 0, true, 1850, 312, "?"},
        {1, "1908 ?", 0, true, 1908, 0, "?"},
        {1, "3 MAY 1908  !", 0, true, 1908, 503, "!"},
        {1, "9998", 0, true, 9998, 0, " "},
        {1, "9999", 0, false, 7, 7, "*"},
        {1, "About 14447 to 52", 0, false, 7, 7, "*"},
        {1, "Dec 1850", 0, true, 1850, 1200, " "},
        {1, "ABOUT MAR 1850", 0, true, 1850, 300, "A"},
        {1, "AFT 0", 1900, true, 1900, 0, "A"},
        {1, "12 MAR 0", 1900, true, 1900, 312, " "},
        {1, "ABT 9999", 0, false, 7, 7, "*"},
        {1, "MAR 1850 1860", 0, true, 1850, 300, " "},
        {5, "", 9999, true, 9999, 0, "*"},
        {1, "BET 1850 AND 1860", 0, true, 1850, 0, "A"},
        {1, "FROM 3 MAY 1850 TO 1860", 0, true, 1850, 503, "A"},
        {1, "between 1850 and 1860", 0, true, 1850, 0, "A"},
        {1, "1750/51", 0, true, 1750, 0, " "},
        {1, "12 MAR 1750/51", 0, true, 1750, 312, " "},
        {1, "@#DJULIAN@ 12 MAR 1850", 0, true, 1850, 312, " "},
        {1, "ABT @#DJULIAN@ 1850", 0, true, 1850, 0, "A"},
        {1, "(in the spring after the flood)", 9999, true, 9999, 0, " "},
        {1, "45 MAR 1850", 0, false, 7, 7, "*"},
        {1, "12 MAR 99999", 0, false, 7, 7, "*"},
        {1, "99999", 0, false, 7, 7, "*"},
        {3, "18500312A", 0, true, 1850, 312, "A"},
        {3, "D     18500312?", 0, true, 1850, 312, "?"},
        {4, "18500312", 0, true, 1850, 312, ""},
        {4, "00000000", 1900, true, 0, 0, ""},
        {4, "99990000", 0, true, 9999, 0, ""},
        {4, "18501312", 0, false, 7, 7, "*"},
        {4, "18500345", 0, false, 7, 7, "*"},
    };
    for (const DateCase& c : cases) {
        Gedcom().GedcomDialect = c.Dialect;
        // A refused value must leave its outputs alone, so those cases start from 7, 7 and "*" and
        // expect the same back. For a stored value the odd starting month-day shows that the
        // parser really wrote it, even when the result is 0. The empty value of dialect 5 is
        // stored but keeps its "*" qualifier.
        std::int16_t year = c.Stored ? c.PresetYear : 7;
        std::int16_t monthDay = 7;
        std::string qualifier = "*";
        const bool stored = ParseGedcomDate(c.Value, year, monthDay, qualifier);
        EXPECT_EQ(stored, c.Stored) << c.Value;
        EXPECT_EQ(year, c.Year) << c.Value;
        EXPECT_EQ(monthDay, c.MonthDay) << c.Value;
        EXPECT_EQ(qualifier, c.Qualifier) << c.Value;
    }
}

// The shape flags in the order of the table's letters: O other calendar, C before Christ, S
// second date, P phrase, M marked, D dual year, J Julian, N no date, Y year too large.
std::string ShapeLetters(const GedcomDateShape& shape) {
    std::string letters;
    // The order of this list fixes the order of the letters, so expected strings must follow it: a
    // French calendar date that is also unreadable gives "ON", not "NO".
    const std::pair<bool, char> flags[] = {
        {shape.OtherCalendar, 'O'}, {shape.BeforeChrist, 'C'}, {shape.SecondDate, 'S'},
        {shape.Phrase, 'P'},        {shape.Marked, 'M'},       {shape.DualYear, 'D'},
        {shape.Julian, 'J'},        {shape.NotADate, 'N'},     {shape.YearTooLarge, 'Y'}};
    for (const auto& [on, letter] : flags) {
        if (on) letters += letter;
    }
    return letters;
}

TEST_F(ValueParsersTest, DateShapesTellWhatTheValueSaysBeyondThePackedDate) {
    struct ShapeCase {
        std::string Value;
        std::string Qualifier;
        std::string Letters;
    };
    // Qualifiers come back in one spelling: "About" and "abt." both give ABT. A second date needs
    // both a joining word and a date after it, so "1850 TO" and "MAR 1850 1860" carry no S while
    // "MAR 1850 TO 1860" does. A phrase standing alone is marked P but not N, and 9999 counts as
    // too large even when a usable year follows.
    const ShapeCase cases[] = {
        {"12 MAR 1850", "", ""},
        {"", "", ""},
        {"   ", "", ""},
        {"abt. 1850", "ABT", ""},
        {"About 1850", "ABT", ""},
        {"Bef. 3 MAY 1850", "BEF", ""},
        {"Betw 1850 and 1860", "BET", "S"},
        {"FROM 1850 TO 1860", "FROM", "S"},
        {"1850 TO", "", ""},
        {"FROM 1850 TO", "FROM", ""},
        {"1850?", "", "M"},
        {"1908 ?", "", "M"},
        {"1750/51", "", "D"},
        {"@#djulian@ 12 MAR 1850", "", "J"},
        {"@#DFRENCH R@ 12 VEND 11", "", "ON"},
        {"@#DGREGORIAN@ 1850", "", ""},
        {"INT 1850 (from the census)", "INT", "P"},
        {"(in the spring)", "", "P"},
        {"44 BC", "", "C"},
        {"Deceased", "", "N"},
        {"12 MAR 99999", "", "Y"},
        {"About 14447 to 52", "ABT", "SY"},
        {"  12   mar   1850  ", "", ""},
        {"ABOUT 3 MAY 1850", "ABT", ""},
        {"AFTER 1850", "AFT", ""},
        {"9999", "", "Y"},
        {"9999 MAR 1850", "", "Y"},
        {"MAR 1850 1860", "", ""},
        {"MAR 1850 TO 1860", "", "S"},
    };
    for (const ShapeCase& c : cases) {
        const GedcomDateShape shape = ShapeOfGedcomDate(c.Value);
        EXPECT_EQ(shape.Qualifier, c.Qualifier) << c.Value;
        EXPECT_EQ(ShapeLetters(shape), c.Letters) << c.Value;
    }
}

TEST_F(ValueParsersTest, MonthWordsAreReadThroughTheUpperCaseTable) {
    struct TableCase {
        char Code;                // the character the table translates, 0 for none
        std::string Translation;  // its entry
        std::string Value;
        std::string Letters;
    };
    // A translation may be longer or shorter than the character it replaces, and the month is
    // sought in the result. With A turned into "AE", MAR becomes MAER and is no month; with X
    // turned into nothing, MAXY becomes MAY. The literals are split after \xE9 because the
    // following C is a hex digit and would be drawn into the escape.
    const TableCase cases[] = {
        {0, "",
         "D\xE9"
         "C 1850",
         "N"},
        {'\xE9', "E",
         "D\xE9"
         "C 1850",
         ""},
        {'\xE9', "E",
         "d\xE9"
         "c 1850",
         ""},
        {'A', "AE", "MAR 1850", "N"},
        {'A', "A ", "MAR 1850", "N"},
        {'R', "R ", "MAR 1850", ""},
        {'R', " ", "MAR 1850", "N"},
        {'X', "", "MAXY 1850", ""},
    };
    for (const TableCase& c : cases) {
        // Both tables are rebuilt for each case so that no translation carries over to the next.
        // The index has a byte for each code from 1 to 255, stored at code - 1, and its value
        // picks the text: 'A' is 65, so byte 64 is set to 1 and leads to the second text.
        state().Tables.UpperCaseIndex.assign(255, '\0');
        state().Tables.UpperCaseTexts = {"", c.Translation};
        // The cast to unsigned char keeps '\xE9' at 233, hence byte 232; where char is signed it
        // would be negative and index outside the table.
        if (c.Code != 0)
            state().Tables.UpperCaseIndex[static_cast<unsigned char>(c.Code) - 1] = '\x01';
        EXPECT_EQ(ShapeLetters(ShapeOfGedcomDate(c.Value)), c.Letters) << c.Value;
    }
}

TEST_F(ValueParsersTest, NamesSplitIntoSurnameAndGivenNames) {
    // The part between slashes is the surname, and what follows the closing slash, such as "Jr.",
    // is dropped. Without slashes a comma divides the two, and with neither the whole text is
    // given names. Underscores in a surname become blanks.
    const struct {
        std::string Value, Surname, Given;
    } cases[] = {
        {"John /Smith/", "Smith", "John"},
        {"/Smith/", "Smith", ""},
        {"Smith, John", "Smith", "John"},
        {"Smith,J", "Smith", ""},
        {"Hans /Van_Dyke/ Jr.", "Van Dyke", "Hans"},
        {"Mary /Brown", "Brown", "Mary"},
        {"Henry / Percy/", "Percy", "Henry"},
        {"\tPepin III", "", "Pepin III"},
        {"Anne\t/\tBoleyn\t/", "Boleyn", "Anne"},
        {" Smith , John ", "Smith", "John"},
        {"", "", ""},
        {"Wilhelmina Augusta Friederike Charlotte /Hohenzollern-Sigmaringen-Brandenburg/",
         "Hohenzollern-Sigmari", "Wilhelmina Augusta Friederike "},
    };
    for (const auto& c : cases) {
        // The outputs start with junk because the parser must overwrite both even for an empty
        // value, which yields 20 and 30 blanks. Longer names are cut at those widths.
        std::string surname = "x";
        std::string given = "y";
        ParseGedcomName(c.Value, surname, given);
        EXPECT_EQ(surname, Fit(c.Surname, 20)) << c.Value;
        EXPECT_EQ(given, Fit(c.Given, 30)) << c.Value;
    }
}

TEST_F(ValueParsersTest, TimesArePackedAsTheTwentyFourHourClockOrRefused) {
    using Read = GedcomTimeRead;
    // Times pack as hour * 100 + minute: 10:00 pm is 22 * 100 = 2200 and 12:30 AM is 30. Seconds
    // are reported as dropped when something is lost, so "10:31:00.00" is whole but "10:31:00.5"
    // is not.
    const struct {
        std::string Value;
        Read Result;
        std::int16_t Time;
    } cases[] = {
        {"14:30", Read::Whole, 1430},
        {"9:05", Read::Whole, 905},
        {"14:", Read::Whole, 1400},
        {"1430", Read::Whole, 1430},
        {"10:00 pm", Read::Whole, 2200},
        {"10:00 P.M.", Read::Whole, 2200},
        {"9:15am", Read::Whole, 915},
        {"12:30 AM", Read::Whole, 30},
        {"12:30 PM", Read::Whole, 1230},
        {"10:31:40", Read::SecondsDropped, 1031},
        {"10:31:40.25", Read::SecondsDropped, 1031},
        {"10:31:00.5", Read::SecondsDropped, 1031},
        {"10:31:00", Read::Whole, 1031},
        {"10:31:00.00", Read::Whole, 1031},
        {"", Read::Whole, 0},
        {"400:00", Read::NotATime, -1},
        {"99999", Read::NotATime, -1},
        {"13:00 pm", Read::NotATime, -1},
        {"10:75", Read::NotATime, -1},
        {"10:00 UTC", Read::NotATime, -1},
        {"noon", Read::NotATime, -1},
    };
    for (const auto& c : cases) {
        // Starting at -1 separates a refused value, which leaves the variable alone, from an empty
        // one, which is read as time 0.
        std::int16_t time = -1;
        EXPECT_EQ(ParseGedcomTime(c.Value, time), c.Result) << c.Value;
        EXPECT_EQ(time, c.Time) << c.Value;
    }
}

TEST_F(ValueParsersTest, PhonesFillTheThreeNumbersBelowTheirLimit) {
    ShortAddressBody address;
    ParseGedcomPhone("(555) 123-4567", address);
    EXPECT_EQ(address.PhoneAreaCode, 555);
    EXPECT_EQ(address.PhoneExchange, 123);
    EXPECT_EQ(address.PhoneLine, 4567);
    // The same address is used again, so the exchange going from 123 to 0 shows that a number at
    // the limit clears the field instead of leaving the old one. The parts after it are still
    // read, and a fourth is ignored.
    ParseGedcomPhone("555-32767-1-99", address);
    EXPECT_EQ(address.PhoneAreaCode, 555);
    EXPECT_EQ(address.PhoneExchange, 0);
    EXPECT_EQ(address.PhoneLine, 1);
    ParseGedcomPhone("", address);
    EXPECT_EQ(address.PhoneAreaCode, 0);
}

// The refused characters are the direct neighbours of the accepted ranges in ASCII: @ and [
// enclose the capitals, the backquote precedes a, and / and : enclose the digits. A bound that is
// off by one fails here.
TEST_F(ValueParsersTest, CharacterTestsTakeAsciiLettersAndDigits) {
    EXPECT_TRUE(IsLetterChar("a"));
    EXPECT_TRUE(IsLetterChar("Z"));
    EXPECT_FALSE(IsLetterChar("@"));
    EXPECT_FALSE(IsLetterChar("["));
    EXPECT_FALSE(IsLetterChar("`"));
    EXPECT_FALSE(IsLetterChar(""));
    EXPECT_TRUE(IsDigitChar("0"));
    EXPECT_FALSE(IsDigitChar(":"));
    EXPECT_FALSE(IsDigitChar("/"));
}

}  // namespace
}  // namespace jqv
