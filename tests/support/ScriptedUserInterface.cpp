#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace jqv::testing {

void ScriptedUserInterface::Answer(int key) {
    answers_.push_back(key);
}

std::vector<std::string> ScriptedUserInterface::ShownCodes() const {
    std::vector<std::string> codes;
    for (const RecordedMessage& m : shown_)
        codes.push_back(m.code.empty() ? m.text : m.code);
    return codes;
}

bool ScriptedUserInterface::WasShown(const std::string& codeOrText) const {
    for (const RecordedMessage& m : shown_) {
        if (m.code == codeOrText || m.text == codeOrText) return true;
    }
    return false;
}

void ScriptedUserInterface::Clear() {
    answers_.clear();
    shown_.clear();
    boxes_.clear();
    documents_.clear();
}

MessageAnswer ScriptedUserInterface::AskQuestion(const ShownMessage& message) {
    RecordedMessage r{message.code, message.text, true, 27};
    MessageAnswer answer;
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question " << (message.code.empty() ? "" : message.code + ": ")
                      << message.text;
    } else {
        const int key = answers_.front();
        answers_.pop_front();
        answer.key = static_cast<std::int16_t>(key);
        answer.text = std::string(1, static_cast<char>(key));
        r.answerKey = answer.key;
    }
    shown_.push_back(r);
    windowOpen_ = false;
    return answer;
}

void ScriptedUserInterface::ShowNotice(const ShownMessage& message) {
    shown_.push_back(RecordedMessage{message.code, message.text, false, 0});
    windowOpen_ = true;
}

bool ScriptedUserInterface::OpenDocument(const std::string& target) {
    documents_.push_back(target);
    return true;
}

}  // namespace jqv::testing
