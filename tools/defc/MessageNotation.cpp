/*
 * Converts one message between its source line and its stored form. MessageFromSource cuts the
 * line at its first four bars, checks each field and composes the stored bytes. MessageToSource
 * goes the other way, then runs its own result through MessageFromSource and refuses the message
 * unless the same bytes come back.
 */
#include "defc/MessageNotation.h"

#include <array>

#include "core/MessageDefinitionFile.h"
#include "defc/DefcError.h"
#include "defc/SourceLines.h"

namespace jqv::defc {

namespace {

constexpr char kSeparator = '|';
constexpr std::string_view kNone = "-";
constexpr std::string_view kEnter = "CR";
constexpr char kEnterKey = '\r';
constexpr std::size_t kMaxStoredMessage = 255;

// The four fields before the text, and the text.
struct MessageFields {
    std::array<std::string_view, 4> Head;
    std::string_view Text;
};

// Only the first four bars separate, so M021|Q|CR|1|Yes|No gives the text Yes|No. The fields are
// views into the line, which must outlive them.
MessageFields SplitFields(std::string_view line) {
    MessageFields fields;
    for (std::string_view& field : fields.Head) {
        const std::size_t bar = line.find(kSeparator);
        if (bar == std::string_view::npos)
            throw SourceProblem("expected KEY|ANSWER|DEFAULT|ALERT|TEXT");
        field = line.substr(0, bar);
        line.remove_prefix(bar + 1);
    }
    fields.Text = line;
    return fields;
}

// One character that is not white space; a blank flag has to be written as '-'.
bool IsPlainCharacter(std::string_view field) {
    return field.size() == 1 && !IsWhiteSpace(field[0]);
}

char AnswerFlag(std::string_view field) {
    if (field == kNone) return ' ';
    if (!IsPlainCharacter(field)) throw SourceProblem("ANSWER must be Q or -");
    return field[0];
}

char DefaultAnswer(std::string_view field) {
    if (field == kNone) return ' ';
    if (field == kEnter) return kEnterKey;
    if (!IsPlainCharacter(field)) throw SourceProblem("DEFAULT must be one character, CR or -");
    return field[0];
}

// A stored '-' also becomes "-", which reads back as a blank; the comparison in MessageToSource
// then refuses that message.
std::string FlagField(char flag) {
    return flag == ' ' ? std::string(kNone) : std::string(1, flag);
}

std::string DefaultField(char answer) {
    if (answer == kEnterKey) return std::string(kEnter);
    return FlagField(answer);
}

}  // namespace

std::string MessageFromSource(std::string_view text) {
    // Trimming before the split means that only the end of the text, or of a cut-off line, loses
    // white space.
    const std::string line = TrimTrailingWhiteSpace(text);
    const MessageFields fields = SplitFields(line);
    StoredMessage message;
    message.Key = std::string(fields.Head[0]);
    if (message.Key.size() != 4) throw SourceProblem("KEY must be 4 characters");
    for (char c : message.Key) {
        if (IsWhiteSpace(c)) throw SourceProblem("KEY must not hold blanks");
    }
    message.AnswerFlag = AnswerFlag(fields.Head[1]);
    message.DefaultAnswer = DefaultAnswer(fields.Head[2]);
    const std::string_view alert = fields.Head[3];
    if (alert.size() != 1 || alert[0] < '0' || alert[0] > '9')
        throw SourceProblem("ALERT must be one digit");
    message.AlertDigit = alert[0];
    message.Text = std::string(fields.Text);
    std::string stored = ComposeStoredMessage(message);
    // The limit applies to the composed form, so the key and flags use up part of the 255 bytes.
    if (stored.size() > kMaxStoredMessage)
        throw SourceProblem("the message is longer than 255 bytes (key and flags included)");
    return stored;
}

std::string MessageToSource(std::string_view stored) {
    const StoredMessage message = SplitStoredMessage(stored);
    std::string line = message.Key;
    line += kSeparator;
    line += FlagField(message.AnswerFlag);
    line += kSeparator;
    line += DefaultField(message.DefaultAnswer);
    line += kSeparator;
    line += message.AlertDigit;
    line += kSeparator;
    line += message.Text;
    // The notation cannot hold everything a stored message can: read the line back to be sure.
    bool exact = line.find('\n') == std::string::npos && !IsSkippedLine(line);
    // Both tests come first because MessageFromSource works on a single text and would not notice
    // that a line break splits it or that a file reader passes over it.
    if (exact) {
        try {
            exact = MessageFromSource(line) == stored;
        } catch (const SourceProblem&) {
            // A line that cannot even be read back counts as inexact, so the caller gets the same
            // error for both cases.
            exact = false;
        }
    }
    if (!exact) throw SourceProblem("the message cannot be written as a source line exactly");
    return line;
}

}  // namespace jqv::defc
