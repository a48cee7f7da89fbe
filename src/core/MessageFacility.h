#pragma once
// Showing coded and literal messages, and the one-key answer protocol.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/SharedState.h"
#include "platform/KeyCodes.h"

namespace jqv {

// An empty text unloads the message window; a text of exactly 8 characters is a message code;
// any other text is shown literally (and is a question whose default answer is Enter). A question
// leaves its answer in AnswerKey and AnswerText; a message that asks nothing leaves 0 and Chr(0).
void ShowMessage(std::string_view text);

// The text of a message code with its variables substituted, for a window that shows it as its
// own prompt; empty when the code is not loaded.
std::string MessageText(std::string_view code);

// Replaces the message variables in text (at most 5 passes).
std::string SubstituteMessageVariables(std::string_view text);

// The value of a message variable word ("MVAR", "PAGE", "FAMFILE", ...), or false when the
// word names none.
bool MessageVariableValue(std::string_view word, std::string& value);

// The message variables by name: a word is looked up once and its value taken by the name it
// stands for, as texts that fill in the same words again and again do.
enum class MessageWord : std::uint8_t {
    None,
    Mvar,
    Nvar1,
    Nvar2,
    Nvar3,
    Page,
    Line,
    Time,
    FamFile,
    FileName,
    PgmName,
    RptName,
    TabName,
    ChartId,
    Subject,
    Date,
    Psfx,
    Emsg,
};
// The variable the word names; None when it names none.
MessageWord MessageWordNamed(std::string_view word);
// The value of a variable (not None), in place of what value held.
void MessageWordValue(MessageWord word, std::string& value);
// The value of a variable that is a number (NVAR1 to NVAR3, PAGE, LINE); false for any other.
bool MessageWordNumber(MessageWord word, std::int64_t& number);

// Shows code with the run-time error's text as [EMSG], the error number as [NVAR1] and the line
// as [NVAR2].
void ShowErrorMessage(std::string_view code, int errorNumber, int line);

// As ShowErrorMessage, but shows the literal text instead while the code's group is not loaded
// (file errors at start-up, before any message group is in memory).
void ShowFileErrorMessage(std::string_view code, int errorNumber, int line,
                          std::string_view literalText);
// As ShowMessage(code), but shows the literal text while the code's group is not loaded.
void ShowMessageOrLiteral(std::string_view code, std::string_view literalText);

// Looks up the ERRMSGS text of a run-time error number into ErrorMessageText.
void SetErrorMessageText(int errorNumber);

void CloseMessageWindow();
void RefreshOpenForms();
void SoundAlert(int alertNumber);

// True when the answer is the yes key (entry 1 of SingleKeyTable), the no key (entry 2), or
// entry n.
bool AnswerIsKey(int entry);
inline bool AnsweredYes() {
    return AnswerIsKey(1);
}
inline bool AnsweredNo() {
    return AnswerIsKey(2);
}
// The key code an Esc answer leaves in AnswerKey (and, as a character, in AnswerText).
inline constexpr std::int16_t kEscKey = keys::Escape;
// True when the answer is Esc. Asked before every report line is written, so it is laid out
// where it is asked.
inline bool AnsweredEsc() {
    return state().AnswerKey == kEscKey;
}
// True when the answer is Esc, as a key or as typed text (an answer text that starts with Esc).
bool AnsweredEscKeyOrText();

// Asks the question code until the answer is the yes key, the no key or Esc; any other key asks
// again. True for the yes key.
bool ConfirmedByYesKey(std::string_view code);

}  // namespace jqv
