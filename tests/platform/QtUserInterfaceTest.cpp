#include "platform/qt/QtUserInterface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

namespace jqv {
namespace {

// Acts on the modal message window as soon as it is up.
void WhenTheDialogIsUp(std::function<void(QDialog&)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        timer->stop();
        timer->deleteLater();
        action(*dialog);
    });
    timer->start();
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    int code;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class QtQuestionTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QtQuestionTest, AKeyAnswersTheQuestion) {
    QtUserInterface userInterface;
    WhenTheDialogIsUp([](QDialog& dialog) { QTest::keyClick(&dialog, GetParam().key); });
    const MessageAnswer answer = userInterface.AskQuestion({"", "Save the changes?", true});
    EXPECT_EQ(answer.key, GetParam().code);
    EXPECT_EQ(answer.text, std::string(1, static_cast<char>(GetParam().code)));
}

INSTANTIATE_TEST_SUITE_P(Keys, QtQuestionTest,
                         ::testing::Values(KeyCase{"Letter", Qt::Key_Y, 'Y'},
                                           KeyCase{"Digit", Qt::Key_3, '3'},
                                           KeyCase{"Enter", Qt::Key_Return, 13},
                                           KeyCase{"Esc", Qt::Key_Escape, 27},
                                           KeyCase{"Space", Qt::Key_Space, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtUserInterfaceTest, TheQuestionWindowShowsTheTextUnderItsCaption) {
    QtUserInterface userInterface;
    QString caption, text;
    WhenTheDialogIsUp([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        text = dialog.findChild<QLabel*>()->text();
        QTest::keyClick(&dialog, Qt::Key_N);
    });
    EXPECT_EQ(userInterface.AskQuestion({"", "Caf\xE9?", true}).key, 'N');
    EXPECT_EQ(caption, "JQVWMSG -  Message");
    EXPECT_EQ(text, QString::fromUtf8("Caf\xC3\xA9?"));
}

TEST(QtUserInterfaceTest, AModifierKeyAloneDoesNotAnswer) {
    QtUserInterface userInterface;
    WhenTheDialogIsUp([](QDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Shift);
        QTest::keyClick(&dialog, Qt::Key_J, Qt::ShiftModifier);
    });
    EXPECT_EQ(userInterface.AskQuestion({"", "Continue?", true}).key, 'J');
}

TEST(QtUserInterfaceTest, ClosingTheQuestionWindowAnswersEsc) {
    QtUserInterface userInterface;
    WhenTheDialogIsUp([](QDialog& dialog) { dialog.close(); });
    const MessageAnswer answer = userInterface.AskQuestion({"", "Continue?", true});
    EXPECT_EQ(answer.key, 27);
}

TEST(QtUserInterfaceTest, ANoticeStaysUntilTheMessageWindowIsUnloaded) {
    QtUserInterface userInterface;
    EXPECT_FALSE(userInterface.MessageWindowOpen());
    userInterface.ShowNotice({"", "Working...", false});
    userInterface.ShowNotice({"", "Still working...", false});
    EXPECT_TRUE(userInterface.MessageWindowOpen());
    userInterface.UnloadMessageWindow();
    EXPECT_FALSE(userInterface.MessageWindowOpen());
}

}  // namespace
}  // namespace jqv
