#pragma once
// Small helpers the editing windows build their controls with, and the registry tests that keep
// a route to another window disabled until that window is registered.

#include <QRect>
#include <QString>

#include <cstdint>
#include <span>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace jqv {

class EditFields;

// A push button that is no automatic default button, named after its control.
QPushButton* MakeButton(QWidget* parent, const QString& caption, const QString& name);
// A right-aligned label at a place in pixels.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place);

// The top menu row of an editor: buttons 1 to captions.size() - 1 (entry 0 is not used) in
// equal parts across the window's width, named arrayName_1, arrayName_2, ...
void BuildMenuRow(QWidget& window, std::span<QPushButton*> buttons,
                  std::span<const char* const> captions, const QString& arrayName, int width);

// The top menu rows of the person and the spouse editors: button 1 adds, 2 "Search", 3
// "RELCalc", 4 "Date Calc", 5 "Return".
enum MenuRowButton { kMenuAdd = 1, kMenuSearch, kMenuRelCalc, kMenuDateCalc, kMenuReturn };
// Enables or disables buttons 1 to 5 of the row; enabled, the routes to the select window and
// the calculators stay off until those are registered.
void SetMenuRowEnabled(std::span<QPushButton* const> row, bool enabled);
// "Search" shows the select window, "RELCalc" the relationship calculator for the person,
// "Date Calc" the date calculator. False for the other buttons.
bool RunMenuRoute(int index, std::int16_t person);

// Where a field of a record frame stands: its line, the left of its label (none when the label
// is empty), its own left and width in twips, and its edit kind (0 for a display-only field).
struct FieldPlace {
    int index;
    const char* label;
    int line;
    int labelLeft;
    int left;
    int width;
    std::int16_t kind;
};
// The rows of a record frame: the top of the first line, the step between lines and the height
// of a row, in twips.
struct FrameRows {
    int FieldTop;
    int LineStep;
    int RowHeight;
};
// Builds the fields of a record frame at their places, each named arrayName_index with its
// label; fields[index] receives each one, and the edit array takes it under its index with its
// kind (a display-only field is read-only, takes no focus and counts as free text).
void BuildFrameFields(QWidget& frame, std::span<const FieldPlace> places,
                      std::span<QLineEdit*> fields, EditFields& edit, const QString& arrayName,
                      const FrameRows& rows);

// True when the registry can show the window, or knows the command.
bool WindowShows(std::string_view name);
bool CommandRegistered(std::string_view name);

}  // namespace jqv
