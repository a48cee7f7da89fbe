/*
 * Checks which interface ui() reaches: the one installed, or a fallback that answers each question
 * with Esc. InstallUserInterface takes ownership and TakeUserInterface hands it back, so a test
 * that installs one must also take it back, or the next test would meet it.
 */
#include "platform/UserInterface.h"

#include <gtest/gtest.h>

#include <memory>

namespace jqv {
namespace {

class CountingUserInterface : public UserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override {
        ++questions;
        // 13 is the code of the carriage return in the text, unlike the fallback's 27, so the
        // answer tells which interface gave it.
        return MessageAnswer{13, "\r"};
    }
    void ShowNotice(const ShownMessage&) override {}
    void UnloadMessageWindow() override {}
    bool MessageWindowOpen() const override { return false; }
    void PlatformMessageBox(const std::string&) override {}
    bool OpenDocument(const std::string&) override { return true; }
    void Beep() override {}
    void RefreshOpenForms() override {}
    int questions = 0;
};

TEST(UserInterfaceTest, WithoutAnInstalledInterfaceEveryQuestionIsAnsweredWithEsc) {
    ASSERT_EQ(TakeUserInterface(), nullptr);
    const MessageAnswer answer = ui().AskQuestion({"", "Continue?", true});
    EXPECT_EQ(answer.key, 27);
    EXPECT_EQ(answer.text, "\x1b");
    EXPECT_FALSE(ui().OpenDocument("C:\\README.TXT"));
}

TEST(UserInterfaceTest, InstalledInterfaceAnswersUntilItIsTakenBack) {
    auto own = std::make_unique<CountingUserInterface>();
    // Moving the unique_ptr leaves the object where it is, so this pointer can still read the
    // count.
    CountingUserInterface* installed = own.get();
    InstallUserInterface(std::move(own));
    EXPECT_EQ(ui().AskQuestion({"", "Continue?", true}).key, 13);
    EXPECT_EQ(installed->questions, 1);
    const std::unique_ptr<UserInterface> taken = TakeUserInterface();
    EXPECT_EQ(taken.get(), installed);
    EXPECT_EQ(ui().AskQuestion({"", "Continue?", true}).key, 27);
}

}  // namespace
}  // namespace jqv
