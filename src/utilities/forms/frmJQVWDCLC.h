#pragma once
// The date calculator: two dates, their difference in four forms, and on request a month panel
// of either date. Dates are typed in one of seven formats under the Gregorian or the Julian
// calendar; Compute recomputes the difference from a date, or moves Date 2 by a typed
// difference. While it is open the family editor (or else the person editor) is disabled.

#include <array>
#include <cstdint>

#include "reportkit/forms/UtilityWindow.h"
#include "utilities/DateCalculator.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace jqv {

class frmJQVWDCLC : public UtilityWindow {
    Q_OBJECT
public:
    frmJQVWDCLC();

    // Shows date n (1 or 2) and its weekday; redraws the month panel when it shows that date.
    void ShowCalendarDate(int n);
    // Writes the sign and the numbers of the difference into fields 10 to 19.
    void ShowDateDifference();
    // Draws the panel date's month while the panel is visible.
    void DrawCalendarMonth();

    const DateCalculator& Calculator() const { return calculator_; }

    QComboBox* cboDateFormat = nullptr;
    QPushButton* cmdRETURN = nullptr;
    // Fields 0 and 1 the dates, 2 and 3 their weekdays, 10 the sign, 11 to 19 the difference,
    // 20 the month panel's title (4 to 9 are not used).
    std::array<QLineEdit*, 21> DataField{};
    QPushButton* cmdCOMPUTE = nullptr;
    QPushButton* cmdCLEAR = nullptr;
    QGroupBox* frameCalendar1 = nullptr;
    QComboBox* cboCalendarType = nullptr;
    std::array<QPushButton*, 2> cmdSHOW{};
    QFrame* frameCalendar2 = nullptr;
    std::array<QPushButton*, 4> cmdCHG{};
    QPushButton* cmdHide = nullptr;
    QTableWidget* gridCalendar = nullptr;

protected:
    void Unloading() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildDifferenceFields();
    void BuildCalendarFrames();
    void Load();

    int FieldIndex(const QObject* object) const;
    void Field_GotFocus(int index);
    void Field_LostFocus(int index);
    // True when the key was handled here (typed or dropped).
    bool Field_KeyPress(int index, QKeyEvent& event);

    void cboCalendarType_Click();
    void cboDateFormat_Click();
    void cmdCOMPUTE_Click();
    void cmdCLEAR_Click();
    void cmdSHOW_Click(int index);
    void cmdHide_Click();
    void cmdCHG_Click(int index);
    void gridCalendar_Click(int row, int column);

    // Sets the window's height in twips and keeps it.
    void SetHeightTwips(int height);

    DateCalculator calculator_;
    int lastField_ = -1;
    std::string focusText_;  // the date field's text when it got the focus
};

}  // namespace jqv
