/*
 * Opens a definition file on channel 1 and accepts it by its header. OpenDefinitionFile first
 * closes whatever is open, then deals with a missing file, and after that either creates the file
 * (New) or opens it, reads the header and passes it to AcceptHeader. The DefinitionFileKind steers
 * each step: expected tag and versions, message codes, and what to do when the file is missing.
 * File name and kind name go into state().MessageVars before a message that uses them is shown,
 * and the result tells the caller how the attempt ended.
 */
#include "core/DefinitionFileOpen.h"

#include <algorithm>
#include <utility>

#include "core/DefinitionFileHeader.h"
#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/ReadOnlyOpen.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"

namespace jqv {

const std::string_view kDefinitionFileErrorText =
    "Error [NVAR1] with the file [FILENAME]. [EMSG] The work on the file stops.";
const std::string_view kDefinitionFileRetryText =
    "Error [NVAR1] with the file [FILENAME]. [EMSG] Press Esc to give up, any other key to try "
    "again.";
const std::string_view kDefinitionFileTagText = "[FILENAME] is not a [MVAR] definition file.";
const std::string_view kDefinitionFileVersionText =
    "[FILENAME] has an unknown version. Use it anyway? (Y/N)";
const std::string_view kDefinitionFileVersionRefusedText =
    "[FILENAME] has an unsupported [MVAR] version.";

namespace {

constexpr int kChannel = 1;
// The lines the file errors are reported with: the existence test, a creation, the open.
constexpr int kExistenceLine = 0;
constexpr int kCreateLine = 3;
constexpr int kOpenLine = 5;

// A missing file is reported and tested again until the answer is Esc (or the message asked
// nothing, which would otherwise repeat for ever).
bool ReportAndRetry(std::string&, int error) {
    ShowFileErrorMessage("XXXXM049", error, kExistenceLine, kDefinitionFileRetryText);
    const std::int16_t key = state().AnswerKey;
    return key != kEscKey && key != 0;
}

void ReportError(const DefinitionFileKind& kind, int error, int line) {
    // A kind without an error message fails silently; the caller still gets the result.
    if (!kind.errorMessage.empty())
        ShowFileErrorMessage(kind.errorMessage, error, line, kDefinitionFileErrorText);
}

DefinitionFileOpened CreateFile(const DefinitionFileKind& kind, bool replacing) {
    try {
        // The old file goes first, so that the open below starts a new one. A failed delete is
        // reported like a failed creation.
        if (replacing) DeleteFile(kind.fileName);
        OpenChannel(kChannel, kind.fileName, OpenMode::Binary);
        return DefinitionFileOpened::Open;
    } catch (const RunTimeError& e) {
        ReportError(kind, e.Number(), kCreateLine);
        return DefinitionFileOpened::Unreadable;
    }
}

DefinitionHeaderFacts ReadHeader(const DefinitionFileKind& kind) {
    const std::int64_t length = ChannelLength(kChannel);
    // A header size of 0 reads the whole file. Otherwise a file shorter than the header gives just
    // the bytes it has: with 10 wanted and 6 present, DecodeDefFileHeader throws and the open ends
    // as Unreadable.
    const std::int64_t wanted = kind.headerSize == 0
                                    ? length
                                    : std::min<std::int64_t>(length, std::int64_t(kind.headerSize));
    const std::string bytes = ReadBytes(kChannel, 1, static_cast<std::size_t>(wanted));
    // A kind with its own decoder need not set header; without one, header must point to a
    // DefFileHeader, which is filled for the caller.
    if (kind.decodeHeader) return kind.decodeHeader(bytes);
    *kind.header = DecodeDefFileHeader(bytes);
    return {kind.header->Tag, kind.header->Version};
}

bool ShowIfAny(const std::string& code, std::string_view literal) {
    // The false result matters to AcceptHeader: where no question was shown, there is no answer to
    // read.
    if (code.empty()) return false;
    ShowMessageOrLiteral(code, literal);
    return true;
}

bool AcceptHeader(const DefinitionFileKind& kind, const DefinitionHeaderFacts& header) {
    SharedState& s = state();
    if (!kind.mvar.empty()) s.MessageVars.MVAR = kind.mvar;
    if (header.Tag != kind.tag) {
        // Without a name of its own the kind is called by its tag in the message.
        if (kind.mvar.empty()) s.MessageVars.MVAR = kind.tag;
        ShowIfAny(kind.tagMessage, kDefinitionFileTagText);
        return false;
    }
    if (header.Version >= kind.lowestVersion && header.Version <= kind.highestVersion) return true;
    if (!kind.askUnknownVersion) {
        ShowIfAny(kind.versionMessage, kDefinitionFileVersionRefusedText);
        return false;
    }
    // With no message code the unknown version is refused, and AnsweredYes is not called.
    return ShowIfAny(kind.versionMessage, kDefinitionFileVersionText) && AnsweredYes();
}

}  // namespace

DefinitionFileKind Silent(DefinitionFileKind kind) {
    kind.tagMessage.clear();
    kind.versionMessage.clear();
    kind.errorMessage.clear();
    // It has to be a real function: OpenDefinitionFile replaces an empty onMissing with the one
    // that asks. The confirmation for replacing a file in New mode does not depend on the kind and
    // is still shown.
    kind.onMissing = [](std::string&, int) { return false; };
    return kind;
}

DefinitionFileOpened OpenDefinitionFile(DefinitionFileKind kind, DefinitionFileMode mode) {
    // Channel #1 may hold the family file: it is closed properly first.
    CloseFamilyFileAndAll();
    const bool creating = mode == DefinitionFileMode::New;
    if (!kind.onMissing) kind.onMissing = &ReportAndRetry;

    const bool reading = mode == DefinitionFileMode::Read || mode == DefinitionFileMode::Init;
    state().MessageVars.FILENAME = kind.fileName;
    // For reading, the open itself is tried first; if it succeeds, the existence test below is
    // skipped.
    const bool opened = reading && OpenedForReading(kChannel, kind.fileName);
    while (!opened) {
        // onMissing gets the file name by reference and may change it, so the name for messages is
        // set again on each pass.
        state().MessageVars.FILENAME = kind.fileName;
        const int error = InputOpenError(kChannel, kind.fileName);
        if (error == 0) break;
        // In New mode a file that cannot be opened for input counts as absent and is created
        // without a question.
        if (creating) return CreateFile(kind, false);
        if (!kind.onMissing(kind.fileName, error)) return DefinitionFileOpened::Missing;
    }
    if (creating) {
        ShowMessage("XXXXM002");
        if (!AnsweredYes()) return DefinitionFileOpened::Refused;
        return CreateFile(kind, true);
    }

    DefinitionHeaderFacts header;
    try {
        if (reading) {
            if (!opened) OpenChannel(kChannel, kind.fileName, OpenMode::BinaryRead);
        } else if (mode == DefinitionFileMode::Write) {
            OpenChannel(kChannel, kind.fileName, OpenMode::Binary);
        } else {
            return DefinitionFileOpened::Refused;
        }
        // Inside the try, so a header that cannot be read is reported like a failed open.
        header = ReadHeader(kind);
    } catch (const RunTimeError& e) {
        ReportError(kind, e.Number(), kOpenLine);
        return DefinitionFileOpened::Unreadable;
    }
    return AcceptHeader(kind, header) ? DefinitionFileOpened::Open : DefinitionFileOpened::Refused;
}

}  // namespace jqv
