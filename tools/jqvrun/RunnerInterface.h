#pragma once
// The user interface of a headless run: every message shown becomes a line of the run's output,
// questions are answered from the run's keys in order, then each with the rest key when one is
// given; a question with no key left stops the run. While the family file is initialized,
// questions are answered yes.

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/UserInterface.h"

namespace jqv::run {

// Ends a run that cannot go on: a question without an answer, a file that does not fit (exit 2).
struct RunStopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends a run that started but did not do what it was asked (exit 1).
struct RunFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RunnerInterface : public UserInterface {
public:
    // Start-up answers its help offer with Esc; the initialization answers yes; the program takes
    // the keys.
    enum class Mode { Startup, Initialize, Program };

    // rest: the key for every question past the answers; empty for none.
    RunnerInterface(const std::vector<std::string>& answers, std::string rest);

    void SetMode(Mode mode) { mode_ = mode; }
    // The lines of the messages shown, in order, each ended by a line feed: the code and the
    // text, or the text of a literal. They are written out as they stand, so they are kept as
    // one text.
    const std::string& Output() const { return output_; }
    std::string TakeOutput();
    bool MessageBoxShown() const { return boxShown_; }

    MessageAnswer AskQuestion(const ShownMessage& message) override;
    void ShowNotice(const ShownMessage& message) override;
    void UnloadMessageWindow() override { windowOpen_ = false; }
    bool MessageWindowOpen() const override { return windowOpen_; }
    void PlatformMessageBox(const std::string& text) override;
    bool OpenDocument(const std::string& target) override { return false; }
    void Beep() override {}
    void RefreshOpenForms() override {}

    GetDataAnswer GetSETUP(std::string& xname) override;
    GetDataAnswer GetBRID(std::int16_t& x, const std::string& prompt) override;
    GetDataAnswer GetIDRange(std::int16_t& id1, std::int16_t& id2) override;
    GetDataAnswer GetDECADES(std::string& bgndecd, std::string& numdecd) override;
    GetDataAnswer GetTLYears(std::int16_t& byr, std::int16_t& eyr) override;
    GetDataAnswer GetGCHdrInfo(std::vector<std::string>& hlit, bool showOnly) override;
    GetDataAnswer GetTTHdrInfo(std::vector<std::string>& hlit, bool showOnly) override;
    bool SelectPersonName(std::int16_t& id) override;

private:
    // The next answer word, else the rest key; stops the run when neither is left, or when one
    // question takes the rest key over and over (it would never end).
    // lineAt: where the question lies in the output when it is a message's line, else npos.
    const std::string& NextAnswer(std::string_view question,
                                  std::size_t lineAt = std::string::npos);
    // line: the message's line as recorded.
    int KeyFor(const ShownMessage& message, std::string_view line);
    // A Get Data question: accepted with what its boxes offer, or cancelled with Esc.
    GetDataAnswer AcceptOrCancel(std::string_view question);
    // Appends the message's line to the output; gives the line as recorded there.
    std::string_view Record(const ShownMessage& message);

    std::deque<std::string> answers_;
    std::string answered_;  // the answer word taken last from answers_
    std::string rest_;
    int restKey_;  // the key code of rest_ (-1 when it is no key)
    // The question the rest key answered last, and how often in a row: a message's line where it
    // lies in the output (restLineAt_, restLineSize_), else a dialog's question.
    std::string restQuestion_;
    std::size_t restLineAt_ = std::string::npos;
    std::size_t restLineSize_ = 0;
    int restRepeats_ = 0;
    std::string output_;
    Mode mode_ = Mode::Startup;
    std::string lastYes_;  // the question last answered yes while initializing
    bool windowOpen_ = false;
    bool boxShown_ = false;
};

}  // namespace jqv::run
