#include "core/DefinitionFileOpen.h"

#include "core/DefinitionFileHeader.h"
#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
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

enum class Existence { Exists, Missing, GaveUp };

// Tests that the file exists by opening it for input; a missing file is reported, and any answer
// but Esc tests again. With "NEW" a missing file is not reported.
Existence TestExistence(const std::string& name, bool creating) {
    for (;;) {
        try {
            OpenChannel(kChannel, name, OpenMode::Input);
            CloseChannel(kChannel);
            return Existence::Exists;
        } catch (const RunTimeError& e) {
            if (creating) return Existence::Missing;
            ShowFileErrorMessage("XXXXM049", e.Number(), 0, kDefinitionFileRetryText);
            if (state().AnswerKey == 27) return Existence::GaveUp;
        }
    }
}

bool CreateFile(const std::string& name, bool replacing) {
    try {
        if (replacing) DeleteFile(name);
        OpenChannel(kChannel, name, OpenMode::Binary);
        return true;
    } catch (const RunTimeError& e) {
        ShowFileErrorMessage("XXXXM030", e.Number(), 3, kDefinitionFileErrorText);
        return false;
    }
}

bool CheckHeader(const DefinitionFileKind& kind) {
    SharedState& s = state();
    if (!kind.mvar.empty()) s.MessageVars.MVAR = kind.mvar;
    const DefFileHeader& header = *kind.header;
    if (header.Tag != kind.tag) {
        if (kind.mvar.empty()) s.MessageVars.MVAR = kind.tag;
        ShowMessageOrLiteral(kind.tagMessage, kDefinitionFileTagText);
        return false;
    }
    if (header.Version != 0) {
        ShowMessageOrLiteral(kind.versionMessage, kDefinitionFileVersionText);
        if (!AnsweredYes()) return false;
    }
    return true;
}

}  // namespace

bool OpenDefinitionFile(const DefinitionFileKind& kind, std::string_view mode) {
    // Channel #1 may hold the family file: it is closed properly first.
    CloseFamilyFileAndAll();
    state().MessageVars.FILENAME = kind.fileName;
    const bool creating = mode == "NEW";

    switch (TestExistence(kind.fileName, creating)) {
        case Existence::GaveUp:
            return false;
        case Existence::Missing:
            return CreateFile(kind.fileName, false);
        case Existence::Exists:
            break;
    }
    if (creating) {
        ShowMessage("XXXXM002");
        if (!AnsweredYes()) return false;
        return CreateFile(kind.fileName, true);
    }

    try {
        if (mode == "READ") {
            OpenChannel(kChannel, kind.fileName, OpenMode::BinaryRead);
        } else if (mode == "WRITE") {
            OpenChannel(kChannel, kind.fileName, OpenMode::Binary);
        } else {
            return false;
        }
        *kind.header = DecodeDefFileHeader(ReadBytes(kChannel, 1, kDefFileHeaderSize));
    } catch (const RunTimeError& e) {
        ShowFileErrorMessage("XXXXM030", e.Number(), 5, kDefinitionFileErrorText);
        return false;
    }
    return CheckHeader(kind);
}

}  // namespace jqv
