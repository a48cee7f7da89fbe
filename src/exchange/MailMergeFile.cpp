#include "exchange/MailMergeFile.h"

#include <optional>
#include <string>

#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/MailMergeState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// Every retry shows the dialog and waits for it; this only ends one that would never stop.
constexpr int kMaxAttempts = 100;

struct MailMergeOpenMode {
    bool Writing = false;
    bool Quiet = false;
};

std::optional<MailMergeOpenMode> ParseOpenMode(ModeWord<TransferFileMode> mode) {
    if (!mode.Is(TransferFileMode::Read) && !mode.Is(TransferFileMode::Write)) return std::nullopt;
    return MailMergeOpenMode{.Writing = mode.Is(TransferFileMode::Write), .Quiet = mode.Quiet};
}

// The transfer path of the current setup lies on drive A or B, whose disk the user may change.
bool RemovableTransferDrive() {
    const std::string& path = state().Setups.TransferFilePath;
    if (path.size() < 2 || path[1] != ':') return false;
    const char drive = UpperAscii(path[0]);
    return drive == 'A' || drive == 'B';
}

void CloseMailMergeChannel() {
    try {
        CloseChannel(kMailMergeChannel);
    } catch (const RunTimeError&) {
        // A file that could not be completed is replaced by the next open in any case.
    }
}

enum class Outcome { Open, Failed, Retry };

// Opens the chosen path; an empty file to be read is closed again and reported.
Outcome OpenPath(const std::string& path, const MailMergeOpenMode& m) {
    if (m.Writing) {
        if (FileExists(path)) DeleteFile(path);
        OpenChannel(kMailMergeChannel, path, OpenMode::Output);
        return Outcome::Open;
    }
    OpenChannel(kMailMergeChannel, path, OpenMode::BinaryRead);
    if (ChannelLength(kMailMergeChannel) > 0) return Outcome::Open;
    CloseMailMergeChannel();
    SoundAlert(0);
    ShowMessage("MLMGM007");
    // Quietly the same file would come again without end.
    return m.Quiet ? Outcome::Failed : Outcome::Retry;
}

Outcome Attempt(const MailMergeOpenMode& m) {
    SharedState& s = state();
    MailMergeState& mm = MailMerge();
    CloseMailMergeChannel();
    s.LastStatus = 0;
    std::string path = mm.MailMergePath;
    bool removable = false;
    if (!m.Quiet) {
        LocateFile("MAILMERG", "FULL");
        if (s.LastStatus != -1 || AnsweredEsc()) return Outcome::Failed;
        path = s.Setups.TransferFilePath + RTrim(s.Setups.FileNameTable[kMailMergeFileSlot]);
        removable = RemovableTransferDrive();
    }
    s.MessageVars.FILENAME = path;
    try {
        const Outcome outcome = OpenPath(path, m);
        if (outcome != Outcome::Open) return outcome;
    } catch (const RunTimeError& e) {
        CloseMailMergeChannel();
        if (!m.Quiet) ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        return Outcome::Failed;
    }
    s.LastStatus = -1;
    mm.MailMergePath = path;
    // The setup keeps its default name; the folder chosen in the dialog stays.
    if (!removable) s.Setups.FileNameTable[kMailMergeFileSlot] = mm.MailMergeFileName;
    return Outcome::Open;
}

}  // namespace

void OpenMailMergeFile(ModeWord<TransferFileMode> mode) {
    SharedState& s = state();
    const std::optional<MailMergeOpenMode> m = ParseOpenMode(mode);
    if (m) {
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            const Outcome outcome = Attempt(*m);
            if (outcome == Outcome::Open) return;
            if (outcome == Outcome::Failed) break;
        }
    }
    CloseMailMergeChannel();
    s.LastStatus = 0;
}

}  // namespace jqv
