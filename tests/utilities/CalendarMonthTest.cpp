// The month panel of the date calculator: the weeks of a month, and its month and year steps.

#include "utilities/CalendarMonth.h"

#include <gmock/gmock.h>

#include "core/DateFormats.h"
#include "support/TestEnvironment.h"
#include "utilities/CalendarTestSupport.h"

namespace jqv {
namespace {

using testing::DateOf;
using testing::IsDate;

// Lays out months, steps them and picks days in them, comparing each result with a date built from
// plain year, month and day. DateOf settles those parts into a CalendarDate with its DayNumber.
// StepCalendarMonth and PickCalendarDay change the date in place, so the day number is checked
// apart from the parts: one left over from the old date would fail.
class CalendarMonthTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        InitDateFormats(0, kFormatMonthDayYear);
    }
};

TEST_F(CalendarMonthTest, WeeksStartOnSunday) {
    struct Case {
        int year, month, day;
        const char* title;
        int length, weeks, firstColumn, selectedWeek, selectedColumn;
    };
    // March 2024 begins on a Friday, column 5, so the first week holds two days, four full weeks
    // reach the 30th, and the 31st stands alone in week 5, column 0. February 2015 begins on a
    // Sunday and fills exactly four weeks.
    for (const Case& c : {Case{2015, 2, 10, "Feb 2015", 28, 4, 0, 1, 2},
                          Case{2024, 3, 31, "Mar 2024", 31, 6, 5, 5, 0},
                          Case{2000, 2, 29, "Feb 2000", 29, 5, 2, 4, 2},
                          Case{1, 1, 1, "Jan 0001", 31, 5, 1, 0, 1}}) {
        SCOPED_TRACE(c.title);
        const CalendarMonthGrid grid = LayOutCalendarMonth(DateOf(c.year, c.month, c.day));
        EXPECT_EQ(grid.Title, c.title);
        EXPECT_EQ(grid.Headings, (std::array<std::string, 7>{"S", "M", "T", "W", "T", "F", "S"}));
        // An assertion that stops the case, because the lines below index Weeks by the expected
        // week.
        ASSERT_EQ(static_cast<int>(grid.Weeks.size()), c.weeks);
        EXPECT_EQ(grid.Weeks[0][c.firstColumn], 1);
        if (c.firstColumn > 0) {
            EXPECT_EQ(grid.Weeks[0][c.firstColumn - 1], 0);
        }
        EXPECT_EQ(grid.Weeks[c.selectedWeek][c.selectedColumn], c.day);
        EXPECT_EQ(grid.SelectedWeek, c.selectedWeek);
        EXPECT_EQ(grid.SelectedColumn, c.selectedColumn);
        // Cells outside the month hold 0, so counting the positive ones gives the length of the
        // month.
        int days = 0;
        for (const auto& week : grid.Weeks)
            for (std::int16_t day : week)
                days += day > 0;
        EXPECT_EQ(days, c.length);
    }
}

TEST_F(CalendarMonthTest, StepsStopAtTheFirstAndLastYears) {
    struct Case {
        int from[3];
        CalendarStep step;
        int to[3];
    };
    // At the first and last years a step changes nothing. Elsewhere a day the new month lacks is
    // held at its end: 31 March back gives 29 February 2000.
    for (const Case& c : {
             Case{{1, 1, 15}, CalendarStep::MonthBack, {1, 1, 15}},
             Case{{9999, 12, 15}, CalendarStep::MonthForward, {9999, 12, 15}},
             Case{{2000, 1, 15}, CalendarStep::MonthBack, {1999, 12, 15}},
             Case{{2000, 12, 15}, CalendarStep::MonthForward, {2001, 1, 15}},
             Case{{2000, 3, 31}, CalendarStep::MonthBack, {2000, 2, 29}},
             Case{{2000, 2, 29}, CalendarStep::YearForward, {2001, 2, 28}},
             Case{{2000, 2, 29}, CalendarStep::YearBack, {1999, 2, 28}},
             Case{{1, 6, 1}, CalendarStep::YearBack, {1, 6, 1}},
             Case{{9999, 6, 1}, CalendarStep::YearForward, {9999, 6, 1}},
         }) {
        CalendarDate date = DateOf(c.from[0], c.from[1], c.from[2]);
        StepCalendarMonth(date, c.step);
        EXPECT_THAT(date, IsDate(c.to[0], c.to[1], c.to[2]))
            << c.from[0] << "-" << c.from[1] << "-" << c.from[2];
        EXPECT_EQ(date.DayNumber, DateOf(c.to[0], c.to[1], c.to[2]).DayNumber);
    }
}

TEST_F(CalendarMonthTest, AClickedDayBecomesTheDay) {
    CalendarDate date = DateOf(2000, 2, 29);
    PickCalendarDay(date, 3);
    EXPECT_THAT(date, IsDate(2000, 2, 3));
    EXPECT_EQ(date.DayNumber, DateOf(2000, 2, 3).DayNumber);
}

}  // namespace
}  // namespace jqv
