#include "entry/forms/FormControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/MaskedEntry.h"
#include "core/ProgramRegistry.h"
#include "entry/forms/EditFields.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr std::string_view kSelectWindow = "frmJQVWSlct";
constexpr std::string_view kDateCalculator = "frmJQVWDCLC";
constexpr std::string_view kRelationshipCalculator = "frmJQVWRCLC.RelCALC";

}  // namespace

QPushButton* MakeButton(QWidget* parent, const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void BuildMenuRow(QWidget& window, std::span<QPushButton*> buttons,
                  std::span<const char* const> captions, const QString& arrayName, int width) {
    const int count = static_cast<int>(captions.size()) - 1;
    if (count <= 0) return;
    const int buttonWidth = (width - 240) / count;
    for (int i = 1; i <= count && i < static_cast<int>(buttons.size()); ++i) {
        buttons[i] = MakeButton(&window, captions[i], QString("%1_%2").arg(arrayName).arg(i));
        buttons[i]->setGeometry(InTwips(120 + (i - 1) * buttonWidth, 60, buttonWidth - 30, 375));
    }
}

void BuildFrameFields(QWidget& frame, std::span<const FieldPlace> places,
                      std::span<QLineEdit*> fields, EditFields& edit, const QString& arrayName,
                      const FrameRows& rows) {
    for (const FieldPlace& place : places) {
        if (place.index < 0 || place.index >= static_cast<int>(fields.size())) continue;
        const int top = rows.FieldTop + place.line * rows.LineStep;
        if (*place.label != '\0')
            MakeLabel(
                &frame, place.label,
                InTwips(place.labelLeft, top, place.left - place.labelLeft - 60, rows.RowHeight));
        auto* field = new QLineEdit(&frame);
        field->setObjectName(QString("%1_%2").arg(arrayName).arg(place.index));
        field->setGeometry(InTwips(place.left, top, place.width, rows.RowHeight));
        fields[place.index] = field;
        if (place.kind == 0) {
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::NoFocus);
            edit.AddAt(place.index, field, kTextField);
        } else {
            edit.AddAt(place.index, field, place.kind);
        }
    }
}

void SetMenuRowEnabled(std::span<QPushButton* const> row, bool enabled) {
    if (row.size() <= kMenuReturn) return;
    for (int i = kMenuAdd; i <= kMenuReturn; ++i)
        row[i]->setEnabled(enabled);
    if (!enabled) return;
    row[kMenuSearch]->setEnabled(WindowShows(kSelectWindow));
    row[kMenuRelCalc]->setEnabled(CommandRegistered(kRelationshipCalculator));
    row[kMenuDateCalc]->setEnabled(WindowShows(kDateCalculator));
}

bool RunMenuRoute(int index, std::int16_t person) {
    switch (index) {
        case kMenuSearch:
            ShowWindow(kSelectWindow);
            return true;
        case kMenuRelCalc:
            if (const Command* calculator = FindCommand(kRelationshipCalculator))
                (*calculator)(person);
            return true;
        case kMenuDateCalc:
            ShowWindow(kDateCalculator);
            return true;
        default:
            return false;
    }
}

bool WindowShows(std::string_view name) {
    const WindowEntry* entry = FindWindow(name);
    return entry != nullptr && static_cast<bool>(entry->Show);
}

bool CommandRegistered(std::string_view name) {
    return FindCommand(name) != nullptr;
}

}  // namespace jqv
