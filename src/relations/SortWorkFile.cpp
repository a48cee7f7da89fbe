/*
 * Provides the sort's work file: finds a folder that can hold it, takes its full space in advance,
 * and then lets the keys be written over the filling from the start. Prepare must succeed before
 * Append, and Remove closes and deletes the file. Lack of space thus shows before the sort begins,
 * while another drive can still be chosen.
 */
#include "relations/SortWorkFile.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/DosPath.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/SortEngine.h"

namespace jqv {

namespace {

constexpr std::string_view kWorkFileName = "$ORTWORK";
// The file is written out in pieces of this size, so that its space is really taken.
constexpr std::int64_t kFillPiece = 64 * 1024;

bool DriveMapped(char letter) {
    for (const char mapped : MappedDrives()) {
        if (mapped == letter) return true;
    }
    return false;
}

}  // namespace

bool SortWorkFile::Prepare(std::int64_t size) {
    Remove();
    SharedState& s = state();
    s.MessageVars.MVAR = Decimal(size);
    // The file name is added as it is, so the path must end with its separator. A drive answer D
    // gives D:$ORTWORK.
    std::string folder = s.Setups.WorkFilePath;
    for (;;) {
        if (TryFolder(folder, size)) return true;
        folder = AskForDrive();
        if (folder.empty()) return false;
    }
}

bool SortWorkFile::TryFolder(const std::string& folder, std::int64_t size) {
    SharedState& s = state();
    path_ = folder + std::string(kWorkFileName);
    s.MessageVars.FILENAME = path_;
    // Removes a file left under this name, so the new one starts empty.
    CloseAndDelete();
    try {
        OpenChannel(kSortWorkChannel, path_, OpenMode::Binary);
    } catch (const RunTimeError&) {
        ShowMessage("XXXXM004");
        return false;
    }
    // Set before the filling, since Remove does nothing without it and a partly filled file would
    // stay behind.
    prepared_ = true;
    try {
        const std::string piece(static_cast<std::size_t>(std::min(size, kFillPiece)), '\0');
        // A size of 150000 is written as two pieces of 65536 bytes and one of 18928.
        for (std::int64_t at = 0; at < size; at += kFillPiece) {
            const auto n = static_cast<std::size_t>(std::min(kFillPiece, size - at));
            WriteBytes(kSortWorkChannel, at + 1, std::string_view(piece).substr(0, n));
        }
        // Flushed inside the try, so that a failure to write out counts as lack of space too.
        FlushChannel(kSortWorkChannel);
    } catch (const RunTimeError&) {
        ShowMessage("INDXM008");
        Remove();
        return false;
    }
    written_ = 0;
    return true;
}

std::string SortWorkFile::AskForDrive() {
    SharedState& s = state();
    for (;;) {
        ShowMessage("INDXM004");
        if (AnsweredEsc()) return {};
        const std::string answer = UpperAscii(s.AnswerText);
        if (answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'Z' && DriveMapped(answer[0]))
            return answer + ":";
        ui().Beep();
    }
}

void SortWorkFile::Append(std::string_view bytes) {
    // Keys must come in person order without gaps, because the merge finds them by id: after 50
    // keys of 20 bytes the next write starts at 1001, where person 51 is looked up.
    WriteBytes(kSortWorkChannel, written_ + 1, bytes);
    written_ += static_cast<std::int64_t>(bytes.size());
}

// Closing and deleting are tried separately, so a channel that isn't open doesn't keep the file
// from being deleted; errors of both are ignored.
void SortWorkFile::CloseAndDelete() const {
    try {
        CloseChannel(kSortWorkChannel);
    } catch (const RunTimeError&) {
    }
    try {
        if (!path_.empty()) DeleteFile(path_);
    } catch (const RunTimeError&) {
    }
}

void SortWorkFile::Remove() {
    // Makes a second call harmless, and keeps a call before any Prepare from closing the channel.
    if (!prepared_) return;
    CloseAndDelete();
    prepared_ = false;
}

}  // namespace jqv
