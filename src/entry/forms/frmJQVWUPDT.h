#pragma once
// The person editor, "JQVWUPDT - Update Family File Information": shows one person of the family
// file at a time, found by id, from the person picker or by stepping, saves and adds persons,
// and leads through its button bar to the windows of the person's linked data. The record side
// is entry/PersonEditing; this window moves the texts between it and the fields.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/ProgramRegistry.h"
#include "entry/PersonEditing.h"
#include "entry/forms/ButtonBar.h"
#include "entry/forms/EditFields.h"
#include "entry/forms/EditingWindow.h"
#include "store/PersonRecord.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jqv {

class frmJQVWUPDT : public EditingWindow {
    Q_OBJECT
public:
    // The loaded editor, or nullptr.
    static frmJQVWUPDT* Loaded();
    // Loads and shows the editor (File > Update Family Information). When the family file
    // cannot be opened for writing the editor does not appear and the main window is free again.
    static void Show();
    // Unloads the editor when it is loaded; false when the close was refused.
    static bool UnloadWindow();

    // Unloads the dependent windows in their order; LastStatus other than -1 when the notes
    // editor refused to close (the others are then left open).
    void UnloadJQVWForms();
    // Selects the person picker's line of person xRID when the picker holds lines (FoundFlag).
    void FindListEntry(std::int16_t xRID);
    void NewNameRec();
    void cmdSetup(std::int16_t cmdOPT);
    void RestoreField(std::int16_t FldNum);
    void UpdtNameREC();
    void ReadNameDATA();
    // Reads person xRID and shows it at level xGL; the parents, children and spouse windows call
    // it to show a relative.
    void NRDisplay(std::int32_t xRID, std::int16_t xGL);
    void ShowNameDATA();

    PersonEditorState Editor;

    // The controls, named as the window's control arrays ("cmdNRMNU_1", "NRValue_10", ...).
    std::array<QPushButton*, 6> cmdNRMNU{};  // 1 to 5
    QLabel* lblRID = nullptr;
    QLineEdit* newRID = nullptr;
    QPushButton* cmdRID = nullptr;
    QPushButton* cmdSHOW = nullptr;
    QPushButton* cmdPREV = nullptr;
    QPushButton* cmdNEXT = nullptr;
    QGroupBox* fraRecord = nullptr;
    std::array<QLineEdit*, personfield::Count> NRValue{};
    QPushButton* cmdFID = nullptr;
    QPushButton* cmdMID = nullptr;
    ButtonBar* cmdBUTTON = nullptr;  // 1 to 5
    EditFields Fields;

protected:
    bool QueryUnload() override;
    void Unloaded() override;
    void Activated() override;
    void ShowRecordAgain() override;

private:
    frmJQVWUPDT();
    ~frmJQVWUPDT() override;

    void BuildControls();
    void BuildRecordFrame();
    void ConnectButtons();
    PersonFieldTexts FieldTexts() const;
    // Shows a person (5250 twips high) or nothing (1650, only the two top rows).
    void SetShownHeight(bool personShown);
    // The bottom bar's captions, boldness and enabling of each state.
    void BrowseButtons(const PersonRecord& person);
    void OtherButtons(const PersonRecord& person);
    void MiscButtons(const PersonRecord& person);
    void SetRowsEnabled(bool idRow, bool topRow, bool bottomBar);

    void cmdNRMNU_Click(int index);
    void cmdSHOW_Click();
    void cmdRID_Click();
    void Step(bool forward);
    void PickParent(int field);
    void CancelEdit();
    void Save();
    // Opens a window of the person's linked data.
    void OpenLinked(std::string_view window, const WindowRequest& request);
    // The shown person, read again when the buffer holds another one.
    const PersonRecord& ShownPerson();

    PersonSave lastSave_ = PersonSave::Saved;
};

}  // namespace jqv
