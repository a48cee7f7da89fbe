#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Text.h"

namespace jqv::testing {

void ScriptedUserInterface::Answer(int key) {
    answers_.push_back({key, {}});
}

void ScriptedUserInterface::Answer(int key, std::function<void()> meanwhile) {
    answers_.push_back({key, std::move(meanwhile)});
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

std::string ScriptedUserInterface::ShownText(const std::string& code) const {
    for (const RecordedMessage& m : shown_) {
        if (m.code == code) return m.text;
    }
    return {};
}

void ScriptedUserInterface::Clear() {
    answers_.clear();
    getData_.clear();
    picks_.clear();
    getDataAsked_.clear();
    baseIdPrompts_.clear();
    shown_.clear();
    boxes_.clear();
    documents_.clear();
    standing_.clear();
    openFails_ = false;
    headerShown_ = false;
}

MessageAnswer ScriptedUserInterface::AskQuestion(const ShownMessage& message) {
    RecordedMessage r{message.code, message.text, true, keys::Escape};
    MessageAnswer answer;
    if (const auto standing = standing_.find(message.code); standing != standing_.end()) {
        answer.key = static_cast<std::int16_t>(standing->second);
        answer.text = std::string(1, static_cast<char>(standing->second));
        r.answerKey = answer.key;
    } else if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question " << (message.code.empty() ? "" : message.code + ": ")
                      << message.text;
    } else {
        const ScriptedAnswer next = answers_.front();
        answers_.pop_front();
        if (next.meanwhile) next.meanwhile();
        const int key = next.key;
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

bool ScriptedUserInterface::SelectPersonName(std::int16_t& id) {
    std::int16_t picked = 0;
    if (picks_.empty()) {
        ADD_FAILURE() << "unexpected person picker";
    } else {
        picked = picks_.front();
        picks_.pop_front();
    }
    // As the picker leaves it: Enter after a pick, Esc after a cancel.
    state().AnswerKey = static_cast<std::int16_t>(picked > 0 ? keys::Enter : keys::Escape);
    if (picked <= 0) return false;
    id = picked;
    return true;
}

bool ScriptedUserInterface::OpenDocument(const std::string& target) {
    documents_.push_back(target);
    return !openFails_;
}

namespace {

// A box's integer value as the dialog reads it: 0 when the text is no number a 16-bit field holds.
std::int16_t IntegerOf(const std::string& text) {
    const std::int64_t value = Val(text);
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<std::int16_t>(value);
}

GetDataAnswer AnswerOf(const GetDataScript& script) {
    return {script.key, static_cast<std::int16_t>(script.key == 13 ? -1 : 0)};
}

}  // namespace

GetDataScript ScriptedUserInterface::NextGetData(const std::string& question) {
    getDataAsked_.push_back(question);
    if (getData_.empty()) {
        ADD_FAILURE() << "unexpected Get Data question " << question;
        return {keys::Escape, {}};
    }
    GetDataScript script = getData_.front();
    getData_.pop_front();
    return script;
}

std::vector<std::string> ScriptedUserInterface::Boxes(const GetDataScript& script,
                                                      std::vector<std::string> offered) {
    for (std::size_t i = 0; i < offered.size() && i < script.texts.size(); ++i)
        offered[i] = script.texts[i];
    return offered;
}

GetDataAnswer ScriptedUserInterface::GetSETUP(std::string& xname) {
    const GetDataScript script = NextGetData("GetSETUP");
    if (script.key != keys::Escape) xname = Boxes(script, {""})[0];
    return AnswerOf(script);
}

GetDataAnswer ScriptedUserInterface::GetBRID(std::int16_t& x, const std::string& prompt) {
    baseIdPrompts_.push_back(prompt);
    const GetDataScript script = NextGetData("GetBRID");
    if (script.key != keys::Escape)
        x = IntegerOf(Boxes(script, {FormatUnsignedRightAligned(x, 5)})[0]);
    return AnswerOf(script);
}

GetDataAnswer ScriptedUserInterface::GetIDRange(std::int16_t& id1, std::int16_t& id2) {
    const GetDataScript script = NextGetData("GetIDRange");
    if (script.key != keys::Escape) {
        const std::vector<std::string> boxes = Boxes(script, {"", ""});
        id1 = IntegerOf(boxes[0]);
        id2 = IntegerOf(boxes[1]);
    }
    return AnswerOf(script);
}

GetDataAnswer ScriptedUserInterface::GetDECADES(std::string& bgndecd, std::string& numdecd) {
    const GetDataScript script = NextGetData("GetDECADES");
    if (script.key != keys::Escape) {
        const std::vector<std::string> boxes = Boxes(script, {bgndecd, numdecd});
        bgndecd = boxes[0];
        numdecd = boxes[1];
    }
    return AnswerOf(script);
}

GetDataAnswer ScriptedUserInterface::GetTLYears(std::int16_t& byr, std::int16_t& eyr) {
    const GetDataScript script = NextGetData("GetTLYears");
    if (script.key != keys::Escape) {
        std::int16_t first = byr;
        std::int16_t last = eyr;
        if (last == 0) last = static_cast<std::int16_t>(Now().year);
        if (first == 0 && last > 200) first = static_cast<std::int16_t>(last - 200);
        const std::vector<std::string> boxes = Boxes(script, {Decimal(first), Decimal(last)});
        byr = IntegerOf(boxes[0]);
        eyr = IntegerOf(boxes[1]);
    }
    return AnswerOf(script);
}

GetDataAnswer ScriptedUserInterface::Headers(const std::string& question,
                                             std::vector<std::string>& hlit, std::size_t count,
                                             bool showOnly) {
    if (hlit.size() < count + 1) hlit.resize(count + 1);
    if (showOnly) {
        getDataAsked_.push_back(question + " SHOW");
        headerShown_ = true;
        return {};
    }
    const GetDataScript script = NextGetData(question);
    if (script.key != keys::Escape) {
        const std::vector<std::string> boxes =
            Boxes(script, std::vector<std::string>(hlit.begin() + 1, hlit.begin() + 1 + count));
        for (std::size_t i = 0; i < count; ++i)
            hlit[i + 1] = boxes[i];
    }
    return AnswerOf(script);
}

GetDataAnswer ScriptedUserInterface::GetGCHdrInfo(std::vector<std::string>& hlit, bool showOnly) {
    return Headers("GetGCHdrInfo", hlit, 8, showOnly);
}

GetDataAnswer ScriptedUserInterface::GetTTHdrInfo(std::vector<std::string>& hlit, bool showOnly) {
    return Headers("GetTTHdrInfo", hlit, 10, showOnly);
}

}  // namespace jqv::testing
