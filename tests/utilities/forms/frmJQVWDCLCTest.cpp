// The date calculator window: opening with today, typing dates in each format, Compute from the
// dates, the sign and the difference, the month panel, and the editor it works beside.

#include "utilities/forms/frmJQVWDCLC.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "core/DateFormats.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "reportkit/forms/UtilityWindow.h"
#include "support/FixedPitch.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "utilities/forms/UtilitiesRegistration.h"

namespace jqv {
namespace {

using Calculator = SingleWindow<frmJQVWDCLC>;

// 15 March 2024, a Friday.
constexpr ClockReading kToday{2024, 3, 15, 10, 30, 0};

// Fixture that drives the real window through its widgets and reads the results back from
// DataField. The clock is pinned before a test opens the window, since the first dates shown come
// from it. Tests go through Open, then type with EnterDate or EnterNumber, which also compute, or
// with Type, which does not.
class frmJQVWDCLCTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        FixClock(kToday);
    }
    void TearDown() override {
        Calculator::Unload();
        // Deferred deletions wait for an event loop, which does not run between tests. Sending
        // them here destroys the unloaded window before the registry and the clock are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClearRegistry();
        FixClock(std::nullopt);
        TestEnvironment::TearDown();
    }

    static frmJQVWDCLC& Open() {
        frmJQVWDCLC& w = Calculator::Show();
        // Qt gives keyboard focus to widgets of the active window, and Type and the focus checks
        // depend on that. EXPECT is used because ASSERT cannot appear in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    static std::string Text(const QLineEdit* field) { return FromQString(field->text()); }
    // Indexes used by the tests: 0 and 1 are Date 1 and Date 2, 2 and 3 their weekdays, 10 to 19
    // the difference, and 20 the month shown in the panel.
    static std::string Field(frmJQVWDCLC& w, int index) { return Text(w.DataField[index]); }

    // The fields 10 to 19: the sign and the numbers of the difference.
    static std::vector<std::string> Difference(frmJQVWDCLC& w) {
        // Element n of the result is field 10 + n, so Difference(w)[6] is field 16, the total
        // days, and Difference(w)[7] is field 17.
        std::vector<std::string> texts;
        for (int i = 10; i <= 19; ++i)
            texts.push_back(Field(w, i));
        return texts;
    }
    // Tabs into a field (which selects its text for typing over) and types the keys.
    static void Type(frmJQVWDCLC& w, int index, const char* keys) {
        QLineEdit* field = w.DataField[index];
        // Setting the focus on a field that already has it does nothing, so its text would not be
        // selected again. The focus is parked on the Clear button first; the button is not
        // clicked, so the difference stays.
        if (field->hasFocus()) w.cmdCLEAR->setFocus(Qt::TabFocusReason);
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(field, keys);
    }
    // Types a date into Date n over its whole text, and computes.
    static void EnterDate(frmJQVWDCLC& w, int n, const char* keys) {
        // Dates are numbered from 1 and fields from 0: Date 2 is DataField[1].
        Type(w, n - 1, keys);
        w.cmdCOMPUTE->click();
    }
    static void EnterNumber(frmJQVWDCLC& w, int index, const char* digits) {
        Type(w, index, digits);
        // Return in the field computes, so callers can read the new Date 2 without clicking
        // Compute.
        QTest::keyClick(w.DataField[index], Qt::Key_Return);
    }
};

TEST_F(frmJQVWDCLCTest, OpensWithTodayTwiceInTheSavedFormatAndCalendar) {
    {
        // The reference is kept in this block because the window it names is unloaded at the end
        // of it and destroyed before the second opening.
        frmJQVWDCLC& w = Open();
        EXPECT_EQ(w.windowTitle(), "JQVWDCLC - Date Calculator");
        EXPECT_EQ(Field(w, 0), "03-15-2024");
        EXPECT_EQ(Field(w, 1), "03-15-2024");
        EXPECT_EQ(Field(w, 2), "Fri");
        EXPECT_EQ(Field(w, 3), "Fri");
        EXPECT_EQ(Difference(w),
                  (std::vector<std::string>{"+", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
        EXPECT_TRUE(FormIsOpen(forms::DCLC));
        EXPECT_TRUE(w.frameCalendar2->isHidden());
        EXPECT_EQ(w.height(), TwipsToPixels(3430));
        // Both choices are moved off their first entries, so that the second opening can tell
        // saved values from defaults.
        w.cboCalendarType->setCurrentIndex(1);
        w.cboDateFormat->setCurrentIndex(kFormatMonthNameMiddle);
        Calculator::Unload();
        EXPECT_FALSE(FormIsOpen(forms::DCLC));
    }
    // The settings hold the list index as text, written by the time Unload returns.
    EXPECT_EQ(GetSetting("frmDCLC", "DateFormat"), "5");
    EXPECT_EQ(GetSetting("frmDCLC", "CalendarType"), "1");
    // Destroys the first window, so that the next Open builds a new one and has to read the
    // settings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmJQVWDCLC& again = Open();
    EXPECT_EQ(again.cboDateFormat->currentIndex(), kFormatMonthNameMiddle);
    EXPECT_EQ(again.cboCalendarType->currentIndex(), 1);
    EXPECT_EQ(Field(again, 0), "02 MAR 2024");  // today in the Julian calendar
    // The weekday belongs to the day and not to the calendar. The Julian date runs 13 days behind
    // in 2024, so 15 March and 2 March name the same Friday.
    EXPECT_EQ(Field(again, 2), "Fri");
    EXPECT_EQ(state().DateFormats.CalendarType, 1);
    EXPECT_EQ(state().DateFormats.DateFormatCode, kFormatMonthNameMiddle);
}

TEST_F(frmJQVWDCLCTest, SavedChoicesOutsideTheListsCountAsTheFirst) {
    // One value lies above its list and the other below it, so both ends of the range check are
    // tried.
    SaveSetting("frmDCLC", "DateFormat", "9");
    SaveSetting("frmDCLC", "CalendarType", "-3");
    frmJQVWDCLC& w = Open();
    EXPECT_EQ(w.cboDateFormat->currentIndex(), 0);
    EXPECT_EQ(w.cboCalendarType->currentIndex(), 0);
    EXPECT_EQ(Field(w, 0), "03-15-2024");
}

TEST_F(frmJQVWDCLCTest, DatesAreTypedInEachFormat) {
    struct Case {
        std::int16_t format;
        const char* keys;
        const char* date1;
        const char* weekday;
    };
    // One window serves all the cases, so each change of format also has to redraw the date left
    // by the case before.
    frmJQVWDCLC& w = Open();
    for (const Case& c : {
             // Separators are not typed: the eight digits 12251999 fill the ten places of
             // 12-25-1999. Among the later rows, 2000366 is 31 December of a leap year, and day
             // number 730122 is 1 January 2000, since number 3 is 1 January 0001.
             Case{kFormatMonthDayYear, "12251999", "12-25-1999", "Sat"},
             Case{kFormatDayMonthYear, "31121999", "31.12.1999", "Fri"},
             Case{kFormatYearMonthDay, "20000229", "2000.02.29", "Tue"},
             Case{kFormatYearDayOfYear, "2000366", "2000 366", "Sun"},
             // A blank steps on; the month name completes from its first letter.
             Case{kFormatMonthNameFirst, "d  012000", "DEC 01,2000", "Fri"},
             Case{kFormatMonthNameMiddle, "01s  2001", "01 SEP 2001", "Sat"},
             Case{kFormatDayNumber, "730122", "730122", "Sat"},
             Case{kFormatDayNumber, "1", "3", "Mon"},  // raised to the calendar's first day
             Case{kFormatMonthDayYear, "12329999", "12-31-9999", "Fri"},  // held at the last
         }) {
        SCOPED_TRACE(c.keys);
        w.cboDateFormat->setCurrentIndex(c.format);
        EnterDate(w, 1, c.keys);
        EXPECT_EQ(Field(w, 0), c.date1);
        EXPECT_EQ(Field(w, 2), c.weekday);
    }
    // Dates out of range are corrected silently, with no message to the user.
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(frmJQVWDCLCTest, ComputeFromADate) {
    frmJQVWDCLC& w = Open();
    EnterDate(w, 1, "01152000");
    EnterDate(w, 2, "03102000");
    // From 15 January one month reaches 15 February, and 24 more days reach 10 March, as February
    // 2000 has 29 days. The same span is 55 days, or 7 weeks and 6 days: 7 * 7 + 6 = 55.
    EXPECT_EQ(Difference(w),
              (std::vector<std::string>{"+", "0", "1", "24", "0", "55", "55", "0", "7", "6"}));
    // Date 2 before Date 1 turns the sign.
    EnterDate(w, 1, "05102005");
    EnterDate(w, 2, "05202000");
    // The numbers count from the earlier date, 20 May 2000. Four years are 1461 days and the
    // remaining 355 make 1816; 355 days are also 50 weeks and 5 days.
    EXPECT_EQ(Difference(w),
              (std::vector<std::string>{"-", "4", "11", "20", "4", "355", "1816", "4", "50", "5"}));
    // The focus goes back to the field, its first character selected for overtyping.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.DataField[1]->hasFocus());
    EXPECT_EQ(w.DataField[1]->selectionStart(), 0);
    EXPECT_EQ(w.DataField[1]->selectedText(), "0");
}

TEST_F(frmJQVWDCLCTest, ComputeFromTheDifferenceFields) {
    frmJQVWDCLC& w = Open();
    EnterDate(w, 1, "01312001");
    EnterDate(w, 2, "01312001");

    EnterNumber(w, 12, "1");  // one month: held at the end of February
    EXPECT_EQ(Field(w, 1), "02-28-2001");
    // The difference is worked out again from the resulting dates and does not echo the typed
    // month. 28 February falls short of a full month after the 31st, so it reads 0 months and 28
    // days.
    EXPECT_EQ(Difference(w),
              (std::vector<std::string>{"+", "0", "0", "28", "0", "28", "28", "0", "4", "0"}));

    // Each entry counts from Date 1, which stays at 31 January 2001, and not from the Date 2 of
    // the step before. 100 days on is 11 May.
    EnterNumber(w, 16, "100");  // total days
    EXPECT_EQ(Field(w, 1), "05-11-2001");
    // The years field beside it is 0 here, so 400 days count from Date 1: 365 reach 31 January
    // 2002 and 35 more reach 7 March.
    EnterNumber(w, 15, "400");  // days since the anniversary
    EXPECT_EQ(Field(w, 1), "03-07-2002");
    // The step before left 1 year, 5 weeks and 0 days on show. Typing 2 over the weeks gives 1
    // year and 14 days, which is 14 February 2002.
    EnterNumber(w, 18, "2");  // weeks, with the remaining days and years shown
    EXPECT_EQ(Field(w, 1), "02-14-2002");
    EXPECT_EQ(Difference(w)[7], "1");
    EnterNumber(w, 11, "9999");  // beyond the last day
    EXPECT_EQ(Field(w, 1), "12-31-9999");

    // The sign field applies the last form used, in its direction.
    EnterNumber(w, 16, "10");
    EXPECT_EQ(Field(w, 1), "02-10-2001");
    // Typing the sign alone moves no date. Compute then takes the 10 total days entered last and
    // counts them back from 31 January to 21 January.
    Type(w, 10, "-");
    EXPECT_EQ(Field(w, 10), "-");
    w.cmdCOMPUTE->click();
    EXPECT_EQ(Field(w, 1), "01-21-2001");
    // A key that is not a sign puts the plus back. Date 2 keeps 21 January because nothing is
    // computed after it.
    Type(w, 10, "x");
    EXPECT_EQ(Field(w, 10), "+");

    w.cmdCLEAR->click();
    EXPECT_EQ(Difference(w),
              (std::vector<std::string>{"+", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Field(w, 1), "01-21-2001");
}

TEST_F(frmJQVWDCLCTest, KeysThatDoNotFitAreDropped) {
    frmJQVWDCLC& w = Open();
    Type(w, 16, "1a2-3");
    EXPECT_EQ(Field(w, 16), "123");
    // The whole date is selected at this point, so a dropped key must not delete the selection
    // either.
    Type(w, 0, "x/");
    EXPECT_EQ(Field(w, 0), "03-15-2024");
    // The date is overtyped in place at a fixed length. Delete would shorten it and a paste would
    // bring in several characters at once, so neither may act as in a plain line edit.
    QTest::keyClick(w.DataField[0], Qt::Key_Delete);
    QTest::keyClick(w.DataField[0], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Field(w, 0), "03-15-2024");
    // Backspace only moves back: the text keeps its length.
    QTest::keyClicks(w.DataField[0], "04");
    QTest::keyClick(w.DataField[0], Qt::Key_Backspace);
    QTest::keyClick(w.DataField[0], Qt::Key_Backspace);
    EXPECT_EQ(Field(w, 0), "04-15-2024");
    // The two steps back end on the second digit of the month, so the 9 replaces the 4 and 04
    // becomes 09.
    QTest::keyClicks(w.DataField[0], "9");
    EXPECT_EQ(Field(w, 0), "09-15-2024");
}

TEST_F(frmJQVWDCLCTest, FormatsZeroToTwoBecomeTheConfiguredDateFormat) {
    frmJQVWDCLC& w = Open();
    w.cboDateFormat->setCurrentIndex(kFormatDayMonthYear);
    EXPECT_EQ(state().Configuration.DateFormatDigit, "1");
    EXPECT_EQ(Field(w, 0), "15.03.2024");
    w.cboDateFormat->setCurrentIndex(kFormatYearDayOfYear);
    // A format beyond the first three changes the code in use, while the configured digit keeps
    // the last of the first three chosen, here 1.
    EXPECT_EQ(state().DateFormats.DateFormatCode, kFormatYearDayOfYear);
    EXPECT_EQ(state().Configuration.DateFormatDigit, "1");
    // Day of the year with three digits: 31 + 29 + 15 = 75.
    EXPECT_EQ(Field(w, 0), "2024 075");
}

TEST_F(frmJQVWDCLCTest, TheJulianCalendarKeepsEachDaysNumber) {
    frmJQVWDCLC& w = Open();
    EnterDate(w, 1, "10151582");
    w.cboDateFormat->setCurrentIndex(kFormatDayNumber);
    // The number is read from the window and not written out, because the test asks only that
    // changing the calendar leaves it alone.
    const std::string dayNumber = Field(w, 0);
    w.cboCalendarType->setCurrentIndex(1);
    EXPECT_EQ(Field(w, 0), dayNumber);
    w.cboDateFormat->setCurrentIndex(kFormatMonthDayYear);
    // The gap between the calendars depends on the date: 10 days in October 1582, 13 days in March
    // 2024. Both dates keep their day, so the total days between them do not change.
    EXPECT_EQ(Field(w, 0), "10-05-1582");
    EXPECT_EQ(Field(w, 1), "03-02-2024");
    EXPECT_EQ(Difference(w)[6], "161224");
}

TEST_F(frmJQVWDCLCTest, TheMonthPanel) {
    frmJQVWDCLC& w = Open();
    // February 2000 begins on a Tuesday. With weeks starting on Sunday, 2 blank cells and 29 days
    // make 31 cells, hence five rows.
    EnterDate(w, 1, "02292000");
    w.cmdSHOW[0]->click();
    EXPECT_FALSE(w.frameCalendar2->isHidden());
    EXPECT_TRUE(w.frameCalendar1->isHidden());
    EXPECT_EQ(Field(w, 20), "Feb 2000");
    EXPECT_EQ(w.gridCalendar->rowCount(), 5);
    EXPECT_EQ(w.gridCalendar->horizontalHeaderItem(0)->text(), "S");
    EXPECT_EQ(w.gridCalendar->currentItem()->text(), "29");
    // The window is as high as the panel's grid asks.
    EXPECT_EQ(w.height(), TwipsToPixels(2440 + 255 * 6 + 720 + 600));
    EXPECT_TRUE(testing::SaveScreenshot(w, "frmJQVWDCLC-panel").size() > 0);

    w.cmdCHG[3]->click();  // a year on: 28 February 2001
    EXPECT_EQ(Field(w, 20), "Feb 2001");
    EXPECT_EQ(w.gridCalendar->currentItem()->text(), "28");
    EXPECT_EQ(Field(w, 0), "02-29-2000");  // the dates stay

    // A click on a day moves the date the panel was opened for.
    QTableWidgetItem* fifth = nullptr;
    // Cells outside the month may hold no item, so each is tested before its text is read. A day
    // number occurs once in a month, so the first match is the right one.
    for (int r = 0; r < w.gridCalendar->rowCount() && !fifth; ++r)
        for (int c = 0; c < 7; ++c)
            if (w.gridCalendar->item(r, c) && w.gridCalendar->item(r, c)->text() == "5")
                fifth = w.gridCalendar->item(r, c);
    // ASSERT, because the click below needs the item to find its rectangle.
    ASSERT_NE(fifth, nullptr);
    // visualItemRect gives viewport coordinates, and the viewport is the widget that receives a
    // table's mouse events.
    QTest::mouseClick(w.gridCalendar->viewport(), Qt::LeftButton, {},
                      w.gridCalendar->visualItemRect(fifth).center());
    EXPECT_EQ(Field(w, 0), "02-05-2001");
    EXPECT_EQ(Field(w, 2), "Mon");
    EXPECT_EQ(Difference(w)[0], "+");
    // The click also computes, without the Compute button. From 5 February 2001, 23 years with 5
    // leap days are 8400 days, and 39 more reach 15 March 2024.
    EXPECT_EQ(Difference(w)[6], "8439");
    // The difference fields and the lists line their digits up.
    for (int i = 10; i <= 19; ++i)
        EXPECT_TRUE(testing::AdvancesAlike(w.DataField[i]->font())) << i;
    EXPECT_TRUE(testing::AdvancesAlike(w.cboDateFormat->font()));
    EXPECT_TRUE(testing::AdvancesAlike(w.cboCalendarType->font()));

    w.cmdHide->click();
    EXPECT_TRUE(w.frameCalendar2->isHidden());
    EXPECT_FALSE(w.frameCalendar1->isHidden());
    EXPECT_EQ(w.height(), TwipsToPixels(3430));
    EXPECT_TRUE(testing::SaveScreenshot(w, "frmJQVWDCLC").size() > 0);
}

TEST_F(frmJQVWDCLCTest, ThePanelStopsAtTheFirstAndLastMonths) {
    frmJQVWDCLC& w = Open();
    EnterDate(w, 1, "01010001");
    EnterDate(w, 2, "12319999");
    w.cmdSHOW[0]->click();
    // Buttons 0 and 2 step back and 1 and 3 step forward; 0 moves by a month and 3 by a year. A
    // step past either end leaves the month as it is.
    w.cmdCHG[0]->click();
    EXPECT_EQ(Field(w, 20), "Jan 0001");
    w.cmdCHG[2]->click();
    EXPECT_EQ(Field(w, 20), "Jan 0001");
    w.cmdHide->click();
    w.cmdSHOW[1]->click();
    w.cmdCHG[1]->click();
    EXPECT_EQ(Field(w, 20), "Dec 9999");
    w.cmdCHG[3]->click();
    EXPECT_EQ(Field(w, 20), "Dec 9999");
    // Stepping back from the last month still works after the refused steps, and browsing leaves
    // Date 2 alone.
    w.cmdCHG[0]->click();
    EXPECT_EQ(Field(w, 20), "Nov 9999");
    EXPECT_EQ(Field(w, 1), "12-31-9999");
}

TEST_F(frmJQVWDCLCTest, TheOpenEditorIsDisabledWhileTheCalculatorIsOpen) {
    std::vector<std::string> calls;
    // The entry records its calls in the test's local vector by reference, so each calculator
    // opened here must be closed before the test body ends. Show and Unload stay null because the
    // test exercises only the enabling.
    const auto editor = [&calls](const char* name) {
        return WindowEntry{.Show = nullptr,
                           .Unload = nullptr,
                           .Flag = std::nullopt,
                           .SetEnabled = [&calls, name](bool enabled) {
                               calls.push_back(std::string(name) + (enabled ? " on" : " off"));
                           }};
    };
    RegisterWindow("frmJQVWUPDT", editor("UPDT"));
    RegisterWindow("frmJQVWSpse", editor("Spse"));

    // Both editors are registered but only this one is flagged open, so the flag and not the
    // registration decides which is disabled.
    SetFormOpen(forms::UPDT);
    Open();
    EXPECT_EQ(calls, (std::vector<std::string>{"UPDT off"}));
    SingleWindow<frmJQVWDCLC>::Loaded()->cmdRETURN->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"UPDT off", "UPDT on"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The family editor comes first when both are open.
    calls.clear();
    SetFormOpen(forms::Spse);
    // The first editor's flag is still set, so both count as open and only one is touched. Closing
    // the window directly must enable the editor again just as the Return button does.
    Open().close();
    EXPECT_EQ(calls, (std::vector<std::string>{"Spse off", "Spse on"}));
}

TEST_F(frmJQVWDCLCTest, RegisteredForTheMenuAndTheEditors) {
    RegisterUtilitiesWindows();
    const WindowEntry* entry = FindWindow("frmJQVWDCLC");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Flag->Bit, forms::DCLC.Bit);
    // Opens the window by name through the registry, so the entry's own functions are tested and
    // not just its presence.
    EXPECT_TRUE(ShowWindow("frmJQVWDCLC"));
    EXPECT_NE(Calculator::Loaded(), nullptr);
    EXPECT_TRUE(entry->Unload());
    EXPECT_EQ(Calculator::Loaded(), nullptr);
}

}  // namespace
}  // namespace jqv
