#pragma once
// The key code of a Qt key event as the key-down handlers of the windows use it: the classic
// virtual key codes of platform/KeyCodes.h.

class QKeyEvent;

namespace jqv {

// Letters give their upper-case codes (65-90) whether Shift is held or not, digits 48-57 and the
// keypad digits 96-105; Backspace 8, Tab 9, Enter 13, Shift 16, Ctrl 17, Alt 18, Esc 27,
// space 32, PageUp 33, PageDown 34, End 35, Home 36, the arrows 37-40, Insert 45, Delete 46,
// F1-F24 112-135, the keypad operators 106-111; the lock, system, window, browser, media and
// input-method keys their classic codes too (Caps Lock 20, Num Lock 144, Scroll Lock 145,
// Pause 19, Print Screen 44, Windows 91 and 92, Menu 93, ..., see platform/KeyCodes.h). Every
// other printable character gives its code in code page 1252; a few of them share their code with
// a key above ("%" and Left are both 37, "." and Delete both 46), so a window that must tell them
// apart looks at the event's text. Keys without a classic code (a letter outside the code page, a
// dead key, F25 and up) give 0.
int KeyCodeOf(const QKeyEvent& event);

}  // namespace jqv
