#pragma once
// A UserInterface for tests: questions are answered from a queue of keys, every message shown is
// recorded, and a question that the test did not expect fails the test.

#include <deque>
#include <string>
#include <vector>

#include "platform/UserInterface.h"

namespace jqv::testing {

struct RecordedMessage {
    std::string code;  // the code asked for, empty for a literal text
    std::string text;  // the final text
    bool question = false;
    std::int16_t answerKey = 0;  // the key given (questions only)
};

class ScriptedUserInterface : public UserInterface {
public:
    // Queues the answer to the next question: a key code (letters by their upper-case codes).
    void Answer(int key);
    void Answer(char letter) { Answer(static_cast<int>(static_cast<unsigned char>(letter))); }
    void AnswerEsc() { Answer(27); }
    void AnswerEnter() { Answer(13); }

    const std::vector<RecordedMessage>& Shown() const { return shown_; }
    std::vector<std::string> ShownCodes() const;
    const std::vector<std::string>& MessageBoxes() const { return boxes_; }
    const std::vector<std::string>& OpenedDocuments() const { return documents_; }
    bool AllAnswersUsed() const { return answers_.empty(); }
    // True when a message with this code (or literal text) was shown.
    bool WasShown(const std::string& codeOrText) const;
    void Clear();

    MessageAnswer AskQuestion(const ShownMessage& message) override;
    void ShowNotice(const ShownMessage& message) override;
    void UnloadMessageWindow() override { windowOpen_ = false; }
    bool MessageWindowOpen() const override { return windowOpen_; }
    void PlatformMessageBox(const std::string& text) override { boxes_.push_back(text); }
    bool OpenDocument(const std::string& target) override;
    void Beep() override {}
    void RefreshOpenForms() override {}

private:
    std::deque<int> answers_;
    std::vector<RecordedMessage> shown_;
    std::vector<std::string> boxes_;
    std::vector<std::string> documents_;
    bool windowOpen_ = false;
};

}  // namespace jqv::testing
