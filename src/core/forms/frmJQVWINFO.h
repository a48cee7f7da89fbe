#pragma once
// The About box: the program's name, its update date and a line on what it is, in a frame. It
// shows itself without waiting, just under the main window's top and centred over it, and goes
// away on a click on the frame or as soon as another window takes the focus.

#include <QDialog>

#include <array>

class QFrame;
class QLabel;

namespace jqv {

class frmJQVWINFO : public QDialog {
    Q_OBJECT
public:
    // Creates the box, places it over the main window and shows it; the box deletes itself when
    // it is unloaded. Without a main window it is centred on the screen.
    static frmJQVWINFO* ShowAbout(QWidget* mainWindow);

    // The update-date line, "Updated 15 December 2026", from the date the program was updated.
    static QString UpdateDateText();

    // The frame and its four labels: name, "for Windows", update date, what the program is.
    QFrame* Frame1 = nullptr;
    std::array<QLabel*, 4> Label{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    frmJQVWINFO();
    // Load: 1075 twips below the main window's top, centred over it.
    void PlaceOver(const QWidget* mainWindow);
};

}  // namespace jqv
