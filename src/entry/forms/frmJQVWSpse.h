#pragma once
// The spouse and family editor, "JQVWSPSE - Spouse Information": shows the families of one
// person one at a time (the spouse with name, age and dates; the family's status, marriage and
// end with their places, and the duration), steps through them, shows the spouse in the person
// editor, opens the couple's children, and adds, changes and deletes families. The record side
// is entry/FamilyEditing; this window moves the texts between it and the fields.

#include <array>
#include <cstdint>

#include "entry/FamilyEditing.h"
#include "entry/forms/ButtonBar.h"
#include "entry/forms/EditFields.h"
#include "entry/forms/EditingWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace jqv {

class frmJQVWSpse : public EditingWindow {
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static frmJQVWSpse* Loaded();
    // Loads the window beside the person editor (which it disables) and shows the person's
    // families, the family given first.
    static void Open(std::int16_t person, RecordNumber family, std::int16_t level);
    static void UnloadWindow();

    void cmdSetup(std::int16_t cmdOPT);
    void DeleteFamilyREC();
    // Shows the family at position MNUM of the chain (0: the newest).
    void FRDisplay(std::int16_t MNUM);
    bool ReadFamilyDATA();
    void ShowMarriageDATA();
    void ShowSpouseDATA();
    void RestoreField(std::int16_t FldNum);
    void UpdateCHG();
    void UpdateFamilyREC();
    // The entry: the person's families, the family record to show first, the generation level.
    void ViewMARRIAGES(std::int16_t person, RecordNumber family, std::int16_t level);
    void NewFamilyRec();

    FamilyEditorState Editor;

    // The controls, named as the window's control arrays ("cmdFRMNU_1", "FRValue_9", ...).
    std::array<QPushButton*, 6> cmdFRMNU{};  // 1 to 5
    QWidget* fraFamilyRow = nullptr;
    QPushButton* cmdRESHOW = nullptr;
    QPushButton* cmdPREV = nullptr;
    QPushButton* cmdNEXT = nullptr;
    QLabel* FRLabel10 = nullptr;  // the message row
    QGroupBox* fraRecord = nullptr;
    std::array<QLineEdit*, familyfield::Fields> FRValue{};
    QPushButton* cmdSPID = nullptr;
    QPushButton* cmdSHOW = nullptr;
    ButtonBar* cmdBUTTON = nullptr;  // 1 to 5
    EditFields Fields;

protected:
    void Activated() override;
    void ShowRecordAgain() override;
    void Unloaded() override;

private:
    explicit frmJQVWSpse(QWidget* opener);
    ~frmJQVWSpse() override;

    void BuildControls();
    void BuildRecordFrame();
    void ConnectButtons();
    FamilyFieldTexts FieldTexts() const;
    void SetTexts(const FamilyFieldTexts& texts, int first, int last);
    // 5250 twips high with a family shown or added, 1650 with only the two top rows.
    void SetShownHeight(bool familyShown);
    void ShowMessageRow(const char* text);
    void SetTopRowEnabled(bool enabled);
    void BrowseButtons();
    // The chain heads of the shown family as stored now (other windows change them).
    void ReadHeadsAgain();

    void cmdFRMNU_Click(int index);
    void cmdSHOW_Click();
    void cmdSPID_Click();
    void CancelEdit();
    void OpenLinked(std::string_view window, RecordNumber head);
};

}  // namespace jqv
