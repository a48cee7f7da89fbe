/*
 * Turns message groups into the bytes of a definition file and back. Building hands the groups'
 * stored messages to BuildDefFile, which calls back for each directory entry once it knows that
 * group's count and position. Parsing takes the header first, then for each group its entry and
 * the messages that entry points to. A single message is joined or split by its own functions; its
 * stored form passes through building and parsing untouched.
 */
#include "core/MessageDefinitionFile.h"

#include "core/DefinitionFileHeader.h"
#include "platform/Bytes.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {
constexpr std::string_view kMessageFileTag = "MDF";
// Key (4), answer flag, default answer and alert digit come before the text.
constexpr std::size_t kStoredMessageHead = 7;
}  // namespace

MessageGroupEntry DecodeMessageGroupEntry(std::string_view bytes) {
    // Only too few bytes are refused. Bytes after the entry are ignored, so the parser can pass
    // everything from an entry to the end of the file.
    if (bytes.size() < kMessageGroupEntrySize) throw RunTimeError(err::kInputPastEndOfFile);
    ByteReader in(bytes);
    MessageGroupEntry entry;
    entry.GroupCode = in.Text(4);
    entry.GroupWord = in.I16();
    entry.MessageCount = in.I16();
    entry.MessagePosition = in.I16();
    return entry;
}

std::string EncodeMessageGroupEntry(const MessageGroupEntry& entry) {
    ByteWriter out;
    out.Text(entry.GroupCode, 4);
    out.I16(entry.GroupWord);
    out.I16(entry.MessageCount);
    out.I16(entry.MessagePosition);
    return out.Take();
}

// Key "M021", flag "Y", default "N", digit "1" and text "Go on?" give "M021YN1Go on?".
std::string ComposeStoredMessage(const StoredMessage& message) {
    std::string stored = Fit(message.Key, 4);
    stored += message.AnswerFlag;
    stored += message.DefaultAnswer;
    stored += message.AlertDigit;
    stored += message.Text;
    return stored;
}

// Key and Text point into stored, so the caller has to keep those bytes alive and unchanged while
// using the view.
StoredMessageView ReadStoredMessage(std::string_view stored) {
    const auto at = [stored](std::size_t i) { return i < stored.size() ? stored[i] : ' '; };
    StoredMessageView message;
    message.Key = stored.substr(0, 4);
    message.AnswerFlag = at(4);
    message.DefaultAnswer = at(5);
    message.AlertDigit = at(6);
    // The test keeps substr from throwing on a short message: "M021Y" has its flag, blanks for the
    // other two characters and an empty text.
    if (stored.size() > kStoredMessageHead) message.Text = stored.substr(kStoredMessageHead);
    return message;
}

StoredMessage SplitStoredMessage(std::string_view stored) {
    const StoredMessageView view = ReadStoredMessage(stored);
    StoredMessage message;
    message.Key = Fit(view.Key, 4);
    message.AnswerFlag = view.AnswerFlag;
    message.DefaultAnswer = view.DefaultAnswer;
    message.AlertDigit = view.AlertDigit;
    message.Text = std::string(view.Text);
    return message;
}

std::string BuildMessageDefinitionFile(const std::vector<MessageGroupSource>& groups) {
    std::vector<const std::vector<std::string>*> blocks;
    blocks.reserve(groups.size());
    for (const MessageGroupSource& group : groups)
        blocks.push_back(&group.Messages);
    return BuildDefFile(kMessageFileTag, kMessageGroupEntrySize, blocks,
                        [&](std::size_t i, std::int16_t count, std::int16_t position) {
                            // The entry is copied, so the caller's groups keep their own count and
                            // position.
                            MessageGroupEntry entry = groups[i].Entry;
                            entry.MessageCount = count;
                            entry.MessagePosition = position;
                            return EncodeMessageGroupEntry(entry);
                        });
}

std::vector<MessageGroupSource> ParseMessageDefinitionFile(std::string_view bytes,
                                                           DefFileHeader* header) {
    const DefFileHeader head = ReadDefFileHeader(bytes, kMessageFileTag, kMessageGroupEntrySize);
    const std::size_t count = static_cast<std::size_t>(head.DirectoryCount);
    const std::size_t directoryEnd = kDefFileHeaderSize + count * kMessageGroupEntrySize;
    std::vector<MessageGroupSource> groups(count);
    for (std::size_t i = 0; i < count; ++i) {
        MessageGroupSource& group = groups[i];
        group.Entry =
            DecodeMessageGroupEntry(bytes.substr(kDefFileHeaderSize + i * kMessageGroupEntrySize));
        group.Messages = ReadDefFileBlock(bytes, directoryEnd, group.Entry.MessagePosition,
                                          group.Entry.MessageCount);
    }
    // Written only after every block was read, so a throw leaves the caller's header as it was.
    if (header) *header = head;
    return groups;
}

}  // namespace jqv
