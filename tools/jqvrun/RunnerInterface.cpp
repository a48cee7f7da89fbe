#include "jqvrun/RunnerInterface.h"

#include <algorithm>
#include <utility>

#include "core/SharedState.h"
#include "jqvrun/RunRequest.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "store/StoreErrors.h"

namespace jqv::run {

namespace {

// Far more than any question comes again in a row when it is answered in a way it takes.
constexpr int kMostRestRepeats = 1000;

// The output of a run past which it takes room for many more messages, and that room.
constexpr std::size_t kManyMessagesOutput = 32 * 1024;
constexpr std::size_t kManyMessagesRoom = 1024 * 1024;

int YesKey() {
    const auto& keys = state().SingleKeyTable;
    return keys.size() > 1 && !keys[1].empty() ? static_cast<unsigned char>(keys[1][0]) : 'Y';
}

}  // namespace

RunnerInterface::RunnerInterface(const std::vector<std::string>& answers, std::string rest)
    : answers_(answers.begin(), answers.end()),
      rest_(std::move(rest)),
      restKey_(AnswerKeyOf(rest_)) {}

std::string RunnerInterface::TakeOutput() {
    // The line the rest key answered last goes with the output.
    restLineAt_ = std::string::npos;
    restQuestion_.clear();
    return std::move(output_);
}

std::string_view RunnerInterface::Record(const ShownMessage& message) {
    const std::size_t at = output_.size();
    const std::size_t size = message.code.size() + 1 + message.text.size() + 1;
    // A run that shows many messages takes room for many more at once: room not written to costs
    // nothing, and the lines written are not moved again and again as the output grows.
    if (at + size > output_.capacity() && at >= kManyMessagesOutput)
        output_.reserve(std::max(kManyMessagesRoom, 2 * (at + size)));
    if (!message.code.empty()) output_.append(message.code).append(1, ' ');
    output_.append(message.text);
    const std::size_t end = output_.size();
    output_.push_back('\n');
    return std::string_view(output_).substr(at, end - at);
}

const std::string& RunnerInterface::NextAnswer(std::string_view question, std::size_t lineAt) {
    if (!answers_.empty()) {
        answered_ = std::move(answers_.front());
        answers_.pop_front();
        return answered_;
    }
    if (rest_.empty()) throw RunStopped("no answer left for " + std::string(question));
    const std::string_view last = restLineAt_ != std::string::npos
                                      ? std::string_view(output_).substr(restLineAt_, restLineSize_)
                                      : std::string_view(restQuestion_);
    if (question == last) {
        ++restRepeats_;
    } else {
        restRepeats_ = 1;
        // The output keeps a message's line as it was recorded: it is not copied.
        restLineAt_ = lineAt;
        restLineSize_ = question.size();
        if (lineAt == std::string::npos) restQuestion_.assign(question);
    }
    if (restRepeats_ > kMostRestRepeats)
        throw RunStopped("--rest " + rest_ + " does not end the question " + std::string(question));
    return rest_;
}

int RunnerInterface::KeyFor(const ShownMessage& message, std::string_view line) {
    if (mode_ == Mode::Startup) return keys::Escape;
    // The initialization says yes, except to a question that asks again after a yes (the
    // address format wants a digit): that one takes the next key.
    if (mode_ == Mode::Initialize && line != lastYes_) {
        lastYes_.assign(line);
        return YesKey();
    }
    lastYes_.clear();
    // The damage the store reports, and its notices, are acknowledged, as a person does with
    // Enter: the run's answers stay for the questions and prompts of its own.
    if (IsAcknowledgedStoreMessage(message.code)) return keys::Enter;
    const std::string& word =
        NextAnswer(line, static_cast<std::size_t>(line.data() - output_.data()));
    // The rest key's code is known from the start.
    const int key = &word == &rest_ ? restKey_ : AnswerKeyOf(word);
    if (key < 0) throw RunStopped("\"" + word + "\" is no key, for " + std::string(line));
    return key;
}

MessageAnswer RunnerInterface::AskQuestion(const ShownMessage& message) {
    const std::string_view line = Record(message);
    windowOpen_ = false;
    const int key = KeyFor(message, line);
    return {static_cast<std::int16_t>(key), std::string(1, static_cast<char>(key))};
}

void RunnerInterface::ShowNotice(const ShownMessage& message) {
    Record(message);
    windowOpen_ = true;
}

void RunnerInterface::PlatformMessageBox(const std::string& text) {
    output_.append(text).push_back('\n');
    boxShown_ = true;
}

GetDataAnswer RunnerInterface::AcceptOrCancel(std::string_view question) {
    if (NextAnswer(question) == "ESC") return {keys::Escape, 0};
    return {keys::Enter, -1};
}

GetDataAnswer RunnerInterface::GetSETUP(std::string&) {
    return AcceptOrCancel("the setup name (GetSETUP)");
}

GetDataAnswer RunnerInterface::GetBRID(std::int16_t& x, const std::string&) {
    // A number answer word is the id left in the field, as the person picker takes it; any
    // other word leaves the field as it was offered.
    const std::string& word = NextAnswer("the base person id (GetBRID)");
    if (word == "ESC") return {keys::Escape, 0};
    const bool number = !word.empty() && word.size() <= 5 &&
                        word.find_first_not_of("0123456789") == std::string::npos;
    if (number && std::stoi(word) <= 32767) x = static_cast<std::int16_t>(std::stoi(word));
    return {keys::Enter, -1};
}

GetDataAnswer RunnerInterface::GetIDRange(std::int16_t&, std::int16_t&) {
    return AcceptOrCancel("the range of ids (GetIDRange)");
}

GetDataAnswer RunnerInterface::GetDECADES(std::string&, std::string&) {
    return AcceptOrCancel("the decades (GetDECADES)");
}

GetDataAnswer RunnerInterface::GetTLYears(std::int16_t& byr, std::int16_t& eyr) {
    const GetDataAnswer answer = AcceptOrCancel("the years of the time line (GetTLYears)");
    // Accepted, the years are those the dialog offers: the ones given, else the current year
    // and the year 200 before it.
    if (answer.key != keys::Escape) {
        if (eyr == 0) eyr = static_cast<std::int16_t>(Now().year);
        if (byr == 0 && eyr > 200) byr = static_cast<std::int16_t>(eyr - 200);
    }
    return answer;
}

GetDataAnswer RunnerInterface::GetGCHdrInfo(std::vector<std::string>& hlit, bool showOnly) {
    if (showOnly) return {};
    return AcceptOrCancel("the GEDCOM header (GetGCHdrInfo)");
}

GetDataAnswer RunnerInterface::GetTTHdrInfo(std::vector<std::string>& hlit, bool showOnly) {
    if (showOnly) return {};
    return AcceptOrCancel("the Tiny Tafel header (GetTTHdrInfo)");
}

bool RunnerInterface::SelectPersonName(std::int16_t& id) {
    const std::string& word = NextAnswer("the person picker");
    const bool picked =
        AnswerKeyOf(word) < 0 || (word.size() == 1 && word[0] >= '1' && word[0] <= '9');
    // As the picker leaves it: Enter after a pick, Esc after a cancel.
    state().AnswerKey = static_cast<std::int16_t>(picked ? keys::Enter : keys::Escape);
    if (!picked) return false;
    id = static_cast<std::int16_t>(std::stoi(word));
    return true;
}

}  // namespace jqv::run
