#pragma once
// The person picker: the persons of the family file, one sorted line each with the life years,
// the id and, when relationship codes are built, the relationship to the base person. As a
// modeless name list (ShowNames) it stays open beside the other windows; as a modal picker
// (SelectName) it returns the id of the person clicked. It is hidden, not unloaded, after a
// pick, so the list stays filled for the next use.

#include <QAbstractListModel>
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

#include "entry/forms/PersonListLines.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace jqv {

// The lines of the list, kept sorted by their text, each with a person id.
class NameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Line = PersonListLine;

    explicit NameListModel(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Replaces the lines; they are sorted by their text.
    void SetLines(std::vector<Line> lines);
    void Clear() { SetLines({}); }
    const std::vector<Line>& Lines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

class frmJQVWList : public QDialog {
    Q_OBJECT
public:
    // The loaded picker, or nullptr.
    static frmJQVWList* Loaded();
    // The picker, loaded on first use.
    static frmJQVWList& Load();
    // Unloads the picker when it is loaded (the main window's close unloads every window).
    static void UnloadWindow();

    // Modal pick: preselects IDNUM and returns the chosen id in it. AnswerKey 13 when a person
    // was chosen, 27 when cancelled (IDNUM then keeps its value).
    void SelectName(std::int16_t& IDNUM);
    // Shows the list without waiting; OPT below 0 switches to select-list mode.
    void ShowNames(std::int16_t OPT);

    // 0 "ID Number", 1 "Last, First", 2 "First Last".
    std::int16_t ListSequence = 0;
    std::int16_t NameListSequence = 0;
    std::int16_t SelectListSequence = 0;
    // -1 while shown by ShowNames (clicks only select), 0 while shown by SelectName.
    std::int16_t BrowseMode = 0;
    // -1 when the list holds only the selected persons.
    std::int16_t SelectListMode = 0;
    // The id to select after a rebuild.
    std::int16_t PreselectRID = 0;
    // -1 once the list has been filled.
    std::int16_t ListRebuilt = 0;

    // The controls.
    QLabel* lblNames = nullptr;
    QLineEdit* NameCNT = nullptr;
    QLabel* lblSequence = nullptr;
    QComboBox* SortSEQ = nullptr;
    QPushButton* cmdSWITCH = nullptr;
    QPushButton* cmdCANCEL = nullptr;
    QListView* lstBOX = nullptr;

    // The list's lines and the selected line (-1 none).
    const std::vector<NameListModel::Line>& Lines() const { return model_->Lines(); }
    int ListIndex() const;
    // Fills the list for ListSequence and SelectListMode.
    void FillList();
    // Selects a line (-1 none).
    void SetListIndex(int index);
    // Selects the line of a person id; FoundFlag -1 when there is one.
    bool SelectId(std::int16_t id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmJQVWList();
    ~frmJQVWList() override;

    void SetCaption();
    void SetNameCount(int count);
    void lstBOX_Click();
    void cmdCANCEL_Click();
    void cmdSWITCH_Click();
    void SortSEQ_Click();
    // Selects a sequence in SortSEQ, which fills the list.
    void ChooseSequence(int index);
    void Pick(std::int16_t answerKey);
    void Unload();

    NameListModel* model_ = nullptr;
    bool loaded_ = false;
};

}  // namespace jqv
