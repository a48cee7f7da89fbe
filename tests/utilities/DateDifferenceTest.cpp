// The difference of two dates in its four forms, and dates moved by a difference.

#include "utilities/DateDifference.h"

#include <gmock/gmock.h>

#include "core/DateFormats.h"
#include "support/TestEnvironment.h"
#include "utilities/CalendarTestSupport.h"

namespace jqv {
namespace {

using testing::DateOf;
using testing::IsDate;

// Measures the span between two dates and moves dates by such a span. ComputeDateDifference fills
// all four forms at once: years, months and days; years and days; days alone; years, weeks and
// days. ApplyDateDifference uses just the form it is given. The direction is kept in Sign, and the
// numbers themselves stay positive whichever date comes first. The last test covers the numbered
// entry fields that write into the same structure.
class DateDifferenceTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        InitDateFormats(0, kFormatMonthDayYear);
    }
    static DateDifference Between(const CalendarDate& date1, const CalendarDate& date2) {
        DateDifference difference;
        ComputeDateDifference(date1, date2, difference);
        return difference;
    }
};

struct Expected {
    // Weeks and remaining days split the days since the anniversary, not the total: 20 May 2000 to
    // 10 May 2005 has 355 days after the fourth anniversary, which is 50 weeks and 5 days, while
    // the total is 1816.
    int years, months, days, sinceAnniversary, total, weeks, remaining;
};

void ExpectDifference(const DateDifference& d, const Expected& e) {
    EXPECT_EQ(d.Years, e.years);
    EXPECT_EQ(d.Months, e.months);
    EXPECT_EQ(d.Days, e.days);
    EXPECT_EQ(d.DaysSinceAnniversary, e.sinceAnniversary);
    EXPECT_EQ(d.TotalDays, e.total);
    EXPECT_EQ(d.Weeks, e.weeks);
    EXPECT_EQ(d.RemainingDays, e.remaining);
}

TEST_F(DateDifferenceTest, DifferencesInTheFourForms) {
    struct Case {
        int from[3];
        int to[3];
        Expected expected;
    };
    for (const Case& c : {
             // One month leads from 15 January to 15 February, and 24 days more to 10 March in a
             // leap year. The total is 16 + 29 + 10 = 55 days, or 7 weeks and 6 days.
             Case{{2000, 1, 15}, {2000, 3, 10}, {0, 1, 24, 55, 55, 7, 6}},
             Case{{2000, 5, 20}, {2005, 5, 10}, {4, 11, 20, 355, 1816, 50, 5}},
             // The anniversary 29 February 2001 is 1 March 2001.
             Case{{2000, 2, 29}, {2001, 3, 1}, {1, 0, 0, 0, 366, 0, 0}},
             Case{{2000, 2, 29}, {2001, 2, 28}, {0, 11, 30, 365, 365, 52, 1}},
             Case{{2001, 4, 4}, {2001, 4, 4}, {0, 0, 0, 0, 0, 0, 0}},
             // An earlier day beyond the end of the month before the later one's.
             Case{{2001, 1, 31}, {2001, 3, 1}, {0, 0, 29, 29, 29, 4, 1}},
             Case{{2001, 1, 31}, {2001, 3, 30}, {0, 1, 27, 58, 58, 8, 2}},
             Case{{1999, 12, 31}, {2000, 1, 1}, {0, 0, 1, 1, 1, 0, 1}},
         }) {
        const CalendarDate from = DateOf(c.from[0], c.from[1], c.from[2]);
        const CalendarDate to = DateOf(c.to[0], c.to[1], c.to[2]);
        SCOPED_TRACE(::testing::Message() << c.from[0] << "-" << c.from[1] << "-" << c.from[2]
                                          << " to " << c.to[0] << "-" << c.to[1] << "-" << c.to[2]);
        const DateDifference forward = Between(from, to);
        // Equal dates also give the sign 1, which is why they are left out of the backward check
        // below.
        EXPECT_EQ(forward.Sign, 1);
        ExpectDifference(forward, c.expected);
        // Date 2 before Date 1: the sign turns, the numbers stay.
        if (from.DayNumber != to.DayNumber) {
            const DateDifference backward = Between(to, from);
            EXPECT_EQ(backward.Sign, -1);
            ExpectDifference(backward, c.expected);
        }
    }
}

TEST_F(DateDifferenceTest, EachFormMovesDate1BackToDate2) {
    // The fourth pair goes back in time and fixes the order of the steps in form 1. From 10 March
    // 2000 the 24 days come off first, giving 15 February, and then the month, giving 15 January.
    // Taking the month off first would end on 17 January.
    const std::pair<CalendarDate, CalendarDate> pairs[] = {
        {DateOf(2000, 1, 15), DateOf(2000, 3, 10)},
        {DateOf(2000, 5, 20), DateOf(2005, 5, 10)},
        {DateOf(1950, 7, 4), DateOf(2024, 12, 25)},
        {DateOf(2000, 3, 10), DateOf(2000, 1, 15)},
        {DateOf(1999, 12, 31), DateOf(2000, 1, 1)}};
    for (const auto& [from, to] : pairs) {
        DateDifference difference = Between(from, to);
        for (std::int16_t form = 1; form <= 4; ++form) {
            SCOPED_TRACE(::testing::Message() << "form " << form << " to " << to.Year << "-"
                                              << to.Month << "-" << to.Day);
            EXPECT_THAT(ApplyDateDifference(form, from, difference),
                        IsDate(to.Year, to.Month, to.Day));
        }
    }
}

TEST_F(DateDifferenceTest, MonthsAreAddedAndTakenAway) {
    struct Case {
        int from[3];
        std::int16_t sign, months, days;
        int to[3];
    };
    // Month ends are treated differently by direction. Forward, 31 January 2001 plus a month is
    // held at 28 February before the days are added, so one more day gives 1 March. Backward, 31
    // March less a month is 31 February, which runs on to 3 March. More than 12 months carry into
    // the years: 14 months from 15 November 2001 is 15 January 2003, and 20 days later is 4
    // February.
    for (const Case& c : {
             Case{{2001, 1, 31}, 1, 1, 0, {2001, 2, 28}},  // held at the month's end
             Case{{2001, 1, 31}, 1, 1, 1, {2001, 3, 1}},
             Case{{2000, 1, 31}, 1, 1, 0, {2000, 2, 29}},
             Case{{2001, 3, 31}, -1, 1, 0, {2001, 3, 3}},  // 31 February carried into March
             Case{{2001, 11, 15}, 1, 14, 20, {2003, 2, 4}},
             Case{{2001, 2, 15}, -1, 14, 0, {1999, 12, 15}},
         }) {
        SCOPED_TRACE(::testing::Message() << c.from[1] << "/" << c.from[2] << " " << c.sign);
        DateDifference d;
        d.Sign = c.sign;
        d.Months = c.months;
        d.Days = c.days;
        EXPECT_THAT(ApplyDateDifference(1, DateOf(c.from[0], c.from[1], c.from[2]), d),
                    IsDate(c.to[0], c.to[1], c.to[2]));
    }
}

TEST_F(DateDifferenceTest, ResultsStopAtYearOneAndAtTheLastDay) {
    const CalendarDate early = DateOf(5, 6, 15);
    const CalendarDate late = DateOf(9990, 6, 15);
    struct Case {
        std::int16_t form, sign;
        DateDifference difference;
        const CalendarDate* from;
        int to[3];
    };
    DateDifference tenYears;
    tenYears.Years = 10;
    DateDifference manyDays;
    manyDays.TotalDays = 9999999;
    DateDifference weeks;
    weeks.Years = 20;
    weeks.Weeks = 99;
    // Going back by years stops at year 1 but keeps the month and day, so 15 June of year 5
    // becomes 15 June of year 1. Going back by days stops at 1 January of year 1. Going forward,
    // every form tried here ends on 31 December 9999.
    for (const Case& c :
         {Case{1, -1, tenYears, &early, {1, 6, 15}}, Case{2, -1, tenYears, &early, {1, 6, 15}},
          Case{1, 1, tenYears, &late, {9999, 12, 31}}, Case{2, 1, tenYears, &late, {9999, 12, 31}},
          Case{3, 1, manyDays, &late, {9999, 12, 31}}, Case{3, -1, manyDays, &late, {1, 1, 1}},
          Case{4, 1, weeks, &late, {9999, 12, 31}}}) {
        SCOPED_TRACE(::testing::Message() << "form " << c.form << " sign " << c.sign);
        // A copy, because the same difference serves cases with either sign.
        DateDifference d = c.difference;
        d.Sign = c.sign;
        EXPECT_THAT(ApplyDateDifference(c.form, *c.from, d), IsDate(c.to[0], c.to[1], c.to[2]));
    }
    // The limits are applied silently, with no message to the user.
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(DateDifferenceTest, FieldsAndTheirTexts) {
    DateDifference d;
    for (const auto& [field, text] : std::vector<std::pair<int, std::string>>{{11, "12"},
                                                                              {12, "3"},
                                                                              {13, "999"},
                                                                              {15, "40"},
                                                                              {16, "1234567"},
                                                                              {18, "7"},
                                                                              {19, "6"}}) {
        StoreDifferenceField(field, text, d);
    }
    // Fields 11, 14 and 17 all write to the same Years, so this entry replaces the 12 stored
    // through field 11. The value ends at 9999, the largest number of four digits.
    StoreDifferenceField(17, "99999", d);  // more digits than the field holds
    EXPECT_EQ(d.Years, 9999);
    d.Sign = -1;
    // The sign comes first, and after it the text at position n belongs to field n + 10. That is
    // why 9999 appears three times, at positions 1, 4 and 7.
    const std::array<std::string, 10> texts = DateDifferenceTexts(d);
    EXPECT_EQ(texts, (std::array<std::string, 10>{"-", "9999", "3", "999", "9999", "40", "1234567",
                                                  "9999", "7", "6"}));

    d.LastForm = 3;
    ClearDateDifference(d);
    EXPECT_EQ(DateDifferenceTexts(d),
              (std::array<std::string, 10>{"+", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // Clearing resets the numbers and turns the sign back to plus, but the form used last is kept.
    EXPECT_EQ(d.LastForm, 3);

    for (const auto& [field, form] : std::vector<std::pair<int, int>>{
             {11, 1}, {13, 1}, {14, 2}, {15, 2}, {16, 3}, {17, 4}, {19, 4}})
        EXPECT_EQ(FormOfField(field), form) << field;
}

}  // namespace
}  // namespace jqv
