#pragma once
// The keys of every dialog, as on the desktop: Enter and Return press the push button that has
// the focus (the dialog's default button takes them only while the focus is elsewhere), and the
// push buttons of a dialog get keyboard letters of their own, chosen the way the menus get
// theirs, so Alt and the underlined letter presses a button.

class QWidget;

namespace jqv {

// Call once after the QApplication is made; it serves every window from then on.
void InstallDialogKeys();
// Takes them away again (tests that look at the windows without them).
void RemoveDialogKeys();

// Marks the keyboard letters of the window's push buttons: a button that has one keeps it, the
// others get the first letter no other button of the window has. The program does this itself
// when a dialog shows and before each Alt key; tests call it to look at the letters.
void MarkButtonLetters(QWidget& window);

}  // namespace jqv
