/*
 * Checks how dates, ages, times of day and numbers become text and are read back, using the date
 * settings in the shared state. The fixture calls InitDateFormats before the body of a test; a
 * test that changes the month table calls it again when it needs values built from that table,
 * such as the abbreviations. Numeric date texts follow the configured digit without a new call. A
 * date travels as two numbers, month times 100 plus day and the year, with 0 for a part not
 * recorded and year 9999 for a death without a date.
 */
#include "core/DateFormats.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/DateTexts.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class DateFormatsTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        // Runs after the base set-up, because it writes its masks, tables and month abbreviations
        // into the shared state that the tests then read.
        InitDateFormats(0, 0);
    }
    void TearDown() override {
        // The fixed clock is given up here, so that a date set by one test does not decide the
        // ages computed in a later one.
        FixClock(std::nullopt);
        TestEnvironment::TearDown();
    }
    // Takes a text and not a number, so that an empty or non-numeric setting can be tried too. It
    // does not rebuild the mask: a test that looks at DateFormatMask must call InitDateFormats
    // afterwards.
    static void UseDigit(const std::string& digit) {
        state().Configuration.DateFormatDigit = digit;
    }
};

// The month is mmdd / 100 and the day the remainder: 1225 is month 12, day 25, and 10101 is month
// 101, day 1, which gives the overlong "01.101.0007".
struct NumericDateCase {
    std::string digit;
    std::int16_t mmdd;
    std::int16_t year;
    std::string text;
};

TEST_F(DateFormatsTest, NumericDatesFollowTheConfiguredDigit) {
    // The last cases: a year of five digits whole, parts too long or negative as they stand.
    const std::vector<NumericDateCase> cases = {
        {"0", 1225, 1998, "12-25-1998"}, {"1", 1225, 1998, "25.12.1998"},
        {"2", 1225, 1998, "1998.12.25"}, {"0", 1225, 5, "12-25-0005"},
        {"0", 0, 0, "00-00-0000"},       {"1", 301, 0, "01.03.0000"},
        {"2", 0, 1850, "1850.00.00"},    {"3", 1225, 1998, "      1998"},
        {"", 1225, 1998, "      1998"},  {"0", 1217, 12345, "12-17-12345"},
        {"0", -5, 1998, "00--5-1998"},   {"1", 10101, 7, "01.101.0007"},
    };
    for (const auto& c : cases) {
        UseDigit(c.digit);
        EXPECT_EQ(FormatDateNumeric(c.mmdd, c.year), c.text) << "digit " << c.digit;
        // Written over a field of ten, a date of ten characters; any other is not written.
        std::string field(kNumericDateLength, '?');
        // The span has a fixed length of ten, so a longer text cannot be put there; the result
        // tells whether the date was written.
        const bool put =
            PutDateNumeric(std::span(field).first<kNumericDateLength>(), c.mmdd, c.year);
        // The length alone does not decide: -5 gives "00--5-1998", which is ten characters long
        // but is still refused because the month and day are negative. Digit 3 gives six blanks
        // and the year, also ten characters, and that is written.
        EXPECT_EQ(put, c.text.size() == kNumericDateLength && c.mmdd >= 0) << c.text;
        // A refused date must leave the field as it was, so all ten question marks are still
        // there.
        EXPECT_EQ(field, put ? c.text : std::string(kNumericDateLength, '?')) << c.text;
    }
}

TEST_F(DateFormatsTest, NumericDatesReadBackInEachFormat) {
    // The parsers get the format as an argument and do not depend on the configured digit, so the
    // loop keeps the two equal: digit "2" writes "1998.12.25", and format 2 reads it back as 1225
    // and 1998.
    for (std::int16_t format = 0; format <= 2; ++format) {
        UseDigit(std::string(1, static_cast<char>('0' + format)));
        const std::string text = FormatDateNumeric(1225, 1998);
        EXPECT_EQ(ParseDateMonthDay(text, format), 1225) << text;
        EXPECT_EQ(ParseDateYear(text, format), 1998) << text;
    }
}

struct ParseCase {
    std::string text;
    std::int16_t format;
    std::int16_t mmdd;
    std::int16_t year;
};

// Month, day and year are read from fixed places, each up to its first non-digit. In "0A-04-12XY"
// the month reads as 0, the day as 4 and the year as 12, so the month and day give 4. In "1998.1"
// with format 2 the month is 1 and the day is absent, which gives 100.
TEST_F(DateFormatsTest, DateTextsAreReadByTheirNumericValue) {
    const std::vector<ParseCase> cases = {
        {"  -  -    ", 0, 0, 0},       // a blank field is not recorded
        {"07-04-1776", 5, 704, 1776},  // other formats read as format 0
        {" 7- 4-1776", 0, 704, 1776},  // leading blanks are skipped
        {"0A-04-12XY", 0, 4, 12},      // reading stops at a character that is not a digit
        {"12-25", 0, 1225, 0},         // a short text has no year
        {"", 2, 0, 0},
        {"1998.1", 2, 100, 1998},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDateMonthDay(c.text, c.format), c.mmdd) << "'" << c.text << "'";
        EXPECT_EQ(ParseDateYear(c.text, c.format), c.year) << "'" << c.text << "'";
    }
}

// A fixed value of 1 asks for a text of exactly 11 characters, whose parts keep their columns; 0
// drops the unused blanks, except that a date with nothing recorded still gives 11 blanks.
struct MonthNameCase {
    std::int16_t mmdd;
    std::int16_t year;
    std::int16_t fixed;
    std::string text;
};

TEST_F(DateFormatsTest, DatesWithMonthNames) {
    const std::vector<MonthNameCase> cases = {
        {1225, 1998, 1, "25 Dec 1998"},
        {1225, 1998, 0, "25 Dec 1998"},
        {305, 1998, 1, " 5 Mar 1998"},
        {305, 1998, 0, "5 Mar 1998"},
        {0, 1998, 0, "1998"},
        {0, 1998, 1, "       1998"},
        {1200, 1998, 0, "Dec 1998"},
        {25, 1998, 0, "25     1998"},  // a day without a month: the name of month 0 (blank)
        {0, 9999, 0, "???"},           // dead, no date: the name of month 13 alone
        {0, 9999, 1, "   ???     "},
        {1225, 9999, 1, "25 Dec     "},
        {1225, 9999, 0, "25 Dec"},
        {1305, 1850, 0, "5 ??? 1850"},  // month 13: not recorded
        {1405, 1850, 0, "5     1850"},  // a month beyond 13 counts as 0
        {1225, 5, 0, "25 Dec    5"},
        {0, 0, 1, "           "},
        {0, 0, 0, "           "},  // nothing recorded: 11 blanks in either form
        {-5, -3, 0, "           "},
        {1225, 0, 0, "25 Dec"},
        // A year of five digits, as an old family file may hold: whole where it has room, its
        // cut marked after a month in the fixed form, never shown as another year.
        {1217, 12345, 0, "17 Dec 12345"},
        {1200, 12345, 0, "Dec 12345"},
        {0, 12345, 0, "12345"},
        {0, 12345, 1, "      12345"},
        {1217, 12345, 1, "17 Dec 123~"},
        {1217, 10000, 1, "17 Dec 100~"},
        {1217, 9998, 1, "17 Dec 9998"},
    };
    for (const auto& c : cases) {
        // In the fixed form the day, the month name and their blanks take seven columns and leave
        // four for the year. 1998 fits, but 12345 becomes "123~", since a plain cut would read as
        // the year 1234. Without day and month the same year is right-aligned whole.
        EXPECT_EQ(FormatDateWithMonthName(c.mmdd, c.year, c.fixed), c.text)
            << c.mmdd << " " << c.year << " " << c.fixed;
    }
}

// Entry 0 of the table holds the count, so month m stands in entry m + 1, as a two-digit number
// followed by the name. Month 0 is the blank name, and month 13 is the one shown for a death
// without a date.
TEST_F(DateFormatsTest, MonthNamesComeFromTheMonthTable) {
    // Month names in code page 1252 ("\xe9" is e acute).
    state().MonthTable = {"14",
                          "00   ",
                          "01jan",
                          "02f\xe9v",
                          "03mar",
                          "04avr",
                          "05mai",
                          "06jun",
                          "07jul",
                          "08ao\xfbt",
                          "09sep",
                          "10oct",
                          "11nov",
                          "12d\xe9"
                          "c",
                          "13inc"};
    // The abbreviations are built from the table by this call, so it has to follow the assignment
    // above.
    InitDateFormats(0, 0);
    EXPECT_EQ(FormatDateWithMonthName(1225, 1998, 0),
              "25 d\xe9"
              "c 1998");
    EXPECT_EQ(FormatDateWithMonthName(0, 9999, 0), "inc");
    // The abbreviations are in upper case and without trailing blanks, so the blank month 0
    // becomes empty, while the date texts keep the spelling of the table.
    EXPECT_EQ(state().DateFormats.MonthAbbreviations[1], "JAN");
    EXPECT_EQ(state().DateFormats.MonthAbbreviations[0], "");
}

// MonthName reads the table as it stands, without a new InitDateFormats. A short name is filled to
// three characters, and a month that is negative or past the end of the table gives three blanks,
// so the columns of a date do not shift.
TEST_F(DateFormatsTest, ShortOrMissingMonthTableEntriesGiveBlanks) {
    state().MonthTable = {"2", "00", "01J"};
    EXPECT_EQ(MonthName(1), "J  ");
    EXPECT_EQ(MonthName(0), "   ");
    EXPECT_EQ(MonthName(12), "   ");
    EXPECT_EQ(MonthName(-1), "   ");
    // Month 13 is not in this table, so a death without a date shows blanks in place of a name.
    EXPECT_EQ(FormatDateWithMonthName(0, 9999, 1), std::string(11, ' '));
}

struct AgeCase {
    std::int16_t bm, by, dm, dy;
    std::string age;
};

TEST_F(DateFormatsTest, Ages) {
    const std::vector<AgeCase> cases = {
        {1225, 1900, 1224, 1950, "49"},  // the day before the birthday
        {1225, 1900, 1225, 1950, "50"},  // on the birthday
        {1225, 1900, 1226, 1950, "50"},
        {0, 1900, 0, 1950, "50"},     // no birthday
        {1225, 1900, 0, 1950, "49"},  // no death day counts as before the birthday
        {0, 1900, 1225, 1950, "50"},
        {1225, 1900, 1225, 9999, " ??"},  // dead, death date not recorded
        {0, 0, 0, 1950, " ??"},           // no birth year
        {1225, 0, 1225, 1950, " ??"},
        {1225, 1900, 1225, 0, " ??"},     // a death day without a year
        {1225, 1950, 1225, 1900, " --"},  // a death before the birth
        {1225, 1950, 1224, 1950, " --"},
        {101, 9999, 101, 1950, " --"},  // a birth year of 9999
        {101, 1950, 101, 1950, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeAgeText(c.bm, c.by, c.dm, c.dy), c.age)
            << c.bm << "/" << c.by << " " << c.dm << "/" << c.dy;
    }
}

// A death given as 0 and 0 means a living person, so the fixed day, 15 June 2024, takes its place.
// Born on 615/1950 the age is 74; born on 616 the birthday is still one day ahead and it is 73. A
// birth in 2025 lies after the fixed day and gives " --".
TEST_F(DateFormatsTest, AgesOfTheLivingCountToToday) {
    FixClock(ClockReading{2024, 6, 15, 12, 0, 0});
    EXPECT_EQ(ComputeAgeText(615, 1950, 0, 0), "74");
    EXPECT_EQ(ComputeAgeText(616, 1950, 0, 0), "73");
    EXPECT_EQ(ComputeAgeText(0, 1950, 0, 0), "74");
    EXPECT_EQ(ComputeAgeText(0, 0, 0, 0), " ??");
    EXPECT_EQ(ComputeAgeText(101, 2025, 0, 0), " --");
}

struct TimeCase {
    std::int16_t value;
    std::string text;
};

// A time is hours times 100 plus minutes, so 905 is "09:05". Each case is checked in both
// directions, which needs the leading zeros to be read as plain decimal digits.
TEST_F(DateFormatsTest, TimesOfDay) {
    const std::vector<TimeCase> cases = {
        {905, "09:05"}, {0, "00:00"}, {2359, "23:59"}, {1200, "12:00"}, {5, "00:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatHHMM(c.value), c.text);
        EXPECT_EQ(ParseHHMM(c.text), c.value);
    }
    // 12345 splits into 123 and 45, and 123 keeps its last two digits, 23.
    EXPECT_EQ(FormatHHMM(12345), "23:45");  // only the last two digits of each part
    EXPECT_EQ(ParseHHMM(""), 0);
    // A single digit fills the hour part alone and the minutes count as 0, so "7" is 7 * 100.
    EXPECT_EQ(ParseHHMM("7"), 700);
    EXPECT_EQ(ParseHHMM(" 9: 5"), 905);
}

TEST_F(DateFormatsTest, DecimalNumbers) {
    EXPECT_EQ(FormatLong(0), "0");
    EXPECT_EQ(FormatLong(123456789), "123456789");
    // Written as a difference because 2147483648 does not fit a 32-bit int, while both terms here
    // do.
    EXPECT_EQ(FormatLong(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(FormatInteger(42), "42");
    EXPECT_EQ(FormatInteger(-32768), "-32768");
    // The largest negative case that has a positive counterpart in 16 bits: 32767 fits, 32768 does
    // not.
    EXPECT_EQ(FormatAbsInteger(-32767), "32767");
    EXPECT_EQ(FormatAbsInteger(17), "17");
    EXPECT_EQ(FormatAbsInteger(0), "0");
}

struct RecordNumberCase {
    std::int16_t stored;
    std::int16_t width;
    std::string blankFilled;
    std::string zeroFilled;
};

// A negative stored number stands for itself plus 65535: -32767 is record 32768 and -1 is record
// 65534. This is one less than a plain unsigned reading, where -1 would be 65535, so a cast to an
// unsigned type does not give the record number.
TEST_F(DateFormatsTest, RecordNumbersInFixedWidthFields) {
    const std::vector<RecordNumberCase> cases = {
        {12, 5, "   12", "00012"},
        {0, 3, "  0", "000"},
        {32767, 5, "32767", "32767"},
        {-32767, 5, "32768", "32768"},  // record 32768 is stored as -32767
        {-1, 5, "65534", "65534"},      // the largest record number
        {-1, 6, " 65534", "065534"},
        {-1, 4, "65534", "65534"},  // too long for the width:
                                    // returned whole
        {12, 0, "12", "12"},
        {12, -3, "12", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUnsignedRightAligned(c.stored, c.width), c.blankFilled) << c.stored;
        EXPECT_EQ(FormatUnsignedZeroPadded(c.stored, c.width), c.zeroFilled) << c.stored;
        // Assigned over a text that held another, the same text.
        std::string kept = "a longer text held before";
        AssignUnsignedRightAligned(kept, c.stored, c.width);
        EXPECT_EQ(kept, c.blankFilled) << c.stored;
        // Written into a field of the width, the texts are fitted to it.
        const std::size_t width = static_cast<std::size_t>(std::max<std::int16_t>(c.width, 0));
        // The width is held at 0 or more first, because -3 turned into std::size_t would be an
        // enormous length. Widths 0 and -3 both give an empty field.
        std::string field(width, '?');
        PutUnsignedRightAligned(field, c.stored);
        EXPECT_EQ(field, Fit(c.blankFilled, width)) << c.stored;
        // Written over the blank-filled number just checked, so the zeros must replace its leading
        // blanks: "   12" becomes "00012".
        PutUnsignedZeroPadded(field, c.stored);
        EXPECT_EQ(field, Fit(c.zeroFilled, width)) << c.stored;
    }
}

struct EncodeCase {
    std::int16_t value;
    int low;
    int high;
};

// The low byte comes first: 258 is 2 + 1 * 256. Negative numbers follow the same rule as stored
// record numbers, so -1 is encoded as 65534, which is 254 + 255 * 256.
TEST_F(DateFormatsTest, SixteenBitNumbersAsTwoCharacters) {
    const std::vector<EncodeCase> cases = {
        {258, 2, 1}, {0, 0, 0}, {255, 255, 0}, {32767, 255, 127}, {-32767, 0, 128}, {-1, 254, 255},
    };
    for (const auto& c : cases) {
        const std::string chars = EncodeInt16Chars(c.value);
        ASSERT_EQ(chars.size(), 2u);
        // A plain char may be signed, and 254 would then compare as -2; the cast keeps the byte in
        // 0 to 255.
        EXPECT_EQ(static_cast<unsigned char>(chars[0]), c.low) << c.value;
        EXPECT_EQ(static_cast<unsigned char>(chars[1]), c.high) << c.value;
    }
}

struct FormatCase {
    std::int16_t index;
    std::string mask;
    std::int16_t monthNameStart;
};

// MonthNameStart counts from 1 and gives the place of MMM in the mask: 4 in "DD MMM YYYY", and 0
// where the mask has no month name.
TEST_F(DateFormatsTest, EachFormatIndexSetsMaskAndMonthPosition) {
    const std::vector<FormatCase> cases = {
        {0, "MM-DD-YYYY", 0}, {1, "DD.MM.YYYY", 0},  {2, "YYYY.MM.DD", 0},
        {3, "YYYY DDD", 0},   {4, "MMM DD,YYYY", 1}, {5, "DD MMM YYYY", 4},
        {6, "DDDDDDD", 0},    {7, "MM-DD-YYYY", 0},  // beyond the last format: the first
    };
    for (const auto& c : cases) {
        InitDateFormats(0, c.index);
        const DateFormatState& d = state().DateFormats;
        EXPECT_EQ(d.DateFormatCode, c.index == 7 ? 0 : c.index);
        EXPECT_EQ(d.DateFormatMask, c.mask) << c.index;
        EXPECT_EQ(d.MonthNameStart, c.monthNameStart) << c.index;
    }
}

// Digit "2" gives index 1. Digit "0" would give -1 and is held at 0, as are an empty text and one
// that is not a number.
TEST_F(DateFormatsTest, ANegativeIndexTakesTheConfiguredDigitLessOne) {
    const std::vector<std::pair<std::string, std::int16_t>> cases = {
        {"0", 0}, {"1", 0}, {"2", 1}, {"", 0}, {"X", 0},
    };
    for (const auto& [digit, index] : cases) {
        UseDigit(digit);
        InitDateFormats(0, -1);
        EXPECT_EQ(state().DateFormats.DateFormatCode, index) << "digit '" << digit << "'";
        EXPECT_EQ(state().DateFormats.DateFormatMask, state().DateFormats.DateFormatMasks[index]);
    }
}

TEST_F(DateFormatsTest, CalendarsAndTables) {
    InitDateFormats(1, 5);
    // A reference to the state itself, so the checks after the later InitDateFormats calls see the
    // new values.
    DateFormatState& d = state().DateFormats;
    EXPECT_EQ(d.CalendarType, 1);
    EXPECT_EQ(d.MinDayNumber, 1);
    EXPECT_EQ(d.MaxDayNumber, 3652134);
    EXPECT_EQ(d.DateFormatMask, "DD MMM YYYY");
    EXPECT_EQ(d.MonthNameStart, 4);

    InitDateFormats(0, 0);
    EXPECT_EQ(d.CalendarType, 0);
    EXPECT_EQ(d.MinDayNumber, 3);
    EXPECT_EQ(d.MaxDayNumber, 3652061);
    // A negative calendar type gets the same first day number as type 0.
    InitDateFormats(-2, 0);
    EXPECT_EQ(d.MinDayNumber, 3);

    EXPECT_EQ(d.DaysPerWeek, 7);
    // The day and month tables count from 1, so day 1 is Sunday and entry 2 of DaysInMonth is
    // February, given without a leap day.
    EXPECT_EQ(d.DayNames[1], "Sun");
    EXPECT_EQ(d.DayNames[7], "Sat");
    EXPECT_EQ(d.DaysInMonth[2], 28);
    EXPECT_EQ(d.DaysInMonth[12], 31);
    EXPECT_EQ(d.MonthAbbreviations[1], "JAN");
    EXPECT_EQ(d.MonthAbbreviations[12], "DEC");
    EXPECT_EQ(d.DateFormatMasks[6], "DDDDDDD");
}

TEST_F(DateFormatsTest, TheBuiltInMonthTableFillsOnlyAnEmptyTable) {
    ResetState();
    InitDateFormats(0, 0);
    // Fifteen entries are the count and the months 0 to 13.
    ASSERT_EQ(state().MonthTable.size(), 15u);
    EXPECT_EQ(state().MonthTable[0], "14");

    // Entry 13 is month 12. The second call must keep this change and rebuild the abbreviation
    // from it.
    state().MonthTable[13] = "12XYZ";
    InitDateFormats(0, 0);
    EXPECT_EQ(state().DateFormats.MonthAbbreviations[12], "XYZ");
}

}  // namespace
}  // namespace jqv
