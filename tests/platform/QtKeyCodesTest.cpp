#include "platform/qt/QtKeyCodes.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace jqv {
namespace {

TEST(QtKeyCodesTest, KeysGiveTheClassicCodes) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int code;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 65},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65},
        {Qt::Key_5, Qt::NoModifier, "5", 53},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_Space, Qt::NoModifier, " ", 32},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9},
        {Qt::Key_Shift, Qt::ShiftModifier, "", 16},
        {Qt::Key_Control, Qt::ControlModifier, "", 17},
        {Qt::Key_Alt, Qt::AltModifier, "", 18},
        {Qt::Key_Left, Qt::NoModifier, "", 37},
        {Qt::Key_Down, Qt::NoModifier, "", 40},
        {Qt::Key_Delete, Qt::NoModifier, "", 46},
        {Qt::Key_Home, Qt::NoModifier, "", 36},
        {Qt::Key_F1, Qt::NoModifier, "", 112},
        {Qt::Key_F12, Qt::NoModifier, "", 123},
        // The lock, system and window keys.
        {Qt::Key_CapsLock, Qt::NoModifier, "", 20},
        {Qt::Key_NumLock, Qt::NoModifier, "", 144},
        {Qt::Key_ScrollLock, Qt::NoModifier, "", 145},
        {Qt::Key_Pause, Qt::NoModifier, "", 19},
        {Qt::Key_Print, Qt::NoModifier, "", 44},
        {Qt::Key_SysReq, Qt::AltModifier, "", 44},
        {Qt::Key_Menu, Qt::NoModifier, "", 93},
        {Qt::Key_Super_L, Qt::NoModifier, "", 91},
        {Qt::Key_Super_R, Qt::NoModifier, "", 92},
        {Qt::Key_Meta, Qt::MetaModifier, "", 91},
        {Qt::Key_Clear, Qt::KeypadModifier, "", 12},
        {Qt::Key_Cancel, Qt::NoModifier, "", 3},
        {Qt::Key_Help, Qt::NoModifier, "", 47},
        {Qt::Key_Sleep, Qt::NoModifier, "", 95},
        {Qt::Key_F13, Qt::NoModifier, "", 124},
        {Qt::Key_F24, Qt::NoModifier, "", 135},
        // Browser, volume, media and launch keys.
        {Qt::Key_Back, Qt::NoModifier, "", 166},
        {Qt::Key_HomePage, Qt::NoModifier, "", 172},
        {Qt::Key_VolumeMute, Qt::NoModifier, "", 173},
        {Qt::Key_VolumeUp, Qt::NoModifier, "", 175},
        {Qt::Key_MediaTogglePlayPause, Qt::NoModifier, "", 179},
        {Qt::Key_LaunchMail, Qt::NoModifier, "", 180},
        // Input-method keys.
        {Qt::Key_Hangul, Qt::NoModifier, "", 21},
        {Qt::Key_Kanji, Qt::NoModifier, "", 25},
        {Qt::Key_Henkan, Qt::NoModifier, "", 28},
        {Qt::Key_Muhenkan, Qt::NoModifier, "", 29},
        // The keypad's digits and operators keep their own codes; with Num Lock off it sends
        // the navigation keys.
        {Qt::Key_0, Qt::KeypadModifier, "0", 96},
        {Qt::Key_9, Qt::KeypadModifier, "9", 105},
        {Qt::Key_Asterisk, Qt::KeypadModifier, "*", 106},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", 107},
        {Qt::Key_Minus, Qt::KeypadModifier, "-", 109},
        {Qt::Key_Period, Qt::KeypadModifier, ".", 110},
        {Qt::Key_Slash, Qt::KeypadModifier, "/", 111},
        {Qt::Key_Home, Qt::KeypadModifier, "", 36},
        {Qt::Key_Delete, Qt::KeypadModifier, "", 46},
        // Characters of the code page.
        {Qt::Key_Minus, Qt::NoModifier, "-", 45},
        {Qt::Key_Adiaeresis, Qt::NoModifier, "\xe4", 0xc4},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(KeyCodeOf(event), c.code) << std::hex << c.key;
    }
}

TEST(QtKeyCodesTest, KeysWithoutAClassicCodeGiveZero) {
    const int keys[] = {
        0x0416,              // a Cyrillic letter: outside the code page
        0x05d0,              // a Hebrew letter
        Qt::Key_F25,         // no classic code past F24
        Qt::Key_Dead_Acute,  // a dead key types nothing by itself
        Qt::Key_Hyper_L,
        Qt::Key_unknown,
        Qt::Key_MonBrightnessUp,
    };
    for (const int key : keys) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        EXPECT_EQ(KeyCodeOf(event), 0) << std::hex << key;
    }
}

}  // namespace
}  // namespace jqv
