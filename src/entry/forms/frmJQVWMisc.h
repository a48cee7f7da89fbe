#pragma once
// The misc records editor: one person's education, occupation, military or medical records
// ("JQVWEDUC - Education Record", ...), one at a time from the newest to the oldest, with the
// two dates and the fields of the kind, and the routes to the record's addresses and notes. The
// record side is entry/MiscEditing; this window moves the texts between it and the fields.

#include <array>
#include <cstdint>

#include "entry/MiscEditing.h"
#include "entry/forms/ButtonBar.h"
#include "entry/forms/ChainNavigation.h"
#include "entry/forms/EditFields.h"
#include "entry/forms/EditingWindow.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace jqv {

class frmJQVWMisc : public EditingWindow {
    Q_OBJECT
public:
    // The loaded editor, or nullptr.
    static frmJQVWMisc* Loaded();
    // Opens the editor on the chain whose head is X of person Y and record kind z (7 to 10).
    static void ViewMiscRec(std::int16_t X, std::int16_t Y, std::int16_t z);
    static void UnloadWindow();

    void cmdSetup(std::int16_t cmdOPT);

    MiscEditorState Editor;

    QGroupBox* DataFrame = nullptr;
    std::array<QLineEdit*, 2> DTValue{};
    std::array<QFrame*, 5> MRData{};       // 1 to 4
    std::array<QLineEdit*, 10> MRValue{};  // 1 to 9
    ChainNavigation* NAVFrame = nullptr;
    std::array<QPushButton*, 4> NAVButton{};  // NAVFrame's
    std::array<QLineEdit*, 2> NAValue{};      // NAVFrame's position and count
    ButtonBar* CMDButton = nullptr;           // 0 to 3
    EditFields Fields;

protected:
    void Activated() override;
    void Unloaded() override;

private:
    explicit frmJQVWMisc(QWidget* opener);
    ~frmJQVWMisc() override;

    void BuildControls();
    void BuildFieldFrames();
    void ConnectButtons();
    // Caption, sizes and the field frame of the kind.
    void SetKind();
    void ShowRecord();
    void BlankForm();
    void ShowPosition();
    void Save();
    void Delete();
    void Cancel();
    // Opens the address or the notes editor for the shown record.
    void OpenAttached(bool addresses);
    MiscFieldTexts FieldTexts() const;
    void ShowTexts(const MiscFieldTexts& texts);
};

}  // namespace jqv
