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
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(KeyCodeOf(event), c.code) << c.key;
    }
}

}  // namespace
}  // namespace jqv
