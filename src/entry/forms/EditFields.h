#pragma once
// The editable fields of an editing window, one array indexed as the window's Part numbers
// them, each with its edit kind: 1 free text, 2 person id, 3 date, 4 time, 5 one-character flag,
// 6 telephone number. Kinds 2 to 6 are typed through the masked-entry filter; kind 1 takes
// ordinary typing. The array remembers the field that last got the focus with its text at that
// moment, and the texts shown with the record, for the two-step Restore.

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class QKeyEvent;
class QLineEdit;

namespace jqv {

class EditFields : public QObject {
    Q_OBJECT
public:
    explicit EditFields(QObject* parent = nullptr);

    // Adds the next field (its index is the number of fields before it).
    int Add(QLineEdit* field, std::int16_t kind);
    // Adds a field at an index of its own; the indexes skipped hold no field.
    void AddAt(int index, QLineEdit* field, std::int16_t kind);
    QLineEdit* Field(int index) const;
    int Count() const { return static_cast<int>(fields_.size()); }
    std::int16_t KindOf(int index) const;
    // The field's text without trailing blanks.
    std::string TextOf(int index) const;

    // Right after a record was shown: remembers the text of every field.
    void SaveTexts();
    // Puts back the text the field had when the record was shown, when its text differs from
    // it; LastStatus -1 then, else 0.
    void RestoreField(int FldNum);
    // The Restore button: a first press undoes the typing since the field got the focus, a
    // second one goes back to the text shown with the record. The focus returns to the field.
    void Restore();

    // When set, a field that gets the focus has its right-trimmed text selected whatever its
    // kind (one character in the one-character kind), with the caret at the start.
    bool SelectTextOnFocus = false;

    // The field that last got the focus, its text at that moment and its edit kind.
    std::int16_t FocusField = 0;
    std::string FocusText;
    std::int16_t EditKind = 0;
    std::vector<std::string> SavedTexts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int IndexOf(const QObject* field) const;
    void GotFocus(int index);
    // True when the key was handled (or dropped) by the masked filter.
    bool KeyDown(int index, QKeyEvent& event);

    std::vector<QLineEdit*> fields_;
    std::vector<std::int16_t> kinds_;
};

}  // namespace jqv
