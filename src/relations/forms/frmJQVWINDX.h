#pragma once
// The index window "JQVWINDX - Index File Creation": names the index file and shows whether it
// exists and belongs to the family file, edits the key definition and its options, creates the
// index and prints an index listing. The key definition lives in Index(); index
// generation and the index file itself are headless (relations/IndexGeneration.h,
// relations/IndexFile.h).
//
// States: viewing (Set Options, Create, Print, Return; the option frames disabled), editing
// (End, Cancel; the option frames enabled, the index-file frame disabled), generating (the
// progress frame in place of the option frames while statistics are on) and printing (the whole
// window disabled until the report dialog gives it back through Show).

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include "relations/IndexState.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jqv {

class frmJQVWINDX : public QDialog {
    Q_OBJECT
public:
    // The design size in twips; the heights while generating and after a run with statistics.
    static constexpr int kDesignWidth = 6420;
    static constexpr int kDesignHeight = 6700;
    static constexpr int kGeneratingHeight = 5115;
    static constexpr int kAfterStatisticsHeight = 6540;

    // The loaded window, or nullptr.
    static frmJQVWINDX* Loaded();
    // The window, loaded on first use.
    static frmJQVWINDX& Load();
    static void UnloadWindow();

    // Shows the window not modally, enabled and in front (also the way the report dialog gives
    // it back after a print).
    void ShowWindow();

    void ReadKeyDefinition();
    void SetDefaultKeyDefinition();
    void ShowKeyDefinition();
    void ShowIndexName();

    // The progress frame of a generation with statistics.
    void ShowProgressFrame();
    void HideProgressFrame();
    // Shows the figures of the generation, at most every few hundredths of a second.
    void ShowProgress();
    // Shows them now.
    void PaintProgress();

    // The next free sequence number (always the ID row's caption).
    int NextSequence = 1;

    // The controls. Rows 0 to 8 of the arrays are the field types 1 to 9; SFLabel is 1..9.
    QGroupBox* CMDFrame = nullptr;
    std::array<QPushButton*, 4> CMDButton{};
    QGroupBox* IndexFileFrame = nullptr;
    QLineEdit* IFName = nullptr;
    QPushButton* CMDBrowse = nullptr;
    QLineEdit* IFDate = nullptr;
    QLineEdit* IFFlag = nullptr;
    QGroupBox* SFLDFrame = nullptr;
    std::array<QLabel*, 10> SFLabel{};
    std::array<QCheckBox*, 9> SFSeq{};
    std::array<QLineEdit*, 9> SFOrd{};
    std::array<QLineEdit*, 9> SFLth{};
    QGroupBox* NameOptsFrame = nullptr;
    std::array<QRadioButton*, 4> NameOButton{};
    QGroupBox* DateOptsFrame = nullptr;
    std::array<QRadioButton*, 8> DateOButton{};
    QGroupBox* Q1Frame = nullptr;
    std::array<QRadioButton*, 2> Q1OptButton{};
    QGroupBox* Q2Frame = nullptr;
    std::array<QRadioButton*, 2> Q2OptButton{};
    QGroupBox* SortProgressFrame = nullptr;
    std::array<QLineEdit*, 18> SPValue{};

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmJQVWINDX();
    ~frmJQVWINDX() override;

    void BuildButtons();
    void BuildIndexFileFrame();
    void BuildFieldFrame();
    void BuildOptionFrames();
    void BuildProgressFrame();
    void Place();

    void CMDButton_Click(int index);
    void SetOptions();
    void Print();
    void SFSeq_Click(int row);
    void SFOrd_GotFocus(int row);
    void SFOrd_Change(int row);
    void SFLth_GotFocus(int row);
    void SFLth_Change(int row);
    void IFName_Change();
    void CMDBrowse_Click();
    void SetOptionFramesEnabled(bool enabled);
    void SetSequenceCaption(int row, int sequence);
    int SequenceOf(int row) const;
    std::string AscendingLetter() const;
    std::string DescendingLetter() const;
    void Unload();

    std::array<std::string, 9> rememberedOrder_;
    std::string acceptedName_;
    qint64 lastRepaint_ = 0;
    bool loaded_ = false;
};

}  // namespace jqv
