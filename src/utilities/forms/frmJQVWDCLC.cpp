/*
 * Builds the date calculator window and passes each user action on to the functions that work on
 * calculator_. Keys in the date, sign and difference fields come through eventFilter and are
 * applied by TypeCalculatorKey, so the toolkit's own editing is mostly bypassed. The dates and the
 * difference live in calculator_; the boxes are written again from it after a change. The two
 * combo boxes do their work through their change signals, which Load uses to show the first dates.
 * lastField_ remembers which field Compute starts from, and calculator_.PanelFor tells which date
 * the month panel shows, 0 for neither.
 */
#include "utilities/forms/frmJQVWDCLC.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

#include "core/DateFormats.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "utilities/CalculatorKeys.h"
#include "utilities/CalendarMonth.h"
#include "utilities/GridColumns.h"
#include "utilities/forms/GridView.h"

namespace jqv {

namespace {

// Names both the window given to UtilityWindow and the settings section in which the two list
// choices are kept.
constexpr std::string_view kSection = "frmDCLC";
constexpr int kWidth = 5265;
// The height without the month panel: the calendar frame ends at 2440 + 870 = 3310, which leaves
// 120 below it. cmdHide_Click goes back to this value.
constexpr int kHeight = 3430;
constexpr int kDefaultTopBelowMain = 1435;
constexpr int kCalendarTypes = 2;

// Rows of the controls, in twips.
constexpr int kBoxHeight = 315;
constexpr int kButtonHeight = 345;
constexpr int kFieldLeft = 900;
constexpr int kButtonLeft = 4080;
constexpr int kButtonWidth = 1050;
constexpr int kDate1Top = 525;
constexpr int kDate2Top = 885;
constexpr int kDifferenceTop = 1305;
// Three difference rows start at 1305, 1665 and 2025; the last ends at 2340, just above the frames
// at 2440.
constexpr int kRowStep = 360;
// The frames at the foot: the calendar choice, or the month panel in its place.
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 2440;
constexpr int kFrameWidth = 5025;
constexpr int kCalendarFrameHeight = 870;
// The month panel's grid: its top in the panel, its row height, and what the panel adds below.
constexpr int kGridLeft = 120;
constexpr int kGridTop = 600;
constexpr int kGridRowHeight = 255;
constexpr int kGridWidth = kFrameWidth - 2 * kGridLeft;
// The grid's top (600) is part of this sum, so 120 twips remain under the grid.
constexpr int kPanelBelowGrid = 720;
constexpr int kWindowBelowPanel = 600;

// The difference fields: index, left, top and maximum length, with the word after each.
struct DifferenceField {
    // The place in DataField, and so also which text of DateDifferenceTexts the box receives.
    int Index;
    int Left;
    int Top;
    // Also sets the width of the box, so a longer field moves the word after it to the right.
    int MaxLength;
    const char* Word;
};
constexpr int kColumn1 = 1250;
constexpr int kColumn2 = 2330;
constexpr int kColumn3 = 3330;
// Screen order and index order differ: the second row holds 17 to 19 and the third 14 to 16.
// ShowDateDifference fills by index, so a row can be moved on the screen without touching the
// texts, but changing an index changes which number appears.
constexpr std::array<DifferenceField, 9> kDifferenceFields = {{
    {11, kColumn1, kDifferenceTop, 4, "years"},
    {12, kColumn2, kDifferenceTop, 2, "months"},
    {13, kColumn3, kDifferenceTop, 3, "days"},
    {17, kColumn1, kDifferenceTop + kRowStep, 4, "years"},
    {18, kColumn2, kDifferenceTop + kRowStep, 2, "weeks"},
    {19, kColumn3, kDifferenceTop + kRowStep, 3, "days"},
    {14, kColumn1, kDifferenceTop + 2 * kRowStep, 4, "years"},
    {15, kColumn2, kDifferenceTop + 2 * kRowStep, 3, "days"},
    {16, kColumn3, kDifferenceTop + 2 * kRowStep, 7, "days"},
}};

// The fixed-pitch font of the difference fields and the lists.
QFont FixedFont() {
    QFont font = FixedPitchFont();
    font.setPointSizeF(8.25);
    return font;
}

// Set 15 twips lower and 30 shorter than a box of the same row, which centres the text against it.
QLabel* Label(QWidget* parent, const char* text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(InTwips(left, top + 15, width, kBoxHeight - 30));
    return label;
}

// The parent widget owns the button, so the pointers kept in the class need no delete.
QPushButton* Button(QWidget* parent, const char* text, const QString& name, int left, int top,
                    int width) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(InTwips(left, top, width, kButtonHeight));
    return button;
}

// A saved list index, 0 when it is outside the list.
int SavedIndex(std::string_view key, int count) {
    // The fallback is itself a valid choice, so the change handlers never see a negative index
    // from Load.
    const int index = GetSettingNumber(kSection, key, 0);
    return index >= 0 && index < count ? index : 0;
}

bool IsDateField(int index) {
    return index == kDate1Field || index == kDate2Field;
}

// Leaves out the weekday boxes and the panel title. Only fields that pass here get the event
// filter, so only they can become lastField_.
bool IsEditable(int index) {
    return IsDateField(index) || (index >= kSignField && index <= kLastDifferenceField);
}

// Disables or enables (and focuses) the open editor; false when no editor is open.
bool EnableOpenEditor(bool enabled) {
    // The editor is looked up at each call and not remembered, so closing enables the one that is
    // open at that moment.
    const std::optional<std::string_view> editor = OpenEditorWindow();
    if (!editor) return false;
    EnableWindow(*editor, enabled);
    return true;
}

std::int16_t CurrentFormat() {
    return state().DateFormats.DateFormatCode;
}

// Dates with a format code below kFormatDayNumber are typed over character by character and keep
// their length. The selection on focus, the cursor after a key and the treatment of Delete all
// depend on this test.
bool Overtyped(int index) {
    return IsDateField(index) && CurrentFormat() < kFormatDayNumber;
}

// Whatever is neither a date nor the sign counts as a difference field, so the index must already
// have passed IsEditable.
CalculatorFieldKind KindOf(int index) {
    if (IsDateField(index)) return CalculatorFieldKind::Date;
    if (index == kSignField) return CalculatorFieldKind::Sign;
    return CalculatorFieldKind::Difference;
}

// Shortcuts that would change a field's text behind the key rules.
bool EditsBehindTheRules(const QKeyEvent& event) {
    // Tested first because both are Ctrl shortcuts that the next test would refuse, although they
    // change no text.
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll)) return false;
    // Paste and Cut are asked for by name as well, since they can have bindings without Ctrl, such
    // as Shift+Insert.
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0 ||
           event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut);
}

}  // namespace

// The controls must exist and be connected before Load, because Load fills the date boxes by way
// of the combo box signals.
frmJQVWDCLC::frmJQVWDCLC()
    : UtilityWindow(std::string(kSection), Qt::Dialog | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWDCLC");
    setWindowTitle("JQVWDCLC - Date Calculator");
    BuildControls();
    Load();
}

// Connects the signals last, so the index changes made while building reach no handler.
void frmJQVWDCLC::BuildControls() {
    Label(this, "Date Format:", 120, 105, 1100);
    cboDateFormat = new QComboBox(this);
    cboDateFormat->setObjectName("cboDateFormat");
    cboDateFormat->setFont(FixedFont());
    // The position in this list is the format code that cboDateFormat_Click passes on and that is
    // saved, so the order must not change.
    for (const char* mask : {"MM-DD-YYYY", "DD.MM.YYYY", "YYYY.MM.DD", "YYYY DDD", "MMM DD,YYYY",
                             "DD MMM YYYY", "DDDDDDD"})
        cboDateFormat->addItem(mask);
    // Adding the first item to an empty combo box selects it. Without going back to -1, a saved
    // index of 0 would be no change in Load, and cboDateFormat_Click would not run.
    cboDateFormat->setCurrentIndex(-1);
    cboDateFormat->setGeometry(InTwips(1250, 90, 1750, kBoxHeight + 30));
    cmdRETURN = Button(this, "Return", "cmdRETURN", kButtonLeft, 90, kButtonWidth);

    Label(this, "Date 1:", 120, kDate1Top, 750);
    Label(this, "Date 2:", 120, kDate2Top, 750);
    // Date n + 1 gets box n and its weekday box n + 2, the layout that ShowCalendarDate counts on.
    for (int n = 0; n < 2; ++n) {
        const int top = n == 0 ? kDate1Top : kDate2Top;
        QLineEdit* date = new QLineEdit(this);
        date->setGeometry(InTwips(kFieldLeft, top, 1650, kBoxHeight));
        DataField[n] = date;
        QLineEdit* weekday = new QLineEdit(this);
        weekday->setGeometry(InTwips(2600, top, 700, kBoxHeight));
        weekday->setReadOnly(true);
        weekday->setFrame(false);
        weekday->setFocusPolicy(Qt::NoFocus);
        DataField[n + 2] = weekday;
    }
    cmdCOMPUTE = Button(this, "Compute", "cmdCOMPUTE", kButtonLeft, kDate1Top, kButtonWidth);
    cmdCOMPUTE->setDefault(true);
    cmdCLEAR = Button(this, "Clear", "cmdCLEAR", kButtonLeft, kDate2Top, kButtonWidth);

    BuildDifferenceFields();
    BuildCalendarFrames();

    for (int i = 0; i < static_cast<int>(DataField.size()); ++i) {
        // The array has gaps at 4 to 9, which stay null.
        if (DataField[i] == nullptr) continue;
        DataField[i]->setObjectName(IndexedName("DataField", i));
        if (!IsEditable(i)) continue;
        DataField[i]->installEventFilter(this);
        // The context menu and dropped text would change a field without a key press, and so pass
        // by Field_KeyPress.
        DataField[i]->setContextMenuPolicy(Qt::NoContextMenu);
        DataField[i]->setAcceptDrops(false);
    }

    // currentIndexChanged also fires when the program sets the index, which Load relies on.
    connect(cboDateFormat, &QComboBox::currentIndexChanged, this,
            [this] { cboDateFormat_Click(); });
    connect(cboCalendarType, &QComboBox::currentIndexChanged, this,
            [this] { cboCalendarType_Click(); });
    connect(cmdRETURN, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdCOMPUTE, &QPushButton::clicked, this, [this] { cmdCOMPUTE_Click(); });
    connect(cmdCLEAR, &QPushButton::clicked, this, [this] { cmdCLEAR_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdSHOW[i], &QPushButton::clicked, this, [this, i] { cmdSHOW_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(cmdCHG[i], &QPushButton::clicked, this, [this, i] { cmdCHG_Click(i); });
    connect(cmdHide, &QPushButton::clicked, this, [this] { cmdHide_Click(); });
    connect(gridCalendar, &QTableWidget::cellClicked, this,
            [this](int row, int column) { gridCalendar_Click(row, column); });
}

void frmJQVWDCLC::BuildDifferenceFields() {
    Label(this, "Date Dif:", 120, kDifferenceTop, 780);
    QLineEdit* sign = new QLineEdit(this);
    sign->setGeometry(InTwips(kFieldLeft, kDifferenceTop, 300, kBoxHeight));
    sign->setMaxLength(1);
    sign->setAlignment(Qt::AlignCenter);
    sign->setFont(FixedFont());
    DataField[kSignField] = sign;
    for (const DifferenceField& f : kDifferenceFields) {
        // Four characters give 550 twips and seven give 850.
        const int width = 150 + 100 * f.MaxLength;
        QLineEdit* field = new QLineEdit(this);
        field->setGeometry(InTwips(f.Left, f.Top, width, kBoxHeight));
        field->setMaxLength(f.MaxLength);
        field->setFont(FixedFont());
        DataField[f.Index] = field;
        Label(this, f.Word, f.Left + width + 30, f.Top, 600);
    }
}

// Both frames take the same place at the foot, and only one is shown at a time. The heights set
// here are first values: DrawCalendarMonth resizes the panel to its month.
void frmJQVWDCLC::BuildCalendarFrames() {
    frameCalendar1 = new QGroupBox("Calendar", this);
    frameCalendar1->setObjectName("frameCalendar1");
    frameCalendar1->setGeometry(InTwips(kFrameLeft, kFrameTop, kFrameWidth, kCalendarFrameHeight));
    Label(frameCalendar1, "Type Calendar:", 120, 330, 1250);
    cboCalendarType = new QComboBox(frameCalendar1);
    cboCalendarType->setObjectName("cboCalendarType");
    cboCalendarType->setFont(FixedFont());
    // The index is the calendar type passed to ChangeCalculatorCalendar: 0 for Gregorian, 1 for
    // Julian.
    cboCalendarType->addItems({"Gregorian", "Julian (OS)"});
    // Back to no choice, so that setting a saved 0 in Load still counts as a change.
    cboCalendarType->setCurrentIndex(-1);
    cboCalendarType->setGeometry(InTwips(1400, 300, 1400, kBoxHeight + 30));
    cmdSHOW[0] = Button(frameCalendar1, "Date1", "cmdSHOW_0", 2900, 300, 950);
    cmdSHOW[1] = Button(frameCalendar1, "Date 2", "cmdSHOW_1", 3950, 300, 950);

    frameCalendar2 = new QFrame(this);
    frameCalendar2->setObjectName("frameCalendar2");
    frameCalendar2->setFrameShape(QFrame::Box);
    frameCalendar2->setGeometry(InTwips(kFrameLeft, kFrameTop, kFrameWidth, kCalendarFrameHeight));
    // The array positions match kSteps in cmdCHG_Click: 0 and 1 step the month, 2 and 3 the year.
    cmdCHG[0] = Button(frameCalendar2, "<", "cmdCHG_0", 120, 120, 360);
    cmdCHG[1] = Button(frameCalendar2, ">", "cmdCHG_1", 510, 120, 360);
    QLineEdit* title = new QLineEdit(frameCalendar2);
    title->setGeometry(InTwips(960, 135, 1700, kBoxHeight));
    title->setReadOnly(true);
    title->setAlignment(Qt::AlignCenter);
    title->setFocusPolicy(Qt::NoFocus);
    DataField[20] = title;
    cmdCHG[2] = Button(frameCalendar2, "<", "cmdCHG_2", 2740, 120, 360);
    cmdCHG[3] = Button(frameCalendar2, ">", "cmdCHG_3", 3130, 120, 360);
    cmdHide = Button(frameCalendar2, "Hide", "cmdHide", 3700, 120, 900);

    gridCalendar = new QTableWidget(frameCalendar2);
    gridCalendar->setObjectName("gridCalendar");
    gridCalendar->setFrameShape(QFrame::NoFrame);
    // No scrolling is needed, as DrawCalendarMonth makes the grid as high as its rows.
    gridCalendar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridCalendar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PrepareGrid(*gridCalendar, kGridRowHeight);
    gridCalendar->installEventFilter(this);
    frameCalendar2->setVisible(false);
}

// StartDateCalculator has to come before the combo boxes are set, because their handlers print the
// dates of calculator_. The calendar is set first; the format handler then prints both dates again
// with the right field length.
void frmJQVWDCLC::Load() {
    EnableOpenEditor(false);
    SetFormOpen(forms::DCLC);
    PlaceWindow(kDefaultTopBelowMain, kWidth, kHeight);
    frameCalendar2->setVisible(false);
    StartDateCalculator(calculator_, Now());
    cboCalendarType->setCurrentIndex(SavedIndex("CalendarType", kCalendarTypes));
    cboDateFormat->setCurrentIndex(SavedIndex("DateFormat", kDateFormatCount));
    ShowDateDifference();
    InitDateFormats(static_cast<std::int16_t>(cboCalendarType->currentIndex()),
                    static_cast<std::int16_t>(cboDateFormat->currentIndex()));
    // Lets Compute work from Date 1 when no field has had the focus yet.
    lastField_ = kDate1Field;
}

// Undoes what Load did to the rest of the program: the open flag is cleared and the editor enabled
// again. The main window gets the focus only when no editor is open to take it.
void frmJQVWDCLC::Unloading() {
    ClearFormOpen(forms::DCLC);
    SaveSetting(kSection, "DateFormat", Decimal(cboDateFormat->currentIndex()));
    SaveSetting(kSection, "CalendarType", Decimal(cboCalendarType->currentIndex()));
    if (!EnableOpenEditor(true)) FocusMainWindow();
}

void frmJQVWDCLC::SetHeightTwips(int height) {
    SetSizeTwips(kWidth, height);
}

void frmJQVWDCLC::ShowCalendarDate(int n) {
    const CalendarDate& date = calculator_.Date(n);
    // n counts from 1 while the boxes count from 0: date 2 goes to box 1 and its weekday to box 3.
    DataField[n - 1]->setText(ToQString(FormatCalendarDate(date)));
    // Keeps the day name lookup within 1 to 7 whatever the date holds.
    const std::int16_t weekday = std::clamp<std::int16_t>(date.Weekday, 1, 7);
    DataField[n + 1]->setText(ToQString(state().DateFormats.DayNames[weekday]));
    if (calculator_.PanelFor == n) DrawCalendarMonth();
}

void frmJQVWDCLC::ShowDateDifference() {
    const std::array<std::string, 10> texts = DateDifferenceTexts(calculator_.Difference);
    for (int i = 0; i < 10; ++i)
        DataField[kSignField + i]->setText(ToQString(texts[i]));
}

void frmJQVWDCLC::DrawCalendarMonth() {
    // Asks whether the panel itself was hidden, so callers may call this without checking first.
    if (frameCalendar2->isHidden()) return;
    const CalendarMonthGrid month = LayOutCalendarMonth(calculator_.PanelDate);
    DataField[20]->setText(ToQString(month.Title));

    GridContent content;
    const int columnWidth = kGridWidth / 7;
    for (const std::string& heading : month.Headings)
        content.Columns.push_back(Column(heading, kNoText, columnWidth, CellAlignment::Centre));
    for (const auto& week : month.Weeks) {
        std::vector<std::string>& row = content.Rows.emplace_back();
        // Cells outside the month stay blank, and gridCalendar_Click ignores them.
        for (std::int16_t day : week)
            row.push_back(day > 0 ? Decimal(day) : std::string());
    }
    // One row more than the weeks, for the headings. With five weeks the grid is 255 * 6 = 1530
    // high, the panel 2250 and the window 2440 + 2250 + 600 = 5290.
    const int gridHeight = kGridRowHeight * (static_cast<int>(month.Weeks.size()) + 1);
    gridCalendar->setGeometry(InTwips(kGridLeft, kGridTop, kGridWidth, gridHeight));
    ShowGrid(*gridCalendar, content);
    const int panelHeight = gridHeight + kPanelBelowGrid;
    frameCalendar2->setGeometry(InTwips(kFrameLeft, kFrameTop, kFrameWidth, panelHeight));
    SetHeightTwips(kFrameTop + panelHeight + kWindowBelowPanel);

    // The cell can be chosen only after ShowGrid has filled the grid. The focus also moves here,
    // so a caller that wants it elsewhere must set it after drawing.
    gridCalendar->setCurrentCell(month.SelectedWeek, month.SelectedColumn);
    gridCalendar->setFocus(Qt::OtherFocusReason);
}

int frmJQVWDCLC::FieldIndex(const QObject* object) const {
    // The object must not be null, or the first unused entry would match it.
    for (int i = 0; i < static_cast<int>(DataField.size()); ++i) {
        if (DataField[i] == object) return i;
    }
    return -1;
}

void frmJQVWDCLC::Field_GotFocus(int index) {
    QLineEdit* field = DataField[index];
    const bool overtyped = Overtyped(index);
    // The text before any typing, which TypeCalculatorKey receives with every key. It is refreshed
    // only for dates that are typed over.
    if (overtyped) focusText_ = FromQString(field->text());
    // After the toolkit has placed its own cursor for the click or the Tab.
    QTimer::singleShot(0, field, [field, overtyped] {
        field->setSelection(0, overtyped ? 1 : static_cast<int>(field->text().size()));
    });
    lastField_ = index;
}

void frmJQVWDCLC::Field_LostFocus(int index) {
    // The sign needs no reading here, because Field_KeyPress stores it in the calculator as it is
    // typed.
    if (index != kSignField)
        ReadCalculatorField(calculator_, index, FromQString(DataField[index]->text()));
}

// Works out the character, lets TypeCalculatorKey apply it to a copy of the text and cursor, and
// writes that copy back if it changed. Returning false leaves the key to the toolkit; returning
// true ends it here.
bool frmJQVWDCLC::Field_KeyPress(int index, QKeyEvent& event) {
    if (EditsBehindTheRules(event)) return true;
    QLineEdit* box = DataField[index];
    int key = 0;
    if (event.key() == Qt::Key_Backspace) {
        key = keys::Backspace;
    } else if (event.key() == Qt::Key_Delete) {
        // Delete shortens the text: only the fields of plain digits take it.
        return Overtyped(index) || index == kSignField;
    } else {
        const QString text = event.text();
        // Tab, Enter and the arrow keys have no printable text and keep their usual effect.
        if (text.isEmpty() || !text[0].isPrint()) return false;
        // The cast keeps characters above 127 from becoming negative key codes.
        key = static_cast<unsigned char>(FromQString(text.left(1))[0]);
    }

    // With a selection its start counts as the cursor. When the first character is selected the
    // toolkit's cursor stands at 1, but the character to replace is at 0.
    CalculatorKeyField field{FromQString(box->text()), box->hasSelectedText()
                                                           ? box->selectionStart()
                                                           : box->cursorPosition()};
    switch (TypeCalculatorKey(KindOf(index), CurrentFormat(), key, focusText_, field)) {
        case CalculatorKeyResult::TypeAsUsual:
            return false;
        case CalculatorKeyResult::Dropped:
            return true;
        case CalculatorKeyResult::Changed:
            break;
    }
    // setText moves the cursor to the end, so the cursor or selection has to be set after it.
    box->setText(ToQString(field.Text));
    // The next character is selected to be typed over; past the last one there is nothing to
    // select, and only the cursor is placed.
    if (Overtyped(index) && field.Cursor < static_cast<int>(field.Text.size())) {
        box->setSelection(field.Cursor, 1);
    } else {
        box->setCursorPosition(field.Cursor);
    }
    // Only a minus sign gives -1; an empty box counts as plus.
    if (index == kSignField) calculator_.Difference.Sign = field.Text == "-" ? -1 : 1;
    return true;
}

// Focus events are noted and still passed on, so the boxes react to them as usual. Only keys that
// were handled or dropped stop here.
bool frmJQVWDCLC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridCalendar && event->type() == QEvent::KeyPress) {
        // Key presses in the month grid are ignored; Tab still moves on.
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    const int index = FieldIndex(watched);
    if (index >= 0) {
        switch (event->type()) {
            case QEvent::FocusIn:
                Field_GotFocus(index);
                break;
            case QEvent::FocusOut:
                Field_LostFocus(index);
                break;
            case QEvent::KeyPress:
                if (Field_KeyPress(index, *static_cast<QKeyEvent*>(event))) return true;
                break;
            default:
                break;
        }
    }
    return UtilityWindow::eventFilter(watched, event);
}

void frmJQVWDCLC::cboCalendarType_Click() {
    const int type = cboCalendarType->currentIndex();
    if (type < 0) return;
    ChangeCalculatorCalendar(calculator_, static_cast<std::int16_t>(type));
    ShowCalendarDate(1);
    ShowCalendarDate(2);
    ShowDateDifference();
    DrawCalendarMonth();
}

// The new length must be set before the dates are shown: going from a 7-character mask to a
// 10-character one, the old limit would cut off the last three characters.
void frmJQVWDCLC::cboDateFormat_Click() {
    const int format = cboDateFormat->currentIndex();
    if (format < 0) return;
    ChangeCalculatorFormat(static_cast<std::int16_t>(format));
    const int length = static_cast<int>(state().DateFormats.DateFormatMask.size());
    DataField[kDate1Field]->setMaxLength(length);
    DataField[kDate2Field]->setMaxLength(length);
    ShowCalendarDate(1);
    ShowCalendarDate(2);
}

// Works from the field that last had the focus, as the button itself may have it now.
// ComputeCalculator gets the text directly, so the entry counts even if the field never lost the
// focus, and it returns the number of the date to show again, or 0.
void frmJQVWDCLC::cmdCOMPUTE_Click() {
    if (lastField_ < 0 || !IsEditable(lastField_)) return;
    QLineEdit* field = DataField[lastField_];
    const int changed = ComputeCalculator(calculator_, lastField_, FromQString(field->text()));
    if (changed != 0) ShowCalendarDate(changed);
    ShowDateDifference();
    // Needed after the dates are shown, because redrawing an open month panel moves the focus to
    // the grid.
    field->setFocus(Qt::OtherFocusReason);
    // When Enter pressed the button the field already had the focus and gets no new focus event,
    // so the selection and focusText_ are renewed by hand.
    Field_GotFocus(lastField_);
}

void frmJQVWDCLC::cmdCLEAR_Click() {
    ClearDateDifference(calculator_.Difference);
    ShowDateDifference();
}

// Button 0 stands for date 1 and button 1 for date 2. The panel is made visible before drawing,
// since DrawCalendarMonth does nothing while it is hidden.
void frmJQVWDCLC::cmdSHOW_Click(int index) {
    OpenCalculatorPanel(calculator_, index + 1);
    frameCalendar1->setVisible(false);
    frameCalendar2->setVisible(true);
    DrawCalendarMonth();
}

void frmJQVWDCLC::cmdHide_Click() {
    frameCalendar1->setVisible(true);
    frameCalendar2->setVisible(false);
    // Matches neither date, so later changes no longer redraw the panel.
    calculator_.PanelFor = 0;
    SetHeightTwips(kHeight);
}

void frmJQVWDCLC::cmdCHG_Click(int index) {
    static constexpr std::array<CalendarStep, 4> kSteps = {
        CalendarStep::MonthBack, CalendarStep::MonthForward, CalendarStep::YearBack,
        CalendarStep::YearForward};
    // Moves only the month on view; the date itself changes when a day is clicked.
    StepCalendarMonth(calculator_.PanelDate, kSteps[index]);
    DrawCalendarMonth();
}

void frmJQVWDCLC::gridCalendar_Click(int row, int column) {
    // A blank cell reads as 0 and is passed over in the next line.
    const auto day = static_cast<std::int16_t>(Val(CellText(*gridCalendar, row, column)));
    if (day <= 0 || calculator_.PanelFor == 0) return;
    PickCalculatorPanelDay(calculator_, day);
    // Redraws the panel too, because PanelFor is the date being shown.
    ShowCalendarDate(calculator_.PanelFor);
    ShowDateDifference();
}

}  // namespace jqv
