#pragma once
// The address editor, "JQVWADRS - Address": one owner's addresses (a person, a family, or an
// education, occupation, military or medical record), one at a time from the newest to the
// oldest, in the short or the long format of the open address dataset. The record side is
// entry/AddressEditing; this window moves the texts between it and the fields.

#include <array>
#include <cstdint>

#include "entry/AddressEditing.h"
#include "entry/forms/ButtonBar.h"
#include "entry/forms/ChainNavigation.h"
#include "entry/forms/EditFields.h"
#include "entry/forms/EditingWindow.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jqv {

class frmJQVWAdrs : public EditingWindow {
    Q_OBJECT
public:
    // The loaded editor, or nullptr.
    static frmJQVWAdrs* Loaded();
    // Opens the editor on the chain whose head is ADRNO for the owner of kind SRTYPE and
    // number SRNO.
    static void ViewADDRESS(std::int16_t ADRNO, std::int16_t SRTYPE, std::int16_t SRNO);
    static bool UnloadWindow();

    void BldADRCHN(std::int16_t X);
    void ClearSCRN();
    void cmdSetup(std::int16_t cmdOPT);
    void DeleteADRRec();
    void GetADRInfo();
    void ShowADRFld(std::int16_t X);
    void ShowADRInfo();
    void SaveADRInfo();

    AddressEditorState Editor;

    std::array<QLabel*, addressfield::Count> ARLabel{};
    std::array<QLineEdit*, 11> ARValue{};  // 9 position, 10 count
    ChainNavigation* NAVFrame = nullptr;
    std::array<QPushButton*, 4> NAVButton{};  // NAVFrame's
    QFrame* CMDFrame = nullptr;
    ButtonBar* CMDButton = nullptr;  // 0 to 3
    EditFields Fields;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Activated() override;
    void Unloaded() override;

private:
    frmJQVWAdrs();
    ~frmJQVWAdrs() override;

    void BuildControls();
    void ConnectButtons();
    // Field widths, the phone's edit kind and "Country:" for the open dataset's format.
    void SetFormat();
    void ShowPosition();
    void Cancel();
    AddressFieldTexts FieldTexts() const;
    void ShowTexts(const AddressFieldTexts& texts);
};

}  // namespace jqv
