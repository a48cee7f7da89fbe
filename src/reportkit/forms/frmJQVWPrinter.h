#pragma once
// The printer setup window "JQVWPRNT - Printer/Page Setup Parameters": picks, adds, deletes,
// edits, saves and reloads the printer setups, and applies the shown setup's font, size, style
// and orientation to the print device so that the characters and lines it shows for the page
// sizes are the device's. Its lower part shows either the page parameters or the symbol editor,
// in which the three symbol strings are edited one symbol at a time, with a table of the font's
// 256 characters to find a code by.
//
// Edits go into CurrentPrinterSetup at once and into the setup's slot on a switch, Add, Save,
// Report or Return; only Save writes the printer definition file. The window stores only into
// the setup it shows: when another window (a program dialog's setup list) makes another setup
// current, the window first stores its edits into its own and then shows the new one.

#include <QFont>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <string>

#include "reportkit/forms/UtilityWindow.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace jqv {

class frmJQVWPrinter : public UtilityWindow {
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static frmJQVWPrinter* Loaded();
    // Loads (once) and shows the window without waiting.
    static frmJQVWPrinter& ShowWindow();
    // Loads and shows the window and waits until it closes; withoutReport disables "Report".
    static void ShowModal(bool withoutReport);
    static void UnloadWindow();

    // The setups.
    void PRTSetup_Click();
    void cmdADD_Click();
    void cmdDEL_Click();
    void cmdSAVE_Click();
    void cmdLOAD_Click();
    void cmdCANCEL_Click();
    void cmdRETURN_Click();
    void cmdPRINT_Click();
    // The setup's fields.
    void cboPRTDest_Click();
    void cboFONT_Click();
    void cboFontSize_Click();
    void cboFontSize_Change();
    void cboFontStyle_Click();
    void cboORIENT_Click();
    void cboUNIT_Click();
    void chkOpt_Click(int index);
    void cmdRESHOW_Click();
    // The symbol editor.
    void cboLineSymbols_Click();
    void cmdCHGSYMB_Click();
    void cmdPREV_Click();
    void cmdNEXT_Click();
    void cmdHEX_Click();
    void cmdSYMBOLS_Click();
    void ShowSymbolPage();

    // Symbol page (0 line drawing, 1 regular box, 2 hilited box) and display mode (0 decimal,
    // 1 hexadecimal, 2 characters).
    int SymbolPage() const { return symbolPage_; }
    int SymbolDisplayMode() const { return symbolDisplayMode_; }
    bool SymbolFrameShown() const;

    QLineEdit* PrinterName = nullptr;
    QComboBox* PRTSetup = nullptr;
    QLineEdit* PRTDesc = nullptr;
    QComboBox* cboPRTDest = nullptr;
    QCheckBox* chkDefault = nullptr;
    QPushButton* cmdADD = nullptr;
    QPushButton* cmdDEL = nullptr;
    QComboBox* cboFONT = nullptr;
    QComboBox* cboFontSize = nullptr;
    QComboBox* cboFontStyle = nullptr;
    QComboBox* cboORIENT = nullptr;
    QPushButton* cmdRETURN = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QPushButton* cmdSAVE = nullptr;
    QPushButton* cmdLOAD = nullptr;
    QPushButton* cmdPRINT = nullptr;
    QFrame* framePageParm = nullptr;
    QComboBox* cboUNIT = nullptr;
    std::array<QLineEdit*, 12> PPValue{};
    std::array<QLabel*, 5> lblUnit{};
    std::array<QCheckBox*, 4> chkOpt{};  // 1 to 3
    QPushButton* cmdRESHOW = nullptr;
    QComboBox* cboLineSymbols = nullptr;
    QPushButton* cmdCHGSYMB = nullptr;
    QFrame* frameSYMBOLS = nullptr;
    std::array<QLabel*, 13> LSFLbl{};       // 0 the page caption, 1-5 and 7-12 the glyphs
    std::array<QLineEdit*, 13> LSFValue{};  // 1-5 and 7-12
    QPushButton* cmdHEX = nullptr;
    QPushButton* cmdPREV = nullptr;
    QPushButton* cmdNEXT = nullptr;
    QPushButton* cmdSYMBOLS = nullptr;
    QTableWidget* Grid1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Unloading() override;

private:
    // The window's size and the place both lower frames share, in twips.
    static constexpr int kWidth = 7860;
    static constexpr int kHeight = 4680;
    static constexpr int kFrameTop = 1980;
    static constexpr int kFrameLeft = 60;
    static constexpr int kFrameWidth = 7740;
    static constexpr int kFrameHeight = 2220;

    frmJQVWPrinter();
    void BuildSetupControls();
    void BuildPageParameters();
    void BuildSymbolFrame();
    void Form_Load();

    void StoreEdits();
    // The current setup is the one shown (its slot, under the same name).
    bool ShowsCurrentSetup() const;
    // Told around another window's change of the current setup.
    void BeforeOtherSwitch();
    void AfterOtherSwitch();
    // Shows the current setup when another one was made current behind the window, unless a
    // report is printing (it uses the print device); true when it did.
    bool RefreshIfStale();
    void FillSetupList();
    void FillFontList();
    void ShowCurrentSetup();
    void ShowPageParameters();
    void ShowSizes();
    void ShowEquivalents();
    void ShowFontSize(double points);
    void ApplyTypedSize();
    void ApplyDeviceStyle();
    void SetOrientationBitsFromDevice();
    void SelectUnsupported();

    // The page-size boxes.
    void PPValue_GotFocus(int index);
    void PPValue_LostFocus(int index);
    void StoreEditedSize();
    void MakeDefault(QPushButton* button);
    void PRTDesc_GotFocus();
    void PRTDesc_LostFocus();

    // The symbol editor.
    void ShowSymbolSetEntry();
    std::string& PageSymbols();
    int BoxPosition(int box) const;
    int NextBox(int box) const;
    bool BoxShown(int box) const;
    QString SymbolText(int code) const;
    int BoxCode(int box) const;
    void SetBoxMode(QLineEdit* box, int mode);
    void LSFValue_GotFocus(int box);
    void LSFValue_LostFocus(int box);
    bool LSFValue_KeyPress(int box, QKeyEvent* event);
    void SwitchFrames();
    bool EscInChangedSymbolBox();
    void ShowCharacterTableFont();
    static int HexDigitKey(QKeyEvent* event);

    int unit_ = 0;
    std::int16_t shownSlot_ = 0;  // the slot of the setup shown
    bool ownSwitch_ = false;      // the window itself is changing the current setup
    bool stale_ = false;          // another setup was made current since the last showing
    // The page-size box with the focus (-1 none) and its text when it got the focus.
    int editedPageField_ = -1;
    QString editedPageText_;
    int lastPageField_ = -1;
    int symbolPage_ = 0;
    int symbolDisplayMode_ = 2;
    int lastSymbolSet_ = 0;
    int editedSymbolBox_ = 0;
    QString editedSymbolText_;
    QFont symbolBoxFont_;
    bool cancelRole_ = true;
};

}  // namespace jqv
