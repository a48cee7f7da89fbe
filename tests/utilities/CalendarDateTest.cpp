// Calendar dates: the leap years of both calendars, the carry of days and months, day numbers,
// weekdays and the seven text formats.

#include "utilities/CalendarDate.h"

#include <gmock/gmock.h>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "support/TestEnvironment.h"
#include "utilities/CalendarTestSupport.h"

namespace jqv {
namespace {

using testing::DateOf;
using testing::IsDate;

// The values InitDateFormats takes as its first argument to choose the calendar.
constexpr std::int16_t kGregorian = 0;
constexpr std::int16_t kJulian = 1;

// Calendar and format are shared state that the date functions read, so each test starts as
// Gregorian month-day-year and calls InitDateFormats again to change either.
class CalendarDateTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        InitDateFormats(kGregorian, kFormatMonthDayYear);
    }

    // DayNumberToDate works in place: it reads DayNumber, fills in the other fields, and may
    // change DayNumber itself when that lies beyond the limits.
    static CalendarDate FromDayNumber(std::int32_t n) {
        CalendarDate date;
        date.DayNumber = n;
        DayNumberToDate(date);
        return date;
    }
    // Parsing changes an existing date, so this starts from a default one; parts that the text
    // does not give keep their default values.
    static CalendarDate Parsed(std::string_view text, std::int16_t format) {
        CalendarDate date;
        ParseCalendarDate(date, text, format);
        return date;
    }
};

// 1900 is a leap year in the Julian calendar only, since the Gregorian one leaves out centuries
// not divisible by 400. In a common year the 29th is carried to 1 March.
TEST_F(CalendarDateTest, TwentyNinthOfFebruaryByCalendar) {
    struct Case {
        std::int16_t calendar;
        int year;
        int month, day;  // after the normalisation
    };
    for (const Case c :
         {Case{kGregorian, 1900, 3, 1}, Case{kJulian, 1900, 2, 29}, Case{kGregorian, 2000, 2, 29},
          Case{kJulian, 2000, 2, 29}, Case{kGregorian, 2001, 3, 1}, Case{kJulian, 1500, 2, 29}}) {
        SCOPED_TRACE(::testing::Message() << c.calendar << " " << c.year);
        InitDateFormats(c.calendar, kFormatMonthDayYear);
        const CalendarDate date = DateOf(c.year, 2, 29);
        EXPECT_THAT(date, IsDate(c.year, c.month, c.day));
        // The day of the year is 60 either way: 31 + 29 in a leap year, 31 + 28 + 1 in a common
        // one.
        EXPECT_EQ(date.DayOfYear, 60);
        // The flag is -1 in a leap year and 0 otherwise; the expected month tells which it is.
        EXPECT_EQ(date.LeapFlag, c.month == 2 ? -1 : 0);
    }
}

TEST_F(CalendarDateTest, DaysOfYearBeyondTheYearMoveIntoTheNextOnes) {
    struct Case {
        int year, dayOfYear;
        int toYear, month, day, toDayOfYear;
    };
    // Day 400 of 2001 is day 400 - 365 = 35 of 2002, and 35 - 31 = 4 gives 4 February. The last
    // case passes over two years, one of them a leap year, and ends on day 60 of 2001.
    for (const Case c : {Case{2001, 366, 2002, 1, 1, 1}, Case{2000, 366, 2000, 12, 31, 366},
                         Case{2001, 400, 2002, 2, 4, 35}, Case{2001, 1, 2001, 1, 1, 1},
                         Case{1999, 365 + 366 + 60, 2001, 3, 1, 60}}) {
        SCOPED_TRACE(::testing::Message() << c.year << " " << c.dayOfYear);
        CalendarDate date;
        date.Year = static_cast<std::int16_t>(c.year);
        date.DayOfYear = static_cast<std::int16_t>(c.dayOfYear);
        DayOfYearToDate(date);
        EXPECT_THAT(date, IsDate(c.toYear, c.month, c.day));
        EXPECT_EQ(date.DayOfYear, c.toDayOfYear);
    }
}

// Both calendars share one count of days. Day 1 is 1 January of the year 1 in the Julian calendar,
// and the Gregorian one begins two days later, at day 3. Numbers outside a calendar's range are
// held at its first or last day, and DayNumber is corrected along with the date.
TEST_F(CalendarDateTest, DayNumbersAndWeekdaysAtTheLimits) {
    struct Case {
        std::int16_t calendar;
        std::int32_t dayNumber;
        int year, month, day;
        std::int32_t heldAt;
        std::int16_t weekday;  // 1 Sunday to 7 Saturday
    };
    for (const Case c : {
             Case{kGregorian, 3, 1, 1, 1, 3, 2},  // a Monday
             Case{kGregorian, 3652061, 9999, 12, 31, 3652061, 6},
             Case{kGregorian, 2, 1, 1, 1, 3, 2},  // raised to the first day
             Case{kGregorian, 4000000, 9999, 12, 31, 3652061, 6},
             Case{kJulian, 1, 1, 1, 1, 1, 7},  // a Saturday
             Case{kJulian, 3652134, 9999, 12, 31, 3652134, 2},
             Case{kJulian, -5, 1, 1, 1, 1, 7},
         }) {
        SCOPED_TRACE(::testing::Message() << c.calendar << " " << c.dayNumber);
        InitDateFormats(c.calendar, kFormatMonthDayYear);
        const CalendarDate date = FromDayNumber(c.dayNumber);
        EXPECT_THAT(date, IsDate(c.year, c.month, c.day));
        EXPECT_EQ(date.DayNumber, c.heldAt);
        // The weekday depends on the day number alone: the values here agree with (n + 5) % 7 + 1,
        // so day 3 gives 8 % 7 + 1 = 2, a Monday.
        EXPECT_EQ(date.Weekday, c.weekday);
    }
    InitDateFormats(kGregorian, kFormatMonthDayYear);
    const CalendarDate millennium = DateOf(2000, 1, 1);
    EXPECT_EQ(millennium.Weekday, 7);
    EXPECT_EQ(millennium.DayNumber, 730122);
}

// The day number is what both calendars have in common. The date is worked out anew from it after
// each change of calendar, and 15 October 1582 becomes 5 October, ten days earlier.
TEST_F(CalendarDateTest, TheSameDayNumberInTheOtherCalendar) {
    CalendarDate date = DateOf(1582, 10, 15);
    InitDateFormats(kJulian, kFormatMonthDayYear);
    DayNumberToDate(date);
    EXPECT_THAT(date, IsDate(1582, 10, 5));
    EXPECT_EQ(date.Weekday, 6);  // a Friday in both
    InitDateFormats(kGregorian, kFormatMonthDayYear);
    DayNumberToDate(date);
    EXPECT_THAT(date, IsDate(1582, 10, 15));
}

TEST_F(CalendarDateTest, MonthsAndDaysBeyondTheirEndsAreCarried) {
    // Month 14 of 1999 is two months past December. Below it, day 60 of January 2001 runs through
    // 31 + 28 = 59 days and lands on 1 March.
    EXPECT_THAT(DateOf(1999, 14, 1), IsDate(2000, 2, 1));
    EXPECT_THAT(DateOf(2001, 1, 60), IsDate(2001, 3, 1));
    EXPECT_THAT(DateOf(2001, 12, 32), IsDate(2002, 1, 1));
    EXPECT_THAT(DateOf(2001, 0, 5), IsDate(2001, 1, 5));  // month 0 reads as January

    // Day 0 stays, one day of the year before the month's first.
    for (int month : {1, 3, 12}) {
        SCOPED_TRACE(month);
        // Day 0 is neither raised to 1 nor carried back to the month before. For March 2001 the
        // day of the year is 59, one less than the 60 of 1 March; for January it is 0.
        const CalendarDate zero = DateOf(2001, month, 0);
        EXPECT_THAT(zero, IsDate(2001, month, 0));
        EXPECT_EQ(zero.DayOfYear, DateOf(2001, month, 1).DayOfYear - 1);
    }
}

// Checks two routines against each other: the date worked out from each number must equal the
// previous date plus one day as NormaliseCalendarDate carries it.
TEST_F(CalendarDateTest, EveryDayNumberComesBackFromItsDate) {
    for (const std::int16_t calendar : {kGregorian, kJulian}) {
        InitDateFormats(calendar, kFormatMonthDayYear);
        const DateFormatState& f = state().DateFormats;
        std::int32_t failures = 0;
        CalendarDate previous = FromDayNumber(f.MinDayNumber);
        // Starts one above the minimum, because the first day has no day before it to compare
        // with. The loop ends after five failures, so one mistake does not fill the output with
        // millions of lines.
        for (std::int32_t n = f.MinDayNumber + 1; n <= f.MaxDayNumber && failures < 5; ++n) {
            CalendarDate date = FromDayNumber(n);
            // Each day follows the one before.
            CalendarDate next = previous;
            ++next.Day;
            NormaliseCalendarDate(next);
            // The weekday goes up by one and wraps from 7 to 1, as 7 % 7 + 1 = 1.
            if (date.DayNumber != n || date.Year != next.Year || date.Month != next.Month ||
                date.Day != next.Day || date.Weekday != previous.Weekday % 7 + 1) {
                ADD_FAILURE() << "calendar " << calendar << " day " << n;
                ++failures;
            }
            previous = date;
        }
    }
    EXPECT_TRUE(Ui().Shown().empty()) << "no round-trip notice";
}

TEST_F(CalendarDateTest, TheSevenFormats) {
    const CalendarDate date = DateOf(2001, 3, 5);
    struct Case {
        std::int16_t format;
        const char* text;
    };
    // 5 March 2001 is day 31 + 28 + 5 = 64 of its year. Its day number is 730122 for 1 January
    // 2000, plus the 366 days of that year, plus 63, which makes 730551.
    for (const Case c :
         {Case{kFormatMonthDayYear, "03-05-2001"}, Case{kFormatDayMonthYear, "05.03.2001"},
          Case{kFormatYearMonthDay, "2001.03.05"}, Case{kFormatYearDayOfYear, "2001 064"},
          Case{kFormatMonthNameFirst, "MAR 05,2001"}, Case{kFormatMonthNameMiddle, "05 MAR 2001"},
          Case{kFormatDayNumber, "730551"}}) {
        SCOPED_TRACE(c.text);
        // FormatCalendarDate is given no format, so the one set here decides the text.
        InitDateFormats(kGregorian, c.format);
        EXPECT_EQ(FormatCalendarDate(date), c.text);
        // With -1 the text is read in the format that InitDateFormats set, so the same call works
        // for each case.
        EXPECT_THAT(Parsed(c.text, -1), IsDate(2001, 3, 5));
        EXPECT_EQ(Parsed(c.text, c.format).DayNumber, date.DayNumber);
    }
    InitDateFormats(kGregorian, kFormatMonthNameFirst);
    // The year is filled up to four digits.
    EXPECT_EQ(FormatCalendarDate(DateOf(1, 1, 1)), "JAN 01,0001");
}

TEST_F(CalendarDateTest, TextsAreReadAndCarried) {
    // Day 60 of the leap year 2000 is still in February, as 31 + 29 = 60.
    EXPECT_THAT(Parsed("2000 060", kFormatYearDayOfYear), IsDate(2000, 2, 29));
    // February 2001 has 28 days, so the 30th is carried two days into March.
    EXPECT_THAT(Parsed("02-30-2001", kFormatMonthDayYear), IsDate(2001, 3, 2));
    // Blanks inside a number are skipped; reading stops at another character.
    EXPECT_THAT(Parsed(" 2-1 -2001", kFormatMonthDayYear), IsDate(2001, 2, 1));
    // Month names are recognised in small or mixed letters as well as in capitals.
    EXPECT_THAT(Parsed("feb 03,2001", kFormatMonthNameFirst), IsDate(2001, 2, 3));
    EXPECT_THAT(Parsed("03 Dec 2001", kFormatMonthNameMiddle), IsDate(2001, 12, 3));

    // A month name that names no month leaves the month as it was.
    CalendarDate date = DateOf(2001, 6, 1);
    // The day and the year are still taken from the text; only June remains from the date passed
    // in.
    ParseCalendarDate(date, "03 XYZ 2001", kFormatMonthNameMiddle);
    EXPECT_THAT(date, IsDate(2001, 6, 3));
}

TEST_F(CalendarDateTest, DatesBeyondTheCalendarAreHeldAtItsLimits) {
    struct Case {
        std::int16_t calendar;
        const char* text;
        std::int16_t format;
        int year, month, day;
    };
    // Month 13 of 9999 would carry into the year 10000, and a day of the year of 999 runs past the
    // end as well. The twenty digits of the last case are more than a 32-bit day number can hold,
    // yet they must give the last day, not a wrapped value.
    for (const Case c : {Case{kGregorian, "13-31-9999", kFormatMonthDayYear, 9999, 12, 31},
                         Case{kGregorian, "9999 999", kFormatYearDayOfYear, 9999, 12, 31},
                         Case{kGregorian, "01-01-0000", kFormatMonthDayYear, 1, 1, 1},
                         Case{kJulian, "00.00.0000", kFormatDayMonthYear, 1, 1, 1},
                         Case{kGregorian, "0", kFormatDayNumber, 1, 1, 1},
                         Case{kJulian, "99999999999999999999", kFormatDayNumber, 9999, 12, 31}}) {
        SCOPED_TRACE(c.text);
        InitDateFormats(c.calendar, c.format);
        const CalendarDate date = Parsed(c.text, c.format);
        EXPECT_THAT(date, IsDate(c.year, c.month, c.day));
        // A date held at a limit must still fit the width of the current mask.
        EXPECT_LE(FormatCalendarDate(date).size(), state().DateFormats.DateFormatMask.size());
    }
}

}  // namespace
}  // namespace jqv
