#pragma once
// The key codes that key-down handlers work with: the classic virtual key codes. Letters and
// digits are their upper-case character codes ('A' 65 to 'Z' 90, '0' 48 to '9' 57).

namespace jqv::keys {

inline constexpr int Cancel = 3;  // Ctrl+Break
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Clear = 12;  // keypad 5 with Num Lock off
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Pause = 19;
inline constexpr int CapsLock = 20;
inline constexpr int Kana = 21;  // also Hangul
inline constexpr int Junja = 23;
inline constexpr int Kanji = 25;  // also Hanja
inline constexpr int Escape = 27;
inline constexpr int Convert = 28;
inline constexpr int NonConvert = 29;
inline constexpr int ModeChange = 31;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Select = 41;
inline constexpr int Print = 42;
inline constexpr int Execute = 43;
inline constexpr int PrintScreen = 44;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Help = 47;
inline constexpr int Digit0 = 48;
inline constexpr int LetterA = 65;
inline constexpr int LetterZ = 90;
inline constexpr int LeftWindows = 91;
inline constexpr int RightWindows = 92;
inline constexpr int Applications = 93;  // the menu key
inline constexpr int Sleep = 95;
inline constexpr int Keypad0 = 96;  // keypad digits 96 to 105
inline constexpr int KeypadMultiply = 106;
inline constexpr int KeypadAdd = 107;
inline constexpr int KeypadSubtract = 109;
inline constexpr int KeypadDecimal = 110;
inline constexpr int KeypadDivide = 111;
inline constexpr int F1 = 112;   // F1 to F12 are 112 to 123
inline constexpr int F13 = 124;  // F13 to F24 are 124 to 135
inline constexpr int NumLock = 144;
inline constexpr int ScrollLock = 145;
inline constexpr int BrowserBack = 166;
inline constexpr int BrowserForward = 167;
inline constexpr int BrowserRefresh = 168;
inline constexpr int BrowserStop = 169;
inline constexpr int BrowserSearch = 170;
inline constexpr int BrowserFavorites = 171;
inline constexpr int BrowserHome = 172;
inline constexpr int VolumeMute = 173;
inline constexpr int VolumeDown = 174;
inline constexpr int VolumeUp = 175;
inline constexpr int MediaNext = 176;
inline constexpr int MediaPrevious = 177;
inline constexpr int MediaStop = 178;
inline constexpr int MediaPlayPause = 179;
inline constexpr int LaunchMail = 180;
inline constexpr int LaunchMediaSelect = 181;
inline constexpr int LaunchApplication1 = 182;
inline constexpr int LaunchApplication2 = 183;
inline constexpr int Play = 250;
inline constexpr int Zoom = 251;

// The shift-state bits that go with a key code.
inline constexpr int ShiftMask = 1;
inline constexpr int ControlMask = 2;
inline constexpr int AltMask = 4;

// The keys that switch a keyboard state instead of typing or acting.
constexpr bool IsLockKey(int keyCode) {
    return keyCode == CapsLock || keyCode == NumLock || keyCode == ScrollLock;
}

// The keys held with another key: pressed alone they type and do nothing.
constexpr bool IsModifierKey(int keyCode) {
    return keyCode == Shift || keyCode == Control || keyCode == Alt || keyCode == LeftWindows ||
           keyCode == RightWindows || keyCode == CapsLock;
}

// For handlers that work on typed characters: the character a keypad key prints (its digit, or
// "*", "+", "-", "." and "/"). Every other key code is returned as it is.
constexpr int PrintedCharacter(int keyCode) {
    if (keyCode >= Keypad0 && keyCode <= Keypad0 + 9) return Digit0 + (keyCode - Keypad0);
    switch (keyCode) {
        case KeypadMultiply:
            return '*';
        case KeypadAdd:
            return '+';
        case KeypadSubtract:
            return '-';
        case KeypadDecimal:
            return '.';
        case KeypadDivide:
            return '/';
        default:
            return keyCode;
    }
}

}  // namespace jqv::keys
