#pragma once
// The message window: one line of text on a light cyan ground, sized to the text and centred on
// the last saved centre. A question waits modally until a key or a click answers it; a notice
// stays until it is replaced or unloaded.

#include <QDialog>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/UserInterface.h"
#include "platform/WindowPlace.h"

namespace jqv {

// The text box JQVWMsg: the text centred in character cells, with the selection the mouse made,
// on one line or, for a text too long for the screen, on as many as it needs. It never takes the
// focus, and mouse events over it reach the window.
class JQVWMsgText : public QWidget {
    Q_OBJECT
public:
    explicit JQVWMsgText(QWidget* parent);

    // The text, broken into lines of at most lineWidth characters (0: one line).
    void SetText(const QString& text, int lineWidth = 0);
    const QString& Text() const { return text_; }
    void SetSelection(int start, int length);
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    QString SelectedText() const { return text_.mid(selStart_, selLength_); }
    // The 0-based character under a point of the window: -1 left of or above the text box, the
    // text's length beside or below the characters.
    int CharacterAt(QPoint windowPoint) const;
    // The lines shown, and the cell (line, column) of character k.
    int LineCount() const { return static_cast<int>(lineStarts_.size()); }
    QPoint CellOf(int k) const;
    // The width of a character cell in pixels.
    int CellWidth() const;
    // Narrower cells (twips), the font following them, for a text that would not fit the screen.
    void SetCellTwips(int twips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    std::vector<int> lineStarts_{0};
    int cellTwips_;
    int selStart_ = 0;
    int selLength_ = 0;
};

class frmJQVWMsg : public QDialog {
    Q_OBJECT
public:
    frmJQVWMsg();
    ~frmJQVWMsg() override;

    // Puts the text into the text box; sizes and places the window and presets the answer to Esc.
    void SetMessageText(const std::string& text);
    const MessageAnswer& Answer() const { return answer_; }
    JQVWMsgText* JQVWMsg() const { return text_; }
    // The horizontal centre in twips.
    int Center() const { return place_.Center; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A key or a click answered: a question ends its modal wait, a notice is unloaded.
    void Close();
    void Unload();

    JQVWMsgText* text_ = nullptr;
    MessageAnswer answer_;
    CentredPlace place_;
    bool unloaded_ = false;
};

}  // namespace jqv
