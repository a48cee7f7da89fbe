// The keys of the date calculator's fields: overtyping within a date mask, month names completed
// from their first letters, dropped keys, and a Backspace that only moves.

#include "utilities/CalculatorKeys.h"

#include <gmock/gmock.h>

#include "core/DateFormats.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

using K = CalculatorFieldKind;
using R = CalculatorKeyResult;

// The date formats are shared state, so each test starts again from month-day-year.
class CalculatorKeysTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        InitDateFormats(0, kFormatMonthDayYear);
    }
    // Types the keys into a date field of the format, starting with the cursor at position.
    static CalculatorKeyField TypeDate(std::int16_t format, std::string text, int cursor,
                                       std::string_view keys) {
        CalculatorKeyField field{std::move(text), cursor};
        // A copy of the starting text, which stays fixed while the keys change the field.
        const std::string remembered = field.Text;
        for (char key : keys)
            TypeCalculatorKey(K::Date, format, static_cast<unsigned char>(key), remembered, field);
        return field;
    }
};

// Cursor positions count from 0. After the last digit of a part the cursor jumps over the
// separator, so "12" typed at 0 leaves it at 3, not at 2.
TEST_F(CalculatorKeysTest, DigitsOvertypeTheMaskAndSkipItsSeparators) {
    struct Case {
        std::int16_t format;
        const char* start;
        int cursor;
        const char* keys;
        const char* text;
        int cursorAfter;
    };
    // The case "2000.01.01" starts in the middle of the year: 1 and 9 replace its last two digits
    // and the cursor goes to 5, past the dot. In "  7" the blanks bring the cursor to the day,
    // which becomes 71; the range of a day is not checked while typing.
    for (const Case& c : {
             Case{kFormatMonthDayYear, "01-01-2000", 0, "12251999", "12-25-1999", 10},
             Case{kFormatDayMonthYear, "01.01.2000", 0, "3103", "31.03.2000", 6},
             Case{kFormatYearMonthDay, "2000.01.01", 2, "19", "2019.01.01", 5},
             Case{kFormatYearDayOfYear, "2000 001", 0, "2001366", "2001 366", 8},
             // Letters and punctuation are dropped at the number positions.
             Case{kFormatMonthDayYear, "01-01-2000", 0, "a-/ 5", "05-01-2000", 3},
             // A blank steps one place on without changing the text.
             Case{kFormatMonthDayYear, "01-01-2000", 0, "  7", "01-71-2000", 4},
             // With the cursor at the end of the mask every key is dropped.
             Case{kFormatMonthDayYear, "01-01-2000", 10, "99", "01-01-2000", 10},
             Case{kFormatMonthNameMiddle, "01 JAN 2000", 0, "28", "28 JAN 2000", 3},
         }) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.keys);
        const CalculatorKeyField field = TypeDate(c.format, c.start, c.cursor, c.keys);
        EXPECT_EQ(field.Text, c.text);
        EXPECT_EQ(field.Cursor, c.cursorAfter);
    }
}

// One letter is enough to put a whole name into the field, but the cursor moves on by only one
// place, so the next letter can narrow the choice.
TEST_F(CalculatorKeysTest, MonthNamesCompleteFromTheirFirstLetters) {
    struct Case {
        std::int16_t format;
        int cursor;
        const char* keys;
        const char* text;
        int cursorAfter;
    };
    // The first month in calendar order that fits is taken: "ju" gives JUN and a further "l" turns
    // it into JUL, "M" gives MAR and not MAY. A completed third letter moves the cursor past the
    // separator, to 4. In "jx" the j finds JAN and moves to 1, then the x fits nothing and is
    // dropped.
    for (const Case& c : {
             Case{kFormatMonthNameFirst, 0, "f", "FEB 01,2000", 1},
             Case{kFormatMonthNameFirst, 0, "ju", "JUN 01,2000", 2},
             Case{kFormatMonthNameFirst, 0, "jul", "JUL 01,2000", 4},
             Case{kFormatMonthNameFirst, 0, "M", "MAR 01,2000", 1},
             Case{kFormatMonthNameFirst, 0, "ma5", "MAR 01,2000", 2},  // letters only in the name
             // A letter that starts no month name leaves the field as it was.
             Case{kFormatMonthNameFirst, 0, "q", "JAN 01,2000", 0},
             Case{kFormatMonthNameFirst, 0, "jx", "JAN 01,2000", 1},
             Case{kFormatMonthNameMiddle, 3, "s", "01 SEP 2000", 4},
             Case{kFormatMonthNameMiddle, 3, "d1", "01 DEC 2000", 4},
         }) {
        SCOPED_TRACE(c.keys);
        // Both texts begin as January, so a dropped letter shows as an unchanged JAN. The name
        // stands at position 0 in one format and at 3 in the other.
        const char* start = c.format == kFormatMonthNameFirst ? "JAN 01,2000" : "01 JAN 2000";
        // Replaces the format from SetUp, so that the shared format agrees with the one passed
        // along with each key.
        InitDateFormats(0, c.format);
        const CalculatorKeyField field = TypeDate(c.format, start, c.cursor, c.keys);
        EXPECT_EQ(field.Text, c.text);
        EXPECT_EQ(field.Cursor, c.cursorAfter);
    }
}

TEST_F(CalculatorKeysTest, BackspaceOnlyMovesTheCursor) {
    CalculatorKeyField date{"12-25-1999", 4};
    // Key 8 is the Backspace. The result is Changed although the text stays the same, since a
    // moved cursor counts as a change too.
    EXPECT_EQ(TypeCalculatorKey(K::Date, kFormatMonthDayYear, 8, date.Text, date), R::Changed);
    EXPECT_EQ(date.Text, "12-25-1999");
    EXPECT_EQ(date.Cursor, 3);

    CalculatorKeyField number{"365", 2};
    EXPECT_EQ(TypeCalculatorKey(K::Difference, 0, 8, "", number), R::Changed);
    EXPECT_EQ(number.Text, "365");
    EXPECT_EQ(number.Cursor, 1);

    // At the first position there is nowhere left to move, so the key is dropped.
    CalculatorKeyField atStart{"365", 0};
    EXPECT_EQ(TypeCalculatorKey(K::Difference, 0, 8, "", atStart), R::Dropped);
}

// The field holds five of the ten characters. It first gets the remembered text back, and then the
// 0 replaces the 1 of "12", which gives "02-25-1999"; typing into the short text would have lost
// the year.
TEST_F(CalculatorKeysTest, AShortenedDateTakesBackItsTextFirst) {
    CalculatorKeyField field{"12-25", 0};
    EXPECT_EQ(TypeCalculatorKey(K::Date, kFormatMonthDayYear, '0', "12-25-1999", field),
              R::Changed);
    EXPECT_EQ(field.Text, "02-25-1999");
    EXPECT_EQ(field.Cursor, 1);
}

TEST_F(CalculatorKeysTest, NumberFieldsAndTheSign) {
    CalculatorKeyField field{"", 0};
    // TypeAsUsual leaves the digit to the caller's ordinary editing, as these fields have no mask
    // to overtype.
    EXPECT_EQ(TypeCalculatorKey(K::Difference, 0, '7', "", field), R::TypeAsUsual);
    // A difference takes no minus sign of its own; the sign is a separate kind of field.
    EXPECT_EQ(TypeCalculatorKey(K::Difference, 0, '-', "", field), R::Dropped);
    // A date given as a day number follows the rules of a number field, not those of a mask.
    EXPECT_EQ(TypeCalculatorKey(K::Date, kFormatDayNumber, '7', "", field), R::TypeAsUsual);
    EXPECT_EQ(TypeCalculatorKey(K::Date, kFormatDayNumber, 'x', "", field), R::Dropped);

    CalculatorKeyField sign{"+", 0};
    EXPECT_EQ(TypeCalculatorKey(K::Sign, 0, '-', "", sign), R::Changed);
    EXPECT_EQ(sign.Text, "-");
    // Only '-' gives a minus. The other keys tried here, even a letter, a digit or a blank, give a
    // plus. The field is set back to '-' each time, so that the change can be seen.
    for (int key : {'+', 'x', '5', ' '}) {
        sign = {"-", 0};
        TypeCalculatorKey(K::Sign, 0, key, "", sign);
        EXPECT_EQ(sign.Text, "+") << key;
    }
}

}  // namespace
}  // namespace jqv
