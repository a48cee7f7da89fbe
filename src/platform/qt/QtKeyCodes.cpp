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

struct NamedKey {
    int qtKey;
    int code;
};

// The keys that type no character, with their classic codes.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Cancel, keys::Cancel},
    {Qt::Key_Backspace, keys::Backspace},
    {Qt::Key_Tab, keys::Tab},
    {Qt::Key_Backtab, keys::Tab},
    {Qt::Key_Clear, keys::Clear},
    {Qt::Key_Return, keys::Enter},
    {Qt::Key_Enter, keys::Enter},
    {Qt::Key_Shift, keys::Shift},
    {Qt::Key_Control, keys::Control},
    {Qt::Key_Alt, keys::Alt},
    {Qt::Key_AltGr, keys::Alt},
    {Qt::Key_Pause, keys::Pause},
    {Qt::Key_CapsLock, keys::CapsLock},
    {Qt::Key_Kana_Lock, keys::Kana},
    {Qt::Key_Kana_Shift, keys::Kana},
    {Qt::Key_Hangul, keys::Kana},
    {Qt::Key_Hangul_Jeonja, keys::Junja},
    {Qt::Key_Kanji, keys::Kanji},
    {Qt::Key_Hangul_Hanja, keys::Kanji},
    {Qt::Key_Escape, keys::Escape},
    {Qt::Key_Henkan, keys::Convert},
    {Qt::Key_Muhenkan, keys::NonConvert},
    {Qt::Key_Mode_switch, keys::ModeChange},
    {Qt::Key_PageUp, keys::PageUp},
    {Qt::Key_PageDown, keys::PageDown},
    {Qt::Key_End, keys::End},
    {Qt::Key_Home, keys::Home},
    {Qt::Key_Left, keys::Left},
    {Qt::Key_Up, keys::Up},
    {Qt::Key_Right, keys::Right},
    {Qt::Key_Down, keys::Down},
    {Qt::Key_Select, keys::Select},
    {Qt::Key_Printer, keys::Print},
    {Qt::Key_Execute, keys::Execute},
    {Qt::Key_Print, keys::PrintScreen},
    {Qt::Key_SysReq, keys::PrintScreen},  // Alt+Print Screen
    {Qt::Key_Insert, keys::Insert},
    {Qt::Key_Delete, keys::Delete},
    {Qt::Key_Help, keys::Help},
    {Qt::Key_Super_L, keys::LeftWindows},
    {Qt::Key_Meta, keys::LeftWindows},  // the Windows key where the platform names it Meta
    {Qt::Key_Super_R, keys::RightWindows},
    {Qt::Key_Menu, keys::Applications},
    {Qt::Key_Sleep, keys::Sleep},
    {Qt::Key_NumLock, keys::NumLock},
    {Qt::Key_ScrollLock, keys::ScrollLock},
    {Qt::Key_Back, keys::BrowserBack},
    {Qt::Key_Forward, keys::BrowserForward},
    {Qt::Key_Refresh, keys::BrowserRefresh},
    {Qt::Key_Stop, keys::BrowserStop},
    {Qt::Key_Search, keys::BrowserSearch},
    {Qt::Key_Favorites, keys::BrowserFavorites},
    {Qt::Key_HomePage, keys::BrowserHome},
    {Qt::Key_VolumeMute, keys::VolumeMute},
    {Qt::Key_VolumeDown, keys::VolumeDown},
    {Qt::Key_VolumeUp, keys::VolumeUp},
    {Qt::Key_MediaNext, keys::MediaNext},
    {Qt::Key_MediaPrevious, keys::MediaPrevious},
    {Qt::Key_MediaStop, keys::MediaStop},
    {Qt::Key_MediaTogglePlayPause, keys::MediaPlayPause},
    {Qt::Key_MediaPlay, keys::MediaPlayPause},
    {Qt::Key_MediaPause, keys::MediaPlayPause},
    {Qt::Key_LaunchMail, keys::LaunchMail},
    {Qt::Key_LaunchMedia, keys::LaunchMediaSelect},
    {Qt::Key_Launch0, keys::LaunchApplication1},
    {Qt::Key_Launch1, keys::LaunchApplication2},
    {Qt::Key_Play, keys::Play},
    {Qt::Key_Zoom, keys::Zoom},
};

int NamedKeyCode(int key) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.qtKey == key) return named.code;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return keys::F1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_F13 && key <= Qt::Key_F24) return keys::F13 + (key - Qt::Key_F13);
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
    if (const int code = NamedKeyCode(key)) return code;
    return CharacterCode(key);
}

}  // namespace jqv
