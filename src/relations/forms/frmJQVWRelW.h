#pragma once
// The relationship work file window: the person picks the work file of one kind, its base
// person, the generation limits and the line options, creates the file and sees its statistics.
// It is modal; the caller learns from LastStatus whether it was left with OKAY (-1) or Cancel (0).

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace jqv {

class frmJQVWRelW : public QDialog {
    Q_OBJECT
public:
    frmJQVWRelW();
    ~frmJQVWRelW() override;

    // The loaded window, or nullptr.
    static frmJQVWRelW* Loaded();
    // Unloads the window when it is loaded (the main window's close).
    static void UnloadWindow();

    // Shows the window modally for a kind (1 ancestors, 2 descendants, 3 relatives). 0 or a kind
    // above 3 works on the relative file and lets the person choose the type; X then holds the
    // kind chosen.
    static void BUILD(std::int16_t& X);
    // The opening steps of BUILD, without the modal show.
    void Open(std::int16_t& X);
    // The statistics from WorkHeader (also the progress while a file is built).
    void ShowStats();

    std::int16_t Kind() const { return kind_; }
    // 1 file name edited, 2 base id edited, 4 limits or options edited.
    std::int16_t ChangeBits() const { return changeBits_; }

    // The buttons as the person uses them.
    void cmdOKAY_Click();
    void cmdCANCEL_Click();
    void cmdCREATE_Click();
    void cmdBROWSE_Click();
    void cmdLIST_Click();

    // The controls. WFValue(1) file, (2) base id, (3) base name, (4) and (5) the max GLs, (6) to
    // (10) the statistics; cboValue(0) and (1) the lines, (2) the order, (3) adoptions.
    QComboBox* cboWFType = nullptr;
    std::array<QLineEdit*, 11> WFValue{};
    std::array<QComboBox*, 4> cboValue{};
    QPushButton* cmdBROWSE = nullptr;
    QPushButton* cmdLIST = nullptr;
    QPushButton* cmdOKAY = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QPushButton* cmdCREATE = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Place();
    void Unload();

    void EnableForKind();
    void SetDefaults();
    void LoadHeader();
    void ShowLimits(std::int16_t ancestorMaxGL, std::int16_t descendantMaxGL,
                    const std::array<int, 4>& lists);
    void RememberLimits();
    void ShowBaseId();
    void ShowBaseName();
    void ClearStats();

    int FieldIndex(const QObject* watched) const;
    int ListIndex(const QObject* watched) const;
    void FieldFocused(int index);
    void FieldEdited(int index);
    void ListLeft(int list);
    // Leaving the field being edited: its text is taken as the Part of the field says.
    void LeaveField(int index);
    void FinishEditing();
    void TakeFile(const std::string& text);
    void TakeBaseId(const std::string& text);
    void CommitChanges();
    void TypeChosen(int index);
    std::int16_t MaxGLOf(int field) const;

    std::int16_t kind_ = 3;
    std::string rememberedFile_;
    std::int16_t rememberedBaseId_ = 0;
    std::int16_t rememberedAncestorMaxGL_ = 0;
    std::int16_t rememberedDescendantMaxGL_ = 0;
    // Ancestor line, descendant line, order, adoptions.
    std::array<int, 4> rememberedLists_{};
    std::array<int, 4> listIndexAtFocus_{};
    std::int16_t changeBits_ = 0;
    int editingField_ = 0;
    std::string focusText_;
    bool loaded_ = false;
};

}  // namespace jqv
