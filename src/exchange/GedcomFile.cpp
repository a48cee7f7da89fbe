/*
 * Opens the transfer file, or its next volume, on the GEDCOM channel and leaves the result in
 * LastStatus and GedcomEndFlag. An attempt closes the channel, takes the path from the dialog or
 * works it out from the first volume's path, prompts for a disk where the drive calls for it, and
 * then opens for writing or reading. The path and volume are stored after a successful open, so a
 * retry works out the same volume again. A failure, or too many retries, ends in Fail.
 */
#include "exchange/GedcomFile.h"

#include <cstdio>
#include <optional>

#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomInput.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr int kLastVolume = 100;  // ".G99"
// Every retry waits for an answer; this only ends one that would come back without end.
constexpr int kMaxAttempts = 100;
constexpr std::size_t kGedcomFileSlot = 11;

struct GedcomOpenMode {
    bool Writing = false;
    bool Next = false;
    bool Quiet = false;
};

// Gives no value for a mode other than Read or Write, which OpenGedcomFile turns into a failed
// open.
std::optional<GedcomOpenMode> ParseOpenMode(ModeWord<TransferFileMode> mode, GedcomVolume volume) {
    if (!mode.Is(TransferFileMode::Read) && !mode.Is(TransferFileMode::Write)) return std::nullopt;
    return GedcomOpenMode{.Writing = mode.Is(TransferFileMode::Write),
                          .Next = volume == GedcomVolume::Next,
                          .Quiet = mode.Quiet};
}

std::string DriveLetter(std::string_view path) {
    return std::string(1, UpperAscii(path.front()));
}

// Closes channel 5; a file written to it that cannot be completed is reported.
void CloseGedcomChannel() {
    // The error goes no further than the message: callers carry on as if the channel had closed,
    // so a failed close does not stop the next open.
    try {
        CloseChannel(kGedcomChannel);
    } catch (const RunTimeError& e) {
        ShowErrorMessage("GDCMM042", e.Number(), e.Line());
    }
}

// The channel is closed first, as the close may show a message; the two result flags are set after
// it and so have the last word.
void Fail() {
    SharedState& s = state();
    CloseGedcomChannel();
    s.LastStatus = 0;
    Gedcom().GedcomEndFlag = -1;
}

// Shows a disk prompt for a volume; false after Esc.
bool AskForDisk(std::string_view code, std::string_view path, int volume) {
    SharedState& s = state();
    s.MessageVars.MVAR = DriveLetter(path);
    s.MessageVars.NVAR[1] = volume;
    ShowMessage(code);
    return !GedcomEscAnswered();
}

// GDCMM044 until it is answered yes (true), or no or Esc (false).
bool AnotherVolumeFollows() {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        ShowMessage("GDCMM044");
        if (AnsweredYes()) return true;
        if (AnsweredNo() || GedcomEscAnswered()) return false;
        SoundAlert(0);
    }
    // Without a yes or no after all attempts, the file counts as finished.
    return false;
}

enum class Outcome { Open, Failed, Retry };

// Anything but a yes to replacing an existing file fails the open and leaves that file as it was.
// Errors from the delete or the open are caught in Attempt.
Outcome OpenForWriting(std::string_view path, int volume, bool removable) {
    if (removable && !AskForDisk("GDCMM043", path, volume)) return Outcome::Failed;
    if (FileExists(path)) {
        ShowMessage("GDCMM055");
        if (!AnsweredYes()) return Outcome::Failed;
        DeleteFile(path);
    }
    OpenChannel(kGedcomChannel, path, jqv::OpenMode::Output);
    return Outcome::Open;
}

Outcome OpenForReading(std::string_view path, int volume, const GedcomOpenMode& m, bool removable,
                       bool asksOnRetry) {
    // A quiet read of the first volume skips the prompt while GedcomVolume is 0. Once a later
    // volume has been opened, another disk may be in the drive, so going back to the first one
    // asks for it.
    if (removable && (volume > 0 || !m.Quiet || Gedcom().GedcomVolume > 0) &&
        !AskForDisk(volume > 0 ? "GDCMM046" : "GDCMM045", path, volume))
        return Outcome::Failed;
    OpenChannel(kGedcomChannel, path, jqv::OpenMode::BinaryRead);
    GedcomModuleState& g = Gedcom();
    StartGedcomInput(g, volume == 0);
    // A file without a line to read is closed again and refused, and is tried again only if the
    // next attempt would ask the user something.
    if (GedcomInputHasLine(g)) return Outcome::Open;
    CloseGedcomChannel();
    SoundAlert(0);
    ShowMessage("GDCMM041");
    return asksOnRetry ? Outcome::Retry : Outcome::Failed;
}

// One attempt of the open.
Outcome Attempt(const GedcomOpenMode& m) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    CloseGedcomChannel();
    // Cleared before the dialog, whose success is read below as LastStatus -1.
    s.LastStatus = 0;
    const int volume = m.Next ? g.GedcomVolume + 1 : 0;
    std::string path = GedcomVolumePath(g.GedcomFirstVolumePath, volume);
    if (m.Next && path.empty()) return Outcome::Failed;  // past the last volume
    if (!m.Quiet) {
        LocateFile("GEDCOM", "FULL");
        if (s.LastStatus != -1 || AnsweredEsc()) return Outcome::Failed;
        path = s.Setups.TransferFilePath + RTrim(s.Setups.FileNameTable[kGedcomFileSlot]);
    }
    const bool removable = IsRemovableGedcomPath(path);
    // The next attempt can differ only when it shows the dialog or a disk prompt first.
    const bool asksOnRetry =
        !m.Quiet || (removable && (m.Writing || volume > 0 || g.GedcomVolume > 0));
    // Asked only when reading, since a writer already knows that it needs another volume. On a
    // fixed drive the next volume is tried without a question.
    if (!m.Writing && m.Next && removable && !AnotherVolumeFollows()) return Outcome::Failed;
    s.MessageVars.FILENAME = path;
    if (!m.Quiet && !m.Writing) {
        // A file the user chooses brings its own character set.
        g.Input.Decided = GedcomEncoding::Automatic;
        g.GedcomNamedEncoding = GedcomEncoding::Automatic;
    }
    try {
        const Outcome outcome = m.Writing ? OpenForWriting(path, volume, removable)
                                          : OpenForReading(path, volume, m, removable, asksOnRetry);
        if (outcome != Outcome::Open) return outcome;
    } catch (const RunTimeError& e) {
        CloseGedcomChannel();
        // A quiet open on a fixed drive fails without a message, so its caller learns of it from
        // the flags alone.
        if (!m.Quiet || removable) ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        if (removable && asksOnRetry && !GedcomEscAnswered()) return Outcome::Retry;
        return Outcome::Failed;
    }
    // Later volumes are named from this path, so a quiet open leaves it alone.
    if (!m.Quiet) g.GedcomFirstVolumePath = path;
    g.GedcomFilePath = path;
    g.GedcomVolume = static_cast<std::int16_t>(volume);
    // The line count runs on through the volumes and restarts with the first one. The record
    // counts restart with it only when the tag table's filler slot is filled.
    if (volume == 0) {
        g.GedcomLineCount = 0;
        if (!g.GedcomTagTable[kGedcomFillerSlot].empty()) {
            g.GedcomIndiCount = 0;
            g.GedcomFamCount = 0;
        }
    }
    s.LastStatus = -1;
    g.GedcomEndFlag = 0;
    return Outcome::Open;
}

}  // namespace

void OpenGedcomFile(ModeWord<TransferFileMode> mode, GedcomVolume volume) {
    const std::optional<GedcomOpenMode> m = ParseOpenMode(mode, volume);
    if (!m) return Fail();
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const Outcome outcome = Attempt(*m);
        if (outcome == Outcome::Open) return;
        if (outcome == Outcome::Failed) break;
    }
    Fail();
}

std::string GedcomVolumePath(std::string_view firstVolume, int volume) {
    if (volume == 0) return std::string(firstVolume);
    if (volume < 0 || volume > kLastVolume) return {};
    // A dot before the file name belongs to a directory and is no extension: C:\MY.DIR\TREE has
    // its name at 10 and its dot at 5, so volume 1 is C:\MY.DIR\TREE.G00. Volume 3 of A:\TREE.GED
    // is A:\TREE.G02.
    const std::size_t nameStart = firstVolume.find_last_of("\\/:") + 1;  // npos + 1 is 0
    const std::size_t dot = firstVolume.rfind('.');
    const std::size_t stemEnd =
        dot != std::string_view::npos && dot >= nameStart ? dot : firstVolume.size();
    char extension[8];
    std::snprintf(extension, sizeof extension, ".G%02d", volume - 1);
    return std::string(firstVolume.substr(0, stemEnd)) + extension;
}

void NameGedcomFileInHeadings() {
    SharedState& s = state();
    s.MessageVars.FILENAME = Gedcom().GedcomFirstVolumePath;
}

}  // namespace jqv
