// The keys of the program's dialogs: Enter and Return press the push button that has the focus
// and the default button only while the focus is on something else; each push button of a
// dialog gets a keyboard letter no other button of it has, kept while the dialog is up.

#include "core/forms/DialogKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/qt/QtText.h"

namespace jqv {
namespace {

// A dialog laid out as the program's are: a field, then buttons without automatic default
// behaviour, "Return" the default one.
class DialogKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDialogKeys();
        dialog_ = std::make_unique<QDialog>();
        dialog_->setObjectName("frmTest");
        field_ = new QLineEdit(dialog_.get());
        field_->setGeometry(10, 10, 200, 24);
        int top = 40;
        for (const char* caption : {"Return", "Report", "Reshow", "Save", "Save As"}) {
            auto* button = new QPushButton(caption, dialog_.get());
            button->setAutoDefault(false);
            button->setGeometry(10, top, 120, 26);
            top += 30;
            QObject::connect(button, &QPushButton::clicked,
                             [this, caption] { pressed_ += caption; });
            buttons_[caption] = button;
        }
        buttons_["Return"]->setDefault(true);
        dialog_->resize(240, top + 10);
        dialog_->show();
        dialog_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    }
    void TearDown() override {
        dialog_.reset();
        RemoveDialogKeys();
    }

    QPushButton* Button(const char* caption) { return buttons_.at(caption); }
    // The letter marked in a caption, upper-cased; empty when none is.
    static QString Letter(const QPushButton* button) {
        const QString text = button->text();
        const qsizetype at = text.indexOf('&');
        return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toUpper() : QString();
    }

    std::unique_ptr<QDialog> dialog_;
    QLineEdit* field_ = nullptr;
    std::map<std::string, QPushButton*> buttons_;
    std::string pressed_;
};

TEST_F(DialogKeysTest, EnterPressesTheFocusedButtonAndTheDefaultOnlyFromAField) {
    struct Case {
        const char* focus;  // a button's caption, or nullptr for the field
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* pressed;
    } cases[] = {
        {"Report", Qt::Key_Return, Qt::NoModifier, "Report"},
        {"Reshow", Qt::Key_Enter, Qt::KeypadModifier, "Reshow"},
        {"Return", Qt::Key_Return, Qt::NoModifier, "Return"},
        {nullptr, Qt::Key_Return, Qt::NoModifier, "Return"},
        {nullptr, Qt::Key_Enter, Qt::KeypadModifier, "Return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus != nullptr ? c.focus : "field");
        pressed_.clear();
        QWidget* focus = c.focus != nullptr ? static_cast<QWidget*>(Button(c.focus)) : field_;
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_EQ(pressed_, c.pressed);
    }
}

TEST_F(DialogKeysTest, TabThenEnterPressesTheButtonTabbedTo) {
    field_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog_.get(), Qt::Key_Tab);  // Return
    QTest::keyClick(dialog_.get(), Qt::Key_Tab);  // Report
    ASSERT_EQ(QApplication::focusWidget(), Button("Report"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed_, "Report");
}

TEST_F(DialogKeysTest, EachButtonHasALetterOfItsOwnAndAltPressesIt) {
    std::set<QString> letters;
    for (const auto& [caption, button] : buttons_) {
        SCOPED_TRACE(caption);
        const QString letter = Letter(button);
        ASSERT_FALSE(letter.isEmpty()) << FromQString(button->text());
        EXPECT_TRUE(letters.insert(letter).second) << "taken twice: " << FromQString(letter);
        // The program still reads the caption as it set it.
        EXPECT_EQ(PlainCaption(button->text()), caption);
    }
    // The first button takes the first letter of its first word, as the menus' items do.
    EXPECT_EQ(Letter(Button("Return")), "R");
    for (const auto& [caption, button] : buttons_) {
        SCOPED_TRACE(caption);
        pressed_.clear();
        field_->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field_, Letter(button).at(0).toLatin1(), Qt::AltModifier);
        // A button's letter presses it as a click does, shown pressed for a moment.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !pressed_.empty(); }, 1000));
        EXPECT_EQ(pressed_, caption);
    }
}

TEST_F(DialogKeysTest, ACaptionChangedWhileTheDialogIsUpGetsAFreeLetterAndTheOthersKeepTheirs) {
    const QString returnLetter = Letter(Button("Return"));
    const QString saveLetter = Letter(Button("Save"));
    Button("Report")->setText("End");
    pressed_.clear();
    QTest::keyClick(field_, 'E', Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !pressed_.empty(); }, 1000));
    EXPECT_EQ(pressed_, "Report") << "the button once captioned Report";
    EXPECT_EQ(Letter(Button("Report")), "E");
    EXPECT_EQ(Letter(Button("Return")), returnLetter);
    EXPECT_EQ(Letter(Button("Save")), saveLetter);
}

TEST_F(DialogKeysTest, AButtonShownLaterGetsALetterNoShownButtonHas) {
    auto* later = new QPushButton("Report", dialog_.get());  // the caption of a shown one
    later->setGeometry(140, 40, 90, 26);
    later->hide();
    MarkButtonLetters(*dialog_);
    EXPECT_TRUE(Letter(later).isEmpty()) << "hidden, it holds no letter";
    later->show();
    later->repaint();
    const QString letter = Letter(later);
    ASSERT_FALSE(letter.isEmpty());
    for (const auto& [caption, button] : buttons_)
        EXPECT_NE(Letter(button), letter) << caption;
}

}  // namespace
}  // namespace jqv
