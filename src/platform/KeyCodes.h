#pragma once
// The key codes that key-down handlers work with: the classic virtual key codes. Letters and
// digits are their upper-case character codes ('A' 65 to 'Z' 90, '0' 48 to '9' 57).

namespace jqv::keys {

inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Digit0 = 48;
inline constexpr int LetterA = 65;
inline constexpr int LetterZ = 90;
inline constexpr int Keypad0 = 96;  // keypad digits 96 to 105
inline constexpr int KeypadMultiply = 106;
inline constexpr int KeypadAdd = 107;
inline constexpr int KeypadSubtract = 109;
inline constexpr int KeypadDecimal = 110;
inline constexpr int KeypadDivide = 111;
inline constexpr int F1 = 112;  // F1 to F12 are 112 to 123

// The shift-state bits that go with a key code.
inline constexpr int ShiftMask = 1;
inline constexpr int ControlMask = 2;
inline constexpr int AltMask = 4;

}  // namespace jqv::keys
