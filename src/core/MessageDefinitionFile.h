#pragma once
// Layout of the message definition file (MSGS.MDF): the 10-byte header, a directory of 10-byte
// group entries from offset 10, and each group's messages (a length byte and that many bytes) at
// its 1-based MessagePosition. A stored message is: the key (characters 5-8 of the code, e.g.
// "M021"), the answer flag (blank: asks nothing), the default answer, the alert digit, the text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SharedState.h"

namespace jqv {

constexpr std::size_t kMessageGroupEntrySize = 10;

struct MessageGroupEntry {
    std::string GroupCode;  // 4 characters
    std::int16_t GroupWord = 0;
    std::int16_t MessageCount = 0;
    std::int16_t MessagePosition = 0;
};

MessageGroupEntry DecodeMessageGroupEntry(std::string_view bytes);
std::string EncodeMessageGroupEntry(const MessageGroupEntry& entry);

// One stored message, as its fields.
struct StoredMessage {
    std::string Key;        // 4 characters, e.g. "M021"
    char AnswerFlag = ' ';  // blank: a message that asks nothing
    char DefaultAnswer = ' ';
    char AlertDigit = '0';
    std::string Text;
};

// The same fields as views into the stored message, for a caller that only reads them.
struct StoredMessageView {
    std::string_view Key;
    char AnswerFlag = ' ';
    char DefaultAnswer = ' ';
    char AlertDigit = ' ';
    std::string_view Text;
};

std::string ComposeStoredMessage(const StoredMessage& message);
// Splits a stored message; a text shorter than 7 characters is padded with blanks first.
StoredMessage SplitStoredMessage(std::string_view stored);
// As SplitStoredMessage, without a copy: the fields a short message lacks read as blanks.
StoredMessageView ReadStoredMessage(std::string_view stored);

struct MessageGroupSource {
    MessageGroupEntry Entry;  // MessageCount and MessagePosition are filled when the file is built
    std::vector<std::string> Messages;  // stored form
};

// Lays out a whole file. Throws RunTimeError 6 when a group would begin past byte 32767 or a count
// does not fit 16 bits, and when a stored message is longer than 255 bytes.
std::string BuildMessageDefinitionFile(const std::vector<MessageGroupSource>& groups);

// Reads a whole file back, checking every count and position against the file's size.
std::vector<MessageGroupSource> ParseMessageDefinitionFile(std::string_view bytes,
                                                           DefFileHeader* header = nullptr);

}  // namespace jqv
