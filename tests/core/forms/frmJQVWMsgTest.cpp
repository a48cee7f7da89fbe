/*
 * Drives the message window through the desktop user interface and checks which answer lands in
 * the shared state. A question blocks inside ShowMessage, so each test arms a timer first, and the
 * timer's action presses keys or clicks once the modal window is visible. A notice returns at once
 * and is worked on directly through MessageWindow(). Both end with state().AnswerKey and
 * state().AnswerText, which the tests read after the window has closed. The window's place is kept
 * in the "frmMSG" settings in twips, 15 to a pixel, so the placement tests convert between the
 * two.
 */
#include "core/forms/frmJQVWMsg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/forms/DesktopUserInterface.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class frmJQVWMsgTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        auto desktop = std::make_unique<DesktopUserInterface>();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards
        // and the tests still need the desktop-specific calls.
        desktop_ = desktop.get();
        UseUserInterface(std::move(desktop));
    }

    // Acts on the message window as soon as it is shown modally.
    void WhenTheQuestionIsUp(std::function<void(frmJQVWMsg&)> action) {
        // Must be called before ShowMessage, which does not return until the question is answered;
        // the timer then ticks inside the modal event loop. The action has to end with a key or
        // click that answers, or ShowMessage never returns.
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, action] {
            auto* window = qobject_cast<frmJQVWMsg*>(QApplication::activeModalWidget());
            if (window == nullptr || !window->isVisible()) return;
            // Stopping first keeps a second tick from running the action again should it process
            // events. deleteLater puts off the deletion until control is back in an event loop,
            // since deleting the timer here would destroy the running lambda with its captures.
            timer->stop();
            timer->deleteLater();
            action(*window);
        });
        timer->start();
    }

    // The point (window coordinates) over character k of the text.
    static QPoint Character(frmJQVWMsg& window, int k) {
        // Half a cell is added so that the point falls in the middle of the character, not on the
        // border with its neighbour. With 8-pixel cells, character 13 gives left + 104 + 4. The
        // vertical centre is right only for a text on one line.
        const JQVWMsgText* text = window.JQVWMsg();
        return QPoint(text->geometry().left() + k * text->CellWidth() + text->CellWidth() / 2,
                      text->geometry().center().y());
    }

    // Both ends belong to the selection: from 11 to 12 selects two characters.
    static void Drag(frmJQVWMsg& window, int from, int to) {
        QTest::mousePress(&window, Qt::LeftButton, {}, Character(window, from));
        // The move event is built by hand so that it reports the left button as held; its own
        // button is NoButton because a move neither presses nor releases one.
        QMouseEvent move(QEvent::MouseMove, Character(window, to),
                         window.mapToGlobal(Character(window, to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, Character(window, to));
    }

    // Not owned; the object was handed over to UseUserInterface in SetUp.
    DesktopUserInterface* desktop_ = nullptr;
};

TEST_F(frmJQVWMsgTest, KeysAnswerTheQuestion) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The expected text is the one character whose code is answerKey, so 93 goes with "]" and
        // 124 with "|". Y is pressed without Shift and is still expected as the capital.
        int answerKey;
        std::string answerText;
    } cases[] = {
        {Qt::Key_Y, Qt::NoModifier, 'Y', "Y"},
        {Qt::Key_N, Qt::ShiftModifier, 'N', "N"},
        {Qt::Key_Escape, Qt::NoModifier, 27, std::string(1, 27)},
        {Qt::Key_Return, Qt::NoModifier, 13, "\r"},  // a literal text's default is Enter
        {Qt::Key_Space, Qt::NoModifier, 13, "\r"},
        // Keys that print nothing answer with their own codes.
        {Qt::Key_Pause, Qt::NoModifier, 19, std::string(1, 19)},
        {Qt::Key_Menu, Qt::NoModifier, 93, "]"},
        {Qt::Key_F13, Qt::NoModifier, 124, "|"},
        // The keypad answers with the characters it prints; its Enter is Enter.
        {Qt::Key_1, Qt::KeypadModifier, '1', "1"},
        {Qt::Key_2, Qt::KeypadModifier, '2', "2"},
        {Qt::Key_Plus, Qt::KeypadModifier, '+', "+"},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, "\r"},
    };
    // Each case asks a new question, with its key armed before the question opens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answerKey);
        WhenTheQuestionIsUp(
            [&c](frmJQVWMsg& window) { QTest::keyClick(&window, c.key, c.modifiers); });
        ShowMessage("Replace the old file? (Y/N)");
        EXPECT_EQ(state().AnswerKey, c.answerKey);
        EXPECT_EQ(state().AnswerText, c.answerText);
        EXPECT_FALSE(desktop_->MessageWindowOpen());
    }
}

TEST_F(frmJQVWMsgTest, LockKeysModifiersAndKeysWithoutACodeLeaveTheQuestionOpen) {
    struct Case {
        // An int and not a Qt::Key, because 0x0416 is a bare character code without an enumerator.
        int key;
        const char* text;
    } cases[] = {
        {Qt::Key_CapsLock, ""}, {Qt::Key_NumLock, ""}, {Qt::Key_ScrollLock, ""},
        {0x0416, "\u0436"},  // a Cyrillic letter: outside the code page
        {Qt::Key_F25, ""},      {Qt::Key_unknown, ""}, {Qt::Key_Shift, ""},
        {Qt::Key_Control, ""},  {Qt::Key_Alt, ""},     {Qt::Key_AltGr, ""},
        {Qt::Key_Meta, ""},     {Qt::Key_Super_L, ""}, {Qt::Key_Super_R, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        bool stayedOpen = false;
        WhenTheQuestionIsUp([&c, &stayedOpen](frmJQVWMsg& window) {
            // A hand-built event carries exactly the text given in the table, including the
            // Cyrillic letter.
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromUtf8(c.text));
            QApplication::sendEvent(&window, &press);
            stayedOpen = window.isVisible();
            // The N ends the question so that ShowMessage can return, and also shows that the
            // ignored key left no answer behind.
            QTest::keyClick(&window, Qt::Key_N);
        });
        ShowMessage("Replace the old file? (Y/N)");
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(state().AnswerKey, 'N');
        EXPECT_EQ(state().AnswerText, "N");
    }
}

TEST_F(frmJQVWMsgTest, ShiftThenACapitalLetterAnswersWithTheLetter) {
    // Typing "A" at a strip question: Shift goes down first, then the letter with Shift held.
    WhenTheQuestionIsUp([](frmJQVWMsg& window) {
        // Shift is pressed and not released. If the press alone were taken as an answer, the
        // question would be gone before the A arrived.
        QTest::keyPress(&window, Qt::Key_Shift);
        QTest::keyClick(&window, Qt::Key_A, Qt::ShiftModifier, 0);
    });
    ShowMessage("Print Strip 1 of 34? (Y/N/A)");
    EXPECT_EQ(state().AnswerKey, 'A');
    EXPECT_EQ(state().AnswerText, "A");
}

TEST_F(frmJQVWMsgTest, AModifierAloneLeavesANoticeUp) {
    desktop_->ShowNotice({"", "Saved OK", false});
    frmJQVWMsg* window = desktop_->MessageWindow();
    ASSERT_NE(window, nullptr);
    // No timer is needed here, since ShowNotice has already returned with the window up.
    QTest::keyClick(window, Qt::Key_Shift);
    QTest::keyClick(window, Qt::Key_Control);
    EXPECT_TRUE(desktop_->MessageWindowOpen());
    QTest::keyClick(window, Qt::Key_A);
    EXPECT_FALSE(desktop_->MessageWindowOpen());
}

TEST_F(frmJQVWMsgTest, ANoticeClosedByAKeyOrAClickIsUnloaded) {
    // A notice closed by a key, by a click on a letter, and by a click beside the text.
    const std::function<void(frmJQVWMsg&)> closes[] = {
        [](frmJQVWMsg& window) { QTest::keyClick(&window, Qt::Key_A); },
        [](frmJQVWMsg& window) {
            QTest::mouseClick(&window, Qt::LeftButton, {}, Character(window, 6));
        },
        [](frmJQVWMsg& window) {
            QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(window.width() - 4, 4));
        },
    };
    // One answer for each way of closing, in the same order. Character 6 of "Saved OK" is the O,
    // and a click beside the text counts as Enter.
    const std::pair<int, std::string> answers[] = {{'A', "A"}, {'O', "O"}, {13, "\r"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Set again in every round, because closing the window in the round before saved a new
        // place.
        SaveSetting("frmMSG", "Top", "4500");
        SaveSetting("frmMSG", "Center", "6000");
        // Clears the answer of the previous round, so that the checks below can pass only on what
        // this close stored.
        state().AnswerKey = 0;
        state().AnswerText = std::string(1, '\0');
        desktop_->ShowNotice({"", "Saved OK", false});
        frmJQVWMsg* window = desktop_->MessageWindow();
        ASSERT_NE(window, nullptr);
        // Bit 0x01 of entry 9 is set while the message window is loaded and cleared once it is
        // unloaded.
        ASSERT_EQ(state().OpenFormFlags[9] & 0x01, 0x01);
        window->move(100, 50);

        closes[i](*window);
        EXPECT_FALSE(desktop_->MessageWindowOpen());
        // The window is read after it has closed, here and for its width below, so its object must
        // outlive the event that closes it.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(state().OpenFormFlags[9] & 0x01, 0);
        EXPECT_EQ(GetSetting("frmMSG", "Top"), "750");
        // The centre is the left edge plus half the width, in twips. Eight characters make 8 * 120
        // + 1200 = 2160 twips or 144 pixels, so 1500 + 1080 = 2580 is saved.
        EXPECT_EQ(GetSetting("frmMSG", "Center"), std::to_string(1500 + window->width() * 15 / 2));
        EXPECT_EQ(state().AnswerKey, answers[i].first);
        EXPECT_EQ(state().AnswerText, answers[i].second);

        // The next notice gets a fresh window at the saved place.
        desktop_->ShowNotice({"", "Saved OK", false});
        EXPECT_TRUE(desktop_->MessageWindowOpen());
        EXPECT_EQ(state().OpenFormFlags[9] & 0x01, 0x01);
        EXPECT_EQ(desktop_->MessageWindow()->y(), 50);
        // Unloads the second notice, so that the next round starts without a window to reuse.
        desktop_->UnloadMessageWindow();
    }
}

TEST_F(frmJQVWMsgTest, AClickOnALetterAnswersWithItAndElsewhereWithEnter) {
    // "Continue? (Y/N)": Y is character 11, N character 13.
    WhenTheQuestionIsUp([](frmJQVWMsg& window) {
        QTest::mouseClick(&window, Qt::LeftButton, {}, Character(window, 13));
    });
    ShowMessage("Continue? (Y/N)");
    EXPECT_EQ(state().AnswerText, "N");
    EXPECT_EQ(state().AnswerKey, 'N');

    WhenTheQuestionIsUp([](frmJQVWMsg& window) {
        // Four pixels in from the top right corner, which lies outside the text.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(window.width() - 4, 4));
    });
    ShowMessage("Continue? (Y/N)");
    EXPECT_EQ(state().AnswerKey, 13);
}

TEST_F(frmJQVWMsgTest, ADragOverTwoLettersKeepsTheQuestionOpen) {
    bool stayedOpen = false;
    WhenTheQuestionIsUp([&stayedOpen](frmJQVWMsg& window) {
        Drag(window, 11, 12);
        // Selecting two characters gives no single letter to answer with, so releasing the button
        // must leave the question up.
        stayedOpen = window.isVisible() && window.JQVWMsg()->SelLength() == 2;
        QTest::keyClick(&window, Qt::Key_Y);
    });
    ShowMessage("Continue? (Y/N)");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(state().AnswerText, "Y");
}

TEST_F(frmJQVWMsgTest, TheWindowFollowsTheTextAndKeepsItsPlace) {
    SaveSetting("frmMSG", "Top", "4500");
    SaveSetting("frmMSG", "Center", "6000");
    desktop_->ShowNotice({"", std::string(20, 'x'), false});
    frmJQVWMsg* window = desktop_->MessageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(desktop_->MessageWindowOpen());
    EXPECT_EQ(state().OpenFormFlags[9] & 0x01, 0x01);
    // 20 characters of 120 twips and 1200 more: 3600 twips, centred on 6000.
    EXPECT_EQ(window->width() * 15, 3600);
    // 4200 twips, which is pixel 280.
    EXPECT_EQ(window->x() * 15, 6000 - 1800);
    EXPECT_EQ(window->y() * 15, 4500);

    // A second notice reuses the window and centres the new width on the same centre.
    desktop_->ShowNotice({"", std::string(10, 'y'), false});
    EXPECT_EQ(desktop_->MessageWindow(), window);
    EXPECT_EQ(window->width() * 15, 2400);
    // The left edge moves from 4200 to 4800 twips while the centre stays at 6000.
    EXPECT_EQ(window->x() * 15, 6000 - 1200);

    // The place is saved from where the window stands when it is unloaded, not from where it was
    // opened: 50 pixels down is 750 twips.
    window->move(100, 50);
    desktop_->UnloadMessageWindow();
    EXPECT_FALSE(desktop_->MessageWindowOpen());
    EXPECT_EQ(state().OpenFormFlags[9] & 0x01, 0);
    EXPECT_EQ(GetSetting("frmMSG", "Top"), "750");
    EXPECT_EQ(GetSetting("frmMSG", "Center"), std::to_string(1500 + 1200));
}

TEST_F(frmJQVWMsgTest, WithNothingSavedTheWindowSitsLowOnTheScreen) {
    desktop_->ShowNotice({"", "Working...", false});
    frmJQVWMsg* window = desktop_->MessageWindow();
    ASSERT_NE(window, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->y(), screen.height() * 3 / 4);
    // Halving an odd width drops half a pixel, hence the tolerance of 1.
    EXPECT_NEAR(window->x() + window->width() / 2, screen.width() / 2, 1);
}

TEST_F(frmJQVWMsgTest, ATextTooLongForTheScreenNarrowsItsCellsToFit) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // More characters than full-width cells can show on the screen, "Q" the last of them.
    const std::string text = std::string(static_cast<std::size_t>(screen.width() / 8), '-') + "Q";
    WhenTheQuestionIsUp([&](frmJQVWMsg& window) {
        EXPECT_LE(window.width(), screen.width());
        const JQVWMsgText* box = window.JQVWMsg();
        EXPECT_LE(box->geometry().right(), window.width());
        // Holds only if the text stays on one line and every character has a cell of the same
        // narrowed width.
        EXPECT_EQ(box->width(), box->CellWidth() * static_cast<int>(text.size()));
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          Character(window, static_cast<int>(text.size()) - 1));
    });
    ShowMessage(text);
    EXPECT_EQ(state().AnswerText, "Q");
}

// A question longer than the narrowest cells can show on the screen goes on more lines, its
// answer letters on the screen and answering a click.
TEST_F(frmJQVWMsgTest, ATextTooLongEvenForNarrowCellsWrapsOntoTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::string text;
    // Grows the text until it fills the screen at 5 pixels a character. At 800 pixels that takes
    // seven phrases of 25 characters, and the closing question makes 189 characters or 945 pixels.
    while (text.size() * 5 < static_cast<std::size_t>(screen.width()))
        text += "Long words of a question ";
    text += "Keep It? (Y/N)";
    QString path;
    WhenTheQuestionIsUp([&](frmJQVWMsg& window) {
        const JQVWMsgText* box = window.JQVWMsg();
        EXPECT_GT(box->LineCount(), 1);
        EXPECT_LE(window.width(), screen.width());
        EXPECT_GE(window.x(), screen.left());
        // QRect::right() is the last column inside the rectangle, so the edge just past it is
        // right() + 1.
        EXPECT_LE(window.x() + window.width(), screen.right() + 1);
        EXPECT_LE(box->geometry().bottom(), window.height());
        path = testing::SaveScreenshot(window, "frmJQVWMsg-wrapped");
        // The "N" of "(Y/N)", in its line and column.
        const QPoint cell = box->CellOf(static_cast<int>(text.size()) - 2);
        const int lineHeight = TwipsToPixels(375);
        const QPoint at =
            box->geometry().topLeft() + QPoint(cell.x() * box->CellWidth() + box->CellWidth() / 2,
                                               cell.y() * lineHeight + lineHeight / 2);
        QTest::mouseClick(&window, Qt::LeftButton, {}, at);
    });
    ShowMessage(text);
    EXPECT_EQ(state().AnswerText, "N");
    EXPECT_FALSE(path.isEmpty());
}

TEST_F(frmJQVWMsgTest, Screenshot) {
    QString path;
    WhenTheQuestionIsUp([&path](frmJQVWMsg& window) {
        // Character 32 is the R of "Replace". The button is pressed but not released, so the
        // picture shows the window in that state and the question stays open for the N.
        QTest::mousePress(&window, Qt::LeftButton, {}, Character(window, 32));
        path = testing::SaveScreenshot(window, "frmJQVWMsg-question");
        QTest::keyClick(&window, Qt::Key_N);
    });
    ShowMessage("File SMITH.NAM Already Exists...Replace It? (Y/N)");
    EXPECT_FALSE(path.isEmpty());
}

}  // namespace
}  // namespace jqv
