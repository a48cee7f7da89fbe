#include "entry/forms/EditFields.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "core/MaskedEntry.h"
#include "core/SharedState.h"
#include "platform/KeyCodes.h"
#include "platform/Text.h"
#include "platform/qt/QtKeyCodes.h"
#include "platform/qt/QtText.h"

namespace jqv {

namespace {

bool IsMasked(std::int16_t kind) {
    return kind >= kNumberField;
}

// A key that types a character (its code may equal a navigation key's: "%" and Left are 37).
bool TypesCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text[0].isPrint();
}

// The keys that type nothing but that the filter handles by their codes.
bool IsFilterKey(int keyCode) {
    return keyCode == keys::Left || keyCode == keys::Right || keyCode == keys::Up ||
           keyCode == keys::Down || keyCode == keys::Delete;
}

MaskedField FieldState(const QLineEdit& box) {
    MaskedField field;
    field.Text = FromQString(box.text());
    if (box.hasSelectedText()) {
        field.Caret = static_cast<std::int16_t>(box.selectionStart());
        field.SelectionLength = static_cast<std::int16_t>(box.selectedText().size());
    } else {
        field.Caret = static_cast<std::int16_t>(box.cursorPosition());
    }
    return field;
}

void WriteBack(QLineEdit& box, const MaskedField& field) {
    box.setText(ToQString(field.Text));
    if (field.SelectionLength > 0) {
        box.setSelection(field.Caret, field.SelectionLength);
    } else {
        box.setCursorPosition(field.Caret);
    }
}

}  // namespace

EditFields::EditFields(QObject* parent) : QObject(parent) {}

int EditFields::Add(QLineEdit* field, std::int16_t kind) {
    const int index = Count();
    AddAt(index, field, kind);
    return index;
}

void EditFields::AddAt(int index, QLineEdit* field, std::int16_t kind) {
    if (index < 0) return;
    if (index >= Count()) {
        fields_.resize(static_cast<std::size_t>(index) + 1, nullptr);
        kinds_.resize(fields_.size(), kTextField);
        SavedTexts.resize(fields_.size());
    }
    fields_[index] = field;
    kinds_[index] = kind;
    field->installEventFilter(this);
}

QLineEdit* EditFields::Field(int index) const {
    return index >= 0 && index < Count() ? fields_[index] : nullptr;
}

std::int16_t EditFields::KindOf(int index) const {
    return index >= 0 && index < Count() ? kinds_[index] : kTextField;
}

std::string EditFields::TextOf(int index) const {
    const QLineEdit* field = Field(index);
    return field ? RTrim(FromQString(field->text())) : std::string();
}

void EditFields::SaveTexts() {
    for (int i = 0; i < Count(); ++i)
        SavedTexts[i] = TextOf(i);
}

void EditFields::RestoreField(int FldNum) {
    QLineEdit* field = Field(FldNum);
    if (field && TextOf(FldNum) != SavedTexts[FldNum]) {
        field->setText(ToQString(SavedTexts[FldNum]));
        state().LastStatus = -1;
    } else {
        state().LastStatus = 0;
    }
}

void EditFields::Restore() {
    QLineEdit* field = Field(FocusField);
    if (!field) return;
    if (TextOf(FocusField) != FocusText) {
        field->setText(ToQString(FocusText));
    } else {
        RestoreField(FocusField);
    }
    field->setFocus(Qt::OtherFocusReason);
}

int EditFields::IndexOf(const QObject* field) const {
    for (int i = 0; i < Count(); ++i) {
        if (fields_[i] != nullptr && fields_[i] == field) return i;
    }
    return -1;
}

void EditFields::GotFocus(int index) {
    QLineEdit* field = fields_[index];
    FocusText = TextOf(index);
    EditKind = kinds_[index];
    // Free text and ids are selected for overtyping; a masked field puts the caret at the start
    // of its mask.
    int length = EditKind <= kNumberField ? static_cast<int>(FocusText.size()) : 0;
    if (SelectTextOnFocus) {
        length = static_cast<int>(FocusText.size());
        if (EditKind == kUpperCaseField) length = std::min(length, 1);
    }
    // After the toolkit has placed its own caret for the click or the Tab.
    QTimer::singleShot(0, field, [field, length] { field->setSelection(0, length); });
    FocusField = static_cast<std::int16_t>(index);
}

bool EditFields::KeyDown(int index, QKeyEvent& event) {
    const std::int16_t kind = kinds_[index];
    if (!IsMasked(kind)) return false;
    // Shortcuts would change the text behind the filter's back.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return true;
    const bool character = TypesCharacter(event);
    std::int16_t keyCode = static_cast<std::int16_t>(KeyCodeOf(event));
    // A typed character whose code is a navigation key's is no key the filter knows.
    if (character && IsFilterKey(keyCode)) return true;
    // A key that types nothing and has a code from the blank up (F1 to F24, Home, the Windows
    // and menu keys, ...) shares that code with a character (F4 is 115, "s"): it types nothing
    // here either.
    if (!character && keyCode >= keys::Space && !IsFilterKey(keyCode)) return true;
    const std::int16_t shift = (event.modifiers() & Qt::ShiftModifier) ? keys::ShiftMask : 0;
    MaskedField field = FieldState(*fields_[index]);
    HandleMaskedKey(keyCode, shift, kind, field);
    if (keyCode == 0) {
        WriteBack(*fields_[index], field);
        return true;
    }
    // A key left to the field (arrows, Delete in the unmasked kinds, Tab, Enter, Esc) goes on;
    // the key press of these fields drops every typed character: only the filter types.
    return character;
}

bool EditFields::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index >= 0) {
        if (event->type() == QEvent::FocusIn) {
            GotFocus(index);
        } else if (event->type() == QEvent::KeyPress) {
            if (KeyDown(index, *static_cast<QKeyEvent*>(event))) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace jqv
