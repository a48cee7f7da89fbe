#include "core/MessageFacility.h"

#include <array>
#include <cstdio>
#include <utility>

#include "core/MessageDefinitionFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/StateSlot.h"
#include "platform/Clock.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

namespace jqv {

namespace {

constexpr std::size_t kMessageBufferSize = 255;
constexpr int kMaxSubstitutionPasses = 5;
// A message's own text is at most kMessageBufferSize characters; with its values filled in it
// may grow to kSubstitutedTextSize, so that a whole path and the words after it both arrive.
// A path longer than kLongestShownPath loses the middle of its folder, never its end.
constexpr std::size_t kSubstitutedTextSize = 1023;
constexpr std::size_t kLongestShownPath = 400;

struct MessageToShow {
    bool question = true;
    char defaultAnswer = '\r';
    int alert = 0;
};

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string CurrentSetupName() {
    const SharedState& s = state();
    const int i = s.ProgramContext.CurrentSetupIndex;
    if (i < 1 || i >= static_cast<int>(s.SetupListKeys.size())) return "";
    return RTrim(s.SetupListKeys[i].substr(0, 8));
}

// The value: text, in the room value holds (as a short text is put in at the least cost).
void Put(std::string& value, std::string_view text) {
    value.clear();
    value.append(text);
}

// The value: the text cut to width, right-trimmed.
void AssignTrimmed(std::string& value, std::string_view text, std::size_t width) {
    Put(value, RTrimView(text.substr(0, width)));
}

// Appends the decimal digits of number to to, after a minus sign when it is negative. The
// numbers shown are short: their digits are laid out from the last one.
void AppendDecimal(std::string& to, std::int64_t number) {
    std::array<char, 20> digits;  // "-9223372036854775808"
    char* const end = digits.data() + digits.size();
    char* at = end;
    std::uint64_t rest =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    do {
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0) *--at = '-';
    to.append(at, static_cast<std::size_t>(end - at));
}

}  // namespace

MessageWord MessageWordNamed(std::string_view word) {
    switch (word.size()) {
        case 4:
            if (word == "MVAR") return MessageWord::Mvar;
            if (word == "PAGE") return MessageWord::Page;
            if (word == "LINE") return MessageWord::Line;
            if (word == "TIME") return MessageWord::Time;
            if (word == "DATE") return MessageWord::Date;
            if (word == "PSFX") return MessageWord::Psfx;
            if (word == "EMSG") return MessageWord::Emsg;
            break;
        case 5:
            if (word == "NVAR1") return MessageWord::Nvar1;
            if (word == "NVAR2") return MessageWord::Nvar2;
            if (word == "NVAR3") return MessageWord::Nvar3;
            break;
        case 7:
            if (word == "FAMFILE") return MessageWord::FamFile;
            if (word == "PGMNAME") return MessageWord::PgmName;
            if (word == "RPTNAME") return MessageWord::RptName;
            if (word == "TABNAME") return MessageWord::TabName;
            if (word == "CHARTID") return MessageWord::ChartId;
            if (word == "SUBJECT") return MessageWord::Subject;
            break;
        case 8:
            if (word == "FILENAME") return MessageWord::FileName;
            break;
        default:
            break;
    }
    return MessageWord::None;
}

bool MessageWordNumber(MessageWord word, std::int64_t& number) {
    const SharedState& s = state();
    switch (word) {
        case MessageWord::Nvar1:
        case MessageWord::Nvar2:
        case MessageWord::Nvar3:
            number = s.MessageVars.NVAR[1 + static_cast<std::size_t>(word) -
                                        static_cast<std::size_t>(MessageWord::Nvar1)];
            return true;
        case MessageWord::Page:
            number = s.ReportPage.PageNumber;
            return true;
        case MessageWord::Line:
            number = s.ReportPage.PageLineCount;
            return true;
        default:
            return false;
    }
}

void MessageWordValue(MessageWord word, std::string& value) {
    const SharedState& s = state();
    const MessageVariables& v = s.MessageVars;
    std::int64_t number = 0;
    if (MessageWordNumber(word, number)) {
        value.clear();
        AppendDecimal(value, number);
        return;
    }
    switch (word) {
        case MessageWord::None:
        case MessageWord::Nvar1:
        case MessageWord::Nvar2:
        case MessageWord::Nvar3:
        case MessageWord::Page:
        case MessageWord::Line:
            break;
        case MessageWord::Mvar:
            Put(value, RTrimView(v.MVAR));
            break;
        case MessageWord::Time: {
            const ClockReading now = Now();
            value = TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
            break;
        }
        case MessageWord::FamFile:
            value = CurrentSetupName();
            break;
        case MessageWord::FileName:
            Put(value, RTrimView(v.FILENAME));
            break;
        case MessageWord::PgmName:
            AssignTrimmed(value, v.PGMNAME, 8);
            break;
        case MessageWord::RptName:
            AssignTrimmed(value, s.CurrentReport.Description, 40);
            break;
        case MessageWord::TabName:
            AssignTrimmed(value, v.TABNAME, 8);
            break;
        case MessageWord::ChartId:
            AssignTrimmed(value, v.CHARTID, 35);
            break;
        case MessageWord::Subject:
            AssignTrimmed(value, v.SUBJECT, 52);
            break;
        case MessageWord::Date:
            FitInto(value, v.DATE, 11);
            break;
        case MessageWord::Psfx:
            FitInto(value, s.ProgramContext.ProgramSuffix, 4);
            break;
        case MessageWord::Emsg:
            value = s.ErrorMessageText;
            break;
    }
}

bool MessageVariableValue(std::string_view word, std::string& value) {
    const MessageWord named = MessageWordNamed(word);
    if (named == MessageWord::None) return false;
    MessageWordValue(named, value);
    return true;
}

namespace {

// Cuts a substituted text to its longest size and its trailing blanks.
void CutSubstituted(std::string& text) {
    if (text.size() > kSubstitutedTextSize) text.resize(kSubstitutedTextSize);
    text.resize(RTrimView(text).size());
}

// Appends the value of the variable (not None) to to, composed in value when it is not a
// number.
void AppendWordValue(MessageWord word, std::string& to, std::string& value, bool& opening) {
    std::int64_t number = 0;
    if (MessageWordNumber(word, number)) {
        AppendDecimal(to, number);
        return;
    }
    MessageWordValue(word, value);
    // A message shows the paths among its texts whole, as the desktop writes them; the
    // variables keep the DOS form the files are opened by.
    if (word == MessageWord::Mvar || word == MessageWord::FileName)
        value = PathCutInTheMiddle(NativePathText(value), kLongestShownPath);
    opening = opening || value.find('[') != std::string::npos;
    to.append(value);
}

// One substitution pass over text into to: each variable of the text is replaced by its value
// (a value is not looked into until the next pass), composed in value when it is not a number;
// returns the number of variables replaced. opening tells whether a value put in holds an
// opening bracket: without one the next pass finds only the brackets this one found and left,
// and so replaces nothing.
int SubstitutionPass(std::string_view text, std::string& to, std::string& value, bool& opening) {
    int replaced = 0;
    opening = false;
    to.clear();
    std::size_t copied = 0;  // text before it is in to
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = text.find('[', pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find(']', open + 1);
        if (close == std::string_view::npos) break;
        pos = close + 1;
        const MessageWord word = MessageWordNamed(text.substr(open + 1, close - open - 1));
        if (word == MessageWord::None) continue;
        to.append(text.substr(copied, open - copied));
        AppendWordValue(word, to, value, opening);
        copied = pos;
        ++replaced;
    }
    to.append(text.substr(copied));
    CutSubstituted(to);
    return replaced;
}

// Room for a message's text, kept from message to message so that showing one allocates
// nothing; a message shown while another is being made takes room of its own.
struct MessageRoom {
    ShownMessage Shown;
    std::string Pass;   // the text a later pass writes
    std::string Value;  // a variable's value
    bool InUse = false;
};
constinit StateSlot<MessageRoom> KeptMessageRoom;

// The text with its message variables replaced, into room.Shown.text (at most
// kMaxSubstitutionPasses passes).
void SubstituteInto(std::string_view text, MessageRoom& room) {
    std::string* to = &room.Shown.text;
    std::string* spare = &room.Pass;
    bool opening = true;
    for (int pass = 1;; ++pass) {
        if (SubstitutionPass(text, *to, room.Value, opening) == 0 || !opening ||
            pass == kMaxSubstitutionPasses)
            break;
        text = *to;
        std::swap(to, spare);
    }
    if (to != &room.Shown.text) room.Shown.text.swap(*to);
}

// The message of the code into m, its text substituted into room.
void LookUpCode(std::string_view code, MessageToShow& m, MessageRoom& room) {
    std::int16_t cell = 0;
    FindMessage(code, cell);
    if (state().FoundFlag != -1) {
        state().MessageVars.ShownMessageCode.clear();
        FindMessage("XXXXM000", cell);
        if (state().FoundFlag != -1) {
            room.Shown.text = "Message " + RTrim(code) + " Not Found";
            return;
        }
        state().MessageVars.MVAR = std::string(code);
    }
    const StoredMessageView stored = ReadStoredMessage(state().Messages.Pool.Texts[cell]);
    m.question = stored.AnswerFlag != ' ';
    m.defaultAnswer = stored.DefaultAnswer;
    const char alert = stored.AlertDigit;
    m.alert = alert >= '0' && alert <= '9' ? alert - '0' : 0;
    SubstituteInto(stored.Text.substr(0, kMessageBufferSize), room);
}

void TakeAnswer(MessageAnswer& answer, char defaultAnswer) {
    SharedState& s = state();
    s.AnswerKey = answer.key;
    s.AnswerText = std::move(answer.text);
    if (s.AnswerText.size() == 1) {
        s.AnswerText[0] = UpperAscii(s.AnswerText[0]);
        if (s.AnswerText[0] == ' ' || s.AnswerText[0] == '\r') {
            s.AnswerText = std::string(1, defaultAnswer);
            s.AnswerKey = static_cast<std::int16_t>(Asc(defaultAnswer));
        }
    }
}

// Shows the message of text (not empty) in room.
void ShowIn(std::string_view text, MessageRoom& room) {
    UserInterface& face = ui();
    const bool isCode = text.size() == 8;
    MessageToShow m;
    ShownMessage& shown = room.Shown;
    if (isCode) {
        LookUpCode(text, m, room);
        if (shown.code != text) shown.code.assign(text);
    } else {
        state().MessageVars.ShownMessageCode.clear();
        SubstituteInto(text.substr(0, kMessageBufferSize), room);
        shown.code.clear();
    }
    shown.text.resize(RTrimView(shown.text).size());
    shown.question = m.question;

    // A question always gets a fresh window; a notice reuses the open one.
    if (face.MessageWindowOpen() && m.question) CloseMessageWindow();

    if (m.question) {
        MessageAnswer answer = face.AskQuestion(shown);
        if (m.alert != 0) SoundAlert(m.alert);
        TakeAnswer(answer, m.defaultAnswer);
    } else {
        face.ShowNotice(shown);
        if (m.alert != 0) SoundAlert(m.alert);
        state().AnswerText = std::string(1, '\0');
        state().AnswerKey = 0;
    }
}

}  // namespace

std::string SubstituteMessageVariables(std::string_view text) {
    MessageRoom room;
    SubstituteInto(text.substr(0, kMessageBufferSize), room);
    return std::move(room.Shown.text);
}

std::string MessageText(std::string_view code) {
    std::int16_t cell = 0;
    FindMessage(code, cell);
    if (state().FoundFlag != -1) return {};
    const StoredMessageView stored = ReadStoredMessage(state().Messages.Pool.Texts[cell]);
    return RTrim(SubstituteMessageVariables(stored.Text));
}

void ShowMessage(std::string_view text) {
    if (text.empty()) {
        ui().UnloadMessageWindow();
        return;
    }
    MessageRoom& kept = KeptMessageRoom.Get();
    if (kept.InUse) {
        MessageRoom own;
        ShowIn(text, own);
        return;
    }
    kept.InUse = true;
    struct Release {
        ~Release() { KeptMessageRoom.Get().InUse = false; }
    } release;
    ShowIn(text, kept);
}

void SetErrorMessageText(int errorNumber) {
    SharedState& s = state();
    const std::vector<std::string>& entries = s.Tables.ErrorMessages;
    s.ErrorMessageText.clear();
    if (entries.empty()) return;
    for (std::size_t i = entries.size() - 1; i >= 1; --i) {
        if (Val(entries[i].substr(0, 3)) == errorNumber) {
            s.ErrorMessageText = entries[i].size() > 3 ? entries[i].substr(3) : "";
            return;
        }
    }
    s.ErrorMessageText = entries[0].size() > 3 ? entries[0].substr(3) : "";
}

void ShowErrorMessage(std::string_view code, int errorNumber, int line) {
    SetErrorMessageText(errorNumber);
    state().MessageVars.NVAR[1] = errorNumber;
    state().MessageVars.NVAR[2] = line;
    ShowMessage(code);
}

namespace {
bool MessageLoaded(std::string_view code) {
    std::int16_t cell = 0;
    const std::int16_t saved = state().FoundFlag;
    FindMessage(code, cell);
    const bool found = state().FoundFlag == -1;
    state().FoundFlag = saved;
    return found;
}
}  // namespace

void ShowFileErrorMessage(std::string_view code, int errorNumber, int line,
                          std::string_view literalText) {
    if (MessageLoaded(code)) {
        ShowErrorMessage(code, errorNumber, line);
        return;
    }
    SetErrorMessageText(errorNumber);
    state().MessageVars.NVAR[1] = errorNumber;
    state().MessageVars.NVAR[2] = line;
    ShowMessage(literalText);
}

void ShowMessageOrLiteral(std::string_view code, std::string_view literalText) {
    ShowMessage(MessageLoaded(code) ? code : literalText);
}

void CloseMessageWindow() {
    UserInterface& face = ui();
    if (face.MessageWindowOpen()) {
        face.UnloadMessageWindow();
        RefreshOpenForms();
    }
}

void RefreshOpenForms() {
    ui().RefreshOpenForms();
}

void SoundAlert(int /*alertNumber*/) {
    // The alert digits make no sound; nothing depends on them.
}

bool AnswerIsKey(int entry) {
    const SharedState& s = state();
    if (entry < 1 || entry >= static_cast<int>(s.SingleKeyTable.size())) return false;
    return s.AnswerText == s.SingleKeyTable[entry];
}

bool AnsweredEscKeyOrText() {
    const std::string& text = state().AnswerText;
    return AnsweredEsc() || (!text.empty() && text.front() == static_cast<char>(kEscKey));
}

bool ConfirmedByYesKey(std::string_view code) {
    SharedState& s = state();
    for (;;) {
        s.AnswerText.clear();
        ShowMessage(code);
        if (AnsweredYes()) return true;
        if (AnsweredNo() || AnsweredEsc()) return false;
    }
}

}  // namespace jqv
