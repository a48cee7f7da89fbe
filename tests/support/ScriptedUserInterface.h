#pragma once
// A UserInterface for tests: questions are answered from a queue of keys, every message shown is
// recorded, and a question that the test did not expect fails the test.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/KeyCodes.h"
#include "platform/UserInterface.h"

namespace jqv::testing {

struct RecordedMessage {
    std::string code;  // the code asked for, empty for a literal text
    std::string text;  // the final text
    bool question = false;
    std::int16_t answerKey = 0;  // the key given (questions only)
};

// A scripted answer of the Get Data dialog: the key that leaves it and the texts of its boxes in
// their order (for the header frames, one text per line). Boxes left out keep what they offered.
struct GetDataScript {
    std::int16_t key = 13;
    std::vector<std::string> texts;
};

class ScriptedUserInterface : public UserInterface {
public:
    // Queues the answer to the next question: a key code (letters by their upper-case codes).
    void Answer(int key);
    void Answer(char letter) { Answer(static_cast<int>(static_cast<unsigned char>(letter))); }
    // The same, with something that happens while the question is up (a disk that fails, a file
    // that another program changes), before the answer is given.
    void Answer(int key, std::function<void()> meanwhile);
    void AnswerEsc() { Answer(keys::Escape); }
    // Answers every question with this code by the key, leaving the queue to the others (the
    // message that names a printed PDF file, in tests that print many documents).
    void AnswerEachTime(const std::string& code, int key) { standing_[code] = key; }
    void AnswerEnter() { Answer(13); }

    // Queues the answer to the next Get Data question: accepted with these box texts, or
    // cancelled (the values stay as they were given).
    void AnswerGetData(std::vector<std::string> texts) {
        getData_.push_back({13, std::move(texts)});
    }
    void CancelGetData() { getData_.push_back({27, {}}); }
    // Queues the answer of the next person picker: the person chosen (left with Enter), or a
    // cancelled pick.
    void PickPerson(std::int16_t id) { picks_.push_back(id); }
    void CancelPick() { picks_.push_back(0); }

    // The Get Data questions asked, by method name ("GetBRID"; "GetGCHdrInfo SHOW" for a header
    // only shown).
    const std::vector<std::string>& GetDataAsked() const { return getDataAsked_; }
    // The prompts the base person id questions were asked under (empty for the chart's own).
    const std::vector<std::string>& BaseIdPrompts() const { return baseIdPrompts_; }

    const std::vector<RecordedMessage>& Shown() const { return shown_; }
    std::vector<std::string> ShownCodes() const;
    const std::vector<std::string>& MessageBoxes() const { return boxes_; }
    const std::vector<std::string>& OpenedDocuments() const { return documents_; }
    // Makes the shell's open-document call fail, as on a desktop without a browser.
    void FailOpenDocument() { openFails_ = true; }
    // True while a header shown without waiting is up.
    bool HeaderShown() const { return headerShown_; }
    bool AllAnswersUsed() const { return answers_.empty() && getData_.empty() && picks_.empty(); }
    // True when a message with this code (or literal text) was shown.
    bool WasShown(const std::string& codeOrText) const;
    // The text of the first message of a code that was shown, or "".
    std::string ShownText(const std::string& code) const;
    void Clear();

    MessageAnswer AskQuestion(const ShownMessage& message) override;
    void ShowNotice(const ShownMessage& message) override;
    void UnloadMessageWindow() override { windowOpen_ = false; }
    bool MessageWindowOpen() const override { return windowOpen_; }
    void PlatformMessageBox(const std::string& text) override { boxes_.push_back(text); }
    bool OpenDocument(const std::string& target) override;
    void Beep() override {}
    void RefreshOpenForms() override {}

    GetDataAnswer GetSETUP(std::string& xname) override;
    GetDataAnswer GetBRID(std::int16_t& x, const std::string& prompt) override;
    GetDataAnswer GetIDRange(std::int16_t& id1, std::int16_t& id2) override;
    GetDataAnswer GetDECADES(std::string& bgndecd, std::string& numdecd) override;
    GetDataAnswer GetTLYears(std::int16_t& byr, std::int16_t& eyr) override;
    GetDataAnswer GetGCHdrInfo(std::vector<std::string>& hlit, bool showOnly) override;
    GetDataAnswer GetTTHdrInfo(std::vector<std::string>& hlit, bool showOnly) override;
    void UnloadGetData() override { headerShown_ = false; }
    bool SelectPersonName(std::int16_t& id) override;

private:
    // The next scripted Get Data answer for a question; a question the test did not expect fails
    // it and is cancelled.
    GetDataScript NextGetData(const std::string& question);
    // The box texts of an accepted answer: the scripted ones, and what was offered in the boxes
    // the script leaves out.
    static std::vector<std::string> Boxes(const GetDataScript& script,
                                          std::vector<std::string> offered);
    GetDataAnswer Headers(const std::string& question, std::vector<std::string>& hlit,
                          std::size_t count, bool showOnly);

    std::deque<GetDataScript> getData_;
    std::deque<std::int16_t> picks_;  // 0: cancelled
    std::vector<std::string> getDataAsked_;
    std::vector<std::string> baseIdPrompts_;
    struct ScriptedAnswer {
        int key = 0;
        std::function<void()> meanwhile;
    };
    std::deque<ScriptedAnswer> answers_;
    std::vector<RecordedMessage> shown_;
    std::vector<std::string> boxes_;
    std::vector<std::string> documents_;
    bool windowOpen_ = false;
    std::map<std::string, int> standing_;
    bool openFails_ = false;
    bool headerShown_ = false;
};

}  // namespace jqv::testing
