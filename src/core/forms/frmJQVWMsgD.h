#pragma once
// The Get Data dialog: one small modal window that asks for a setup name, a base person id, a
// range of ids, decades, the years of a time line, or the header lines of a GEDCOM or Tiny Tafel
// export. Each question has its own frame; a method shows one frame, sizes the window to it,
// waits for the answer and hands the values back. Enter accepts and Esc cancels anywhere in the
// window; a cancelled question hands back nothing and leaves the values as they were given.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/UserInterface.h"
#include "platform/WindowPlace.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jqv {

class frmJQVWMsgD : public QDialog {
    Q_OBJECT
public:
    // Loading: sets the open flag, reads the saved place and presets a cancelled answer.
    frmJQVWMsgD();
    ~frmJQVWMsgD() override;

    GetDataAnswer GetGCHdrInfo(std::vector<std::string>& HLIT, bool showOnly);
    // The prompt replaces Label(0)'s caption while it is not empty.
    GetDataAnswer GetBRID(std::int16_t& X, const std::string& prompt = std::string());
    GetDataAnswer GetIDRange(std::int16_t& ID1, std::int16_t& ID2);
    GetDataAnswer GetSETUP(std::string& xname);
    GetDataAnswer GetDECADES(std::string& bgndecd, std::string& numdecd);
    GetDataAnswer GetTLYears(std::int16_t& byr, std::int16_t& eyr);
    GetDataAnswer GetTTHdrInfo(std::vector<std::string>& HLIT, bool showOnly);
    // The OK buttons of the two header frames.
    void cmdOK_Click(int Index);

    // False once the window was unloaded (by a method's end or by its close box).
    bool Loaded() const { return loaded_; }
    // The horizontal centre in twips.
    int Center() const { return place_.Center; }

    // The controls, for the tests.
    QFrame* frameGetSETUP = nullptr;
    QFrame* frameGetBRID = nullptr;
    QFrame* FrameGetRANGE = nullptr;
    QFrame* frameGetDECADE = nullptr;
    QFrame* frameGetYEARS = nullptr;
    QGroupBox* GEDCOMHeader = nullptr;
    QGroupBox* TTHdrFrame = nullptr;
    QLineEdit* txtSETUP = nullptr;
    QLineEdit* txtBRID = nullptr;
    QPushButton* cmdLIST = nullptr;
    QLineEdit* txtID1 = nullptr;
    QLineEdit* txtID2 = nullptr;
    std::array<QLineEdit*, 2> txtDECADE{};
    QLineEdit* txtYEAR1 = nullptr;
    QLineEdit* txtYEAR2 = nullptr;
    std::array<QLineEdit*, 8> GCHText{};
    std::array<QLineEdit*, 10> TTHdrTxt{};
    std::array<QPushButton*, 2> cmdOK{};
    std::array<QLabel*, 8> Label{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // How a frame is placed: header frames go to the left edge and size the window their way.
    enum class FrameKind { Question, GedcomHeader, TinyTafelHeader };

    void BuildQuestionFrames();
    void BuildHeaderFrames();
    void WatchControls();
    void SetDesignTexts();
    void ShowFrame(QWidget* frame, FrameKind kind);
    // Shows the window modally; true when the answer accepted it (the values are to be read).
    bool WaitForAnswer();
    void Answer(std::int16_t key, std::int16_t status);
    void HideAnswered();
    bool KeyAnswers(int keyCode);
    void LabelClick(int index);
    void cmdLIST_Click();
    void GetHeaderLines(QWidget* frame, FrameKind kind, QLineEdit* const* boxes, int count,
                        std::vector<std::string>& HLIT, bool showOnly);
    void Unload();

    GetDataAnswer answer_;
    CentredPlace place_;
    bool loaded_ = true;
};

}  // namespace jqv
