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

// Marks the keyboard letters of the push buttons the window shows: a button that has a letter
// no other one has keeps it, the others get the first letter still free, as a menu's items do.
// The program does this itself when a dialog shows, before a button is drawn and before each
// Alt key; tests call it to look at the letters.
void MarkButtonLetters(QWidget& window);

}  // namespace jqv
