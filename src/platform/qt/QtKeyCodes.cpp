#include "platform/qt/QtKeyCodes.h"

#include <QKeyEvent>
#include <QString>

#include "platform/KeyCodes.h"
#include "platform/qt/QtText.h"

namespace jqv {

namespace {

int KeypadCode(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keys::Keypad0 + (key - Qt::Key_0);
    switch (key) {
        case Qt::Key_Asterisk:
            return keys::KeypadMultiply;
        case Qt::Key_Plus:
            return keys::KeypadAdd;
        case Qt::Key_Minus:
            return keys::KeypadSubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return keys::KeypadDecimal;
        case Qt::Key_Slash:
            return keys::KeypadDivide;
        default:
            return 0;  // the keypad's navigation keys and Enter are handled as the main keys
    }
}

int EditingKeyCode(int key) {
    switch (key) {
        case Qt::Key_Backspace:
            return keys::Backspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return keys::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return keys::Enter;
        case Qt::Key_Shift:
            return keys::Shift;
        case Qt::Key_Control:
            return keys::Control;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return keys::Alt;
        case Qt::Key_Escape:
            return keys::Escape;
        case Qt::Key_PageUp:
            return keys::PageUp;
        case Qt::Key_PageDown:
            return keys::PageDown;
        case Qt::Key_End:
            return keys::End;
        case Qt::Key_Home:
            return keys::Home;
        case Qt::Key_Left:
            return keys::Left;
        case Qt::Key_Up:
            return keys::Up;
        case Qt::Key_Right:
            return keys::Right;
        case Qt::Key_Down:
            return keys::Down;
        case Qt::Key_Insert:
            return keys::Insert;
        case Qt::Key_Delete:
            return keys::Delete;
        default:
            break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return keys::F1 + (key - Qt::Key_F1);
    return 0;
}

// A printable character: Qt names the keys of letters by their upper-case character.
int CharacterCode(int key) {
    if (key >= Qt::Key_Space && key <= 0x7e) return key;
    if (key < 0xa0 || key > 0x10ffff) return 0;
    const char32_t ucs4 = static_cast<char32_t>(key);
    const std::string cp1252 = FromQString(QString::fromUcs4(&ucs4, 1));
    if (cp1252.size() != 1 || cp1252[0] == '?') return 0;
    return static_cast<unsigned char>(cp1252[0]);
}

}  // namespace

int KeyCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int code = KeypadCode(key)) return code;
    }
    if (const int code = EditingKeyCode(key)) return code;
    return CharacterCode(key);
}

}  // namespace jqv
